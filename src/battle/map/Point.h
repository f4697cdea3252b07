// Marks an object as a point of the level editor's grid.
#pragma once

#include "platform/scene/Component.h"

/// Carries nothing and takes no part in play.
class Point : public eg::Component {};
