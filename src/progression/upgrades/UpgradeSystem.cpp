/*
 * Turns coins into levels in the save and moves the save on to the next chapter. The simple
 * upgrades share one path: Upgrade charges the wallet, raises the level it was given by reference,
 * saves and sends the screen its new figures. The base-level rise and the chapter change alter and
 * save the state first, then start a transition, then await the home map's reload, so a failed
 * reload leaves the saved change in place. Neither changes the save while a map is loading, and
 * both check after each wait that this object still exists.
 */
#include "progression/upgrades/UpgradeSystem.h"

#include <exception>
#include <string>

#include "battle/map/MapGenerator.h"
#include "core/assets/GameAsset.h"
#include "core/data/Constant.h"
#include "core/data/Formula.h"
#include "core/data/GameData.h"
#include "core/data/GameSaver.h"
#include "core/data/UserProfileManager.h"
#include "core/data/Utility.h"
#include "core/framework/EventManagerCustom.h"
#include "core/framework/EventName.h"
#include "core/framework/ScenesDataArgs.h"
#include "core/framework/UIUpgradesArgs.h"
#include "platform/core/Log.h"
#include "platform/scene/Instantiate.h"
#include "platform/scene/Object.h"
#include "platform/scene/Ref.h"
#include "platform/scene/Registry.h"
#include "platform/scene/Scene.h"
#include "platform/ui/Image.h"
#include "progression/cards/CardSystem.h"
#include "progression/dungeons/DungeonsSystem.h"
#include "progression/home/HomeManger.h"
#include "progression/reddot/ReddotSystem.h"
#include "progression/shop/ShopSystem.h"
#include "services/SDKMangaer.h"
#include "services/analytics/MarkersSystem.h"
#include "services/review/AppRating.h"
#include "ui/popups/MsgManager.h"
#include "ui/root/UI.h"

EG_COMPONENT(UpgradeSystem) {
    type.method("OpenUpgradeUI", &UpgradeSystem::OpenUpgradeUI)
        .method("OpenDetail", &UpgradeSystem::OpenDetail)
        .method("UnlockSoloier1", &UpgradeSystem::UnlockSoloier1)
        .method("UnlockSoloier2", &UpgradeSystem::UnlockSoloier2)
        .method("UpgradeFoodLevel", &UpgradeSystem::UpgradeFoodLevel)
        .method("UpgradeHpLevel", &UpgradeSystem::UpgradeHpLevel)
        .method("Age", &UpgradeSystem::Age)
        .method("ChangeChapter", &UpgradeSystem::ChangeChapter);
}

namespace {

// The transitions of the base-level rise and the chapter change last this long.
constexpr float kTransitionSeconds = 1.5f;

void Save() {
    if (auto* saver = GameSaver::Instance()) saver->SaveLocal(true);
}

// A half-finished load would be reloaded under a changed chapter or base level, so neither may
// change while one runs.
bool RefusedWhileLoading(const char* what) {
    if (!MapGenerator::IsLoading()) return false;
    eg::Log::warning(std::string(what) + " refused: a map is still loading");
    return true;
}

// A kind-1 soldier of `race` at base level `level`, facing the player's way, for the transition.
eg::Object* SoldierLook(const std::string& race, int level) {
    // The result is null when the template is missing, so callers must accept that. Otherwise the
    // caller gets a new inactive object and has to hand it on or destroy it.
    auto tmpl = GameAsset::LoadSoldierIconObj(race, 1);
    if (!tmpl) {
        eg::Log::error("the soldier icon of " + race + " is missing; the rise shows no soldier");
        return nullptr;
    }
    eg::Object* look = eg::instantiate(tmpl);
    if (!look) return nullptr;
    look->setActive(false);
    // A template without the child, or a child without an Image, is left as it is.
    const auto setSprite = [look](const char* child, GameAsset::SpritePtr sprite) {
        if (eg::Object* part = look->find(child))
            if (auto* image = part->getComponent<eg::Image>()) image->sprite = std::move(sprite);
    };
    setSprite("body", GameAsset::LoadSoldierBody(race, level, 1));
    setSprite("wp", GameAsset::LoadSoldierWp(race, level, 1));
    // The negative x scale mirrors the figure, and 1.2 enlarges it by a fifth.
    look->setLocalScale({-1.2f, 1.2f, 1});
    return look;
}

// Looked up when the transition ends: the services object may have gone by then.
void RateAndReview() {
    if (auto* sdk = SDKMangaer::Instance())
        if (auto* rating = sdk->object().getComponent<AppRating>()) rating->RateAndReview();
}

void ReportPass() {
    const auto& save = *GameData::userForeverData;
    if (auto* markers = MarkersSystem::Instance()) markers->DotPass(save.timeline, save.mylevel);
}

}  // namespace

std::shared_ptr<UIUpgradesArgs> UpgradeSystem::BaseLevelArgs() {
    const auto& save = *GameData::userForeverData;
    auto args = std::make_shared<UIUpgradesArgs>();
    args->timeline = save.timeline;
    args->ear = save.mylevel;
    // The second argument selects the price list: 4 is the base level here, while 2 and 3 are the
    // second and third soldier kinds. AgeAsync charges by this same call, so a change to one must
    // be made to the other or the price shown and the price paid differ.
    args->upgreadNeed = Formula::GetUpgraedCoin(save.mylevel, 4);
    if (auto* reddot = ReddotSystem::Instance()) {
        args->leftBot = reddot->leftdot;
        args->rightBot = reddot->rightdot;
    }
    args->isMax = save.mylevel == Constant::MaxBaseLevel;
    args->isPassLv5 = save.isPass;
    return args;
}

void UpgradeSystem::Refresh() {
    const auto& save = *GameData::userForeverData;
    auto args = BaseLevelArgs();
    args->foodspped = Formula::GetFoodSppedShow(save.foodLevel);
    args->hp = Formula::GetEggHp(save.hpLevel);
    args->foodsppdNeed = Formula::GetFoodSpeedCoin(save.foodLevel);
    args->hpNeed = Formula::GetHpCoin(save.hpLevel);
    // Soldier prices are asked for the level about to be bought, hence the + 1: at soldierLevel2 =
    // 0 this is the price of level 1. The food, health and base-level prices take the current
    // level instead. The upgrade methods below repeat these arguments and must stay in step with
    // them.
    args->unlock1Need = Formula::GetUpgraedCoin(save.soldierLevel2 + 1, 2);
    args->unlock2Need = Formula::GetUpgraedCoin(save.soldierLevel3 + 1, 3);
    EventManagerCustom::TriggerEvent(EventName::EVENT_LEFT_UPGRADE_UI, args);
}

void UpgradeSystem::OpenDetail() {
    EventManagerCustom::TriggerEvent(EventName::EVENT_RIGHT_UPGRADE_UI, BaseLevelArgs());
}

void UpgradeSystem::OpenUpgradeUI() {
    if (!GameData::userForeverData->isUnlockUpgrades) return;
    // The figures are gathered before the red dot is cleared at the end, so this message still
    // carries the dot as it stood when the button was pressed.
    Refresh();
    auto scene = std::make_shared<ScenesDataArgs>();
    scene->type = EnumType::ScenesType::Upgrades;
    EventManagerCustom::TriggerEvent(EventName::EVENT_CHANGESCENT_UI, scene);
    if (auto* reddot = ReddotSystem::Instance()) reddot->leftdot = false;
}

void UpgradeSystem::Unlock() {
    GameData::userForeverData->isUnlockUpgrades = true;
    Save();
    if (auto* ui = UI::Instance()) ui->Refresh();
}

void UpgradeSystem::Upgrade(float cost, int& level) {
    auto* wallet = UserProfileManager::Instance();
    if (!wallet) {
        eg::Log::error("upgrade refused: there is no wallet");
        return;
    }
    // A refused charge leaves the level and the save untouched. `level` refers straight into the
    // save data, so it has to be raised before Save. With soldierLevel2 at 3, the caller passes
    // the price of level 4, the save then holds 4, and Refresh sends the price of level 5.
    if (!wallet->SpendCoin(cost)) return;
    ++level;
    Save();
    Refresh();
}

void UpgradeSystem::UnlockSoloier1() {
    auto& save = *GameData::userForeverData;
    Upgrade(Formula::GetUpgraedCoin(save.soldierLevel2 + 1, 2), save.soldierLevel2);
}

void UpgradeSystem::UnlockSoloier2() {
    auto& save = *GameData::userForeverData;
    Upgrade(Formula::GetUpgraedCoin(save.soldierLevel3 + 1, 3), save.soldierLevel3);
}

void UpgradeSystem::UpgradeFoodLevel() {
    auto& save = *GameData::userForeverData;
    Upgrade(Formula::GetFoodSpeedCoin(save.foodLevel), save.foodLevel);
}

void UpgradeSystem::UpgradeHpLevel() {
    auto& save = *GameData::userForeverData;
    Upgrade(Formula::GetHpCoin(save.hpLevel), save.hpLevel);
}

eg::Task<void> UpgradeSystem::ReloadHome(const char* what) {
    auto* home = HomeManger::Instance();
    if (!home) co_return;
    // The failure is caught here because Age and ChangeChapter start their tasks without awaiting
    // them, so no caller could handle it. `what` is read after the wait and must live that long;
    // the callers pass string literals.
    try {
        co_await home->HomeReset();
    } catch (const std::exception& e) {
        eg::Log::error(std::string(what) + ": the home map did not reload: " + e.what());
    }
}

void UpgradeSystem::UnlockFeaturesOfBaseLevel() {
    // The other features open in the first chapter only; later chapters keep them open.
    const auto& save = *GameData::userForeverData;
    if (save.timeline != 1) return;
    // The levels are matched exactly, so each feature opens on reaching its level: at 3 only the
    // dungeons are unlocked, the cards and shop having had their turn at 2.
    if (save.mylevel == 2) {
        if (auto* cards = CardSystem::Instance()) cards->Unlock();
        if (auto* shop = ShopSystem::Instance()) shop->Unlock();
    } else if (save.mylevel == 3) {
        if (auto* dungeons = DungeonsSystem::Instance()) dungeons->Unlock();
    }
}

void UpgradeSystem::Age() { AgeAsync(); }

eg::Task<void> UpgradeSystem::AgeAsync() {
    // This refusal and the missing-wallet one both come before the charge, so no coins are lost to
    // a rise that cannot happen.
    if (RefusedWhileLoading("the base-level rise")) co_return;
    eg::Ref<UpgradeSystem> self(this);
    auto& save = *GameData::userForeverData;
    // The dot goes out on the press itself, even if the charge below is then refused.
    if (auto* reddot = ReddotSystem::Instance()) reddot->rightdot = false;
    auto* wallet = UserProfileManager::Instance();
    if (!wallet) {
        eg::Log::error("the base-level rise refused: there is no wallet");
        co_return;
    }
    // The price is that of the level being left: going from 2 to 3 costs GetUpgraedCoin(2, 4).
    if (!wallet->SpendCoin(Formula::GetUpgraedCoin(save.mylevel, 4))) co_return;
    ++save.mylevel;

    // This has to follow the raise, because it matches on the new level.
    UnlockFeaturesOfBaseLevel();
    Save();

    const std::string race = Utility::GetRace(save.timeline, true);
    // The save already holds the new level, so the old look is one below it: after a rise from 2
    // to 3 the figures are those of levels 2 and 3.
    eg::Object* before = SoldierLook(race, save.mylevel - 1);
    eg::Object* after = SoldierLook(race, save.mylevel);
    // The member keeps its value between rises; without this reset the review prompt set at level
    // 3 would run again after the rise to 4.
    action = nullptr;
    if (save.timeline == 1 && save.mylevel == 3) action = RateAndReview;
    if (auto* msg = MsgManager::Instance()) {
        msg->Loading(kTransitionSeconds, before, after, action);
    } else {
        // With no message manager to take the two figures, they would otherwise stay in the scene
        // unused.
        for (eg::Object* look : {before, after})
            if (look) scene().destroy(look);
    }
    wallet->Refresh();
    Refresh();

    // ReloadHome logs a failed reload and returns normally, so the report below is still sent. It
    // is dropped only when this object went away during the wait.
    co_await ReloadHome("the base-level rise");
    if (!self) co_return;
    ReportPass();
}

void UpgradeSystem::ChangeChapter() { ChangeChapterAsync(); }

eg::Task<void> UpgradeSystem::ChangeChapterAsync() {
    eg::Ref<UpgradeSystem> self(this);
    // The end-of-battle window's pass closes the battle first, and the close reloads the home map;
    // a refusal here would strand the player in a chapter that is already won. The change waits
    // for the load instead and decides on the state it finds then (a second pass finds the pass
    // used up).
    if (MapGenerator::IsLoading()) {
        co_await eg::waitUntil([] { return !MapGenerator::IsLoading(); });
        if (!self) co_return;
    }
    auto& save = *GameData::userForeverData;
    // From this check to the save nothing suspends, so a second call cannot get in between and
    // advance two chapters on one pass.
    if (!save.isPass) co_return;
    // There is no chapter after the last: passing it again must not wipe its progress.
    if (save.timeline >= Constant::MaxTimeLine) {
        if (auto* msg = MsgManager::Instance()) msg->OnTips("Upgrades/Coming soon");
        co_return;
    }

    // The old race has to be read before the chapter number goes up, as the transition shows both
    // races.
    const std::string previousRace = Utility::GetRace(save.timeline, true);
    ++save.timeline;
    save.mylevel = 1;
    save.InitAge();
    // Clearing the flag uses the pass up. From chapter 1 at any base level, the save now holds
    // chapter 2, base level 1 and no pass, so another call returns at the isPass check.
    save.isPass = false;
    Save();

    if (auto* msg = MsgManager::Instance())
        msg->Loading(kTransitionSeconds, GameAsset::LoadRaceIconByName(previousRace),
                     GameAsset::LoadRaceIconByName(Utility::GetRace(save.timeline, true)), nullptr);

    co_await ReloadHome("the chapter change");
    if (!self) co_return;
    if (auto* wallet = UserProfileManager::Instance()) wallet->UpdateCoin();
    // The save has already moved on, so this reports the new chapter at base level 1, not the one
    // just won.
    ReportPass();
}
