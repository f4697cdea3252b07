/*
 * Reports its object's world rectangle as the clip area; no template fields.
 */
#include "platform/ui/RectMask.h"

#include "platform/scene/Object.h"
#include "platform/scene/Registry.h"

namespace eg {

EG_COMPONENT(RectMask) {}

Rect RectMask::clipRect() const { return object().worldRect(); }

}  // namespace eg
