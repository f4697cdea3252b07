/*
 * Exposes the column's fields to templates and arranges its children through the base class's line
 * layout, given axis 1 and the spacing.
 */
#include "platform/ui/VerticalLayoutGroup.h"

#include "platform/scene/Object.h"
#include "platform/scene/Registry.h"

namespace eg {

EG_COMPONENT(VerticalLayoutGroup) {
    type.field<Padding>("padding", &VerticalLayoutGroup::padding)
        .field<Alignment>("childAlignment", &VerticalLayoutGroup::childAlignment)
        .field("spacing", &VerticalLayoutGroup::spacing);
}

void VerticalLayoutGroup::arrange() { arrangeLine(1, spacing); }

}  // namespace eg
