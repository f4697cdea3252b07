// The battle's end drawn in a real window under the virtual display: the result window after a won
// and after a lost battle, the rewarded video over it, and the dungeon and ad-coin windows. The
// frames go into the build tree as PNGs for people to look at; the test checks that they were drawn.
#include <gtest/gtest.h>

#include <SDL2/SDL_image.h>

#include <filesystem>

#include "battle/war/WarManager.h"
#include "core/data/GameData.h"
#include "core/data/MiscData.h"
#include "platform/scene/Object.h"
#include "platform/scene/Scene.h"
#include "platform/ui/Button.h"
#include "progression/dungeons/DungeonsSystem.h"
#include "services/ads/AdNetworkManager.h"
#include "support/GameStart.h"
#include "support/Screenshot.h"
#include "ui/popups/MsgManager.h"

namespace fs = std::filesystem;

namespace {

using eg::test::Shot;

void EndBattle(float coins, bool won) {
    WarManager& war = *WarManager::Instance();
    war.isDungeons = false;
    war.isStart = false;
    war.coin = coins;
    war.iswin = won;
    war.EndWar();
}

class EndwarWindow : public eg::test::WindowGame {
  protected:
    // A flag of the process: each engine's ad network starts anew.
    void SetUp() override {
        WindowGame::SetUp();
        MiscData::isAdNetwork = false;
    }
    void TearDown() override {
        WindowGame::TearDown();
        MiscData::isAdNetwork = false;
    }
};

TEST_F(EndwarWindow, TheResultWindowsAndTheAdOverThemAreDrawnIntoScreenshots) {
    ASSERT_TRUE(Start("Eggfront battle end"));
    if (!MiscData::isAdNetwork) {
        AdNetworkManager::Instance()->Init();
        engine->runSeconds(1);
    }
    GameData::userForeverData->mylevel = 2;

    EndBattle(1520, true);
    engine->runSeconds(0.5);
    const fs::path won = Screenshot("endwar_won.png");
    Press("msg/msg_endwar/main/end/AdBtn");
    engine->runSeconds(1);
    const fs::path ad = Screenshot("endwar_ad.png");
    ASSERT_NE(engine->scene().findObject("LocalAdRewarded"), nullptr) << "the video covers the window";
    engine->scene()
        .findObject("LocalAdRewarded")
        ->find("close")
        ->getComponent<eg::Button>()
        ->onClick.invoke();
    engine->runSeconds(0.5);

    EndBattle(230, false);
    engine->runSeconds(0.5);
    const fs::path lost = Screenshot("endwar_lost.png");
    Press("msg/msg_endwar/main/end/okBtn");
    engine->runSeconds(2);

    GameData::userForeverData->isPass = true;
    EndBattle(300, true);
    engine->runSeconds(0.5);
    Screenshot("endwar_pass.png");
    MsgManager::Instance()->Close();

    DungeonsSystem::Instance()->OpenDungeons(0);
    engine->runSeconds(0.5);
    Screenshot("godungeons.png");
    MsgManager::Instance()->Close();
    MsgManager::Instance()->EndDungeons();
    engine->runSeconds(0.5);
    Screenshot("enddungeons.png");
    MsgManager::Instance()->Close();
    MsgManager::Instance()->AdGetCoin();
    engine->runSeconds(0.5);
    Screenshot("adgetcoin.png");

    for (const fs::path& file : {won, lost}) {
        Shot shot(file);
        ASSERT_NE(shot.surface, nullptr) << IMG_GetError();
        EXPECT_EQ(shot.surface->w, 540);
        EXPECT_EQ(shot.surface->h, 960);
        // The panel with its coin row and buttons, over the dimmed screen, is far from one colour.
        EXPECT_GT(shot.coloursIn(400, 620), 100) << file;
    }
    Shot withAd(ad);
    ASSERT_NE(withAd.surface, nullptr);
    EXPECT_GT(withAd.coloursIn(0, 960), 20) << "the ad screen";
    ExpectNoErrorLogged();
}

}  // namespace
