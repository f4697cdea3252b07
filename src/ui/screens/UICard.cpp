#include "ui/screens/UICard.h"

#include "platform/scene/Registry.h"

EG_COMPONENT(UICard) {}
