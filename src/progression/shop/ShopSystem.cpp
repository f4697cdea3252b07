#include "progression/shop/ShopSystem.h"

#include <memory>

#include "core/data/GameData.h"
#include "core/data/GameSaver.h"
#include "core/data/UserProfileManager.h"
#include "core/framework/EventManagerCustom.h"
#include "core/framework/EventName.h"
#include "core/framework/ScenesDataArgs.h"
#include "core/framework/UIShopArg.h"
#include "platform/core/Log.h"
#include "platform/scene/Registry.h"
#include "services/ads/ADManager.h"
#include "ui/popups/MsgManager.h"
#include "ui/root/UI.h"

EG_COMPONENT(ShopSystem) {}

namespace {

void Tip(const char* key) {
    if (auto* msg = MsgManager::Instance()) msg->OnTips(key);
}

void PayGems(int gems) {
    if (auto* wallet = UserProfileManager::Instance()) wallet->AddGem(gems, true);
}

}  // namespace

void ShopSystem::OpenShopUI() {
    if (!GameData::userForeverData->isUnlockShop) return;
    RefershUI();
    auto args = std::make_shared<ScenesDataArgs>();
    args->type = EnumType::ScenesType::Shop;
    EventManagerCustom::TriggerEvent(EventName::EVENT_CHANGESCENT_UI, args);
}

void ShopSystem::RefershUI() {
    const UserForeverData& f = *GameData::userForeverData;
    auto args = std::make_shared<UIShopArg>();
    args->isFree = f.freeCard;
    args->fill = static_cast<float>(GameData::GetAdNum()) / 30.0f;
    args->freeAd = f.freeAd;
    args->currentad = GameData::GetAdNum();
    args->getAd5 = f.getAd5;
    args->getAd10 = f.getAd10;
    args->getAd15 = f.getAd15;
    args->getAd20 = f.getAd20;
    args->getAd30 = f.getAd30;
    EventManagerCustom::TriggerEvent(EventName::EVENT_REFRESH_SHOP_UI, args);
}

void ShopSystem::Everyday() {
    if (GameData::userForeverData->freeAd <= 0) {
        Tip("Shop/NoAd");
        return;
    }
    if (auto* ads = ADManager::Instance()) ads->OpenEveryDay();
}

bool ShopSystem::GetEverydayGem() {
    int& left = GameData::userForeverData->freeAd;
    if (left <= 0) {
        eg::Log::warning("daily gem ad paid with no claim left today; nothing is paid");
        return false;
    }
    // The claim is counted before the wallet saves, so the file never holds the gems without it.
    left -= 1;
    PayGems(EverydayGems);
    return true;
}

void ShopSystem::LookAd(int adsNeeded, int gems, bool& claimed) {
    if (claimed) {
        Tip("Shop/HaveReceived");
        return;
    }
    if (GameData::GetAdNum() < adsNeeded) {
        Tip("Shop/NoAd");
        return;
    }
    // Marked before the wallet saves, so the file never holds the gems without the claim.
    claimed = true;
    PayGems(gems);
    RefershUI();
}

void ShopSystem::LookAd5() { LookAd(5, 100, GameData::userForeverData->getAd5); }
void ShopSystem::LookAd10() { LookAd(10, 120, GameData::userForeverData->getAd10); }
void ShopSystem::LookAd15() { LookAd(15, 150, GameData::userForeverData->getAd15); }
void ShopSystem::LookAd20() { LookAd(20, 200, GameData::userForeverData->getAd20); }
void ShopSystem::LookAd30() { LookAd(30, 500, GameData::userForeverData->getAd30); }

void ShopSystem::Unlock() {
    GameData::userForeverData->isUnlockShop = true;
    if (auto* saver = GameSaver::Instance()) saver->SaveLocal(true);
    if (auto* ui = UI::Instance()) ui->Refresh();
}
