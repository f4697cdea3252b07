// The home screen, the upgrade screen with its detail panel and the base-level transition drawn in
// a real window under the virtual display. The frames go into the build tree as PNGs for people to
// look at; the test checks that each screen was really drawn.
#include <gtest/gtest.h>

#include <SDL2/SDL_image.h>

#include <filesystem>

#include "core/assets/GameAsset.h"
#include "core/data/UserForeverData.h"
#include "home_save.h"
#include "support/GameStart.h"
#include "support/Screenshot.h"
#include "ui/effects/UIVFXManager.h"
#include "ui/popups/MsgManager.h"

namespace fs = std::filesystem;

namespace {

using eg::test::Shot;
using HomeWindow = eg::test::WindowGame;

TEST_F(HomeWindow, HomeUpgradesAndTheTransitionAreDrawnIntoScreenshots) {
    UserForeverData progress;
    progress.currentLevel = 3;
    progress.enemylevel = 5;
    progress.currentCoin = 900;
    progress.soldierLevel2 = 1;
    progress.isUnlockUpgrades = true;
    ASSERT_TRUE(home_test::WriteSave(dir.path, progress));
    ASSERT_TRUE(Start("Eggfront home"));

    // The reminder arrow over the upgrade tab, as the red-dot check shows it.
    UIVFXManager::Instance()->ShowReminder();
    engine->runSeconds(0.3);
    const fs::path home = Screenshot("home.png");

    Press("main/bottom/tap/upgrades");
    engine->runSeconds(0.5);
    const fs::path upgrades = Screenshot("upgrades.png");
    Press("scenes/upgrades/select/info");
    engine->runSeconds(0.3);
    const fs::path detail = Screenshot("upgrades_detail.png");
    Press("scenes/upgrades/detail/panel/close");
    engine->runSeconds(0.2);
    Press("scenes/upgrades/select/upgread_btn");
    engine->runSeconds(1.2);
    const fs::path transition = Screenshot("upgrades_transition.png");
    engine->runSeconds(1.5);
    // The chapter change's transition, from one race icon to the next.
    MsgManager::Instance()->Loading(1.5f, GameAsset::LoadRaceIconByName("tomb"),
                                    GameAsset::LoadRaceIconByName("goblin"), nullptr);
    engine->runSeconds(0.5);
    const fs::path chapter = Screenshot("chapter_transition.png");
    engine->runSeconds(1.5);

    // Each screen's panels, icons and labels are far from one flat colour.
    Shot homeShot(home);
    ASSERT_NE(homeShot.surface, nullptr) << IMG_GetError();
    EXPECT_GT(homeShot.coloursIn(600, 840), 200) << "the stage slots";
    Shot upgradesShot(upgrades);
    ASSERT_NE(upgradesShot.surface, nullptr);
    EXPECT_GT(upgradesShot.coloursIn(200, 420), 200) << "the soldier slots";
    Shot detailShot(detail);
    ASSERT_NE(detailShot.surface, nullptr);
    EXPECT_GT(detailShot.coloursIn(330, 560), 100) << "the detail panel";
    Shot transitionShot(transition);
    ASSERT_NE(transitionShot.surface, nullptr);
    EXPECT_GT(transitionShot.coloursIn(330, 560), 100) << "the transition";
    Shot chapterShot(chapter);
    ASSERT_NE(chapterShot.surface, nullptr);
    EXPECT_GT(chapterShot.coloursIn(330, 560), 100) << "the race icon";
    ExpectNoErrorLogged();
}

}  // namespace
