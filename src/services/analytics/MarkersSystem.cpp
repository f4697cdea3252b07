#include "services/analytics/MarkersSystem.h"

#include "platform/scene/Registry.h"

EG_COMPONENT(MarkersSystem) {}

void MarkersSystem::Init() {}

void MarkersSystem::MarkMain() {}

void MarkersSystem::StopTiming() {}

void MarkersSystem::Timing() {}

void MarkersSystem::MarkRetention() {}

void MarkersSystem::MarkAd() {}

void MarkersSystem::DotWin(bool, int, int) {}

void MarkersSystem::DotLose(bool, int, int) {}
void MarkersSystem::DotPassDungeons(int, int) {}

void MarkersSystem::DotPass(int, int) {}
