#include "progression/home/HomeManger.h"

#include "platform/scene/Registry.h"

EG_COMPONENT(HomeManger) {}

eg::Task<void> HomeManger::InitOpenMap() { co_await eg::nextFrame(); }

eg::Task<void> HomeManger::HomeReset() { co_await eg::nextFrame(); }
