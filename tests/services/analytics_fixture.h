// A headless engine with a fresh data folder and save, fresh service stand-ins and a fixed clock,
// for the analytics, markers and review tests. What the services received is read back from their
// JSON-lines logs.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "core/data/GameData.h"
#include "core/data/GameSaver.h"
#include "core/data/MiscData.h"
#include "core/data/ReadWrite.h"
#include "core/data/SaveClock.h"
#include "platform/scene/Scene.h"
#include "platform/standins/analytics/AnalyticsServices.h"
#include "platform/standins/ServiceFiles.h"
#include "support/TestDriver.h"

namespace eg::test {

inline void ResetServiceFlags() {
    MiscData::isAppAnalytics = MiscData::isEventAnalytics = MiscData::isProductAnalytics =
        MiscData::isInstallAttribution = MiscData::isNewID = MiscData::network = false;
}

class ServicesTest : public ::testing::Test {
  protected:
    /// The clock every stamp reads (sign-up time, save time, the retention days).
    int64_t now = 1'800'000'000;
    std::unique_ptr<TestDriver> driver;

    void SetUp() override {
        ResetServiceFlags();
        analytics::resetAnalyticsServices();
        driver = std::make_unique<TestDriver>();
        ReadWrite::SetDataFolder(driver->dataDir());
        SaveClock::SetTimeSource([this] { return now; });
        GameData::Reset();
        driver->engine().scene().createObject("Game")->addComponent<GameSaver>();
    }
    void TearDown() override {
        driver.reset();
        SaveClock::SetTimeSource({});
        ResetServiceFlags();
        analytics::resetAnalyticsServices();
    }

    /// Writes the tester's override of the settings "config/<name>".
    void Override(const std::string& name, const nlohmann::json& settings) const {
        std::filesystem::create_directories(driver->dataDir() / "services");
        std::ofstream(driver->dataDir() / "services" / (name + ".json")) << settings.dump();
    }

    std::vector<nlohmann::json> Lines(const std::string& service) const {
        return services::readJsonLines(driver->dataDir() / "services" / (service + ".jsonl"));
    }
    /// The event names a service received, in order.
    std::vector<std::string> Events(const std::string& service) const {
        std::vector<std::string> names;
        for (const auto& line : Lines(service)) names.push_back(line["event"].get<std::string>());
        return names;
    }
    /// The attribution events' transaction ids (the marker names), in order; "" for none.
    std::vector<std::string> Attributed() const {
        std::vector<std::string> names;
        for (const auto& line : Lines("attribution"))
            names.push_back(line["params"].value("transactionId", ""));
        return names;
    }
    /// The marker record as the save file holds it (null when nothing was saved).
    nlohmann::json SavedMarks() const {
        std::ifstream in(ReadWrite::UserdataFile());
        if (!in) return nullptr;
        return nlohmann::json::parse(in, nullptr, false)["MarksDatas"];
    }
};

}  // namespace eg::test
