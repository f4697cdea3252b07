// Fades, disables or lets clicks through a whole UI subtree at once.
#pragma once

#include "platform/scene/Component.h"

namespace eg {

/// Contract: alpha multiplies into every graphic below (nested groups multiply together);
/// interactable false makes every Button below not interactable (their graphics still catch the
/// pointer); blocksRaycasts false lets the pointer pass through every graphic below. A disabled
/// group does nothing. The group's own object counts as below it.
class CanvasGroup : public Component {
  public:
    float alpha = 1;
    bool interactable = true;
    bool blocksRaycasts = true;
};

}  // namespace eg
