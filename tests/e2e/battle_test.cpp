// Whole battles on the real scene, headless, driven through the battle manager's own calls (no
// button is pressed; HudBattle presses the HUD): start-up, the stage's map, soldiers sent by the
// call the HUD's buttons make, the end of the battle, and the same result from the same seed.
#include <gtest/gtest.h>

#include <filesystem>
#include <cmath>
#include <functional>
#include <memory>

#include "battle/map/MapGenerator.h"
#include "battle/units/EggObject.h"
#include "battle/war/WarManager.h"
#include "battle/war/WarStateHash.h"
#include "core/app/Game.h"
#include "core/data/GameData.h"
#include "core/data/MiscData.h"
#include "core/framework/ActionArgs.h"
#include "core/framework/EventManagerCustom.h"
#include "core/framework/EventName.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/engine/Engine.h"
#include "support/GameStart.h"

namespace fs = std::filesystem;

namespace {

std::vector<EnumType::ActionType>& Actions() {
    static std::vector<EnumType::ActionType> actions;
    return actions;
}
void RecordAction(std::shared_ptr<ActionArgs> args) { Actions().push_back(args->actionType); }

/// What the player does each frame of a battle.
using Player = std::function<void(WarManager&)>;

/// Calls `CraftMyIndex` for the first kind, the call of the HUD's first soldier button, every frame:
/// a soldier goes whenever the food allows.
void SendKindOne(WarManager& war) { war.CraftMyIndex(GameData::userForeverData->mylevel, 1); }
void SendNothing(WarManager&) {}

class Battle : public ::testing::Test {
  protected:
    std::unique_ptr<eg::test::TestDriver> driver;
    eg::Engine* engine = nullptr;

    void SetUp() override { Actions().clear(); }
    void TearDown() override {
        engine = nullptr;
        driver.reset();
        GameData::Reset();
    }

    /// A fresh install started headless, with start-up run to its end.
    void Start(unsigned long long seed = 1) {
        engine = nullptr;
        driver.reset();
        driver = std::make_unique<eg::test::TestDriver>(eg::test::DriverOptions::WithSeed(seed));
        engine = &driver->engine();
        ASSERT_TRUE(eg::test::StartGame(*driver));
        ASSERT_NE(WarManager::Instance(), nullptr);
        ASSERT_NE(MapGenerator::Instance(), nullptr);
        EventManagerCustom::StartListening<ActionArgs>(EventName::ACTION_EVENT,
                                                       EventListener<ActionArgs>(&RecordAction));
    }

    WarManager& war() const { return *WarManager::Instance(); }
    MapGenerator& map() const { return *MapGenerator::Instance(); }

    void Await(eg::Task<void> task) { ASSERT_TRUE(driver->await(task)); }

    /// Opens the chosen stage's map the way the home map does after start-up and after a battle,
    /// then waits for the next half second of frames. The map's first opening in a process takes
    /// more frames than later ones, and a battle started on another frame meets the fixed physics
    /// steps at another phase; starting on a whole half second keeps a seeded battle the same in
    /// any process.
    void OpenChosenStage() {
        auto& save = *GameData::userForeverData;
        map().Close();
        Await(map().OpenMap(save.mapName(), 0, ""));
        map().ShowLevevl(save.mylevel);
        map().ConcealHp();
        constexpr long long kFramesPerHalfSecond = 30;
        while (eg::Time::frameCount() % kFramesPerHalfSecond != 0) engine->frame();
    }

    /// Opens dungeon `slot`'s level file the way the dungeons do right before a dungeon battle.
    void OpenDungeon(int slot, int level, const std::string& race) {
        map().Close();
        Await(map().OpenMap("dungenon_" + std::to_string(slot + 1), level, race));
    }

    /// Plays frames until the battle stops or `seconds` of game time have passed. True when it stopped.
    bool Play(const Player& player, double seconds) {
        const double until = eg::Time::time() + seconds;
        while (war().isStart && eg::Time::time() < until) {
            player(war());
            engine->frame();
        }
        return !war().isStart;
    }

    /// After the stop: frames until the fallen egg has sunk and the battle has moved on.
    void RunOut(double seconds = 3) { engine->runSeconds(seconds); }

    /// Stage 1 of chapter 1 with soldiers of the first kind sent all along; the state hash at the
    /// stop and at the close.
    std::pair<uint64_t, uint64_t> WinStageOne(unsigned long long seed) {
        Start(seed);
        OpenChosenStage();
        war().GoWar();
        EXPECT_TRUE(war().isStart);
        EXPECT_TRUE(Play(SendKindOne, 600)) << "the battle did not end";
        const uint64_t atStop = WarStateHash::Compute(war());
        RunOut();
        return {atStop, WarStateHash::Compute(war())};
    }
};

TEST_F(Battle, StageOneOfChapterOneIsWonBySendingSoldiers) {
    Start();
    auto& save = *GameData::userForeverData;
    ASSERT_EQ(save.mapName(), "human_1");
    OpenChosenStage();
    Actions().clear();
    war().GoWar();
    ASSERT_TRUE(war().isStart);
    EXPECT_EQ(war().enemyRace, "human");

    ASSERT_TRUE(Play(SendKindOne, 600)) << "the battle did not end in ten minutes";
    EXPECT_TRUE(war().iswin);
    EXPECT_EQ(map().egg2->getComponent<EggObject>()->State(), UnitState::Die);
    EXPECT_EQ(save.currentLevel, 2) << "the next battle is the next stage";
    EXPECT_EQ(save.enemylevel, 2) << "the first win unlocks it";
    EXPECT_GT(war().coin, 0) << "hits on the egg and fallen enemies drop coins";
    EXPECT_FLOAT_EQ(eg::Time::timeScale(), 1.0f);

    RunOut();  // the egg sinks; the end-of-battle window would open now
    const float coins = war().coin;
    war().GetCoin();  // the calls of the window's collect button: pay, then close the battle
    war().CloseWar();
    engine->runSeconds(1);
    EXPECT_FLOAT_EQ(save.currentCoin, std::nearbyint(coins));
    EXPECT_EQ(Actions(), (std::vector{EnumType::ActionType::StartWar, EnumType::ActionType::EndWar}));
    EXPECT_TRUE(war().mySoldiers.empty());
    EXPECT_TRUE(war().enemySoldiers.empty());
    EXPECT_EQ(map().my->childCount() + map().enemy->childCount(), 0) << "no soldier outlives the close";
}

TEST_F(Battle, ABattleWithNoSoldiersSentIsLost) {
    Start();
    auto& save = *GameData::userForeverData;
    OpenChosenStage();
    Actions().clear();
    war().GoWar();
    ASSERT_TRUE(Play(SendNothing, 600)) << "the enemy never reached the egg";
    EXPECT_FALSE(war().iswin);
    EXPECT_EQ(map().egg1->getComponent<EggObject>()->State(), UnitState::Die);
    EXPECT_EQ(save.currentLevel, 1);
    EXPECT_EQ(save.enemylevel, 1);

    RunOut();  // nothing was earned: once the egg has sunk the battle closes by itself
    engine->runSeconds(1);
    EXPECT_EQ(Actions(), (std::vector{EnumType::ActionType::StartWar, EnumType::ActionType::EndWar}));

    // The same stage can be fought again at once.
    OpenChosenStage();
    war().GoWar();
    EXPECT_TRUE(war().isStart);
}

TEST_F(Battle, ADungeonIsWonWhenEveryScheduledEnemyIsGone) {
    Start();
    OpenDungeon(0, 1, "human");
    Actions().clear();
    war().GoDungeons(1, "human");
    ASSERT_TRUE(war().isStart);
    EXPECT_EQ(war().foodnum, 0);
    const auto sendInDungeon = [](WarManager& w) { w.CraftMyIndexDungeons(1); };
    ASSERT_TRUE(Play(sendInDungeon, 600)) << "the dungeon battle did not end";
    EXPECT_TRUE(war().iswin);
    EXPECT_EQ(war().currentSoldier, 0);
    EXPECT_FLOAT_EQ(eg::Time::timeScale(), 1.0f) << "a dungeon never speeds up";
    EXPECT_TRUE(Actions().empty()) << "a dungeon start sends no start message";

    war().CloseWar();  // the end-of-dungeon window pays and closes
    engine->runSeconds(1);
    EXPECT_EQ(Actions(), std::vector{EnumType::ActionType::EndDungeons});
}

TEST_F(Battle, TheSameSeedPlaysTheSameBattle) {
    const auto first = WinStageOne(42);
    const auto second = WinStageOne(42);
    EXPECT_EQ(first.first, second.first);
    EXPECT_EQ(first.second, second.second);
    // The fingerprint sees the difference another seed makes (where the soldiers stood).
    EXPECT_NE(WinStageOne(43).first, first.first);
}

}  // namespace

namespace {

/// Sends a soldier of every unlocked kind in turn, whenever the food allows.
Player SendEveryKind() {
    return [kind = 1](WarManager& war) mutable {
        const auto& save = *GameData::userForeverData;
        const int levels[] = {save.mylevel, save.soldierLevel2, save.soldierLevel3};
        const int food = war.foodnum;
        war.CraftMyIndex(levels[kind - 1], kind);
        if (war.foodnum < food) kind = kind % 3 + 1;
    };
}

struct PinnedBattle {
    const char* name;
    unsigned long long seed;
    int stage;
    Player player;
    int food;  // food at the start, for a crowd
    bool won;  // the player's side wins
    uint64_t atStop;
    uint64_t atClose;
};

}  // namespace

// The exact outcome of seeded battles: a change that makes a battle go differently shows here,
// however small. A change that only makes the battle faster (caches, the sorted targeting) keeps
// every value bit for bit. One that is meant to move the soldiers (the physics world's settings,
// the frame a battle starts on) changes the values, and each battle must still end with the same
// side winning.
TEST_F(Battle, SeededBattlesEndInTheirRecordedState) {
    const PinnedBattle cases[] = {
        {"stage one, first kind", 42, 1, SendKindOne, 0, true, 0xcc1754ebe01f22d4ull, 0xce3f2b3452f3e426ull},
        {"stage one, nothing sent", 7, 1, SendNothing, 0, false, 0xcb0eb6836f2b8ab9ull,
         0x277678280bd73ccbull},
        {"stage five, every kind", 3, 5, SendEveryKind(), 0, false, 0xfd29eb4d896b371dull,
         0x40e0d3e3bc3e3951ull},
        {"stage five, a crowd of every kind", 5, 5, SendEveryKind(), 200, true, 0xf98be47ec01274full,
         0x7451389a0df8237ull},
        {"stage ten, a crowd of every kind", 11, 10, SendEveryKind(), 400, true, 0x53745b369ab28162ull,
         0x4050cb87c1c5ce6eull},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Start(c.seed);
        auto& save = *GameData::userForeverData;
        save.currentLevel = save.enemylevel = c.stage;
        save.soldierLevel2 = save.soldierLevel3 = 1;
        OpenChosenStage();
        war().GoWar();
        ASSERT_TRUE(war().isStart);
        war().foodnum += c.food;
        ASSERT_TRUE(Play(c.player, 900)) << "the battle did not end";
        EXPECT_EQ(war().iswin, c.won);
        const uint64_t atStop = WarStateHash::Compute(war());
        RunOut();
        const uint64_t atClose = WarStateHash::Compute(war());
        EXPECT_EQ(atStop, c.atStop);
        EXPECT_EQ(atClose, c.atClose);
    }
}
