/*
 * Runs the first half of the start-up and the app-level operations on the saved game. onStart adds
 * the saver and the sound, then GameStart indexes the assets, loads the user data, the
 * localization table and the font, and InitGame hands over to InitManager. InitManager later calls
 * back into InspectData and sets isGameStart, which lets onAppPause save. Loading failures are
 * logged and the start-up goes on without the failed part. A language change reloads the scene, so
 * the sequence has to bear running more than once in a process.
 */
#include "core/app/Game.h"

#include "core/app/InitManager.h"
#include "core/app/StartupStep.h"
#include "core/assets/GameAsset.h"
#include "core/audio/Sound.h"
#include "core/data/GameData.h"
#include "core/data/GameSaver.h"
#include "core/data/ReadWrite.h"
#include "core/localization/GameAssetsManager.h"
#include "platform/app/App.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/engine/Engine.h"
#include "platform/scene/Instantiate.h"
#include "platform/scene/Registry.h"
#include "progression/debug/Debugger.h"
#include "progression/upgrades/UpgradeSystem.h"
#include "services/analytics/MarkersSystem.h"
#include "ui/popups/MsgManager.h"
#include "ui/root/UI.h"
#include "ui/screens/UILoad.h"

// Makes the switches settable by name from scene data; run-time state such as isGameStart is
// deliberately not registered.
EG_COMPONENT(Game) {
    type.field("isTest", &Game::isTest)
        .field("isAppAnalytics", &Game::isAppAnalytics)
        .field("isAnalytics", &Game::isAnalytics)
        .field("isAdNetwork", &Game::isAdNetwork)
        .field("isRemoteConfig", &Game::isRemoteConfig)
        .field("isProductAnalytics", &Game::isProductAnalytics)
        .field("isInstallAttribution", &Game::isInstallAttribution);
}

void Game::onStart() {
    eg::Time::setTargetFrameRate(60);
    eg::Engine::current().app().sleepTimeout = -1;
    object().addComponent<GameSaver>();
    object().addComponent<Sound>();
    if (testBuild) isTest = true;
    if (isTest) {
        // The debug panel is placed beside the loading screen, under the same parent; without a
        // loading screen it gets no parent.
        auto* load = UILoad::Instance();
        eg::Object* parent = load ? load->object().parent() : nullptr;
        if (eg::Object* debug = eg::instantiate(GameAsset::GetInitTemplate("debug"), parent))
            if (auto* debugger = debug->getComponentInChildren<Debugger>()) debugger->Init();
    }
    GameStart();
}

eg::Task<void> Game::GameStart() {
    // Reads as null once this component is destroyed. The coroutine can resume after that, so it
    // must ask self before touching a member again.
    eg::Ref<Game> self(this);
    // The save lives under the app's data folder; set once per process.
    const std::string folder = (eg::Engine::current().app().dataPath() / "Resources/data/user").string();
    // On a later scene load in the same process the folder already matches and is left alone.
    if (ReadWrite::userdataPath() != folder) ReadWrite::SetDataFolder(eg::Engine::current().app().dataPath());
    RunStartupStep("GameAsset.Init", [] { GameAsset::Init(); });
    // Must come before the load below, which would otherwise be wiped again.
    GameData::Reset();
    RunStartupStep("LoadUserFileData", [] { GameData::LoadUserFileData(); });
    RunStartupStep("LoadSFX", [] { GameData::LoadSFX(); });
    GameData::userForeverData->LoadLanguage();
    // RunStartupStep only guards a plain call that finishes inside it; an awaited step can fail
    // after a suspension, so it needs its own try block here.
    try {
        co_await GameData::LoadCSV();
    } catch (const std::exception& e) {
        eg::Log::error(std::string("localization table failed: ") + e.what());
    }
    if (!self) co_return;  // the scene was reloaded meanwhile
    try {
        co_await object().addComponent<GameAssetsManager>()->Init();
    } catch (const std::exception& e) {
        eg::Log::error(std::string("language font failed: ") + e.what());
    }
    // Without this check a start-up left over from the old scene would create an InitManager in
    // the new one.
    if (!self) co_return;
    InitGame();
}

void Game::InitGame() {
    if (auto* load = UILoad::Instance()) load->Open();
    eg::Object* holder = eg::Engine::current().scene().createObject("InitManager");
    auto* init = holder->addComponent<InitManager>();
    // The UI comes first because Init's later steps look up UI objects, for example to refresh
    // them in InspectData.
    init->InitGenericSystem();
    init->Init();
}

// Picks one branch by progress, the furthest first, and only ever turns flags on. It relies on the
// systems being in place already: without an UpgradeSystem instance the last branch skips its
// Unlock call.
void Game::InspectData() {
    auto& f = *GameData::userForeverData;
    auto& t = *GameData::tutorialDatas;
    // Levels 0 to 5 are kept and anything else becomes 1. A saved 6 on timeline 1 therefore ends
    // in the last branch, while on timeline 2 the first branch applies whatever the level.
    if (f.mylevel > 5 || f.mylevel < 0) f.mylevel = 1;
    auto unlockAll = [&] {
        f.isUnlockShop = f.isUnlockDungeons = f.isUnlockCard = f.isUnlockUpgrades = true;
    };
    auto saveAndRelock = [] {
        if (auto* saver = GameSaver::Instance()) saver->SaveLocal(true);
        if (auto* ui = UI::Instance()) ui->Refresh();
    };
    if (f.timeline >= 2 || f.mylevel >= 4) {
        unlockAll();
        t.isSoldier2 = t.isSkill = true;
        saveAndRelock();
        t.isFrastOpen = t.isDialog = t.isPoint1 = t.isPoint2 = t.isPoint3 = t.isPoint4 = t.isGoEvolution =
            true;
    } else if (f.mylevel == 3) {
        unlockAll();
        t.isPoint1 = t.isPoint2 = t.isPoint3 = t.isGoEvolution = t.isSoldier2 = t.isSkill = true;
        saveAndRelock();
    } else if (f.mylevel == 2) {
        f.isUnlockShop = f.isUnlockCard = f.isUnlockUpgrades = true;
        t.isPoint1 = t.isPoint2 = t.isGoEvolution = t.isSoldier2 = true;
        saveAndRelock();
    } else {
        if (f.soldierLevel2 >= 1) t.isSoldier2 = true;
        // From 10 coins on, and not during the very first start, the upgrades open: 9 coins leave
        // them locked. isFirst is still true here on a first run, since InitManager clears it only
        // at the end.
        if (!f.isFirst && f.currentCoin >= 10) {
            f.isUnlockUpgrades = true;
            if (auto* upgrades = UpgradeSystem::Instance()) upgrades->Unlock();
        }
    }
}

void Game::UpdateNeeded() {
    if (auto* load = UILoad::Instance()) load->UIUpdata();
}

void Game::DeleteData() {
    ReadWrite::DeleteData();
    if (auto* msg = MsgManager::Instance()) msg->Close();
    // Set before quitting, so that a pause event arriving while the app shuts down does not write
    // the deleted save back.
    isDelete = true;
    GameQuit();
}

void Game::GameQuit() { eg::Engine::current().app().quit(); }

void Game::ChangeLanguage(EnumType::Language language) {
    GameData::userForeverData->SetLanguage(language);
    // The save has to precede the reload, because GameStart resets the data in memory and reads
    // the user file again.
    if (auto* saver = GameSaver::Instance()) saver->SaveLocal(true);
    if (auto* msg = MsgManager::Instance()) msg->Close();
    eg::Engine::current().loadScene("login");
}

void Game::onAppPause(bool paused) {
    // Until the start-up has finished the data may be only partly loaded, and saving it could
    // overwrite a good file.
    if (!isGameStart) return;
    if (paused) {
        if (isDelete) return;
        if (auto* saver = GameSaver::Instance()) saver->SaveLocal(true);
        if (auto* markers = MarkersSystem::Instance()) markers->StopTiming();
    } else {
        if (auto* markers = MarkersSystem::Instance()) {
            markers->Timing();
            markers->MarkRetention();
        }
    }
}
