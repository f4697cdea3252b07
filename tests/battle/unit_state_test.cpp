// The unit's state machine: which enter operation a change runs, what runs each frame, and the
// buff timers every unit keeps.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "battle/units/Unit.h"
#include "platform/core/Time.h"
#include "platform/engine/Engine.h"
#include "platform/scene/Object.h"
#include "platform/scene/Scene.h"
#include "support/TestDriver.h"
#include "support/CaseNames.h"

namespace {

using eg::test::PrintTo;

/// Records every operation the state machine and the buff timers run, with the state it saw.
class RecordingUnit : public Unit {
  public:
    // Entries stand in the order the operations ran, so comparing the whole list also catches an
    // extra, repeated or misplaced call.
    std::vector<std::string> calls;

    // The overrides only record and do not call Unit's own versions, so the tests see which
    // operation was chosen and nothing of what it would do.
    void IdleEnter() override { Note("IdleEnter"); }
    void IdleUpdata() override { Note("IdleUpdata"); }
    void RunEnter() override { Note("RunEnter"); }
    void RunUpdata() override { Note("RunUpdata"); }
    void AttackEnter() override { Note("AttackEnter"); }
    void AttackUpdata() override { Note("AttackUpdata"); }
    void DieEnter() override { Note("DieEnter"); }
    void WinEnter() override { Note("WinEnter"); }
    void UpdataBuff(const BuffData& b) override { calls.push_back("Updata " + Describe(b)); }
    void CloseBuff(const BuffData& b) override { calls.push_back("Close " + Describe(b)); }

  private:
    // Appends the name, an "@" and the number of the state at the moment of the call. Going from
    // Idle to Run must give "RunEnter@2"; an enter operation run before the field changed would
    // give "RunEnter@1".
    void Note(const char* what) {
        calls.push_back(std::string(what) + "@" + std::to_string(static_cast<int>(state)));
    }
    // A time of exactly 0 already counts as ended, so the text tells a buff's last update from the
    // earlier ones.
    static std::string Describe(const BuffData& b) {
        return BuffData::ToString(b.bUffType) + (b.time <= 0 ? " ended" : " running");
    }
};

class UnitStateTest : public ::testing::Test {
  protected:
    // Must stay the first member: members are initialised in order of declaration, and the engine
    // reference and the unit below are both taken from the driver.
    eg::test::TestDriver driver;
    eg::Engine& engine = driver.engine();
    RecordingUnit* unit = engine.scene().createObject("unit")->addComponent<RecordingUnit>();
};

struct ChangeCase {
    const char* name;
    UnitState from;
    UnitState to;
    std::vector<std::string> calls;  // each with the state it saw: the field is set first
};

class ChangeStateTable : public UnitStateTest, public ::testing::WithParamInterface<ChangeCase> {};

TEST_P(ChangeStateTable, RunsTheEnterOperationOfTheNewStateOnce) {
    const ChangeCase& c = GetParam();
    // Writes the field directly instead of calling ChangeState, so reaching the starting state
    // records nothing and the list holds only what the tested change ran.
    unit->state = c.from;
    unit->ChangeState(c.to);
    EXPECT_EQ(unit->State(), c.to);
    EXPECT_EQ(unit->calls, c.calls);
}

// Changes to the same state and the change to Null expect an empty list; the others expect exactly
// one entry. The name after each comma below becomes part of the test's name, so it must be unique
// and made of letters and digits.
INSTANTIATE_TEST_SUITE_P(
    Transitions, ChangeStateTable,
    ::testing::Values(
        ChangeCase{"NullToIdle", UnitState::Null, UnitState::Idle, {"IdleEnter@1"}},
        ChangeCase{"IdleToIdleDoesNotReenter", UnitState::Idle, UnitState::Idle, {}},
        ChangeCase{"IdleToRun", UnitState::Idle, UnitState::Run, {"RunEnter@2"}},
        ChangeCase{"RunToAttack", UnitState::Run, UnitState::Attack, {"AttackEnter@3"}},
        ChangeCase{"AttackToIdle", UnitState::Attack, UnitState::Idle, {"IdleEnter@1"}},
        ChangeCase{"RunToDie", UnitState::Run, UnitState::Die, {"DieEnter@4"}},
        ChangeCase{"DieToDieDoesNotDieTwice", UnitState::Die, UnitState::Die, {}},
        ChangeCase{"AttackToWillRunsWinEnter", UnitState::Attack, UnitState::Will, {"WinEnter@5"}},
        ChangeCase{"DieToIdleForAnEggsNextBattle", UnitState::Die, UnitState::Idle, {"IdleEnter@1"}},
        ChangeCase{"IdleToNullRunsNothing", UnitState::Idle, UnitState::Null, {}}),
    [](const auto& info) { return std::string(info.param.name); });

struct FrameCase {
    const char* name;
    UnitState state;
    std::vector<std::string> calls;
};

class PerFrameTable : public UnitStateTest, public ::testing::WithParamInterface<FrameCase> {};

// Two frames run so that an update which happens once per change, not once per frame, fails: Idle
// must give "IdleUpdata@1" twice.
TEST_P(PerFrameTable, RunsTheUpdateOfTheCurrentStateOnly) {
    unit->state = GetParam().state;
    engine.frame();
    engine.frame();
    EXPECT_EQ(unit->calls, GetParam().calls);
}

// Null, Die and Will have no work per frame, so their lists stay empty. An enter operation run by
// the frame itself would also show up here.
INSTANTIATE_TEST_SUITE_P(
    States, PerFrameTable,
    ::testing::Values(FrameCase{"Null", UnitState::Null, {}},
                      FrameCase{"Idle", UnitState::Idle, {"IdleUpdata@1", "IdleUpdata@1"}},
                      FrameCase{"Run", UnitState::Run, {"RunUpdata@2", "RunUpdata@2"}},
                      FrameCase{"Attack", UnitState::Attack, {"AttackUpdata@3", "AttackUpdata@3"}},
                      FrameCase{"Die", UnitState::Die, {}}, FrameCase{"Will", UnitState::Will, {}}),
    [](const auto& info) { return std::string(info.param.name); });

// No frame runs before the checks, so these values must be in place as soon as addComponent
// returns.
TEST_F(UnitStateTest, WakingZeroesTheRestPointAndEmptiesTheBuffs) {
    EXPECT_EQ(unit->TargetVector(), eg::Vec3{});
    EXPECT_TRUE(unit->buffs.empty());
    EXPECT_EQ(unit->State(), UnitState::Null);
}

// A null argument leaves the earlier target standing, so SetTarget(nullptr) cannot be used to
// clear a target.
TEST_F(UnitStateTest, SetTargetIgnoresNull) {
    auto* other = engine.scene().createObject("other")->addComponent<RecordingUnit>();
    unit->SetTarget(other);
    unit->SetTarget(nullptr);
    EXPECT_EQ(unit->Target(), other);
}

// The unit is not told that its target went away; Target() has to find that out itself. The frame
// in between gives the destruction time to take effect.
TEST_F(UnitStateTest, TargetReadsNullOnceItsObjectIsDestroyed) {
    auto* other = engine.scene().createObject("other")->addComponent<RecordingUnit>();
    unit->SetTarget(other);
    engine.scene().destroy(&other->object());
    engine.frame();
    EXPECT_EQ(unit->Target(), nullptr);
}

TEST_F(UnitStateTest, BuffsOfOneTypeRunSideBySideAndCloseOnTheirOwn) {
    engine.frame();  // the first frame has no elapsed time; every later one 1/60 s
    engine.frame();
    // Taking the real frame length as the first buff's time makes it last one frame, and
    // subtracting a float from itself gives exactly 0, the edge case wanted here.
    const float dt = eg::Time::deltaTime();
    ASSERT_GT(dt, 0);
    unit->state = UnitState::Will;  // buffs tick in every state, the winners' included
    unit->StartBuff({BuffData::BUffType::Tomb, dt});
    unit->StartBuff({BuffData::BUffType::Tomb, 0.5f});
    ASSERT_EQ(unit->buffs.size(), 2u);

    engine.frame();  // the first reaches exactly 0: its update still comes before its close
    // The newer buff is updated first, so the timers are walked from the last to the first. In
    // that direction, removing a finished buff does not shift one still to be visited.
    EXPECT_EQ(unit->calls,
              (std::vector<std::string>{"Updata Tomb running", "Updata Tomb ended", "Close Tomb ended"}));
    // An ASSERT, since the next line indexes the list and must not run when it is empty.
    ASSERT_EQ(unit->buffs.size(), 1u);
    EXPECT_FLOAT_EQ(unit->buffs[0].time, 0.5f - dt);

    unit->calls.clear();
    // The remaining buff has 0.5 - 1/60 s left, about 29 frames. The frames beyond that show that
    // a closed buff gets neither another update nor a second close.
    engine.runFrames(40);
    ASSERT_GE(unit->calls.size(), 2u);
    EXPECT_EQ(unit->calls.back(), "Close Tomb ended");
    EXPECT_EQ(std::count(unit->calls.begin(), unit->calls.end(), "Close Tomb ended"), 1);
    EXPECT_TRUE(unit->buffs.empty());
}

TEST_F(UnitStateTest, BuffTimersRunOnGameTime) {
    unit->StartBuff({BuffData::BUffType::Slime, 1.0f});
    // The scale is global, not part of the engine object, so it is set back at the end of the
    // test. The checks are EXPECTs, which do not leave the test early, so that line is reached
    // even when one fails.
    eg::Time::setTimeScale(2);
    // At normal speed the buff would still have 0.4 s to go. The margin also covers the first
    // frame, which has no elapsed time: the other 35 give about 1.17 s, still more than 1.
    engine.runFrames(36);  // 0.6 s of real time, 1.2 s of game time
    EXPECT_TRUE(unit->buffs.empty());
    EXPECT_NE(std::find(unit->calls.begin(), unit->calls.end(), "Close Slime ended"), unit->calls.end());
    eg::Time::setTimeScale(1);
}

}  // namespace
