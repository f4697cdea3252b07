// The tutorial's spotlight: darkens the screen except over the control the tutorial points at, and
// lets touches through only there.
#pragma once

#include "platform/core/Math.h"
#include "platform/scene/Ref.h"
#include "platform/ui/SpotlightMask.h"

namespace eg {
class Object;
}

class HollowOutMask : public eg::SpotlightMask {
  public:
    /// The frame the hole is computed in; the hole's corners are used as mesh coordinates, so it
    /// is the mask's own object (taken when unset).
    eg::Ref<eg::Object> cacheTrans;
    /// A close control shown and hidden with the mask.
    eg::Ref<eg::Object> btn_colse;

    /// Shows the mask with a hole over the target, which it follows while shown.
    void SetTarget(eg::Object* target);
    /// Hides the mask and its close control and forgets the hole.
    void StopMask();
    /// Shows the mask with a hole given in the mask's own coordinates.
    void SetTargetData(eg::Vec3 tarMin, eg::Vec3 tarMax);

    eg::Object* target() const { return target_.get(); }

    void onWake() override;
    void onUpdate() override;

  private:
    eg::Ref<eg::Object> target_;
    bool canRefresh = true;

    void RefreshView();
    /// Stores the hole unless it is where it already is, so a still target never rebuilds the mesh.
    void SetHole(eg::Vec2 tarMin, eg::Vec2 tarMax);
    void ShowObjects(bool on);
};
