// Makes a tutorial soldier figure hop in place while it is shown.
#pragma once

#include "platform/core/Math.h"
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

namespace eg {
class Object;
}

class TutorialSoldieJump : public eg::Component {
  public:
    void onWake() override;
    void onEnable() override;
    void onDisable() override;

  private:
    eg::Ref<eg::Object> figure_;  // the child "people/all"
    eg::Vec3 baselocalPosition{0, 0, 0};
};
