// A headless engine with the ad-network adapter, the ad entry points and the local ad network, and
// helpers to steer the network and read what it recorded.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "core/app/Game.h"
#include "core/data/GameData.h"
#include "core/data/GameSaver.h"
#include "core/data/MiscData.h"
#include "core/data/ReadWrite.h"
#include "core/data/UserProfileManager.h"
#include "core/framework/EventManagerCustom.h"
#include "platform/scene/Object.h"
#include "platform/scene/Scene.h"
#include "platform/standins/ServiceFiles.h"
#include "platform/standins/ads/LocalAdNetwork.h"
#include "progression/shop/ShopSystem.h"
#include "services/ads/ADManager.h"
#include "services/ads/AdNetworkManager.h"
#include "support/TestDriver.h"

namespace ads_test {

using Format = eg::LocalAdNetwork::Format;
using Outcome = eg::LocalAdNetwork::Outcome;

struct AdsFixture : ::testing::Test {
    eg::test::TestDriver driver;
    eg::Scene& scene = driver.engine().scene();
    Game* game = nullptr;
    AdNetworkManager* adapter = nullptr;
    ADManager* ads = nullptr;
    std::map<eg::AdReport, int> reports;
    std::vector<eg::AdReport> order;

    void SetUp() override {
        MiscData::isAdNetwork = false;
        ReadWrite::SetDataFolder(driver.dataDir());
        GameData::Reset();
        scene.createObject("EventManager")->addComponent<EventManagerCustom>();
        // The start object's component is disabled before its first frame: its switches are read,
        // the start-up never runs.
        game = scene.createObject("Start")->addComponent<Game>();
        game->setEnabled(false);
        game->isAdNetwork = true;
        eg::Object* managers = scene.createObject("[Manager]");
        managers->addComponent<GameSaver>();
        managers->addComponent<UserProfileManager>();
        ads = managers->addComponent<ADManager>();
        // The shop pays the daily gem ads; the other systems' rewards are checked through the save.
        scene.createObject("[System]")->addComponent<ShopSystem>();
        for (int r = 0; r <= static_cast<int>(eg::AdReport::InterstitialClosed); ++r) {
            const auto report = static_cast<eg::AdReport>(r);
            network().on(report, [this, report] {
                ++reports[report];
                order.push_back(report);
            });
        }
    }
    void TearDown() override {
        MiscData::isAdNetwork = false;
        GameData::Reset();
    }

    eg::LocalAdNetwork& network() { return dynamic_cast<eg::LocalAdNetwork&>(eg::AdMediation::current()); }

    /// The adapter on its SDK object, as the start-up makes it (it reads the app key when made).
    AdNetworkManager& MakeAdapter() {
        adapter = scene.createObject("[SDK]")->addComponent<AdNetworkManager>();
        return *adapter;
    }
    /// The adapter started and the network's answers in: banner, interstitial and a video ready.
    void StartAds() {
        if (!adapter) MakeAdapter();
        adapter->Init();
        driver.seconds(1.5);
        ASSERT_TRUE(MiscData::isAdNetwork) << "the local network did not report its start";
    }

    /// A tester's override of the ads settings, merged over resources/config/ads.json.
    void Override(const nlohmann::json& settings) {
        const auto file = driver.dataDir() / "services" / "ads.json";
        std::filesystem::create_directories(file.parent_path());
        std::ofstream(file) << settings.dump();
    }

    /// The lines of "<data>/services/ads.jsonl".
    std::vector<nlohmann::json> Shown() const {
        return eg::services::readJsonLines(driver.dataDir() / "services" / "ads.jsonl");
    }

    int Count(eg::AdReport report) { return reports[report]; }
    bool OnScreen(const char* root) const {
        const eg::Object* o = scene.findObject(root);
        return o && !o->destroyRequested() && o->activeInHierarchy();
    }
};

}  // namespace ads_test
