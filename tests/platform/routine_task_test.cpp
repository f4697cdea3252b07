// Routines (waits on game and real time, their end with the owner) and tasks (never completing in
// the frame that started them, errors to the awaiter, unawaited failures logged).
#include <gtest/gtest.h>

#include <filesystem>
#include <stdexcept>

#include "platform/core/Log.h"
#include "platform/core/Task.h"
#include "platform/core/Time.h"
#include "platform/engine/Engine.h"
#include "platform/resources/Resources.h"
#include "support/EngineTest.h"

namespace {

struct EngineFixture : eg::test::EngineTest {
    // With that frame out of the way, frame counts turn straight into time at 1/60 s each: 12
    // frames are 0.2 s.
    void SetUp() override { engine->frame(); }  // the first frame has no delta
};

// Each routine reports into `log`, a member of the component, so it may not resume once its owner
// is destroyed. The tests read the order and number of entries to see how far a routine got.
class Runner : public eg::Component {
  public:
    std::vector<std::string> log;
    eg::Routine waitGame(double s) {
        // Written before the first wait, so it shows that the routine was entered; the later entry
        // carries the frame number, which is why some tests compare only the size of the log.
        log.push_back("begin");
        co_await eg::WaitSeconds(s);
        log.push_back("end@" + std::to_string(eg::Time::frameCount()));
    }
    eg::Routine waitReal(double s) {
        co_await eg::WaitRealSeconds(s);
        log.push_back("real");
    }
    // Logs first and waits after, so three turns give entries for the starting frame and the two
    // after it; a further resume just ends the loop.
    eg::Routine frames() {
        for (int i = 0; i < 3; ++i) {
            log.push_back("f" + std::to_string(eg::Time::frameCount()));
            co_await eg::NextFrame();
        }
    }
    eg::Routine inner() {
        co_await eg::WaitSeconds(0.1);
        log.push_back("inner");
    }
    eg::Routine outer() {
        // The inner routine is awaited directly and not passed to startRoutine, so "outer" can
        // only follow once "inner" is logged.
        co_await inner();
        log.push_back("outer");
    }
    // The condition reads through the pointer each time it is asked, so the flag has to outlive
    // the routine. The wait object is a local of the coroutine and lives on while it is suspended.
    eg::Routine until(bool* flag) {
        eg::WaitUntil wait([flag] { return *flag; });
        co_await wait;
        log.push_back("until");
    }
};

using Routines = EngineFixture;

TEST_F(Routines, FirstSegmentRunsSynchronously) {
    auto* r = engine->scene().createObject("r")->addComponent<Runner>();
    r->startRoutine(r->waitGame(1));
    EXPECT_EQ(r->log, (std::vector<std::string>{"begin"}));
}

TEST_F(Routines, AScaledWaitEndsOnTheFirstFrameAtOrAfterItsDeadline) {
    auto* r = engine->scene().createObject("r")->addComponent<Runner>();
    // Taken before the start, as the base of both bounds below. The loop gives up after 2 s of
    // game time, so a wait that does not end fails the size check instead of hanging.
    const double start = engine->gameTime;
    r->startRoutine(r->waitGame(0.5));
    while (r->log.size() < 2 && engine->gameTime < start + 2) engine->frame();
    ASSERT_EQ(r->log.size(), 2u);
    // The tolerance absorbs rounding from adding up frame deltas; the upper bound allows the wait
    // to end at most one frame late.
    EXPECT_GE(engine->gameTime + 1e-9, start + 0.5);
    EXPECT_LT(engine->gameTime, start + 0.5 + 1.0 / 60 + 1e-9);
}

TEST_F(Routines, GameWaitsFollowTheTimeScaleAndRealWaitsDoNot) {
    auto* r = engine->scene().createObject("r")->addComponent<Runner>();
    eg::Time::setTimeScale(0);
    r->startRoutine(r->waitGame(0.1));
    r->startRoutine(r->waitReal(0.1));
    // 0.2 s of real time passes while game time stands still, so of two waits of 0.1 s just the
    // real one ends. The next 12 frames give the game wait its time.
    engine->runFrames(12);
    EXPECT_EQ(r->log, (std::vector<std::string>{"begin", "real"}));
    eg::Time::setTimeScale(1);
    engine->runFrames(12);
    EXPECT_EQ(r->log.size(), 3u);
}

TEST_F(Routines, NextFrameResumesOncePerFrame) {
    auto* r = engine->scene().createObject("r")->addComponent<Runner>();
    const long long f = eg::Time::frameCount();
    r->startRoutine(r->frames());
    // Two frames more than the routine needs, to show that nothing is logged after the third
    // entry.
    engine->runFrames(5);
    EXPECT_EQ(r->log, (std::vector<std::string>{"f" + std::to_string(f), "f" + std::to_string(f + 1),
                                                "f" + std::to_string(f + 2)}));
}

TEST_F(Routines, ANestedRoutineIsAwaited) {
    auto* r = engine->scene().createObject("r")->addComponent<Runner>();
    r->startRoutine(r->outer());
    engine->runSeconds(0.3);
    EXPECT_EQ(r->log, (std::vector<std::string>{"inner", "outer"}));
}

TEST_F(Routines, RoutinesEndWhenTheOwnerIsDisabledDeactivatedOrDestroyed) {
    for (int how = 0; how < 3; ++how) {
        auto* o = engine->scene().createObject("r");
        auto* r = o->addComponent<Runner>();
        // A wait of 0.1 s against runs of 0.3 s: a routine that went on would have logged its end
        // in either run.
        auto h = r->startRoutine(r->waitGame(0.1));
        EXPECT_TRUE(h.running());
        if (how == 0) r->setEnabled(false);
        if (how == 1) o->setActive(false);
        if (how == 2) engine->scene().destroy(o);
        engine->runSeconds(0.3);
        EXPECT_FALSE(h.running()) << how;
        // After a destroy the component is gone and its log with it, so in that case only the
        // handle is asked.
        if (how < 2) {
            EXPECT_EQ(r->log, (std::vector<std::string>{"begin"})) << how;
            r->setEnabled(true);
            o->setActive(true);
            engine->runSeconds(0.3);
            EXPECT_EQ(r->log, (std::vector<std::string>{"begin"})) << "a stopped routine stays stopped";
        }
    }
}

TEST_F(Routines, StartingOnAnInactiveOwnerDoesNothing) {
    auto* o = engine->scene().createObject("r");
    auto* r = o->addComponent<Runner>();
    o->setActive(false);
    // Calling waitGame only creates the routine; as the start is refused, not even "begin" is
    // logged.
    auto h = r->startRoutine(r->waitGame(0.1));
    EXPECT_FALSE(h.running());
    EXPECT_TRUE(r->log.empty());
}

TEST_F(Routines, StopOneLeavesTheOthers) {
    auto* r = engine->scene().createObject("r")->addComponent<Runner>();
    bool flag = false;
    auto a = r->startRoutine(r->until(&flag));
    auto b = r->startRoutine(r->waitReal(0.05));
    // Stopped while the flag is still false, then the flag is set: a routine that had survived
    // would log "until" in the run below.
    a.stop();
    flag = true;
    engine->runSeconds(0.2);
    EXPECT_EQ(r->log, (std::vector<std::string>{"real"}));
}

// --- tasks ---

using Tasks = EngineFixture;

// Finishes without waiting at all, the hardest case for the rule that an awaiter resumes on a
// later frame.
eg::Task<int> immediate() { co_return 7; }

eg::Task<void> awaitIt(eg::Task<int> t, long long* resumedFrame, int* value) {
    *value = co_await t;
    *resumedFrame = eg::Time::frameCount();
}

TEST_F(Tasks, AnAwaitedTaskNeverCompletesInTheFrameThatStartedIt) {
    // No frame has this number, so it means "not resumed yet".
    long long resumed = -1;
    int value = 0;
    const long long started = eg::Time::frameCount();
    auto t = awaitIt(immediate(), &resumed, &value);
    EXPECT_FALSE(t.done());
    EXPECT_EQ(resumed, -1);
    engine->frame();
    EXPECT_EQ(value, 7);
    EXPECT_EQ(resumed, started + 1);
}

TEST_F(Tasks, CompletionSourcesResumeAwaitersOnALaterFrame) {
    eg::CompletionSource<std::string> source;
    std::string got;
    // The captures live in the lambda object, not in the coroutine, so `body` has to stay alive
    // until the task is done; hence a named local and not a lambda called on the spot.
    auto body = [&]() -> eg::Task<void> { got = co_await source.task(); };
    auto t = body();
    engine->frame();
    EXPECT_TRUE(got.empty());
    EXPECT_TRUE(source.setResult(std::string("ok")));
    EXPECT_FALSE(source.setResult(std::string("again"))) << "completes once";
    EXPECT_TRUE(got.empty()) << "not re-entrantly";
    engine->frame();
    EXPECT_EQ(got, "ok");
    EXPECT_TRUE(t.done());
}

// Throws only after a frame has passed, when the code that called it has long returned, so the
// error has to travel through the task.
eg::Task<int> failing() {
    co_await eg::nextFrame();
    throw std::runtime_error("bad answer");
}

TEST_F(Tasks, AnErrorGoesToTheAwaiter) {
    std::string caught;
    auto body = [&]() -> eg::Task<void> {
        try {
            co_await failing();
        } catch (const std::exception& e) {
            caught = e.what();
        }
    };
    auto t = body();
    engine->runFrames(3);
    EXPECT_EQ(caught, "bad answer");
    EXPECT_TRUE(t.done());
    // The exception was caught inside the body, so the outer task ends normally.
    EXPECT_FALSE(t.failed());
}

TEST_F(Tasks, AnUnawaitedFailureIsLoggedAndThePrecessGoesOn) {
    eg::LogCapture log;
    { failing(); }
    // The task handle above is dropped at once, a frame before the throw, so the coroutine has to
    // run on without it and the log is the only place left for the error.
    engine->runFrames(3);
    EXPECT_TRUE(log.contains("bad answer"));
}

TEST_F(Tasks, RealTimeDelayIgnoresTheTimeScale) {
    eg::Time::setTimeScale(0);
    bool done = false;
    auto body = [&]() -> eg::Task<void> {
        co_await eg::delayReal(0.2);
        done = true;
    };
    auto t = body();
    // 11 frames are 0.183 s and 14 are 0.233 s, either side of the 0.2 s delay; frame 12 lands
    // right on it and is left out because of rounding.
    engine->runFrames(11);
    EXPECT_FALSE(done);
    engine->runFrames(3);
    EXPECT_TRUE(done);
}

TEST_F(Tasks, AwaitedLoadsCompleteOnALaterFrame) {
    bool done = false;
    std::shared_ptr<eg::TextAsset> got;
    auto body = [&]() -> eg::Task<void> {
        auto load = engine->resources().loadAsync<eg::TextAsset>("scenes/login");
        got = co_await load;
        done = true;
    };
    auto t = body();
    EXPECT_FALSE(done);
    engine->runFrames(3);
    EXPECT_TRUE(done);
    // `done` tells that the await returned, this that it brought an asset.
    EXPECT_NE(got, nullptr);
}

}  // namespace
