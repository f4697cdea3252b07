#include "ui/effects/UIVFXManager.h"

#include "platform/scene/Registry.h"

EG_COMPONENT(UIVFXManager) {}

// Placeholder until the screen effects land: no icons fly, so the callback never runs.
void UIVFXManager::PlayCollectCurrencyFX(const std::string& /*iconName*/, const std::string& /*targetName*/,
                                         eg::Vec2 /*spawmPoint*/, int /*num*/, int /*animID*/,
                                         bool /*isWorldSpace*/, std::function<void()> /*callback*/) {}

void UIVFXManager::ShowReminder() {}
