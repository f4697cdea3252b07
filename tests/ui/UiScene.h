// The real scene started headless on a 540 x 960 phone screen, for tests of the interface.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "core/data/GameData.h"
#include "core/data/MiscData.h"
#include "core/framework/EventManagerCustom.h"
#include "core/framework/EventName.h"
#include "core/framework/ScenesDataArgs.h"
#include "platform/scene/Object.h"
#include "support/TestDriver.h"
#include "support/TutorialOff.h"

namespace ui_test {

inline eg::test::DriverOptions PhoneScene() {
    eg::test::DriverOptions o;
    o.scene = "login";
    o.screen = {540, 960};
    return o;
}

struct UiScene : ::testing::Test {
    // Static game data outlives an engine: every test starts from a fresh install.
    bool reset = [] {
        GameData::Reset();
        MiscData::isUpdateNeeded = false;
        return true;
    }();
    eg::test::TestDriver driver{PhoneScene()};

    void SetUp() override {
        driver.seconds(2);
        eg::test::LeaveTutorial();
    }
    void TearDown() override { GameData::Reset(); }

    template <class T>
    static void Send(const char* key, std::shared_ptr<T> payload) {
        EventManagerCustom::TriggerEvent(key, std::move(payload));
    }
    /// "ChangeScent" for a screen; the switch shows it a frame later.
    static void Switch(EnumType::ScenesType type) {
        auto args = std::make_shared<ScenesDataArgs>();
        args->type = type;
        Send(EventName::EVENT_CHANGESCENT_UI, args);
    }
    /// The object at a path under the UI root ("main/bottom/tap/home").
    eg::Object* Ui(const std::string& path) const { return driver.find("UI/" + path); }
    bool Active(const std::string& path) const { return driver.active("UI/" + path); }
};

}  // namespace ui_test
