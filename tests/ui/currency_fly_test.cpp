// The currency fly: how many icons fly, when the counter updates, the sound of each landing, and
// the start offsets that ignore the game's time scale.
#include <gtest/gtest.h>

#include <algorithm>

#include "UiScene.h"
#include "core/data/UserProfileManager.h"
#include "core/data/Utility.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Time.h"
#include "platform/render/Camera.h"
#include "ui/effects/UIVFXManager.h"
#include "support/CaseNames.h"

namespace ui_test {

namespace {

using eg::test::PrintTo;

// Starts icon flights through UIVFXManager and observes them from outside, by counting active
// objects in its pool, landing sounds in the audio log and runs of the completion callback. A test
// starts a flight, lets the driver step time, then reads those counts at moments chosen between
// the stages of the flight. The fixture keeps the callback count and the time of the first call.
// One test goes through the wallet instead, to tie the visible counter to the same landing.
class CurrencyFly : public UiScene {
  protected:
    int callbacks = 0;
    // Stays at -1 until a callback runs, so a flight that never lands cannot pass for one that
    // landed at time zero.
    double firstCallbackAt = -1;

    // The audio log is cleared before the flight begins, so Drops() counts the landings of this
    // flight alone. The callback captures the fixture and records the time of its first run only.
    void Fly(int num, const char* target = "coin", eg::Vec2 from = {270, 480}, bool world = false) {
        eg::clearPlayedAudio();
        UIVFXManager::Instance()->PlayCollectCurrencyFX("coin", target, from, num, 2, world, [this] {
            if (++callbacks == 1) firstCallbackAt = eg::Time::time();
        });
    }
    /// Icons out of the pool right now.
    int Flying() {
        // No pool object counts as no icons flying.
        eg::Object* pool = driver.find("UIVFXManager/flyui");
        if (!pool) return 0;
        int n = 0;
        for (int i = 0; i < pool->childCount(); ++i) n += pool->child(i)->activeSelf() ? 1 : 0;
        return n;
    }
    int Drops() {
        const auto& played = eg::playedAudio();
        return static_cast<int>(std::count_if(played.begin(), played.end(),
                                              [](const eg::AudioPlay& p) { return p.clip == "drop_coin"; }));
    }
};

struct CountCase {
    const char* name;
    int num;
    int icons;
};

class IconCount : public CurrencyFly, public ::testing::WithParamInterface<CountCase> {};

TEST_P(IconCount, IsTheAmountCappedAtFifteenWithOneCallbackAndASoundPerLanding) {
    Fly(GetParam().num);
    // One second falls after the last start and before the first landing, so the whole group is in
    // the air together. For 1000 that is 15 icons, later 15 sounds but a single callback; 0 and -4
    // start nothing and call nothing.
    driver.seconds(1);
    EXPECT_EQ(Flying(), GetParam().icons) << "all started, none landed";
    driver.seconds(3);
    EXPECT_EQ(Flying(), 0);
    EXPECT_EQ(Drops(), GetParam().icons);
    EXPECT_EQ(callbacks, GetParam().icons > 0 ? 1 : 0);
}

INSTANTIATE_TEST_SUITE_P(Amounts, IconCount,
                         ::testing::Values(CountCase{"One", 1, 1}, CountCase{"Fifteen", 15, 15},
                                           CountCase{"Thousand", 1000, 15}, CountCase{"None", 0, 0},
                                           CountCase{"Negative", -4, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(CurrencyFly, TheCallbackRunsWhenTheFirstIconLands) {
    const double start = eg::Time::time();
    Fly(5);
    // The landing is expected 1.45 to 1.75 seconds after the start, so 1.3 is just before it and
    // the next check, at 2.8, well past it.
    driver.seconds(1.3);
    EXPECT_EQ(callbacks, 0) << "hop and pause come first";
    driver.seconds(1.5);
    ASSERT_EQ(callbacks, 1);
    EXPECT_NEAR(firstCallbackAt - start, 1.6, 0.15);
}

TEST_F(CurrencyFly, TheWalletsCounterChangesWhenTheFirstCoinArrives) {
    auto& wallet = *UserProfileManager::Instance();
    wallet.AddCoin(120, true, eg::Vec3{});
    EXPECT_EQ(driver.text("UI/main/top/t/coin/text"), "0");
    driver.seconds(1.2);
    EXPECT_EQ(driver.text("UI/main/top/t/coin/text"), "0");
    driver.seconds(0.8);
    EXPECT_EQ(driver.text("UI/main/top/t/coin/text"), "120");
}

TEST_F(CurrencyFly, StartOffsetsRunOnRealTimeWhileThePausedGameHoldsTheFlights) {
    eg::Time::setTimeScale(0);
    Fly(15);
    // Stepped by frames, because the start offsets must run out while the time scale is zero.
    driver.frames(60);  // a second of real time
    EXPECT_EQ(Flying(), 15) << "every icon started";
    driver.frames(240);
    EXPECT_EQ(callbacks, 0) << "no flight moves while game time stands";
    eg::Time::setTimeScale(1);
    driver.seconds(3);
    EXPECT_EQ(callbacks, 1);
}

TEST_F(CurrencyFly, AWorldPointStartsOverItsPlaceOnTheScreen) {
    // The world point is projected with the main camera, as the icon's position is compared in
    // screen units.
    const eg::Vec3 screen = eg::Camera::main()->worldToScreen({1, 2, 0});
    Fly(1, "ready_coin", {1, 2}, true);
    driver.seconds(0.1);
    eg::Object* pool = driver.find("UIVFXManager/flyui");
    ASSERT_NE(pool, nullptr);
    ASSERT_EQ(Flying(), 1);
    const eg::Vec3 at = pool->child(0)->position();
    EXPECT_NEAR(at.y, screen.y, 101) << "within the hop's bounce";
    EXPECT_NEAR(at.x, screen.x, 250) << "within the hop's reach";
}

TEST_F(CurrencyFly, AnUnknownTargetIsTheLowerLeftCorner) {
    // A name without a known target yields this fixed point instead of a failure.
    EXPECT_EQ(UIVFXManager::Instance()->GetPoint("somewhere"), (eg::Vec3{1, 1, 1}));
}

}  // namespace
}  // namespace ui_test
