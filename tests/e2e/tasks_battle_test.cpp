// The daily tasks counted by real battles: food everywhere, soldiers and kills only in normal
// battles; and a new day, seen at the next start, restarting the chain and the shop's day.
#include <gtest/gtest.h>

#include <memory>

#include "e2e/cards_game_fixture.h"
#include "progression/dungeons/DungeonsSystem.h"
#include "progression/shop/ShopSystem.h"
#include "progression/tasks/TaskSystem.h"
#include "support/CaseNames.h"

namespace {

using eg::test::PrintTo;

using TaskType = EnumType::TaskType;

class TasksGame : public cards_test::GameRun {
  protected:
    UserTaskData& record() const { return *GameData::userTaskData; }

    /// Starts the chain as the first home map does, then makes its current task one of `type`.
    void Current(TaskType type) {
        TaskSystem::Instance()->StartGame();
        record().task->taskType = type;
        record().task->targetNum = TaskSystem::TargetNum(type);
        record().num = 0;
    }
    void SendKindOne(WarManager& w) const { w.CraftMyIndex(forever().mylevel, 1); }

    /// Wins the first stage by sending soldiers, then closes the battle.
    void WinStageOne() {
        OpenChosenStage();
        war().GoWar();
        ASSERT_TRUE(Play([this](WarManager& w) { SendKindOne(w); }, 600));
        ASSERT_TRUE(war().iswin);
        engine->runSeconds(4);
        war().CloseWar();
        engine->runSeconds(1);
    }
    /// Wins the first dungeon's first level by sending soldiers, then takes the gems.
    void WinFirstDungeon() {
        auto& dungeons = *DungeonsSystem::Instance();
        dungeons.Unlock();
        dungeons.OpenDungeons(0);
        dungeons.GoDungeons(0);
        ASSERT_TRUE(RunUntil([this] { return war().isStart; }, 10));
        ASSERT_TRUE(Play([](WarManager& w) { w.CraftMyIndexDungeons(1); }, 600));
        ASSERT_TRUE(war().iswin);
        dungeons.GetGem();
        engine->runSeconds(1);
    }
};

struct Counted {
    const char* name;
    TaskType type;
    bool inDungeon;
    bool counts;
};

class TaskInBattle : public TasksGame, public ::testing::WithParamInterface<Counted> {};

TEST_P(TaskInBattle, CountsWhereItsKindIsCounted) {
    const Counted& c = GetParam();
    Start();
    Current(c.type);
    c.inDungeon ? WinFirstDungeon() : WinStageOne();
    if (c.counts) {
        EXPECT_GT(record().num, 0);
    } else {
        EXPECT_EQ(record().num, 0);
    }
    EXPECT_LE(record().num, record().task->targetNum);
}

INSTANTIATE_TEST_SUITE_P(Battles, TaskInBattle,
                         ::testing::Values(Counted{"FoodInABattle", TaskType::ProduceFood, false, true},
                                           Counted{"SoldiersInABattle", TaskType::GoSolier, false, true},
                                           Counted{"KillsInABattle", TaskType::KillEnemy, false, true},
                                           Counted{"FoodInADungeon", TaskType::ProduceFood, true, true},
                                           Counted{"SoldiersInADungeon", TaskType::GoSolier, true, false},
                                           Counted{"KillsInADungeon", TaskType::KillEnemy, true, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(TasksGame, ANewDayAtTheNextStartResetsTheShopAndTheChain) {
    Start();
    TaskSystem::Instance()->StartGame();
    auto& shop = *ShopSystem::Instance();
    for (int i = 0; i < 5; ++i) GameData::AddAd();  // five rewarded ads paid today
    shop.LookAd5();
    ASSERT_TRUE(shop.GetEverydayGem());
    Current(TaskType::GoSolier);
    for (int i = 0; i < 10; ++i) TaskSystem::Instance()->AddTargetNum(TaskType::GoSolier, 1);
    TaskSystem::Instance()->Select();
    ASSERT_EQ(record().index, 1);
    const int gems = forever().currentGem;
    EXPECT_EQ(gems, 100 + 100 + 40);

    // Later the same day: the day's claims are still there.
    now += 8 * 3600;
    Start();
    TaskSystem::Instance()->StartGame();
    EXPECT_EQ(forever().currentGem, gems);
    EXPECT_TRUE(forever().getAd5);
    EXPECT_EQ(forever().freeAd, 4);
    EXPECT_EQ(forever().AdNum, 5);
    EXPECT_EQ(record().index, 1);

    // Past midnight (UTC): a new day.
    now = cards_test::Utc(2026, 3, 15, 0) + 60;
    Start();
    EXPECT_FALSE(forever().getAd5);
    EXPECT_EQ(forever().freeAd, 5);
    EXPECT_EQ(forever().AdNum, 0);
    EXPECT_EQ(forever().currentGem, gems) << "earned gems stay";
    TaskSystem::Instance()->StartGame();
    EXPECT_EQ(record().index, 0);
    EXPECT_EQ(record().num, 0);
    ASSERT_NE(record().task, nullptr);
    EXPECT_NE(record().task->taskType, TaskType::WatchAD);
    forever().AdNum = 5;
    ShopSystem::Instance()->LookAd5();
    EXPECT_EQ(forever().currentGem, gems + 100) << "the milestone can be claimed again";
}

}  // namespace
