// The level editor's grid overlay: shows or hides the marker of the cells that can take a decoration.
#pragma once

#include "platform/scene/Component.h"
#include "platform/scene/Object.h"
#include "platform/scene/Ref.h"

/// Takes no part in play; the template sets `available`.
class GridEditor : public eg::Component {
  public:
    /// The marker of the free cells; may be unset.
    eg::Ref<eg::Object> available;

    /// Activates `available` when `isShow`, deactivates it otherwise. Does nothing while it is unset.
    void IsShowAvailable(bool isShow);
};
