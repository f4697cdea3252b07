/*
 * Runs the second half of the start-up, after Game has loaded the user data and the font.
 * InitGenericSystem builds the UI, then InitAsync goes step by step through the cloud login, the
 * services, the forced-update gate, the game data, the managers, the systems and the first screen.
 * It is one coroutine, and it checks after its waits that this component still exists, since a
 * scene reload may have destroyed it. Its last act is the finish step, which opens the pause
 * handling in Game.
 */
#include "core/app/InitManager.h"

#include "battle/effects/VFXManager.h"
#include "battle/war/WarManager.h"
#include "core/app/Game.h"
#include "core/app/StartupStep.h"
#include "core/assets/GameAsset.h"
#include "core/data/GameData.h"
#include "core/data/MiscData.h"
#include "core/data/UserProfileManager.h"
#include "core/framework/PoolManager.h"
#include "core/framework/ClockEvent.h"
#include "core/framework/TimeManager.h"
#include "platform/core/Log.h"
#include "platform/engine/Engine.h"
#include "platform/scene/Instantiate.h"
#include "platform/scene/Registry.h"
#include "progression/cards/CardSystem.h"
#include "progression/dungeons/DungeonsSystem.h"
#include "progression/home/HomeManger.h"
#include "progression/reddot/ReddotSystem.h"
#include "progression/settings/InputSystem.h"
#include "progression/settings/SettingSystem.h"
#include "progression/shop/ShopSystem.h"
#include "progression/tasks/TaskSystem.h"
#include "progression/tutorial/Tutorial.h"
#include "progression/upgrades/UpgradeSystem.h"
#include "services/ads/ADManager.h"
#include "services/analytics/MarkersSystem.h"
#include "services/cloud/CloudLoginControl.h"
#include "services/SDKMangaer.h"
#include "ui/popups/MsgManager.h"
#include "ui/root/UI.h"
#include "ui/screens/UILoad.h"

EG_COMPONENT(InitManager) {}

void InitManager::InitGenericSystem() {
    eg::Log::info("加载UI");
    eg::instantiate(GameAsset::GetInitTemplate("UI"));
    eg::instantiate(GameAsset::GetInitTemplate("UIWorld"));
    if (auto* ui = UI::Instance()) ui->Init();
    eg::Log::info("加载UI完毕");
}

void InitManager::Init() { InitAsync(); }

eg::Task<void> InitManager::InitAsync() {
    // Taken before the first wait; after a wait it tells whether this object is still there to be
    // used.
    eg::Ref<InitManager> self(this);
    auto& scene = eg::Engine::current().scene();

    RunStartupStep("TimeManager.Init", [] {
        if (auto* time = TimeManager::Instance()) time->Init();
    });
    ClockEvent::Init();

    // The cloud login's outcome does not matter to the start-up; a failure is logged.
    try {
        auto* login = object().addComponent<CloudLoginControl>();
        co_await login->Init();
    } catch (const std::exception& e) {
        eg::Log::error(std::string("cloud login failed: ") + e.what());
    }
    // The check sits outside the try block, so it covers a failed login as well as a successful
    // one.
    if (!self) co_return;

    // An existing "[SDK]" object means the services were started before, so a repeated start-up
    // does not start them twice.
    if (!scene.findObject("[SDK]")) {
        if (eg::Object* sdk = eg::instantiate(GameAsset::GetInitTemplate("[SDK]"))) {
            // Must stay the same text that findObject looks for above, or the next search misses
            // the object.
            sdk->setName("[SDK]");
            if (auto* manager = sdk->getComponentInChildren<SDKMangaer>()) {
                try {
                    co_await manager->InitSDK();
                } catch (const std::exception& e) {
                    eg::Log::error(std::string("service start-up failed: ") + e.what());
                }
            }
        }
        // Needed only in this branch, as the wait for the services happens here.
        if (!self) co_return;
    }

    // Asked after the services have had their turn and before any manager exists. isGameStart
    // stays false on this path, so a pause saves nothing.
    if (MiscData::isUpdateNeeded) {
        if (auto* game = Game::Instance()) game->UpdateNeeded();
        co_return;
    }

    co_await eg::delayReal(0.2);
    if (!self) co_return;
    // Comes before the map and the managers, which are created on top of this data. A failure is
    // logged and they are created all the same.
    RunStartupStep("InitData", [] { GameData::InitData(); });
    eg::Log::info("加载数据");
    eg::instantiate(GameAsset::GetInitTemplate("[map]"));

    eg::Object* managers = scene.createObject("[Manager]");
    auto* profile = managers->addComponent<UserProfileManager>();
    profile->UpdateCoin();
    profile->UpdateGem();
    managers->addComponent<PoolManager>()->Init();
    managers->addComponent<MsgManager>();
    managers->addComponent<WarManager>();
    managers->addComponent<HomeManger>();
    managers->addComponent<ADManager>();
    managers->addComponent<VFXManager>()->Init();

    co_await eg::delayReal(0.2);
    if (!self) co_return;
    eg::Log::info("加载管理器");

    // The systems follow the managers after a short wait, so the manager instances are already
    // there when the systems come up.
    eg::Object* systems = scene.createObject("[System]");
    systems->addComponent<InputSystem>();
    systems->addComponent<UpgradeSystem>();
    systems->addComponent<TaskSystem>();
    systems->addComponent<CardSystem>();
    systems->addComponent<DungeonsSystem>();
    systems->addComponent<ShopSystem>();
    systems->addComponent<ReddotSystem>();
    systems->addComponent<MarkersSystem>()->Init();
    systems->addComponent<SettingSystem>()->Init();
    eg::Log::info("加载系统");
    // Has to follow the systems, because it may unlock upgrades through UpgradeSystem, and precede
    // the tutorial and the home map, so that these start with repaired flags.
    if (auto* game = Game::Instance()) game->InspectData();

    co_await eg::delayReal(0.2);
    if (!self) co_return;
    // A first start goes to the tutorial and does not open the home map here; later starts open
    // the home map and wait for it.
    if (GameData::userForeverData->isFirst) {
        if (auto* tutorial = Tutorial::Instance(); tutorial && tutorial->tutorialTool)
            tutorial->tutorialTool->Init();
    } else if (auto* home = HomeManger::Instance()) {
        co_await home->InitOpenMap();
        if (!self) co_return;
    }

    // The completion steps. isFirst is cleared only now, after InspectData and the choice above
    // have read it, and before the tutorial's Inspect runs.
    auto finish = [] {
        if (auto* markers = MarkersSystem::Instance()) markers->MarkMain();
        if (auto* game = Game::Instance()) game->isGameStart = true;
        GameData::userForeverData->isFirst = false;
        if (auto* tutorial = Tutorial::Instance()) tutorial->Inspect();
    };
    // The loading screen receives the steps to run with its closing. Without a loading screen they
    // run directly, since otherwise isGameStart would stay false and pauses would never save.
    if (auto* load = UILoad::Instance())
        load->Close(finish);
    else
        finish();
}
