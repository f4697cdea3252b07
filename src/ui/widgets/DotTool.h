// The attention pulse of a badge: three quick pulses, then a pause, for as long as it is shown.
#pragma once

#include "platform/scene/Component.h"

class DotTool : public eg::Component {
  public:
    void Open();
    void Close();
    void onEnable() override { Open(); }
    void onDisable() override { Close(); }
};
