#include "ui/effects/UIVFXManager.h"

#include "platform/scene/Registry.h"

EG_COMPONENT(UIVFXManager) {}
