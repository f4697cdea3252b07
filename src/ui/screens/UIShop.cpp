#include "ui/screens/UIShop.h"

#include "platform/scene/Registry.h"

EG_COMPONENT(UIShop) {}
