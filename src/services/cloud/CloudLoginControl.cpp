#include "services/cloud/CloudLoginControl.h"

#include "platform/scene/Registry.h"

EG_COMPONENT(CloudLoginControl) {}

eg::Task<void> CloudLoginControl::Init() { co_await eg::nextFrame(); }
