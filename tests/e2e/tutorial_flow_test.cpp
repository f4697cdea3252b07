// A new player's first minutes on the real scene, headless: the intro, the arrow and spotlight on
// the battle button, the first battle played through the HUD, the second-soldier tour over the tab
// bar and the upgrade screen, each press only on what the arrow points at; then a restart with the
// same data folder that shows no finished step again.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "battle/war/WarManager.h"
#include "core/data/GameData.h"
#include "core/data/GameSaver.h"
#include "core/data/MiscData.h"
#include "platform/core/Time.h"
#include "platform/scene/Object.h"
#include "progression/tutorial/Tutorial.h"
#include "support/GameStart.h"
#include "support/PlayerMoves.h"
#include "support/TestDriver.h"
#include "ui/popups/MsgManager.h"
#include "ui/root/UI.h"

namespace fs = std::filesystem;

namespace {

const char* const kSave = "Resources/data/user/userdata.json";

// The tutorial's own start, timed from the scene's build as a player's first seconds are.
constexpr eg::test::StartUp kWithTheTutorial{.leaveTutorial = false, .settle = false};

bool MaskShown(eg::test::TestDriver& d) { return d.find("UI/tutorial/overlay/mask")->activeInHierarchy(); }

// The first battle, fought by pressing the HUD's first soldier button whenever it can be bought.
void PlayTheBattle(eg::test::TestDriver& d) {
    WarManager& war = *WarManager::Instance();
    const double until = eg::Time::time() + 300;
    while (war.isStart && eg::Time::time() < until) {
        if (d.interactable("UI/scenes/war/panel/soldier1/btn")) d.press("UI/scenes/war/panel/soldier1/btn");
        d.frames();
    }
    ASSERT_FALSE(war.isStart) << "the battle did not end";
}

// A battle to its end, then the calls the end-of-battle window's buttons make: pay, then close the
// battle.
void FightAndPay(eg::test::TestDriver& d) {
    PlayTheBattle(d);
    ASSERT_TRUE(WarManager::Instance()->iswin);
    d.seconds(4);
    WarManager::Instance()->GetCoin();
    MsgManager::Instance()->Close();
    WarManager::Instance()->CloseWar();
    d.seconds(2);
}

TEST(TutorialFlow, ANewPlayerIsGuidedThroughTheFirstBattleAndTheUpgradeTourAndARestartShowsNoStepAgain) {
    std::string save;
    {
        eg::test::TestDriver d;
        ASSERT_TRUE(eg::test::StartGame(d, kWithTheTutorial));
        ASSERT_TRUE(GameData::tutorialDatas->isFrastOpen) << "the intro has started";
        ASSERT_TRUE(d.active("UI/tutorial/overlay/intro"));
        const float w = UI::Instance()->object().rectSize().x;
        const eg::Vec2 frame = d.find("UI/tutorial/overlay/intro/image")->sizeDelta();
        EXPECT_FLOAT_EQ(frame.x, w) << "as wide as the interface";
        EXPECT_FLOAT_EQ(frame.y, w * 1.7777778f) << "and 16/9 times as tall";
        EXPECT_FALSE(d.press("UI/main/bottom/tap/home")) << "the intro covers the screen";

        d.seconds(7.5);  // the clip's end, then the 2-s transition to the player's race
        EXPECT_EQ(d.find("UI/tutorial/overlay/intro"), nullptr);
        EXPECT_TRUE(d.active("UI/scenes/home"));
        ASSERT_EQ(eg::test::TutorialTarget(), "UI/scenes/home/go");
        EXPECT_TRUE(MaskShown(d));
        EXPECT_FALSE(d.press("UI/main/bottom/tap/home")) << "a press outside the spotlight is swallowed";

        eg::test::PressTutorialTarget(d);
        EXPECT_TRUE(WarManager::Instance()->isStart) << "the battle button started the battle";
        EXPECT_FALSE(MaskShown(d));
        d.seconds(4.1);
        EXPECT_TRUE(d.active("UI/tutorial/overlay/bottom")) << "the hints over the HUD";
        FightAndPay(d);
        ASSERT_LE(GameData::userForeverData->currentCoin, 50)
            << "the first battle's coins alone do not open the tour";
        EXPECT_EQ(eg::test::TutorialTarget(), "<none>");

        // The second battle, started by the player; stage 2 of the first chapter brings the skill hint.
        ASSERT_TRUE(d.press("UI/scenes/home/go"));
        ASSERT_TRUE(WarManager::Instance()->isStart);
        d.seconds(4.6);
        EXPECT_EQ(eg::test::TutorialTarget(), "UI/scenes/war/panel/skill/btn");
        EXPECT_FALSE(MaskShown(d)) << "the skill hint has no spotlight";
        EXPECT_TRUE(GameData::tutorialDatas->isSkill);
        FightAndPay(d);
        ASSERT_GT(GameData::userForeverData->currentCoin, 50) << "enough for the second soldier";
        EXPECT_TRUE(GameData::userForeverData->isUnlockUpgrades) << "the tour opens the upgrade tab";
        ASSERT_EQ(eg::test::TutorialTarget(), "UI/main/bottom/tap/upgrades");
        EXPECT_FALSE(d.press("UI/main/bottom/tap/home"));

        for (const char* next :
             {"UI/scenes/upgrades/duck/soldier2/bottom/btn", "UI/scenes/upgrades/property/food/btn",
              "UI/main/bottom/tap/home", "UI/scenes/home/go"}) {
            eg::test::PressTutorialTarget(d);
            d.frames(3);
            EXPECT_EQ(eg::test::TutorialTarget(), next);
            // The upgrade screen's buy button will buy the second soldier kind.
            if (std::string(next) == "UI/scenes/upgrades/property/food/btn")
                GameData::userForeverData->soldierLevel2 = 1;
        }
        eg::test::PressTutorialTarget(d);
        EXPECT_EQ(eg::test::TutorialTarget(), "<none>");
        EXPECT_FALSE(MaskShown(d));
        EXPECT_TRUE(WarManager::Instance()->isStart) << "the tour ends on the battle button";
        FightAndPay(d);

        // Enough coins for the first base-level rise: the arrow leads to its button.
        ASSERT_GT(GameData::userForeverData->currentCoin, 750);
        ASSERT_EQ(eg::test::TutorialTarget(), "UI/main/bottom/tap/upgrades");
        eg::test::PressTutorialTarget(d);
        d.frames(3);
        EXPECT_TRUE(GameData::tutorialDatas->isGoEvolution);
        ASSERT_EQ(eg::test::TutorialTarget(), "UI/scenes/upgrades/select/upgread_btn");
        eg::test::PressTutorialTarget(d);
        EXPECT_EQ(eg::test::TutorialTarget(), "<none>");
        EXPECT_FALSE(MaskShown(d));

        // Base level two opens the card tab: its step points at the tab after the next screen
        // change and pays its gems once the player visits it.
        ASSERT_TRUE(GameData::userForeverData->isUnlockCard);
        d.seconds(3);  // the rise reloads the screen, which is the change the card step waits for
        ASSERT_EQ(eg::test::TutorialTarget(), "UI/main/bottom/tap/card");
        const int gems = GameData::userForeverData->currentGem;
        eg::test::PressTutorialTarget(d);
        d.frames(3);
        EXPECT_EQ(eg::test::TutorialTarget(), "<none>");
        EXPECT_TRUE(GameData::tutorialDatas->isPoint3);
        EXPECT_EQ(GameData::userForeverData->currentGem, gems + 100);
        GameSaver::Instance()->SaveLocal(true);
        std::ifstream in(d.dataDir() / kSave);
        ASSERT_TRUE(in) << "saved";
        std::stringstream text;
        text << in.rdbuf();
        save = text.str();
    }

    eg::test::TestDriver d;
    fs::create_directories((d.dataDir() / kSave).parent_path());
    std::ofstream(d.dataDir() / kSave) << save;
    ASSERT_TRUE(eg::test::StartGame(d, kWithTheTutorial));
    EXPECT_FALSE(d.active("UI/tutorial/overlay/intro"));
    EXPECT_TRUE(d.active("UI/scenes/home")) << "a returning player starts at home";
    for (int second = 0; second < 10; ++second) {
        d.seconds(1);
        ASSERT_EQ(eg::test::TutorialTarget(), "<none>") << "after " << second + 1 << " s";
        ASSERT_FALSE(MaskShown(d));
    }
    EXPECT_TRUE(d.press("UI/main/bottom/tap/upgrades")) << "the tabs take presses";
}

}  // namespace
