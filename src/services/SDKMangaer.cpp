#include "services/SDKMangaer.h"

#include "platform/scene/Registry.h"

EG_COMPONENT(SDKMangaer) {}

eg::Task<void> SDKMangaer::InitSDK() { co_await eg::nextFrame(); }

void SDKMangaer::onStart() { object().keepOnLoad(); }
