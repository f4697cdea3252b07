// The battle HUD drawn in a real window under the virtual display: a running battle with soldiers
// bought from the HUD, a tip over it, then the bars back home. The frames go into the build tree as
// PNGs for people to look at; the test checks that the interface was really drawn.
#include <gtest/gtest.h>

#include <SDL2/SDL_image.h>

#include <filesystem>
#include <memory>
#include <string>

#include "battle/map/MapGenerator.h"
#include "battle/war/WarManager.h"
#include "core/data/GameData.h"
#include "core/framework/EventManagerCustom.h"
#include "core/framework/EventName.h"
#include "core/framework/ScenesDataArgs.h"
#include "platform/ui/Button.h"
#include "progression/home/HomeManger.h"
#include "support/GameStart.h"
#include "support/Screenshot.h"
#include "ui/popups/MsgManager.h"

namespace fs = std::filesystem;

namespace {

using eg::test::Shot;
using HudWindow = eg::test::WindowGame;

TEST_F(HudWindow, ABattleAndATipOverItAreDrawnIntoScreenshots) {
    ASSERT_TRUE(Start("Eggfront HUD"));

    // A fresh install gets the intro video instead of the home map: open the stage as the home map does.
    GameData::userForeverData->currentLevel = 3;
    auto open = HomeManger::Instance()->HomeReset();
    for (int i = 0; i < 200 && !open.done(); ++i) engine->runSeconds(0.02);
    std::string why;
    ASSERT_TRUE(MapGenerator::Instance()->CanFightWar(&why)) << why;
    // What the home screen's battle button does.
    WarManager::Instance()->GoWar();
    for (int i = 0; i < 40; ++i) {
        engine->runSeconds(0.1);
        if (auto* button = Pressable("scenes/war/panel/soldier1/btn")) button->onClick.invoke();
    }
    const fs::path battle = Screenshot("hud_battle.png");
    MsgManager::Instance()->OnTips("ad/NoAD");
    engine->runSeconds(0.3);
    const fs::path tip = Screenshot("hud_tip.png");

    // Back home after the battle, as the home map's reset will switch: the bars with the raised tab.
    WarManager::Instance()->StopWar(true);
    auto home = std::make_shared<ScenesDataArgs>();
    home->type = EnumType::ScenesType::Home;
    EventManagerCustom::TriggerEvent(EventName::EVENT_CHANGESCENT_UI, home);
    engine->runSeconds(0.5);
    const fs::path bars = Screenshot("home_bars.png");

    Shot shot(battle);
    ASSERT_NE(shot.surface, nullptr) << IMG_GetError();
    EXPECT_EQ(shot.surface->w, 540);
    EXPECT_EQ(shot.surface->h, 960);
    // The HUD's bottom panel with its buttons, labels and icons is far from one flat colour.
    EXPECT_GT(shot.coloursIn(740, 960), 200);
    Shot withTip(tip);
    ASSERT_NE(withTip.surface, nullptr);
    EXPECT_GT(withTip.coloursIn(250, 400), 100);
    ExpectNoErrorLogged();
    Shot withBars(bars);
    ASSERT_NE(withBars.surface, nullptr);
    EXPECT_GT(withBars.coloursIn(760, 960), 200) << "the tab bar";
}

}  // namespace
