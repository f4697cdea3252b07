// Fades a bloodstain decal out over 15 s each time it is shown.
#pragma once

#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

namespace eg {
class SpriteRenderer;
}

/// On enable the decal turns opaque white and fades to transparent over 15 s of game time; on
/// disable its fade is killed. A pool handing the effect out again restarts the fade.
class Bloodstain : public eg::Component {
  public:
    /// The decal's sprite; set on the template.
    eg::Ref<eg::SpriteRenderer> Sprite;

    void onEnable() override;
    void onDisable() override;
};
