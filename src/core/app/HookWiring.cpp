// The composition root's half of AppHooks: the start object and the subsystems above core answer
// the calls that core and the subsystems make through it.
#include "core/app/Game.h"
#include "core/framework/AppHooks.h"
#include "progression/reddot/ReddotSystem.h"
#include "progression/tasks/TaskSystem.h"
#include "services/analytics/MarkersSystem.h"
#include "ui/effects/UIVFXManager.h"
#include "ui/popups/MsgManager.h"

namespace {

bool GameSwitch(ServiceSwitch which) {
    const Game* game = Game::Instance();
    if (!game) return false;
    switch (which) {
        case ServiceSwitch::AppAnalytics:
            return game->isAppAnalytics;
        case ServiceSwitch::AdNetwork:
            return game->isAdNetwork;
        case ServiceSwitch::RemoteConfig:
            return game->isRemoteConfig;
        case ServiceSwitch::Analytics:
            return game->isAnalytics;
        case ServiceSwitch::ProductAnalytics:
            return game->isProductAnalytics;
        case ServiceSwitch::InstallAttribution:
            return game->isInstallAttribution;
    }
    return false;
}

void AdWatched() {
    if (auto* tasks = TaskSystem::Instance()) tasks->AddTargetNum(EnumType::TaskType::WatchAD, 1);
    if (auto* markers = MarkersSystem::Instance()) markers->MarkAd();
}

template <void (ReddotSystem::*check)()>
void Reddot() {
    if (auto* reddot = ReddotSystem::Instance()) (reddot->*check)();
}

bool FlyCurrency(const std::string& currency, eg::Vec2 from, int count, std::function<void()> landed) {
    auto* vfx = UIVFXManager::Instance();
    if (!vfx) return false;
    vfx->PlayCollectCurrencyFX(currency, currency, from, count, 2, false, std::move(landed));
    return true;
}

// Set during static initialisation, before `main` and before any scene exists, so every engine a
// program starts (the game's, a test's) sees the same answers.
[[maybe_unused]] const bool wired = [] {
    AppHooks::serviceSwitch = GameSwitch;
    AppHooks::changeLanguage = [](EnumType::Language language) {
        if (auto* game = Game::Instance()) game->ChangeLanguage(language);
    };
    AppHooks::deleteData = [] {
        if (auto* game = Game::Instance()) game->DeleteData();
    };
    AppHooks::adWatched = AdWatched;
    AppHooks::coinsGained = Reddot<&ReddotSystem::GetCoinInspect>;
    AppHooks::gemsGained = Reddot<&ReddotSystem::GetGemInspect>;
    AppHooks::coinsSpent = Reddot<&ReddotSystem::SpeedCoinInspect>;
    AppHooks::flyCurrency = FlyCurrency;
    AppHooks::showTip = [](const std::string& key) {
        if (auto* msg = MsgManager::Instance()) msg->OnTips(key);
    };
    return true;
}();

}  // namespace
