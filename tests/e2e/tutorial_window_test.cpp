// The tutorial in a real window under a virtual display: the intro video playing, and the
// spotlight with its arrow over the battle button, written as screenshots into the build tree.
#include <gtest/gtest.h>

#include <SDL2/SDL_image.h>

#include <filesystem>

#include "platform/scene/Object.h"
#include "progression/tutorial/Tutorial.h"
#include "support/GameStart.h"
#include "support/Screenshot.h"

namespace fs = std::filesystem;

namespace {

using eg::test::Shot;
using TutorialWindow = eg::test::WindowGame;

TEST_F(TutorialWindow, TheIntroAndTheSpotlightAreDrawnIntoScreenshots) {
    // The intro starts with the start-up's end and plays on: the pictures are timed from there.
    ASSERT_TRUE(Start("Eggfront tutorial", {.atLeast = 0, .leaveTutorial = false, .settle = false}));

    engine->runSeconds(3);  // the soldiers are on their way
    const fs::path intro = Screenshot("tutorial_intro.png");

    for (int i = 0; i < 200 && !(Tutorial::Instance() && Tutorial::Instance()->pointedAt()); ++i)
        engine->runSeconds(0.1);
    ASSERT_NE(Tutorial::Instance()->pointedAt(), nullptr) << "the intro handed over to the battle button";
    engine->runSeconds(0.5);
    const fs::path spot = Screenshot("tutorial_spotlight.png");

    Shot introShot(intro);
    ASSERT_NE(introShot.surface, nullptr) << IMG_GetError();
    EXPECT_GT(introShot.brightness(270, 200), 300) << "the intro's sky, not a blank panel";

    // Inside the hole the battle button shows at full brightness; around it the veil darkens.
    const eg::Rect button = Tutorial::Instance()->pointedAt()->worldRect();
    const int cx = int(button.x + button.w / 2), cy = 960 - int(button.y + button.h / 2);
    Shot spotShot(spot);
    ASSERT_NE(spotShot.surface, nullptr);
    EXPECT_GT(spotShot.brightness(cx, cy), spotShot.brightness(cx, cy + int(button.h)) + 60)
        << "the button is lit and what is below it is veiled";
}

}  // namespace
