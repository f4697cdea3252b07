// The systems between battles on a small scene built from the game's own templates: the event
// bus, the saver, the wallet, the battlefield "[map]" and the progression systems, with a log of
// the messages they send to the screens.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "battle/map/MapGenerator.h"
#include "core/assets/GameAsset.h"
#include "core/data/GameData.h"
#include "core/data/GameSaver.h"
#include "core/data/ReadWrite.h"
#include "core/data/UserFileData.h"
#include "core/data/UserProfileManager.h"
#include "core/framework/EventManagerCustom.h"
#include "core/framework/EventName.h"
#include "core/framework/ScenesDataArgs.h"
#include "core/framework/UIHomeArgs.h"
#include "core/framework/UIUpgradesArgs.h"
#include "core/framework/UItop.h"
#include "platform/scene/Instantiate.h"
#include "platform/scene/Object.h"
#include "platform/ui/Text.h"
#include "progression/cards/CardSystem.h"
#include "progression/dungeons/DungeonsSystem.h"
#include "progression/home/HomeManger.h"
#include "progression/reddot/ReddotSystem.h"
#include "progression/shop/ShopSystem.h"
#include "progression/upgrades/UpgradeSystem.h"
#include "support/PlayerMoves.h"
#include "support/TestDriver.h"

namespace hometest {

/// One message sent to the screens: its key and its payload.
struct Sent {
    std::string key;
    std::shared_ptr<CustomEventArgs> args;
};

inline std::vector<Sent>& Messages() {
    static std::vector<Sent> sent;
    return sent;
}

inline constexpr const char* kKeys[] = {
    EventName::EVENT_REFRESH_MAINUI, EventName::EVENT_REFESH_HOME,     EventName::EVENT_REFESHSOLT_HOME,
    EventName::EVENT_CHANGESCENT_UI, EventName::EVENT_LEFT_UPGRADE_UI, EventName::EVENT_RIGHT_UPGRADE_UI,
};

template <int N, class T>
void Record(std::shared_ptr<T> args) {
    Messages().push_back({kKeys[N], std::move(args)});
}

class HomeFixture : public ::testing::Test {
  protected:
    std::unique_ptr<eg::test::TestDriver> driver;
    MapGenerator* map = nullptr;
    HomeManger* home = nullptr;
    UpgradeSystem* upgrades = nullptr;
    ReddotSystem* reddot = nullptr;
    UserProfileManager* wallet = nullptr;

    void SetUp() override {
        GameData::Reset();
        Messages().clear();
        driver = std::make_unique<eg::test::TestDriver>();
        ReadWrite::SetDataFolder(driver->dataDir());
        auto& scene = driver->engine().scene();
        scene.createObject("EventManager")->addComponent<EventManagerCustom>();
        scene.createObject("Game")->addComponent<GameSaver>();
        eg::Object* field = eg::instantiate(GameAsset::GetInitTemplate("[map]"));
        ASSERT_NE(field, nullptr);
        eg::Object* managers = scene.createObject("[Manager]");
        wallet = managers->addComponent<UserProfileManager>();
        home = managers->addComponent<HomeManger>();
        eg::Object* systems = scene.createObject("[System]");
        upgrades = systems->addComponent<UpgradeSystem>();
        systems->addComponent<CardSystem>();
        systems->addComponent<ShopSystem>();
        systems->addComponent<DungeonsSystem>();
        reddot = systems->addComponent<ReddotSystem>();
        driver->frames(1);
        map = MapGenerator::Instance();
        ASSERT_NE(map, nullptr);

        EventManagerCustom::StartListening<UItop>(kKeys[0], EventListener<UItop>(&Record<0, UItop>));
        EventManagerCustom::StartListening<UIHomeArgs>(kKeys[1],
                                                       EventListener<UIHomeArgs>(&Record<1, UIHomeArgs>));
        EventManagerCustom::StartListening<UIHomeArgs>(kKeys[2],
                                                       EventListener<UIHomeArgs>(&Record<2, UIHomeArgs>));
        EventManagerCustom::StartListening<ScenesDataArgs>(
            kKeys[3], EventListener<ScenesDataArgs>(&Record<3, ScenesDataArgs>));
        EventManagerCustom::StartListening<UIUpgradesArgs>(
            kKeys[4], EventListener<UIUpgradesArgs>(&Record<4, UIUpgradesArgs>));
        EventManagerCustom::StartListening<UIUpgradesArgs>(
            kKeys[5], EventListener<UIUpgradesArgs>(&Record<5, UIUpgradesArgs>));
    }

    void TearDown() override {
        driver.reset();
        Messages().clear();
        GameData::Reset();
    }

    UserForeverData& save() const { return *GameData::userForeverData; }

    /// Runs frames until no map load runs any more, then two more for the continuations.
    void Settle() { eg::test::AwaitMap(*driver); }

    /// The save file's record of the progress, as a restart would read it.
    std::shared_ptr<UserForeverData> Saved() const {
        auto file = ReadWrite::ReadUserdata();
        return file ? file->userForeverData : nullptr;
    }

    /// The keys sent so far, in order, restricted to `only` when given.
    std::vector<std::string> Keys(std::vector<std::string> only = {}) const {
        std::vector<std::string> out;
        for (const auto& s : Messages())
            if (only.empty() || std::find(only.begin(), only.end(), s.key) != only.end())
                out.push_back(s.key);
        return out;
    }

    /// The payload of the last message of `key`, or null.
    template <class T>
    std::shared_ptr<T> Last(const std::string& key) const {
        for (auto it = Messages().rbegin(); it != Messages().rend(); ++it)
            if (it->key == key) return std::dynamic_pointer_cast<T>(it->args);
        return nullptr;
    }

    /// The text of an egg's level label.
    static std::string LabelText(const eg::Ref<eg::Object>& label) {
        if (!label) return "";
        auto* text = label->getComponentInChildren<eg::Text>(true);
        return text ? text->text : "";
    }
};

}  // namespace hometest
