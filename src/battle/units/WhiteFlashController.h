// Tints a unit's sprites toward a colour for a moment when it is hit.
#pragma once

#include <vector>

#include "platform/core/Math.h"
#include "platform/core/Routine.h"
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

namespace eg {
class SpriteRenderer;
}

/// The flash is a routine of this component: over `flashDuration` seconds of game time the listed
/// sprites blend from `originalColor` toward `flashColor`, then snap back to `originalColor`. It
/// stops with the component (a deactivated soldier shows no flash).
class WhiteFlashController : public eg::Component {
  public:
    /// The sprites that flash; a destroyed one is passed over.
    std::vector<eg::Ref<eg::SpriteRenderer>> spriteRenderer;
    /// The tint at the end of the flash.
    eg::Color flashColor{1, 0, 0, 1};
    float flashDuration = 0.2f;
    /// The colour restored afterwards.
    eg::Color originalColor{1, 1, 1, 1};
    /// The flash that is running, if any.
    eg::RoutineHandle flashCoroutine;

    /// The sprite list becomes the sprites at "people/all/body" and "people/all/dot/weapon" of the
    /// object (a soldier's body and weapon); missing ones are left out.
    void Init();
    /// Stops the running flash, if any, and starts a new one. Does nothing while the object is
    /// inactive.
    void Flash();

  private:
    eg::Routine FlashRoutine();
    void SetColor(eg::Color color);
};
