// The daily task chain: drawing tasks, progress capped at the target, claims and the sixth task.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "progression/cards_systems_fixture.h"
#include "progression/tasks/TaskSystem.h"
#include "support/CaseNames.h"

namespace {

using eg::test::PrintTo;

using cards_test::SystemsTest;
using TaskType = EnumType::TaskType;

// These tests drive TaskSystem through its public calls and compare what it leaves in the shared
// record, what it posts to the screens and what reaches the save. A test either draws a task with
// StartGame or plants one with Current. Progress then goes in through AddTargetNum, and Select
// claims the reward and moves the chain on. The parameterised suite repeats the counting check for
// each kind.
class TasksTest : public SystemsTest {
  protected:
    TaskSystem* tasks = nullptr;
    void SetUp() override {
        SystemsTest::SetUp();
        tasks = systems->addComponent<TaskSystem>();
    }
    // Looked up on each call rather than kept as a reference, so it follows GameData::userTaskData
    // if that pointer is replaced.
    UserTaskData& record() { return *GameData::userTaskData; }

    /// Makes the current task one of `type` with no progress, as a draw would.
    void Current(TaskType type) {
        auto task = std::make_shared<TaskData>();
        task->taskType = type;
        task->targetNum = TaskSystem::TargetNum(type);
        record().task = task;
        record().num = 0;
        // The record and the system must share one object, as they do after StartGame. The index
        // is left alone, so the place in the chain is kept.
        tasks->data = task;
    }
    void Finish() {
        // Steps by one up to whatever target the current task has, so it works for a drawn task of
        // unknown kind. It needs a task in the record and leaves the claim to Select.
        for (int i = 0; i < record().task->targetNum; ++i) tasks->AddTargetNum(record().task->taskType, 1);
    }
};

TEST_F(TasksTest, AFreshInstallStartsTheChainWithABattleTask) {
    ASSERT_TRUE(record().isNew);
    tasks->StartGame();
    EXPECT_FALSE(record().isNew);
    EXPECT_EQ(record().index, 0);
    EXPECT_EQ(record().num, 0);
    ASSERT_NE(record().task, nullptr);
    EXPECT_NE(record().task->taskType, TaskType::WatchAD);
    EXPECT_EQ(tasks->data, record().task);
    ASSERT_EQ(screens->tasks.size(), 1u);
    EXPECT_EQ(screens->tasks[0]->description, TaskSystem::Decription(record().task->taskType));
    EXPECT_EQ(screens->tasks[0]->targetNum, record().task->targetNum);
    EXPECT_FALSE(screens->tasks[0]->isFinshed);
}

TEST_F(TasksTest, DrawsCoverTheThreeBattleKinds) {
    bool seen[3] = {false, false, false};
    // If the kinds are equally likely, 60 draws miss one with a chance of about 3 * (2/3)^60,
    // below one in a billion.
    for (int i = 0; i < 60; ++i) {
        tasks->RandomTask();
        const int kind = static_cast<int>(record().task->taskType);
        // Both bounds are asserted, not expected, because kind indexes seen below.
        ASSERT_GE(kind, 0);
        ASSERT_LT(kind, 3);
        seen[kind] = true;
    }
    EXPECT_TRUE(seen[0] && seen[1] && seen[2]);
}

TEST_F(TasksTest, ASavedTaskIsResumedWithItsProgress) {
    record().isNew = false;
    Current(TaskType::KillEnemy);
    record().num = 7;
    record().index = 2;
    tasks->StartGame();
    EXPECT_EQ(record().task->taskType, TaskType::KillEnemy);
    EXPECT_EQ(record().num, 7);
    EXPECT_EQ(record().index, 2);
}

struct Kind {
    const char* name;
    TaskType type;
    // Current takes its target from TaskSystem::TargetNum, so this separate figure is what catches
    // a changed target.
    int target;
    const char* key;
};

class TaskKind : public TasksTest, public ::testing::WithParamInterface<Kind> {};

TEST_P(TaskKind, ProgressCountsItsOwnKindAndStopsAtTheTarget) {
    const Kind& k = GetParam();
    Current(k.type);
    for (TaskType other : {TaskType::ProduceFood, TaskType::GoSolier, TaskType::KillEnemy, TaskType::WatchAD})
        if (other != k.type) tasks->AddTargetNum(other, 1);
    EXPECT_EQ(record().num, 0) << "other kinds are dropped";

    // Ten calls too many: GoSolier gets 20 and must stay at 10.
    for (int i = 0; i < k.target + 10; ++i) tasks->AddTargetNum(k.type, 1);
    EXPECT_EQ(record().num, k.target);
    // Stops here when nothing was posted, since back() on an empty container is undefined.
    ASSERT_FALSE(screens->tasks.empty());
    EXPECT_TRUE(screens->tasks.back()->isFinshed);
    EXPECT_EQ(screens->tasks.back()->finishNum, k.target);
    EXPECT_EQ(screens->tasks.back()->description, k.key);
    EXPECT_EQ(Saved(), nullptr) << "progress is not saved by itself";
}

INSTANTIATE_TEST_SUITE_P(Kinds, TaskKind,
                         ::testing::Values(Kind{"ProduceFood", TaskType::ProduceFood, 120, "task/SCSW"},
                                           Kind{"GoSolier", TaskType::GoSolier, 10, "task/SCSB"},
                                           Kind{"KillEnemy", TaskType::KillEnemy, 20, "task/JBDJ"},
                                           Kind{"WatchAD", TaskType::WatchAD, 5, "task/GKGG"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(TasksTest, EveryPaidRewardedAdCountsTowardsTheAdTask) {
    Current(TaskType::WatchAD);
    // No direct AddTargetNum: six ads raise AdNum to 6 while the task stops at its target of 5.
    for (int i = 0; i < 6; ++i) GameData::AddAd();
    EXPECT_EQ(record().num, 5);
    EXPECT_EQ(forever().AdNum, 6);
    tasks->Select();
    EXPECT_EQ(forever().currentGem, 40);
}

TEST_F(TasksTest, NothingIsShownBeforeTheChainStarts) {
    tasks->RefreshUI();
    tasks->AddTargetNum(TaskType::ProduceFood, 1);
    tasks->Select();
    EXPECT_TRUE(screens->tasks.empty());
    EXPECT_EQ(forever().currentGem, 0);
}

TEST_F(TasksTest, AnUnfinishedTaskCannotBeClaimed) {
    Current(TaskType::GoSolier);
    // One short of the target of 10, the closest a claim can come and still be refused.
    for (int i = 0; i < 9; ++i) tasks->AddTargetNum(TaskType::GoSolier, 1);
    tasks->Select();
    EXPECT_EQ(forever().currentGem, 0);
    EXPECT_EQ(record().index, 0);
    EXPECT_EQ(record().num, 9);
}

TEST_F(TasksTest, AClaimPaysAndDrawsTheNextTaskInTheSameSave) {
    tasks->StartGame();
    // Swaps the drawn task for a known one while the index stays 0, so the claim must raise it to
    // 1.
    Current(TaskType::GoSolier);
    Finish();
    tasks->Select();
    EXPECT_EQ(forever().currentGem, 40);
    EXPECT_EQ(record().index, 1);
    EXPECT_EQ(record().num, 0);
    EXPECT_NE(record().task, nullptr);

    const auto saved = Saved();
    ASSERT_TRUE(saved && saved->userTaskData && saved->userForeverData);
    EXPECT_EQ(saved->userForeverData->currentGem, 40);
    EXPECT_EQ(saved->userTaskData->index, 1) << "the claim is in the save that holds its gems";
    EXPECT_EQ(saved->userTaskData->num, 0);
    EXPECT_EQ(screens->tasks.back()->index, 1);
}

TEST_F(TasksTest, FiveClaimsPay200GemsAndTheSixthTaskIsTheAdTask) {
    tasks->StartGame();
    // Each claim pays 40, so five make 200 and take the index from 0 to 5.
    for (int i = 0; i < 5; ++i) {
        Finish();
        tasks->Select();
    }
    EXPECT_EQ(forever().currentGem, 200);
    EXPECT_EQ(record().index, 5);
    ASSERT_NE(record().task, nullptr);
    EXPECT_EQ(record().task->taskType, TaskType::WatchAD);
    EXPECT_EQ(record().task->targetNum, 5);

    Finish();
    tasks->Select();
    EXPECT_EQ(forever().currentGem, 200) << "the day's chain pays for five tasks";
    EXPECT_EQ(record().index, 5);
}

TEST_F(TasksTest, ANewDayStartsANewChainAtTheNextStart) {
    tasks->StartGame();
    Finish();
    tasks->Select();
    // Without this step forward, the index of 0 checked below would prove nothing.
    ASSERT_EQ(record().index, 1);

    GameData::NewDay();
    tasks->StartGame();
    EXPECT_EQ(record().index, 0);
    EXPECT_EQ(record().num, 0);
    // Fails if the system still holds the previous day's task after the record got a new one.
    EXPECT_EQ(tasks->data, record().task);
    EXPECT_NE(record().task->taskType, TaskType::WatchAD);
}

}  // namespace
