// Which step the tutorial shows and how each one moves on: the start-up priority, the intro's
// two endings, the battle-driven steps, the tab steps, and targets that cannot be shown.
#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <string>

#include "core/data/GameData.h"
#include "core/data/GameSaver.h"
#include "core/data/ReadWrite.h"
#include "core/data/UserFileData.h"
#include "core/data/UserProfileManager.h"
#include "platform/engine/HeadlessBackend.h"
#include "platform/scene/Scene.h"
#include "platform/ui/Button.h"
#include "platform/video/VideoPlayer.h"
#include "tutorial_fixture.h"
#include "support/CaseNames.h"

namespace {

using eg::test::PrintTo;

using tutorial_test::TutorialScene;
using S = EnumType::ScenesType;
using A = EnumType::ActionType;

// One start-up situation and the step it must lead to. The flags are the saved marks of steps
// already done, the coins and the two unlocks are the conditions for the steps still open, and the
// strings name the expected target of the arrow. The test writes the row into the game data, calls
// Inspect and compares the target, then for the tour steps visits the upgrade screen and compares
// again.
struct InspectCase {
    const char* name;
    bool frast, point1, soldier2, evolution, point3;
    float coins;
    bool cardOpen, dungeonOpen;
    const char* points;      // the arrow's target right after Inspect
    const char* afterVisit;  // its target after a visit to the upgrade screen ("" to skip)
};

class InspectPriority : public TutorialScene, public ::testing::WithParamInterface<InspectCase> {};

TEST_P(InspectPriority, ShowsOnlyTheFirstStepWhoseConditionHolds) {
    const InspectCase& c = GetParam();
    // The records are filled before Inspect, which looks at them once to choose a step.
    auto& f = *GameData::tutorialDatas;
    f.isFrastOpen = c.frast, f.isPoint1 = c.point1, f.isSoldier2 = c.soldier2, f.isGoEvolution = c.evolution;
    f.isPoint3 = c.point3;
    auto& save = *GameData::userForeverData;
    save.currentCoin = c.coins;
    save.isUnlockCard = c.cardOpen;
    save.isUnlockDungeons = c.dungeonOpen;

    tutorial->Inspect();
    // A few frames pass before the check, here and in the tests below, so that a step which starts
    // a frame or so after its trigger has taken effect.
    driver.frames(3);
    EXPECT_EQ(pointed(), c.points);
    EXPECT_TRUE(GameData::tutorialDatas->isFrastOpen) << "the intro has started at the latest now";
    // An empty string means the row has no second part: the first character is then the
    // terminating zero.
    if (*c.afterVisit) {
        Visit(S::Upgrades);
        driver.frames(3);
        EXPECT_EQ(pointed(), c.afterVisit);
    }
}

// The rows follow the priority: intro, battle button, second soldier, base level, card tab,
// dungeon tab. Each step is tried with the earlier ones marked done, and some rows also meet the
// condition of a later step to show that it loses. The coin limits are exclusive: 51 starts the
// second soldier and 50 does not; 751 starts the base level and 750 does not.
INSTANTIATE_TEST_SUITE_P(
    Steps, InspectPriority,
    ::testing::Values(
        //            name                        frast  p1     s2     evo    p3     coins cards  dungeons
        InspectCase{"IntroOnAFreshInstall", false, false, false, false, false, 0, false, false, "<none>", ""},
        InspectCase{"IntroBeatsEverything", false, false, false, false, false, 900, true, true, "<none>", ""},
        InspectCase{"BattleButtonUnderTenCoins", true, false, false, false, false, 9, false, false, "go_btn",
                    ""},
        InspectCase{"BattleButtonBeatsTheCardTab", true, false, false, false, false, 5, true, false, "go_btn",
                    ""},
        InspectCase{"PressedBeforeSoNothingAtNine", true, true, false, false, false, 9, false, false,
                    "<none>", ""},
        InspectCase{"SecondSoldierAboveFifty", true, true, false, false, false, 51, false, false, "upgrades",
                    "soldier2"},
        InspectCase{"FiftyIsNotAboveFifty", true, true, false, false, false, 50, false, false, "<none>", ""},
        InspectCase{"SecondSoldierBeforeBaseLevel", true, true, false, false, false, 800, false, false,
                    "upgrades", "soldier2"},
        InspectCase{"BaseLevelAboveItsPrice", true, true, true, false, false, 751, false, false, "upgrades",
                    "upgradesEvolution"},
        InspectCase{"BaseLevelPriceIsNotAbove", true, true, true, false, false, 750, false, false, "<none>",
                    ""},
        InspectCase{"CardTabAtOnce", true, true, true, true, false, 0, true, false, "card", ""},
        InspectCase{"CardBeforeDungeon", true, true, true, true, false, 0, true, true, "card", ""},
        InspectCase{"DungeonTabOnceCardsAreDone", true, true, true, true, true, 0, true, true, "dungeon", ""},
        InspectCase{"EverythingDone", true, true, true, true, true, 0, false, false, "<none>", ""}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(TutorialScene, InspectRunsOncePerStartUp) {
    GameData::tutorialDatas->isFrastOpen = true;
    tutorial->Inspect();
    // Takes down what the first call showed, so that a target found at the end could only come
    // from the second call.
    tutorial->Close();
    tutorial->Inspect();
    driver.frames(3);
    EXPECT_EQ(pointed(), "<none>");
}

// The intro ends on the video's end or after 7 s, whichever comes first; the other does nothing.
struct IntroCase {
    const char* name;
    bool withVideo;
    double firstEnd;  // seconds after Inspect by which the first trigger has run
};

// Runs the intro once with its video and once without, so that each of the two endings gets to be
// the first.
class IntroEnd : public TutorialScene, public ::testing::WithParamInterface<IntroCase> {};

TEST_P(IntroEnd, SkipRunsOnlyForTheFirstTrigger) {
    const IntroCase& c = GetParam();
    eg::Object* intro = driver.find("UI/tutorial/overlay/intro");
    // Without a clip no video can end, which leaves the 7 s limit as the only trigger.
    if (!c.withVideo) intro->getComponent<eg::VideoPlayer>()->clip = nullptr;
    tutorial->tutorialTool->Init();  // as start-up does for a new player
    tutorial->Inspect();
    EXPECT_TRUE(GameData::tutorialDatas->isFrastOpen);
    EXPECT_EQ(intro->getComponent<eg::VideoPlayer>()->isPlaying(), c.withVideo);
    // The two waits close in on the ending from both sides. With the video, the intro must still
    // run at 5.7 s and be over at 6.1 s; without it, the times are 6.7 s and 7.1 s.
    driver.seconds(c.firstEnd - 0.3);
    EXPECT_EQ(pointed(), "<none>") << "still in the intro";
    driver.seconds(0.4);
    EXPECT_EQ(pointed(), "go_btn");
    EXPECT_EQ(driver.log().contains("Video Ended"), c.withVideo);
    // The panel is looked up again by its path. The pointer taken at the top must not be used from
    // here on, because its object has been removed.
    EXPECT_EQ(driver.find("UI/tutorial/overlay/intro"), nullptr) << "the intro panel goes";

    tutorial->Close();
    // Brings the total to 8.1 s in both cases (6.1 + 2 or 7.1 + 1). With the video this passes the
    // 7 s limit, so the timer has had its chance to fire a second time.
    driver.seconds(8 - c.firstEnd);
    tutorial->Skip();  // a late trigger of either kind
    driver.frames(3);
    EXPECT_EQ(pointed(), "<none>") << "the later trigger did nothing";
}

INSTANTIATE_TEST_SUITE_P(Triggers, IntroEnd,
                         ::testing::Values(IntroCase{"TheVideoEndsFirst", true, 6},
                                           IntroCase{"SevenSecondsPassFirst", false, 7}),
                         [](const auto& info) { return std::string(info.param.name); });

// The arrow's rise of 250 and its bob of 50 are reference units of the canvas, so on every window
// it stands as far above its target, for its size, as on the reference screen.
struct ArrowCase {
    const char* name;
    eg::Vec2 window;
    float rise, lowest;  // window pixels above the target's centre
};

void PrintTo(const ArrowCase& c, std::ostream* out) { *out << c.name; }

class ArrowPlace : public TutorialScene, public ::testing::WithParamInterface<ArrowCase> {};

TEST_P(ArrowPlace, RisesAndBobsInCanvasUnits) {
    const ArrowCase& c = GetParam();
    static_cast<eg::HeadlessBackend&>(driver.engine().backend()).setScreenSize(c.window);
    driver.frames(1);  // the canvas takes the window's size
    GameData::tutorialDatas->isFrastOpen = true;
    tutorial->Inspect();
    ASSERT_EQ(pointed(), "go_btn");
    const eg::Vec3 at = target("go_btn")->position();
    eg::Object* arrow = driver.find("UI/tutorial/overlay/arrow");
    EXPECT_NEAR(arrow->position().x, at.x, 0.01);
    EXPECT_NEAR(arrow->position().y - at.y, c.rise, 0.01);
    float low = arrow->position().y, high = low;
    for (int i = 0; i < 66; ++i) {  // past one whole bob
        driver.frames(1);
        low = std::min(low, arrow->position().y);
        high = std::max(high, arrow->position().y);
        EXPECT_NEAR(arrow->position().x, at.x, 0.01);
    }
    EXPECT_NEAR(high - at.y, c.rise, 0.01);
    EXPECT_NEAR(low - at.y, c.lowest, 0.2);
}

INSTANTIATE_TEST_SUITE_P(Windows, ArrowPlace,
                         ::testing::Values(ArrowCase{"HalfTheReference", {540, 960}, 125, 100},
                                           ArrowCase{"TwoThirds", {720, 1280}, 166.667f, 133.333f},
                                           ArrowCase{"TheReference", {1080, 1920}, 250, 200}),
                         [](const auto& info) { return std::string(info.param.name); });

// The arrow's picture hangs below the point 250 units above its target, so its tip, not its
// middle, is what comes down to the target: 120 units lower, 130 units above the target's centre.
TEST_F(TutorialScene, TheArrowsTipHangs130UnitsAboveItsTargetAndBobs50Lower) {
    GameData::tutorialDatas->isFrastOpen = true;
    tutorial->Inspect();
    ASSERT_EQ(pointed(), "go_btn");
    const float centre = target("go_btn")->worldRect().center().y;
    eg::Object* arrow = driver.find("UI/tutorial/overlay/arrow");
    float highestTip = arrow->worldRect().min().y, lowestTip = highestTip;
    for (int i = 0; i < 66; ++i) {  // past one whole bob
        driver.frames(1);
        highestTip = std::max(highestTip, arrow->worldRect().min().y);
        lowestTip = std::min(lowestTip, arrow->worldRect().min().y);
    }
    // 540 x 960 is half the reference screen: 130 units are 65 px, the bob's 50 units 25 px.
    EXPECT_NEAR(highestTip - centre, 65, 0.1);
    EXPECT_NEAR(lowestTip - centre, 40, 0.2);
}

TEST_F(TutorialScene, TheBattleButtonIsTheOnlyPressableControlAndItsPressBringsTheHintsLater) {
    GameData::tutorialDatas->isFrastOpen = true;
    tutorial->Inspect();
    driver.frames(3);
    ASSERT_EQ(pointed(), "go_btn");
    EXPECT_TRUE(arrowShown());
    EXPECT_TRUE(maskShown());
    // The refused press must not count as the step either, which is why the flag is checked right
    // after it.
    EXPECT_FALSE(driver.press("UI/card")) << "a press outside the spotlight is swallowed";
    EXPECT_FALSE(GameData::tutorialDatas->isPoint1);

    EXPECT_TRUE(driver.press("UI/go_btn"));
    EXPECT_TRUE(GameData::tutorialDatas->isPoint1);
    EXPECT_FALSE(arrowShown());
    EXPECT_FALSE(maskShown());
    // A hook left on the button would run the step again at each later press.
    EXPECT_EQ(target("go_btn")->getComponent<eg::Button>()->onClick.runtimeCount(), 0u)
        << "the hook removed itself";
    EXPECT_TRUE(driver.press("UI/card")) << "nothing covers the screen any more";

    // 3.8 s and then 4.2 s after the press, on either side of the 4 s delay.
    driver.seconds(3.8);
    EXPECT_FALSE(driver.find("UI/tutorial/overlay/bottom")->activeInHierarchy());
    driver.seconds(0.4);
    EXPECT_TRUE(driver.find("UI/tutorial/overlay/bottom")->activeInHierarchy()) << "4 s after the press";
    driver.seconds(9);
    EXPECT_FALSE(driver.find("UI/tutorial/overlay/bottom")->activeInHierarchy())
        << "after three squash rounds";
}

TEST_F(TutorialScene, TheSecondSoldierTourFollowsTheUpgradeScreenToTheBattleButton) {
    GameData::tutorialDatas->isFrastOpen = GameData::tutorialDatas->isPoint1 = true;
    // Start-up is over before the coins are set, so the tour below can only be started by the end
    // of a battle and not by Inspect.
    tutorial->Inspect();
    GameData::userForeverData->currentCoin = 60;
    Battle(A::StartWar);
    driver.frames(3);
    EXPECT_EQ(pointed(), "<none>") << "only the end of a battle counts";
    Battle(A::EndWar);
    driver.frames(3);
    ASSERT_EQ(pointed(), "upgrades");
    Visit(S::Home);
    driver.frames(3);
    EXPECT_EQ(pointed(), "upgrades") << "a change to home is not the visit";
    Visit(S::Upgrades);
    driver.frames(3);
    // Each press must bring up the next target, so the order of this list is the order of the
    // tour. The assertion stops at the first wrong target, before a press that the mask would
    // swallow.
    for (const char* next : {"soldier2", "upgradesfood", "home_btn", "go_btn"}) {
        ASSERT_EQ(pointed(), next);
        EXPECT_TRUE(driver.press(std::string("UI/") + next));
        driver.frames(3);
    }
    EXPECT_EQ(pointed(), "<none>");
    EXPECT_FALSE(maskShown());
    // The coins have not been taken away in the test, so it is not a lack of coins that keeps the
    // tour from starting again.
    Battle(A::EndWar);
    driver.frames(3);
    EXPECT_EQ(pointed(), "<none>") << "shown once per run";
}

TEST_F(TutorialScene, TheSkillHintComesOnlyInTheSecondStageOfTheFirstChapterAndOnce) {
    GameData::tutorialDatas->isFrastOpen = GameData::tutorialDatas->isPoint1 = true;
    // With the earlier steps marked done, no other step can put a target under the arrow while the
    // skill hint is being watched.
    GameData::tutorialDatas->isSoldier2 = GameData::tutorialDatas->isGoEvolution = true;
    tutorial->Inspect();
    auto& save = *GameData::userForeverData;
    struct Stage {
        int chapter, stage;
    };
    // The first two have the right chapter but the wrong stage, the last the right stage but the
    // wrong chapter, so both parts of the condition are tested. The 5 s wait is longer than the
    // hint needs to appear.
    for (Stage s : {Stage{1, 1}, Stage{1, 3}, Stage{2, 2}}) {
        save.timeline = s.chapter, save.currentLevel = s.stage;
        Battle(A::StartWar);
        driver.seconds(5);
        EXPECT_EQ(pointed(), "<none>") << "chapter " << s.chapter << " stage " << s.stage;
    }
    EXPECT_FALSE(GameData::tutorialDatas->isSkill);
    save.timeline = 1, save.currentLevel = 2;
    Battle(A::StartWar);
    // The mark is set as the battle starts, well before the hint is seen.
    EXPECT_TRUE(GameData::tutorialDatas->isSkill);
    // The hint must be absent at 4.3 s and present at 4.7 s.
    driver.seconds(4.3);
    EXPECT_EQ(pointed(), "<none>");
    driver.seconds(0.4);
    EXPECT_EQ(pointed(), "warSkill");
    EXPECT_TRUE(arrowShown());
    EXPECT_FALSE(maskShown()) << "the skill hint has no spotlight";
    driver.seconds(9.2);
    EXPECT_FALSE(arrowShown()) << "18 half-periods of bobbing, then the arrow goes";

    // Clears the target of the first hint, so that a name found after the next battle would mean a
    // second one.
    tutorial->Close();
    Battle(A::StartWar);
    driver.seconds(5);
    EXPECT_EQ(pointed(), "<none>") << "once";
}

TEST_F(TutorialScene, VisitingAnyOtherScreenUnderTheCardArrowPaysTheGemsOnce) {
    // The scene normally has no managers; this test adds the profile manager because it looks at
    // the gems paid.
    driver.engine().scene().createObject("[Manager]")->addComponent<UserProfileManager>();
    GameData::tutorialDatas->isFrastOpen = GameData::tutorialDatas->isPoint1 = true;
    GameData::tutorialDatas->isSoldier2 = GameData::tutorialDatas->isGoEvolution = true;
    GameData::tutorialDatas->isSkill = true;
    tutorial->Inspect();
    // The balance is taken beforehand and the checks use the difference, so the test does not
    // depend on the gems a new player starts with.
    const int gems = GameData::userForeverData->currentGem;
    tutorial->StartPoint3();
    Visit(S::Home);  // any screen change starts the wait
    // The arrow must be absent at 1.3 s and present at 1.7 s after the screen change.
    driver.seconds(1.3);
    EXPECT_EQ(pointed(), "<none>");
    driver.seconds(0.4);
    ASSERT_EQ(pointed(), "card");
    // The same event that started the wait does not complete the step: home is the one screen that
    // must not count as a visit here.
    Visit(S::Home);
    EXPECT_FALSE(GameData::tutorialDatas->isPoint3);
    // The shop is enough although the arrow points at the card tab. The flag is set and the gems
    // are paid before Visit returns.
    Visit(S::Shop);
    EXPECT_TRUE(GameData::tutorialDatas->isPoint3);
    EXPECT_EQ(GameData::userForeverData->currentGem, gems + 100);
    EXPECT_EQ(pointed(), "<none>");
    Visit(S::Card);
    EXPECT_EQ(GameData::userForeverData->currentGem, gems + 100) << "once";
}

// The card tab's reward pays once: the flag is set before the gems, so the wallet's one save
// carries both, and a step that finds the flag set, when it starts or when it ends, pays nothing.
class CardReward : public TutorialScene {
  protected:
    void SetUp() override {
        TutorialScene::SetUp();
        ReadWrite::SetDataFolder(driver.dataDir());
        eg::Object* managers = driver.engine().scene().createObject("[Manager]");
        managers->addComponent<GameSaver>();
        managers->addComponent<UserProfileManager>();
        auto& f = *GameData::tutorialDatas;
        f.isFrastOpen = f.isPoint1 = f.isSoldier2 = f.isGoEvolution = f.isSkill = true;
        GameData::userForeverData->currentGem = 30;
    }
    /// Cards unlock on the home screen; the arrow comes 1.5 s after the next screen change.
    void UnlockCards() {
        tutorial->StartPoint3();
        Visit(S::Home);
        driver.seconds(1.6);
    }
};

TEST_F(CardReward, OneSaveCarriesTheGemsAndTheFlag) {
    tutorial->Inspect();
    UnlockCards();
    ASSERT_EQ(pointed(), "card");
    const int saves = driver.log().count("=== 写入用户数据 ===");
    Visit(S::Card);
    driver.frames(3);
    EXPECT_EQ(driver.log().count("=== 写入用户数据 ==="), saves + 1);
    const auto file = ReadWrite::ReadUserdata();
    ASSERT_TRUE(file);
    EXPECT_EQ(file->userForeverData->currentGem, 130);
    EXPECT_TRUE(file->userTutorialDatas->isPoint3);
}

TEST_F(CardReward, TwoCardStepsWaitingAtOnceStillPayOnce) {
    GameData::userForeverData->isUnlockCard = true;
    tutorial->Inspect();  // the start-up's step
    ASSERT_EQ(pointed(), "card");
    UnlockCards();  // and the unlock's, as a second unlock in the same run starts it
    ASSERT_EQ(pointed(), "card");
    Visit(S::Shop);
    EXPECT_EQ(GameData::userForeverData->currentGem, 130);
    EXPECT_TRUE(GameData::tutorialDatas->isPoint3);
    EXPECT_EQ(pointed(), "<none>");
}

TEST_F(CardReward, AStepThatFindsTheFlagSetShowsNothing) {
    tutorial->Inspect();
    tutorial->StartPoint3();
    Visit(S::Home);
    GameData::tutorialDatas->isPoint3 = true;  // the card tab was visited meanwhile
    driver.seconds(1.6);
    EXPECT_EQ(pointed(), "<none>");
    EXPECT_FALSE(maskShown());
    Visit(S::Card);
    EXPECT_EQ(GameData::userForeverData->currentGem, 30);
}

// A step whose target cannot be shown is skipped with a warning instead of leaving the spotlight
// over the screen.
TEST_F(TutorialScene, AMissingBattleButtonLeavesNoSpotlight) {
    GameData::tutorialDatas->isFrastOpen = true;
    // Empties the reference while the button itself stays in the scene, so the step finds nothing
    // to point at.
    tutorial->go_btn = {};
    tutorial->Inspect();
    driver.frames(3);
    EXPECT_FALSE(maskShown());
    EXPECT_FALSE(arrowShown());
    EXPECT_TRUE(driver.log().contains("target is missing"));
    EXPECT_TRUE(driver.press("UI/card")) << "the screen takes presses";
}

TEST_F(TutorialScene, AHiddenTargetInTheTourIsSkippedAndTheTourMovesOn) {
    GameData::tutorialDatas->isFrastOpen = GameData::tutorialDatas->isPoint1 = true;
    GameData::userForeverData->currentCoin = 60;
    // The target exists but is inactive, and is hidden before Inspect so that the tour meets it in
    // that state.
    target("soldier2")->setActive(false);
    tutorial->Inspect();
    driver.frames(3);
    ASSERT_EQ(pointed(), "upgrades");
    Visit(S::Upgrades);
    driver.frames(3);
    EXPECT_TRUE(driver.log().contains("soldier2 is not visible"));
    // The tour goes straight to the stop after soldier2, with no press in between.
    EXPECT_EQ(pointed(), "upgradesfood");
    EXPECT_TRUE(maskShown());
}

// After the second soldier a player with 51 to 59 coins cannot pay the food rate's 10: the tour
// moves on instead of leaving the spotlight over a button that takes no press.
TEST_F(TutorialScene, AnUnpressableTargetInTheTourIsSkippedAndTheTourMovesOn) {
    GameData::tutorialDatas->isFrastOpen = GameData::tutorialDatas->isPoint1 = true;
    GameData::userForeverData->currentCoin = 60;
    // The button stays visible and refuses presses. Under the mask it would be the one place that
    // takes a touch, so waiting for it would block the player.
    target("upgradesfood")->getComponent<eg::Button>()->interactable = false;
    tutorial->Inspect();
    driver.frames(3);
    Visit(S::Upgrades);
    driver.frames(3);
    ASSERT_EQ(pointed(), "soldier2");
    // The skip happens in the middle of the tour: this press would normally lead to upgradesfood
    // and must lead on to home_btn.
    EXPECT_TRUE(driver.press("UI/soldier2"));
    driver.frames(3);
    EXPECT_TRUE(driver.log().contains("upgradesfood cannot be pressed"));
    EXPECT_EQ(pointed(), "home_btn");
    EXPECT_TRUE(maskShown());
    // Shows that the tour is still working after the skip and reaches its last stop.
    EXPECT_TRUE(driver.press("UI/home_btn"));
    driver.frames(3);
    EXPECT_EQ(pointed(), "go_btn");
}

// A card tab that is hidden, or locked (its button switched off, so a touch in the spotlight's
// hole would go past it), cannot take the visit the step waits for.
struct UnreachableTabCase {
    const char* name;
    bool hidden;
    const char* warning;
};

void PrintTo(const UnreachableTabCase& c, std::ostream* out) { *out << c.name; }

class UnreachableCardTab : public TutorialScene, public ::testing::WithParamInterface<UnreachableTabCase> {};

TEST_P(UnreachableCardTab, IsSkippedWithAWarningAndWithoutItsReward) {
    const UnreachableTabCase& c = GetParam();
    GameData::tutorialDatas->isFrastOpen = GameData::tutorialDatas->isPoint1 = true;
    GameData::tutorialDatas->isSoldier2 = GameData::tutorialDatas->isGoEvolution = true;
    GameData::userForeverData->isUnlockCard = true;
    if (c.hidden)
        target("card")->setActive(false);
    else
        target("card")->getComponent<eg::Button>()->setEnabled(false);
    tutorial->Inspect();
    driver.frames(3);
    EXPECT_TRUE(driver.log().contains(c.warning));
    EXPECT_EQ(pointed(), "<none>");
    EXPECT_FALSE(maskShown());
    EXPECT_FALSE(arrowShown());
    Visit(S::Shop);
    EXPECT_FALSE(GameData::tutorialDatas->isPoint3) << "offered again at the next start-up";
}

INSTANTIATE_TEST_SUITE_P(Tabs, UnreachableCardTab,
                         ::testing::Values(UnreachableTabCase{"Hidden", true, "card is not visible"},
                                           UnreachableTabCase{"Locked", false, "card cannot be pressed"}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
