// The reminder arrow that points to the upgrade screen: it shows the player's race, bobs about its
// resting place however often it is shown, and only the upgrade screen hides it.
#include <gtest/gtest.h>

#include <algorithm>

#include "UiScene.h"
#include "core/assets/GameAsset.h"
#include "core/data/Utility.h"
#include "platform/scene/Object.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/Image.h"
#include "ui/effects/UIVFXManager.h"
#include "ui/popups/MsgManager.h"

namespace ui_test {
namespace {

using S = EnumType::ScenesType;

class Reminder : public UiScene {
  protected:
    eg::Object& arrow() { return *driver.find("UIVFXManager/reminder/arrow"); }
    bool shown() { return driver.active("UIVFXManager/reminder"); }
    /// Its arrow and race icon are on the screen.
    bool seen() {
        return driver.active("UIVFXManager/reminder/arrow") && driver.active("UIVFXManager/reminder/bubble");
    }
    void Show() { UIVFXManager::Instance()->ShowReminder(); }
    /// The lowest and highest arrow heights over `seconds`.
    std::pair<float, float> Sweep(double seconds) {
        float low = arrow().localPosition().y, high = low;
        for (double t = 0; t < seconds; t += 1.0 / 60) {
            driver.frames(1);
            low = std::min(low, arrow().localPosition().y);
            high = std::max(high, arrow().localPosition().y);
        }
        return {low, high};
    }
};

TEST_F(Reminder, ShowsThePlayersRaceAndBobsFiftyUnitsBelowItsRest) {
    ASSERT_FALSE(shown()) << "hidden until the upgrade is affordable";
    GameData::userForeverData->timeline = 2;
    // Read before Show, because the arrow starts to move afterwards.
    const float rest = arrow().localPosition().y;
    Show();
    ASSERT_TRUE(shown());
    EXPECT_EQ(driver.spriteName("UIVFXManager/reminder/bubble/image"), "icon");
    // The sprite's name is just "icon", so the sprite itself is compared to make sure of the race.
    EXPECT_EQ(driver.find("UIVFXManager/reminder/bubble/image")->getComponent<eg::Image>()->sprite,
              GameAsset::LoadRaceIconByName(Utility::GetRace(2, true)));
    const auto [low, high] = Sweep(2.1);
    // Sampling once per frame can miss the exact turning point, hence the wider tolerance at the
    // bottom.
    EXPECT_NEAR(low, rest - 50, 1);
    EXPECT_NEAR(high, rest, 0.01);
}

TEST_F(Reminder, OnlyTheUpgradeScreenHidesIt) {
    Show();
    for (S other : {S::Home, S::Card, S::Shop, S::Dungeons, S::War}) {
        Switch(other);
        driver.frames(2);
        EXPECT_TRUE(shown()) << static_cast<int>(other);
    }
    Switch(S::Upgrades);
    // No frame runs between the switch and this check, so the hiding cannot wait for an update.
    EXPECT_FALSE(shown()) << "during the switch message itself";
    // The bob has to be stopped as well, not just made invisible.
    EXPECT_EQ(eg::tween::countOn(&arrow()), 0);
    Switch(S::Home);
    driver.frames(2);
    EXPECT_FALSE(shown()) << "it stays hidden until it is shown again";
}

// It points from the home screen to the upgrade tab: over any other screen or under a popup it is
// out of sight, and it comes back on the home screen with its bob and squash running on.
TEST_F(Reminder, IsSeenOnlyOnTheHomeScreenWithNoPopupOverIt) {
    Switch(S::Home);
    driver.frames(2);
    Show();
    driver.frames(1);
    EXPECT_TRUE(seen());
    for (S other : {S::War, S::Card, S::Dungeons}) {
        Switch(other);
        driver.frames(2);
        EXPECT_TRUE(shown()) << static_cast<int>(other);
        EXPECT_FALSE(seen()) << static_cast<int>(other);
    }
    Switch(S::Home);
    driver.frames(2);
    EXPECT_TRUE(seen());

    MsgManager::Instance()->OpenSetting();
    driver.frames(1);
    EXPECT_FALSE(seen()) << "under the settings window";
    EXPECT_GT(eg::tween::countOn(&arrow()), 0) << "it keeps its timing meanwhile";
    MsgManager::Instance()->Close();
    driver.frames(1);
    EXPECT_TRUE(seen());
    MsgManager::Instance()->OnTips("ad/NoAD");
    driver.frames(1);
    EXPECT_TRUE(seen()) << "a short tip is no window";
}

// Each round hides the arrow after 0.3 seconds, away from its rest. If Show took the current
// height as the new rest, the error would add up over the four rounds.
TEST_F(Reminder, ShownAgainMidBobItReturnsToItsRestInsteadOfDrifting) {
    const float rest = arrow().localPosition().y;
    for (int round = 0; round < 4; ++round) {
        SCOPED_TRACE(round);
        Show();
        EXPECT_FLOAT_EQ(arrow().localPosition().y, rest);
        driver.seconds(0.3);
        Switch(S::Upgrades);
        ASSERT_FALSE(shown());
    }
    Show();
    const auto [low, high] = Sweep(1.1);
    // These bounds are one-sided: the arrow may not leave its range of 50 units, but it need not
    // cross all of it in 1.1 seconds.
    EXPECT_GE(low, rest - 50.5f);
    EXPECT_LE(high, rest + 0.01f);
}

}  // namespace
}  // namespace ui_test
