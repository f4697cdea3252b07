// Placeholder until the side gift window lands: it opens and closes with the base animation only.
#pragma once

#include "ui/popups/UIMsgBase.h"

/// The side gift window's payload.
class UIMsgFormSideArgs : public UIMsgArgs {
  public:
    bool isAllow = false;
};

class UIMsgFormSide : public UIMsgBase {};
