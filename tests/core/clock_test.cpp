// Timed routines, the one-second tick over game time, and the time manager's stamps, daily reset
// and offline time under different time zones.
#include <gtest/gtest.h>

#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <ostream>
#include <stdexcept>
#include <string>
#include <vector>

#include "core/data/GameData.h"
#include "core/data/SaveClock.h"
#include "core/framework/Clock.h"
#include "core/framework/ClockEvent.h"
#include "core/framework/DeviceClock.h"
#include "core/framework/TimeManager.h"
#include "core/framework/TimerTick.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/engine/Engine.h"
#include "support/EngineTest.h"
#include "support/CaseNames.h"

namespace {

using eg::test::PrintTo;

// Checks timed routines, the one-second clock tick and the time manager against an engine stepped
// frame by frame, 60 to the second. Time-dependent checks therefore allow one kFrame of lateness
// plus a little rounding. Subscribers, device clock hooks and game data are static and outlive a
// test, so the fixtures reset them on both sides. Ticking adds a clock with one recording
// subscriber. TimeBase wakes a TimeManager at a chosen UTC moment and zone, which must be set
// before the component is created.
constexpr double kFrame = 1.0 / 60;

struct EngineFixture : eg::test::EngineTest {
    void SetUp() override {
        engine->frame();
        ClockEvent::Init();
    }
    // A test's clock functions would otherwise stay installed and feed the next test a fixed time.
    void TearDown() override {
        ClockEvent::Init();
        DeviceClock::SetNowUtcSeconds(nullptr);
        DeviceClock::SetLocalOffsetSeconds(nullptr);
        SaveClock::SetTimeSource(nullptr);
    }
};

// Routines run on a component and end with it, so an empty one is all the timer tests need.
class Host : public eg::Component {};

Host* MakeHost(eg::Engine& engine) { return engine.scene().createObject("host")->addComponent<Host>(); }

// ---- TimerTick ----

using Timers = EngineFixture;

TEST_F(Timers, AOneCallDelayFiresOnceOnTheFirstFrameAtOrAfterItsDuration) {
    Host* host = MakeHost(*engine);
    std::vector<double> calls;
    const double start = eg::Time::time();
    host->startRoutine(TimerTick::Start(0.5f, [&] { calls.push_back(eg::Time::time()); }));
    engine->runSeconds(2);
    // Two seconds would leave room for four calls of 0.5 s, so a single one proves that the delay
    // does not repeat.
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_GE(calls[0] + 1e-9, start + 0.5);
    EXPECT_LT(calls[0], start + 0.5 + kFrame + 1e-6);
}

TEST_F(Timers, ARepeatingDelayWaitsAFullDurationFromEachCall) {
    Host* host = MakeHost(*engine);
    std::vector<double> calls;
    host->startRoutine(TimerTick::Start(0.25f, true, [&] { calls.push_back(eg::Time::time()); }));
    engine->runSeconds(1.1);
    ASSERT_GE(calls.size(), 3u);
    // 1.1 s hold at most four waits of 0.25 s. Three are accepted too, since a wait can overrun by
    // up to a frame and the next one starts only from there.
    ASSERT_LE(calls.size(), 4u);
    for (size_t i = 1; i < calls.size(); ++i) EXPECT_GE(calls[i] - calls[i - 1] + 1e-9, 0.25) << i;
}

TEST_F(Timers, ADelayEndsWithItsOwnerAndNeverCallsBack) {
    Host* destroyed = MakeHost(*engine);
    Host* deactivated = MakeHost(*engine);
    Host* stopped = MakeHost(*engine);
    int calls = 0;
    destroyed->startRoutine(TimerTick::Start(0.5f, [&] { ++calls; }));
    deactivated->startRoutine(TimerTick::Start(0.5f, true, [&] { ++calls; }));
    eg::RoutineHandle handle = stopped->startRoutine(TimerTick::Start(0.5f, [&] { ++calls; }));
    // Stops short of the 0.5 s, so all three delays are still pending when their owners go.
    engine->runSeconds(0.3);
    engine->scene().destroy(&destroyed->object());
    deactivated->object().setActive(false);
    stopped->stopRoutine(handle);
    engine->runSeconds(1);
    // Switching the object on again must not bring the routine back; the second that follows would
    // be long enough for its first call.
    deactivated->object().setActive(true);
    engine->runSeconds(1);
    EXPECT_EQ(calls, 0);
}

TEST_F(Timers, ARealTimeDelayIgnoresTheTimeScale) {
    Host* host = MakeHost(*engine);
    eg::Time::setTimeScale(4);
    double firedAt = -1;
    const double start = eg::Time::realtimeSinceStartup();
    host->startRoutine(TimerTick::StartRealtime(1, [&] { firedAt = eg::Time::realtimeSinceStartup(); }));
    // 50 frames are about 0.83 s of real time but 3.3 s of game time. The 20 frames below make 70,
    // about 1.17 s, past the real second.
    engine->runFrames(50);
    EXPECT_LT(firedAt, 0) << "a scaled wait would have ended after 0.25 s";
    engine->runFrames(20);
    EXPECT_GE(firedAt + 1e-9, start + 1);
    EXPECT_LT(firedAt, start + 1 + kFrame + 1e-6);
}

TEST_F(Timers, ANextFrameCallComesAtTheEndOfTheCurrentFrame) {
    Host* host = MakeHost(*engine);
    const long long frame = eg::Time::frameCount();
    long long calledIn = -1;
    host->startRoutine(TimerTick::NextFrame([&] { calledIn = eg::Time::frameCount(); }));
    // Starting the routine must not run the callback on the spot; it waits for the frame that
    // engine->frame() runs, one past the number read above.
    EXPECT_EQ(calledIn, -1);
    engine->frame();
    EXPECT_EQ(calledIn, frame + 1);
}

// ---- Clock and ClockEvent ----

class Counter : public eg::Component {
  public:
    // Each tick is noted on both clocks, so that game time and real time can be compared for the
    // same tick.
    std::vector<double> gameTimes;
    std::vector<double> realTimes;
    // Passed by reference to ClockEvent: AddEvent sets it and SudEvent clears it.
    bool subscribed = false;
    void Tick() {
        gameTimes.push_back(eg::Time::time());
        realTimes.push_back(eg::Time::realtimeSinceStartup());
    }
    void Fail() { throw std::runtime_error("label gone"); }
};

struct Ticking : EngineFixture {
    Counter* counter = nullptr;
    Clock* clock = nullptr;
    void SetUp() override {
        // Has to come first, because the base SetUp empties the subscriber list and would drop the
        // counter added below.
        EngineFixture::SetUp();
        counter = engine->scene().createObject("label")->addComponent<Counter>();
        ClockEvent::AddEvent({counter, &Counter::Tick}, counter->subscribed);
        clock = engine->scene().createObject("Clock")->addComponent<Clock>();
        engine->frame();  // the clock's first frame starts the tick
    }
};

// Ten seconds of real time at each scale: the tick follows game time, one full second apart.
struct ScaleCase {
    const char* name;
    float timeScale;
    // The most ticks the run may give: ten real seconds times the scale, so 15 at 1.5.
    size_t ticks;
};
void PrintTo(const ScaleCase& c, std::ostream* os) { *os << c.name; }

class TickScale : public Ticking, public testing::WithParamInterface<ScaleCase> {};

TEST_P(TickScale, TicksOncePerSecondOfGameTime) {
    const ScaleCase& c = GetParam();
    eg::Time::setTimeScale(c.timeScale);
    engine->runFrames(600);
    // Each wait starts in the frame of the previous tick, so a tick may slip by a frame.
    EXPECT_LE(counter->gameTimes.size(), c.ticks);
    // One tick may be missing because of the slips. The 1 is added on the left because the counts
    // are unsigned and 0 - 1 would wrap in the Stopped case.
    EXPECT_GE(counter->gameTimes.size() + 1, c.ticks);
    // Game time that passes in one frame, 0.025 s at scale 1.5, so there a gap lies between 1 and
    // 1.025 s.
    const double step = kFrame * c.timeScale;
    for (size_t i = 1; i < counter->gameTimes.size(); ++i) {
        const double gap = counter->gameTimes[i] - counter->gameTimes[i - 1];
        EXPECT_GE(gap + 1e-6, 1.0) << i;
        EXPECT_LT(gap, 1.0 + step + 1e-6) << i;
    }
    // A scale of 0 would divide by zero, and a gap needs two ticks.
    if (c.timeScale > 0 && counter->realTimes.size() > 1) {
        const double realGap = counter->realTimes[1] - counter->realTimes[0];
        // At 1.5 the ticks come about 0.667 s of real time apart.
        EXPECT_NEAR(realGap, 1.0 / c.timeScale, kFrame + 1e-6);
    }
}

INSTANTIATE_TEST_SUITE_P(Clock, TickScale,
                         testing::Values(ScaleCase{"Normal", 1.0f, 10}, ScaleCase{"SpeedUp", 1.5f, 15},
                                         ScaleCase{"TestPanel", 2.0f, 20}, ScaleCase{"Stopped", 0.0f, 0}),
                         [](const testing::TestParamInfo<ScaleCase>& info) {
                             return std::string(info.param.name);
                         });

TEST_F(Ticking, TheFirstTickComesAfterOneFullSecond) {
    engine->runFrames(59);
    EXPECT_TRUE(counter->gameTimes.empty());
    // The 59 frames above are just under a second. Two more, not one, leave room for a tick that
    // slips by a frame.
    engine->runFrames(2);
    EXPECT_EQ(counter->gameTimes.size(), 1u);
}

TEST_F(Ticking, TheTickStopsWithTheClock) {
    engine->runFrames(130);
    const size_t before = counter->gameTimes.size();
    // 130 frames are about 2.17 s, enough for two ticks. The 300 frames below would bring several
    // more if the tick were still running.
    EXPECT_EQ(before, 2u);
    engine->scene().destroy(&clock->object());
    engine->runFrames(300);
    EXPECT_EQ(counter->gameTimes.size(), before);
    EXPECT_EQ(Clock::Instance(), nullptr);
}

TEST_F(Ticking, ASubscriberAddedTwiceRunsTwiceAndOneRemovalTakesOneCopy) {
    bool flag = true;
    // SetUp has already subscribed the same method, so this is the second copy, with a flag of its
    // own.
    ClockEvent::AddEvent({counter, &Counter::Tick}, flag);
    EXPECT_TRUE(flag);
    ClockEvent::TriggerEvent();
    EXPECT_EQ(counter->gameTimes.size(), 2u);
    ClockEvent::SudEvent({counter, &Counter::Tick}, flag);
    // The flag follows the last call and not the number of copies: one copy is still subscribed,
    // and the next trigger raises the count from 2 to 3.
    EXPECT_FALSE(flag);
    ClockEvent::TriggerEvent();
    EXPECT_EQ(counter->gameTimes.size(), 3u);
    ClockEvent::Init();
    ClockEvent::TriggerEvent();
    EXPECT_EQ(counter->gameTimes.size(), 3u);
}

TEST_F(Ticking, AFailingSubscriberIsLoggedAndNeitherStopsTheOthersNorTheTick) {
    auto* failing = engine->scene().createObject("bad")->addComponent<Counter>();
    // Drops the fixture's subscription so that the failing subscriber can be added ahead of the
    // counter. In the other order the counter would run before the exception and prove nothing.
    ClockEvent::Init();
    ClockEvent::AddEvent({failing, &Counter::Fail}, failing->subscribed);
    ClockEvent::AddEvent({counter, &Counter::Tick}, counter->subscribed);
    eg::LogCapture log;
    engine->runFrames(125);
    EXPECT_EQ(counter->gameTimes.size(), 2u);
    // One line for each of the two ticks in 125 frames: a failing subscriber stays subscribed and
    // is called again.
    EXPECT_EQ(log.count("clock tick: a subscriber failed: label gone"), 2);
}

TEST_F(Ticking, ASubscriberWhoseOwnerWasDestroyedIsDroppedNotCalled) {
    auto* gone = engine->scene().createObject("gone")->addComponent<Counter>();
    ClockEvent::AddEvent({gone, &Counter::Tick}, gone->subscribed);
    // The owner goes without unsubscribing, so its entry is still in the list at the next tick.
    engine->scene().destroy(&gone->object());
    eg::LogCapture log;
    engine->runFrames(125);
    EXPECT_EQ(counter->gameTimes.size(), 2u);
    // Two ticks pass but only the first finds the entry, since dropping it takes it out of the
    // list.
    EXPECT_EQ(log.count("is dropped"), 1);
}

// ---- TimeManager ----

// 2024-03-10 00:00:00 UTC; the United States' eastern zone leaves standard time (UTC-5) for
// daylight time (UTC-4) at 07:00 UTC that day and goes back on 2024-11-03 at 06:00 UTC.
constexpr int64_t kMarch10 = 1710028800;
// Midnight UTC of that day, 238 days after kMarch10.
constexpr int64_t kNovember3 = 1730592000;
constexpr int64_t kHour = 3600;
constexpr int64_t kDay = 86400;

int64_t EasternOffset(int64_t utc) {
    // The start is included and the end is not, so the second of a change already has the new
    // offset. 06:30 UTC on 10 March gives -5 hours and 07:30 gives -4. It holds for 2024 only.
    const bool daylight = utc >= kMarch10 + 7 * kHour && utc < kNovember3 + 6 * kHour;
    return daylight ? -4 * kHour : -5 * kHour;
}

enum class Zone { Utc, Eastern };

struct DayCase {
    const char* name;
    Zone zone;
    // UTC seconds of the last save; 0 means that there has been none.
    int64_t saved;
    int64_t now;
    bool newDay;
    // Seconds from the save to now, negative when the save lies ahead of the clock.
    int offline;
};
void PrintTo(const DayCase& c, std::ostream* os) { *os << c.name; }

struct TimeBase : EngineFixture {
    TimeManager* Wake(int64_t nowUtc, Zone zone) {
        // The moment is captured by value and stands still; only the engine's real time counter
        // moves on after this.
        DeviceClock::SetNowUtcSeconds([nowUtc] { return nowUtc; });
        if (zone == Zone::Eastern) {
            DeviceClock::SetLocalOffsetSeconds(&EasternOffset);
        } else {
            DeviceClock::SetLocalOffsetSeconds([](int64_t) { return int64_t{0}; });
        }
        return engine->scene().createObject("TimeManager")->addComponent<TimeManager>();
    }
    void SetUp() override {
        EngineFixture::SetUp();
        GameData::Reset();
    }
    void TearDown() override {
        GameData::Reset();
        EngineFixture::TearDown();
    }
};

class NewDayAndOffline : public TimeBase, public testing::WithParamInterface<DayCase> {};

TEST_P(NewDayAndOffline, FollowTheUtcDateAndTheElapsedSeconds) {
    const DayCase& c = GetParam();
    // Kept across Init, which relies on the daily reset changing this object's fields in place and
    // not replacing the object.
    auto& forever = *GameData::userForeverData;
    forever.savedTimeStamp = c.saved;
    // AdNum 7 and freeAd 1 differ from the daily values 0 and 5, so a reset cannot go unnoticed.
    forever.AdNum = 7;
    forever.freeAd = 1;
    // The task data is compared by pointer: a new day puts another object there, any other start
    // leaves the same one.
    auto taskBefore = GameData::userTaskData;

    TimeManager* manager = Wake(c.now, c.zone);
    eg::LogCapture log;
    manager->Init();

    // Comparing two truth values checks both directions: a reset has to happen on a new day and
    // must not happen otherwise.
    EXPECT_EQ(forever.AdNum == 0, c.newDay);
    EXPECT_EQ(forever.freeAd == 5, c.newDay);
    EXPECT_EQ(GameData::userTaskData != taskBefore, c.newDay);
    EXPECT_EQ(manager->offlineTime, c.offline);
    EXPECT_TRUE(log.contains("计算了离线时间   ===== 离线时间为 : + " + std::to_string(c.offline)));
    EXPECT_EQ(log.contains("过了: "), c.saved != 0);
}

// In SameUtcDayAcrossEasternMidnight the save is at 03:00 UTC, 22:00 on 9 March in the eastern
// zone, and now is 06:00 UTC, 01:00 on the 10th. The local date changes but the UTC date does not,
// so there is no reset and 10800 s offline. A save in the future gives 3600 - 7200 = -3600,
// unclamped and without a reset; a missing save gives 0, not the seconds since 1970.
INSTANTIATE_TEST_SUITE_P(
    TimeManager, NewDayAndOffline,
    testing::Values(
        // Just before and just after midnight UTC: a new day in every zone.
        DayCase{"MidnightUtc", Zone::Utc, kMarch10 - 10, kMarch10 + 10, true, 20},
        DayCase{"MidnightUtcSeenFromEastern", Zone::Eastern, kMarch10 - 10, kMarch10 + 10, true, 20},
        // Same UTC day, but the eastern calendar turns from 9 to 10 March in between.
        DayCase{"SameUtcDayAcrossEasternMidnight", Zone::Eastern, kMarch10 + 3 * kHour, kMarch10 + 6 * kHour,
                false, 3 * 3600},
        // One real hour over the spring change: the local clock jumps two hours.
        DayCase{"OverTheSpringChangeUtc", Zone::Utc, kMarch10 + 6 * kHour + 1800, kMarch10 + 7 * kHour + 1800,
                false, 3600},
        DayCase{"OverTheSpringChange", Zone::Eastern, kMarch10 + 6 * kHour + 1800,
                kMarch10 + 7 * kHour + 1800, false, 3600},
        // One real hour over the autumn change: the local clock shows the same hour twice.
        DayCase{"OverTheAutumnChange", Zone::Eastern, kNovember3 + 5 * kHour + 1800,
                kNovember3 + 6 * kHour + 1800, false, 3600},
        // Same eastern evening, different UTC dates.
        DayCase{"NewUtcDayOnTheSameEasternEvening", Zone::Eastern, kNovember3 + 20 * kHour,
                kNovember3 + kDay + kHour, true, 5 * 3600},
        DayCase{"NeverSaved", Zone::Eastern, 0, kMarch10 + kHour, true, 0},
        DayCase{"SavedInTheFuture", Zone::Utc, kMarch10 + 2 * kHour, kMarch10 + kHour, false, -3600}),
    [](const testing::TestParamInfo<DayCase>& info) { return std::string(info.param.name); });

TEST_F(TimeBase, AStampRunsOnTheRealTimeCounterFromTheLaunchMoment) {
    const int64_t launch = kMarch10 + 12 * kHour;
    // The engine has run one frame; bring it to 5 s after launch, as the device clock says.
    engine->runFrames(299);
    // One frame in SetUp and 299 here make 300, which is 5 s.
    const double sinceLaunch = eg::Time::realtimeSinceStartup();
    ASSERT_NEAR(sinceLaunch, 5.0, 1e-6);
    // The device clock says launch + 5 while the counter stands at 5, so the manager has to take
    // the counter off to find the launch moment.
    TimeManager* manager = Wake(launch + 5, Zone::Eastern);
    // The device clock is read once; a later change of it is not seen.
    DeviceClock::SetNowUtcSeconds([launch] { return launch + 9999; });
    eg::Time::setTimeScale(3);  // real time, not game time
    engine->runFrames(95 * 60);
    // 5 s before and 95 s after the wake make 100. Counted in game time at scale 3, the 95 s would
    // have added 285.
    EXPECT_EQ(manager->GetTimeStamp(), launch + 100);
    // The save stamps come from the same source.
    EXPECT_EQ(SaveClock::GetTimeStamp(), launch + 100);
    GameData::StampSaveTime();
    EXPECT_EQ(GameData::userForeverData->savedTimeStamp, launch + 100);
    // NetTime stays at the moment of waking, in local time, although 95 s have passed since.
    EXPECT_EQ(manager->NetTime(), DeviceClock::ToLocal(launch + 5));
}

TEST_F(TimeBase, WithoutATimeManagerSaveStampsFallBackToTheDeviceClock) {
    TimeManager* manager = Wake(kMarch10, Zone::Utc);
    ASSERT_EQ(SaveClock::GetTimeStamp(), kMarch10);
    engine->scene().destroy(&manager->object());
    // Lets the destruction finish, so that the manager no longer supplies the time when the clock
    // is changed below.
    engine->frame();
    DeviceClock::SetNowUtcSeconds([] { return kNovember3; });
    // The new value is seen at once: without a manager the device clock is read at the call and
    // not remembered.
    EXPECT_EQ(SaveClock::GetTimeStamp(), kNovember3);
}

TEST(DeviceClockTest, LocalDatesFollowTheZoneAndReadBack) {
    DeviceClock::SetLocalOffsetSeconds(&EasternOffset);
    using std::chrono::local_seconds;
    using std::chrono::seconds;
    // 01:30 on 3 November happens twice; the first (daylight) one is taken.
    const local_seconds repeated{seconds{kNovember3 + kHour + 1800}};
    // 01:30 at UTC-4 is 05:30 UTC; the second 01:30, at UTC-5, would be 06:30.
    EXPECT_EQ(TimeManager::DataTimeToUnixTimeStamp(repeated), kNovember3 + 5 * kHour + 1800);
    // 02:30 on 10 March never happens; it is read with standard time.
    const local_seconds skipped{seconds{kMarch10 + 2 * kHour + 1800}};
    // 02:30 at UTC-5 is 07:30 UTC, half an hour after the change.
    EXPECT_EQ(TimeManager::DataTimeToUnixTimeStamp(skipped), kMarch10 + 7 * kHour + 1800);
    // An ordinary summer afternoon.
    const int64_t july = kMarch10 + 120 * kDay + 15 * kHour;
    // To local time and back must return the same second, since no change of offset is near.
    EXPECT_EQ(TimeManager::DataTimeToUnixTimeStamp(DeviceClock::ToLocal(july)), july);
    // A sys_seconds argument is already UTC, so no offset is applied to it.
    EXPECT_EQ(TimeManager::DataTimeToUnixTimeStamp(std::chrono::sys_seconds{seconds{july}}), july);
    // Undone by hand, because this test has no fixture whose TearDown would do it.
    DeviceClock::SetLocalOffsetSeconds(nullptr);
}

}  // namespace
