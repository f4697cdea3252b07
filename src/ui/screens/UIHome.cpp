#include "ui/screens/UIHome.h"

#include "platform/scene/Registry.h"

EG_COMPONENT(UIHome) {}
