#include "ui/screens/UIUpgrades.h"

#include "platform/scene/Registry.h"

EG_COMPONENT(UIUpgrades) {}
