// Placeholder until the race encyclopedia window lands: it opens and closes with the base animation only.
#pragma once

#include "ui/popups/UIMsgBase.h"

/// The race encyclopedia window's payload.
class UIGeneBankArgs : public UIMsgArgs {
  public:
    int num = 0;
};

class UIMsgGeneBank : public UIMsgBase {};
