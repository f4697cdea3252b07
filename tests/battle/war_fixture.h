// A small battlefield for the battle-manager tests: its own resource folder with soldier templates
// and level files, a map with eggs and spawn points, and a log of the battle's messages.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "battle/map/MapGenerator.h"
#include "battle/units/EggObject.h"
#include "battle/units/SoldierBase.h"
#include "battle/war/WarManager.h"
#include "core/data/GameData.h"
#include "core/data/MiscData.h"
#include "core/data/UserProfileManager.h"
#include "core/framework/ActionArgs.h"
#include "core/framework/EventManagerCustom.h"
#include "core/framework/EventName.h"
#include "core/framework/ScenesDataArgs.h"
#include "core/framework/UIWarArgs.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/engine/Engine.h"
#include "platform/scene/Object.h"
#include "progression/home/HomeManger.h"
#include "support/TempDir.h"
#include "support/TestDriver.h"

namespace wartest {

namespace fs = std::filesystem;

/// One message the battle sent: its key and, for the battle screen's keys, the payload.
struct Sent {
    // Look at the key first: it decides which of the other fields means anything.
    std::string key;
    // Shared with the sender, not copied, so a change made to the payload after sending shows up
    // here. It stays null for action and scene messages.
    std::shared_ptr<UIWarArgs> war;
    // Filled only for ACTION_EVENT, as `scene` is only for EVENT_CHANGESCENT_UI. In other messages
    // both hold their defaults, which look like real values.
    EnumType::ActionType action = EnumType::ActionType::StartWar;
    EnumType::ScenesType scene = EnumType::ScenesType::Home;
};

// One list for the whole program, because the listeners are free functions that know no fixture.
// It outlives each test, so SetUp and TearDown both empty it.
inline std::vector<Sent>& Messages() {
    static std::vector<Sent> sent;
    return sent;
}

// A key's place in this array is the N of its listener. Registration takes its count from the
// array's size, so a key added here is recorded without any other change.
inline constexpr const char* kWarKeys[] = {
    EventName::EVENT_OPEN_WAR_UI,        EventName::EVENT_REFESH_WAR_UI,
    EventName::EVENT_REFESHFILl_WAR_UI,  EventName::EVENT_REFESHENEMY_WAR_UI,
    EventName::EVENT_SHOWTIME_WAR_UI,    EventName::EVENT_CLOSETIME_WAR_UI,
    EventName::EVENT_SKILLREFESH_WAR_UI, EventName::EVENT_TUTORIALSKILL_WAR_UI,
    EventName::EVENT_REFRESH_GETCOIN,
};

// A listener receives the payload but not the key, so each key gets its own function: RecordWar<0>
// stores its messages under kWarKeys[0], RecordWar<1> under kWarKeys[1].
template <int N>
void RecordWar(std::shared_ptr<UIWarArgs> args) {
    Messages().push_back({kWarKeys[N], std::move(args)});
}
// Copies the action type out of the payload, so later changes to the arguments do not alter the
// record.
inline void RecordAction(std::shared_ptr<ActionArgs> args) {
    Sent s{EventName::ACTION_EVENT, nullptr};
    s.action = args->actionType;
    Messages().push_back(s);
}
inline void RecordScene(std::shared_ptr<ScenesDataArgs> args) {
    Sent s{EventName::EVENT_CHANGESCENT_UI, nullptr};
    s.scene = args->type;
    Messages().push_back(s);
}

// The fold over the comma operator makes one StartListening call per index, from left to right.
// The sequence must be of int to match the template parameter.
template <int... N>
void ListenToWarKeys(std::integer_sequence<int, N...>) {
    (EventManagerCustom::StartListening<UIWarArgs>(kWarKeys[N], EventListener<UIWarArgs>(&RecordWar<N>)),
     ...);
}

/// A soldier template of the kind the game's own templates are: the layout a soldier looks up,
/// the base strike, a short reach.
inline std::string SoldierTemplate(float attackDistance = 0.3f, float attackInterval = 1) {
    // std::to_string writes six decimals, so the default reach goes into the JSON as 0.300000.
    return R"({"name": "soldier", "components": [{"type": "AssassinSoldier", "attackDistance": )" +
           std::to_string(attackDistance) + R"(, "attackInterval": )" + std::to_string(attackInterval) +
           R"(}], "children": [
  {"name": "people", "children": [
    {"name": "all", "children": [{"name": "body", "components": [{"type": "SpriteRenderer"}]},
                                 {"name": "dot", "children": [{"name": "weapon", "components": [{"type": "SpriteRenderer"}]}]}]},
    {"name": "shadow", "components": [{"type": "SpriteRenderer"}]}]},
  {"name": "top"}]})";
}

/// A level text with the given schedule ("[{...}, ...]") and enemy level.
inline std::string StageLevel(const std::string& timeline, int baseLevel = 1) {
    // The schedule is pasted in without quotes, so it must be a complete JSON array; a mistake in
    // it spoils the whole level file.
    return R"({"bgColor": "0.2&0.4&0.6&1", "terrainData": {}, "treeName": "", "baseLevel": )" +
           std::to_string(baseLevel) + R"(, "timeline": )" + timeline + "}";
}

class WarFixture : public ::testing::Test {
  protected:
    /// The resource root: the test's soldier templates and level files.
    eg::test::TempDir res;
    // Refers into `res` and so must be declared after it.
    const fs::path& root = res.path;
    // Stays null until Build runs, which leaves a test time to write its files and change the save
    // before an engine exists.
    std::unique_ptr<eg::test::TestDriver> driver;
    // Points into the driver, like the component pointers below, so none of them may be used
    // before Build or after the driver is reset.
    eg::Engine* engine = nullptr;
    eg::LogCapture log;
    WarManager* war = nullptr;
    MapGenerator* map = nullptr;
    EggObject* myEgg = nullptr;
    EggObject* enemyEgg = nullptr;
    // Plain pointers to the same objects the map holds as Refs, kept so that tests can compare
    // positions or objects.
    std::vector<eg::Object*> mypot1, mypot2, pot2, dungeonPoints;

    // Prepares files and data only and makes no engine. A test that needs another level or save
    // changes them after this and before Build or StartStage.
    void SetUp() override {
        // Chapter 1: the player leads the tombs against the humans.
        for (const char* race : {"human", "tomb"})
            for (int kind = 1; kind <= 3; ++kind) WriteSoldier(race, kind, SoldierTemplate());
        // The default level sends a single enemy after one second. A test replaces it by writing a
        // level of the same name.
        WriteLevel("human_1", StageLevel(R"([{"time": 1, "index": 1, "num": 1}])"));
        Messages().clear();
        // The game data is static and would otherwise carry the previous test's save into this
        // one.
        GameData::Reset();
        MiscData::LoadData();
    }

    void TearDown() override {
        engine = nullptr;
        // The driver goes before the game data is reset, so objects being destroyed still find the
        // data they ran with. The messages are cleared afterwards, which also drops those sent
        // during the destruction.
        driver.reset();
        Messages().clear();
        GameData::Reset();
    }

    // Makes missing folders first, since ofstream does not. An existing file is replaced, and the
    // temporary stream closes at the end of the statement, so the text is complete on return.
    void WriteFile(const fs::path& relative, const std::string& text) {
        fs::create_directories((root / relative).parent_path());
        std::ofstream(root / relative) << text;
    }
    // Race "tomb" and kind 2 give Local/prefab/soldier/tomb/soldier2.json.
    void WriteSoldier(const std::string& race, int kind, const std::string& text) {
        WriteFile("Local/prefab/soldier/" + race + "/soldier" + std::to_string(kind) + ".json", text);
    }
    // fs::remove only returns false when the file is not there, so removing a template twice does
    // no harm.
    void RemoveSoldier(const std::string& race, int kind) {
        fs::remove(root / ("Local/prefab/soldier/" + race + "/soldier" + std::to_string(kind) + ".json"));
    }
    void WriteLevel(const std::string& name, const std::string& text) {
        WriteFile("data/mapdata/" + name + ".json", text);
    }

    /// Makes the engine and the battlefield: the bus, the managers, the map with both eggs, two
    /// player spawn lists and the enemy's, each of two points, and two dungeon enemy points.
    void Build() {
        auto options = eg::test::DriverOptions::WithResources(root);
        // A fixed seed makes random choices the same on every run.
        options.seed = 7;
        driver = std::make_unique<eg::test::TestDriver>(options);
        engine = &driver->engine();
        log = eg::LogCapture();
        auto& scene = engine->scene();

        // The bus and the listeners come before the map and the managers, so a message sent while
        // those wake is recorded too.
        scene.createObject("EventManager")->addComponent<EventManagerCustom>();
        ListenToWarKeys(std::make_integer_sequence<int, std::size(kWarKeys)>{});
        EventManagerCustom::StartListening<ActionArgs>(EventName::ACTION_EVENT,
                                                       EventListener<ActionArgs>(&RecordAction));
        EventManagerCustom::StartListening<ScenesDataArgs>(EventName::EVENT_CHANGESCENT_UI,
                                                           EventListener<ScenesDataArgs>(&RecordScene));

        eg::Object* field = scene.createObject("[map]");
        eg::Object* egg1 = scene.createObject("egg1", field);
        egg1->setPosition({-3, 0, 0});
        scene.createObject("top", egg1);
        scene.createObject("vfx", egg1)->setLocalPosition({0, 0.5f, 0});
        eg::Object* egg2 = scene.createObject("egg2", field);
        egg2->setPosition({3, 0, 0});
        scene.createObject("top", egg2);
        // Added only after the children were made, so a lookup by name while the component wakes
        // can find "top" and "vfx".
        myEgg = egg1->addComponent<EggObject>();
        enemyEgg = egg2->addComponent<EggObject>();
        eg::Object* my = scene.createObject("my", field);
        eg::Object* enemy = scene.createObject("enemy", field);
        // Makes two points at the same x, the first at y 0.5 and the second at y -0.5, and keeps
        // them in that order: mypot1_0 lies at (-2, 0.5), mypot1_1 at (-2, -0.5).
        auto points = [&](const char* name, float x, std::vector<eg::Object*>& out) {
            for (int i = 0; i < 2; ++i) {
                eg::Object* p = scene.createObject(std::string(name) + std::to_string(i), field);
                p->setPosition({x, i == 0 ? 0.5f : -0.5f, 0});
                out.push_back(p);
            }
        };
        points("mypot1_", -2, mypot1);
        points("mypot2_", -2.5f, mypot2);
        points("pot2_", 2, pot2);
        eg::Object* dungeons = scene.createObject("dungeons", field);
        eg::Object* point = scene.createObject("point", dungeons);
        for (int i = 0; i < 2; ++i) {
            eg::Object* p = scene.createObject("p" + std::to_string(i), point);
            p->setPosition({2.5f, i * 0.5f, 0});
            dungeonPoints.push_back(p);
        }

        map = field->addComponent<MapGenerator>();
        // The references must all be set before the first frame below, in which the map reads its
        // objects' positions.
        map->egg1 = eg::Ref<eg::Object>(egg1);
        map->egg2 = eg::Ref<eg::Object>(egg2);
        map->my = eg::Ref<eg::Object>(my);
        map->enemy = eg::Ref<eg::Object>(enemy);
        map->dungeons = eg::Ref<eg::Object>(dungeons);
        for (auto* p : mypot1) map->mypot1.emplace_back(p);
        for (auto* p : mypot2) map->mypot2.emplace_back(p);
        for (auto* p : pot2) map->pot2.emplace_back(p);

        eg::Object* managers = scene.createObject("[Manager]");
        war = managers->addComponent<WarManager>();
        managers->addComponent<HomeManger>();
        managers->addComponent<UserProfileManager>();
        engine->frame();  // first frames: the map takes its positions
    }

    /// Opens a level file the way the home map does and waits until it is open.
    void Open(const std::string& name, int level = 0, const std::string& race = "") {
        auto task = map->OpenMap(name, level, race);
        // Opening makes progress only while frames run. The limit of 30 turns a level that never
        // opens into a failure instead of an endless loop.
        for (int i = 0; i < 30 && !task.done(); ++i) engine->frame();
        // A failed ASSERT in a helper leaves only the helper; the calling test goes on.
        ASSERT_TRUE(task.done()) << "the level " << name << " did not open";
    }

    /// Builds, opens `level` and starts a normal battle on it.
    void StartStage(const std::string& level = "human_1") {
        Build();
        Open(level);
        // Drops what building and opening sent, so the first recorded message is the battle's own.
        Messages().clear();
        war->GoWar();
        ASSERT_TRUE(war->isStart) << "the battle did not start";
    }

    void Frames(int n) {
        for (int i = 0; i < n; ++i) engine->frame();
    }
    /// Runs frames until the battle clock has passed `seconds` (1/60 s each).
    void BattleSeconds(float seconds) {
        // Counts from the clock's present value, so successive calls add up: 1.9 and then 0.2 end
        // just past 2.1, over by at most about a frame each.
        const float until = war->currentTime + seconds;
        // The limit ends the loop when the clock stands still, as it may once no battle is
        // running.
        for (int i = 0; i < 100000 && war->currentTime < until; ++i) engine->frame();
    }

    std::vector<std::string> Keys() const {
        std::vector<std::string> out;
        for (const auto& s : Messages()) out.push_back(s.key);
        return out;
    }
    int Count(const std::string& key) const {
        int n = 0;
        // The comparison adds 1 for a match and 0 otherwise.
        for (const auto& s : Messages()) n += s.key == key;
        return n;
    }
    // Filters by key because other messages carry the default action, StartWar, and would be
    // counted as starts.
    std::vector<EnumType::ActionType> Actions() const {
        std::vector<EnumType::ActionType> out;
        for (const auto& s : Messages())
            if (s.key == EventName::ACTION_EVENT) out.push_back(s.action);
        return out;
    }

    // The cast gives null for an egg and for a unit already destroyed, and both are left out.
    // Index 0 of the result is therefore the first living soldier, although the battle's own list
    // begins with the egg.
    std::vector<SoldierBase*> Soldiers(const std::vector<eg::Ref<Unit>>& list) const {
        std::vector<SoldierBase*> out;
        for (const auto& ref : list)
            if (auto* s = dynamic_cast<SoldierBase*>(ref.get())) out.push_back(s);
        return out;
    }
};

}  // namespace wartest
