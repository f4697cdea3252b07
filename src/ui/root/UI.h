// Root of the screens, bars and popups; until the interface lands it only answers the start-up's calls.
#pragma once

#include "core/framework/Singleton.h"

class UI : public Singleton<UI> {
  public:
    void Init();
    void Refresh();
    /// Hides the battle screen at once; nothing until the screens land.
    void CloseWar();
};
