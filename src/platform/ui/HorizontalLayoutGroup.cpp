/*
 * Registers the row's fields and passes axis 0 and the spacing to the base class's arrangeLine,
 * which does the placing.
 */
#include "platform/ui/HorizontalLayoutGroup.h"

#include "platform/scene/Object.h"
#include "platform/scene/Registry.h"

namespace eg {

EG_COMPONENT(HorizontalLayoutGroup) {
    type.field<Padding>("padding", &HorizontalLayoutGroup::padding)
        .field<Alignment>("childAlignment", &HorizontalLayoutGroup::childAlignment)
        .field("spacing", &HorizontalLayoutGroup::spacing);
}

void HorizontalLayoutGroup::arrange() { arrangeLine(0, spacing); }

}  // namespace eg
