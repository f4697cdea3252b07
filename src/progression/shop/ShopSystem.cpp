#include "progression/shop/ShopSystem.h"

#include "core/data/GameData.h"
#include "core/data/GameSaver.h"
#include "platform/scene/Registry.h"
#include "ui/root/UI.h"

EG_COMPONENT(ShopSystem) {}

// Placeholder until the shop lands: only what the base-level rise needs.
void ShopSystem::Unlock() {
    GameData::userForeverData->isUnlockShop = true;
    if (auto* saver = GameSaver::Instance()) saver->SaveLocal(true);
    if (auto* ui = UI::Instance()) ui->Refresh();
}
