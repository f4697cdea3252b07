/*
 * Switches the free-cell marker through a field that a template fills.
 */
#include "battle/map/GridEditor.h"

#include "platform/scene/Registry.h"

EG_COMPONENT(GridEditor) { type.field("available", &GridEditor::available); }

void GridEditor::IsShowAvailable(bool isShow) {
    if (available) available->setActive(isShow);
}
