/*
 * Makes the group's fields settable from templates; the group itself only holds data.
 */
#include "platform/ui/CanvasGroup.h"

#include "platform/scene/Registry.h"

namespace eg {

EG_COMPONENT(CanvasGroup) {
    type.field("alpha", &CanvasGroup::alpha)
        .field("interactable", &CanvasGroup::interactable)
        .field("blocksRaycasts", &CanvasGroup::blocksRaycasts);
}

}  // namespace eg
