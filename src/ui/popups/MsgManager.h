// Builds popup requests for the popup layer; until the popup layer lands, closing has nothing to close.
#pragma once

#include "core/framework/Singleton.h"

class MsgManager : public Singleton<MsgManager> {
  public:
    void Close();
};
