/*
 * Connects the game's offers of a rewarded video to the ad network and pays out what was offered.
 * An Open method passes a static reward function through OnRewardVideoClick to the network, which
 * holds it as a callback. When a reward function runs, it looks up the managers it needs at that
 * moment, so one that is gone is skipped. Each reward function also counts the ad through
 * GameData::AddAd, even if nothing could be paid. Banner and interstitial calls go to the same
 * network without a reward.
 */
#include "services/ads/ADManager.h"

#include <memory>

#include "battle/war/WarManager.h"
#include "core/data/GameData.h"
#include "core/data/GameSaver.h"
#include "core/data/UserProfileManager.h"
#include "core/framework/AppHooks.h"
#include "core/framework/EventManagerCustom.h"
#include "core/framework/EventName.h"
#include "core/framework/UIAdArgs.h"
#include "platform/scene/Registry.h"
#include "progression/dungeons/DungeonsSystem.h"
#include "progression/shop/ShopSystem.h"
#include "services/ads/AdNetworkManager.h"
#include "ui/popups/MsgManager.h"

EG_COMPONENT(ADManager) {}

namespace {

bool AdSwitchOn() { return AppHooks::SwitchOn(ServiceSwitch::AdNetwork); }

void CloseAllPopups() {
    if (auto* msg = MsgManager::Instance()) msg->Close();
}

}  // namespace

// --- rewarded entry points ---

void ADManager::OpenGetFood(int /*food*/) { OnRewardVideoClick(&ADManager::FoodAdd); }

void ADManager::OpenGetKey() { OnRewardVideoClick(&ADManager::KeyAdd); }

void ADManager::OpenDouble() { OnRewardVideoClick(&ADManager::StorageAdd); }

void ADManager::OpenSkill() { OnRewardVideoClick(&ADManager::Skill); }

void ADManager::OpenGemDouble() { OnRewardVideoClick(&ADManager::GemAdd); }

void ADManager::OpenEveryDay() { OnRewardVideoClick(&ADManager::ShopEverydayReward); }

// With the ad switch off the click does nothing and the action is dropped unrun; a missing network
// is logged as well. No reward is paid from here directly.
void ADManager::OnRewardVideoClick(std::function<void()> action) {
    if (!AdSwitchOn()) return;
    if (auto* network = AdNetworkManager::Instance())
        network->OnVideoAD(std::move(action));
    else
        eg::Log::error("=== ADManager: there is no ad network, no video can show ===");
}

// --- rewards ---

void ADManager::FoodAdd() {
    if (auto* war = WarManager::Instance()) war->GetFood();
    if (auto* ads = Instance()) ads->CloseUI();
    GameData::AddAd();
}

void ADManager::KeyAdd() {
    if (auto* dungeons = DungeonsSystem::Instance()) dungeons->GetKey();
    if (auto* ads = Instance()) ads->CloseUI();
    GameData::AddAd();
    // Saved after both the key and the ad count have changed, so one save can cover the two; the
    // dungeon screen refreshes last.
    if (auto* saver = GameSaver::Instance()) saver->SaveLocal(true);
    if (auto* dungeons = DungeonsSystem::Instance()) dungeons->Refresh();
}

void ADManager::StorageAdd() {
    if (auto* ads = Instance()) ads->CloseUI();
    CloseAllPopups();
    GameData::AddAd();
    // Only while the end-of-battle window still offers the coins: a late reward must neither pay
    // again nor close a battle that came after.
    if (auto* war = WarManager::Instance(); war && war->IsCoinDue()) {
        war->GetCoinAd();
        war->CloseWar();
    }
}

void ADManager::Skill() {
    if (auto* war = WarManager::Instance()) war->ADSkill();
    GameData::AddAd();
}

void ADManager::GemAdd() {
    CloseAllPopups();
    // A late reward, with the win already paid, must not close whatever battle runs now.
    if (auto* dungeons = DungeonsSystem::Instance(); dungeons && dungeons->IsRewardDue())
        dungeons->GetDoubunGem();
    if (auto* ads = Instance()) ads->CloseUI();
    // Counted even when no gems were due, since the video was still used.
    GameData::AddAd();
}

void ADManager::ShopEverydayReward() {
    // The shop uses the claim up before it pays, so the wallet's one save carries both.
    auto* shop = ShopSystem::Instance();
    if (shop) shop->GetEverydayGem();
    GameData::AddAd();
    // Refreshed after the claim, so the shop redraws from the state the claim left.
    if (shop) shop->RefershUI();
}

// --- banner, interstitial, popups ---

void ADManager::OnBannerVideoClick() {
    if (!AdSwitchOn()) return;
    if (auto* network = AdNetworkManager::Instance()) network->ShowBanner();
}

// Not gated by the switch, unlike showing, so a banner already up can still be taken down.
void ADManager::OnBannerHide() {
    if (auto* network = AdNetworkManager::Instance()) network->HideBanner();
}

// Returns false when there is no network; onShown is then discarded without running, so a caller
// must carry on by itself.
bool ADManager::OnInterstitialsVideo(std::function<void()> onShown) {
    auto* network = AdNetworkManager::Instance();
    return network && network->InterstitialAD(std::move(onShown));
}

void ADManager::AdGetCoin() {
    if (auto* msg = MsgManager::Instance()) msg->AdGetCoin();
}

// Closes no window directly: it raises an event with empty arguments, and whatever listens reacts.
void ADManager::CloseUI() {
    EventManagerCustom::TriggerEvent(EventName::EVENT_CLOSE_Ad_UI, std::make_shared<UIAdArgs>());
}
