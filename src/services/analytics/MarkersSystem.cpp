/*
 * Gives the marker calls empty bodies, so callers such as `AdNetworkManager` can already make them
 * while nothing is counted or sent.
 */
#include "services/analytics/MarkersSystem.h"

#include "platform/scene/Registry.h"

EG_COMPONENT(MarkersSystem) {}

void MarkersSystem::Init() {}

void MarkersSystem::MarkMain() {}

void MarkersSystem::StopTiming() {}

void MarkersSystem::Timing() {}

void MarkersSystem::MarkRetention() {}

void MarkersSystem::MarkAd() {}

// Placeholder until the markers land: the ad-network adapter forwards every impression here.
void MarkersSystem::Impression(const std::string&, const std::string&, const std::string&, const std::string&,
                               const std::string&, const std::string&, const std::string&, double) {}

// The parameters are unnamed because the values are accepted and dropped.
void MarkersSystem::DotWin(bool, int, int) {}

void MarkersSystem::DotLose(bool, int, int) {}
