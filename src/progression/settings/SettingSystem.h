// Sound, music and haptics switches; until it lands, applying the settings does nothing.
#pragma once

#include "core/framework/Singleton.h"

class SettingSystem : public Singleton<SettingSystem> {
  public:
    void Init();
};
