// The test build's cheat panel, open over the home screen in a real window under the virtual
// display; the frame goes into the build tree as a PNG for people to look at.
#include <gtest/gtest.h>

#include "core/app/Game.h"
#include "platform/app/DebugConsole.h"
#include "progression/debug/Debugger.h"
#include "support/GameStart.h"

namespace {

class DebugPanelWindow : public eg::test::WindowGame {
  protected:
    void SetUp() override {
        WindowGame::SetUp();
        Game::testBuild = true;
    }
    void TearDown() override {
        WindowGame::TearDown();
        Game::testBuild = false;
        eg::DebugConsole::stop();
    }
};

TEST_F(DebugPanelWindow, TheOpenPanelIsDrawnOverTheGame) {
    ASSERT_TRUE(Start("Eggfront debug", {.leaveTutorial = false}));
    ASSERT_NE(Debugger::Instance(), nullptr);
    Debugger::Instance()->Open();
    engine->runSeconds(0.3);
    Screenshot("debug_panel.png");
    ExpectNoErrorLogged();
}

}  // namespace
