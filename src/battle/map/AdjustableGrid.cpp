/*
 * Registers the grid's four numbers under their names in the scene's component registry.
 */
#include "battle/map/AdjustableGrid.h"

#include "platform/scene/Registry.h"

EG_COMPONENT(AdjustableGrid) {
    type.field("width", &AdjustableGrid::width)
        .field("length", &AdjustableGrid::length)
        .field("xPos", &AdjustableGrid::xPos)
        .field("yPos", &AdjustableGrid::yPos);
}
