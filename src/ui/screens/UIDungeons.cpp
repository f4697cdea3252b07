#include "ui/screens/UIDungeons.h"

#include "platform/scene/Registry.h"

EG_COMPONENT(UIDungeons) { type.field("key", &UIDungeons::key); }
