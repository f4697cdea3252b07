#include "services/ads/ADManager.h"

#include "platform/scene/Registry.h"

EG_COMPONENT(ADManager) {}

void ADManager::OnBannerVideoClick() {}

void ADManager::OnBannerHide() {}

void ADManager::OpenGetFood(int) {}

void ADManager::OpenSkill() {}
void ADManager::AdGetCoin() {}
