// The window draws only what can be seen: the calls that later opaque ones hide are left out and
// the frame is kept between frames, redrawn where it changed. Every screen and popup, the intro
// video and the tutorial's spotlight, screens and popups in mid-fade and a battle under way are
// each written twice, as the window draws them and with every call of the frame drawn, and the two
// pictures must agree pixel for pixel (up to rounding noise). Both are drawn from the same build's
// art, so new pictures from the art generator change nothing here.
#include <gtest/gtest.h>

#include <SDL2/SDL_image.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>

#include "battle/map/MapGenerator.h"
#include "battle/war/WarManager.h"
#include "core/data/GameData.h"
#include "home_save.h"
#include "platform/render/SceneDrawer.h"
#include "progression/tutorial/Tutorial.h"
#include "support/GameStart.h"
#include "support/Screenshot.h"
#include "ui/popups/MsgManager.h"

namespace fs = std::filesystem;

namespace {

using eg::test::Shot;

// Colour steps a channel may differ by: rounding in the blend, nothing a player could see.
constexpr int kNoise = 2;

class DrawOnlyVisible : public eg::test::WindowGame {
  protected:
    void TearDown() override {
        eg::setDrawOnlyVisible(true);
        WindowGame::TearDown();
    }

    /// Runs the window as the player sees it for `settle` seconds (the kept frame redrawn where it
    /// changes), then compares its picture with every call of the same frame drawn.
    void Compare(const std::string& name, double settle) {
        engine->runSeconds(settle);
        const fs::path folder = fs::path("only_visible");
        const fs::path kept = Screenshot(folder / (name + ".png"));
        eg::setDrawOnlyVisible(false);
        const fs::path whole = Screenshot(folder / (name + "_every_call.png"));
        eg::setDrawOnlyVisible(true);

        Shot a(kept), b(whole);
        ASSERT_NE(a.surface, nullptr) << kept << ": " << IMG_GetError();
        ASSERT_NE(b.surface, nullptr) << whole << ": " << IMG_GetError();
        ASSERT_EQ(a.surface->w, b.surface->w);
        ASSERT_EQ(a.surface->h, b.surface->h);
        long differing = 0;
        int worst = 0, worstX = 0, worstY = 0;
        for (int y = 0; y < a.surface->h; ++y)
            for (int x = 0; x < a.surface->w; ++x) {
                const eg::test::Rgb p = a.at(x, y), q = b.at(x, y);
                const int d = std::max({std::abs(p.r - q.r), std::abs(p.g - q.g), std::abs(p.b - q.b)});
                if (d > kNoise) ++differing;
                if (d > worst) worst = d, worstX = x, worstY = y;
            }
        EXPECT_EQ(differing, 0) << name << ": " << differing << " pixels differ, the most by " << worst
                                << " at (" << worstX << ", " << worstY << ")";
    }
    void Popup(const std::string& name, const std::function<void()>& open) {
        open();
        Compare(name + "_opening", 0.1);
        Compare(name, 0.6);
        MsgManager::Instance()->Close();
        engine->runSeconds(0.3);
    }
};

TEST_F(DrawOnlyVisible, EveryScreenPopupAndBattleShowsWhatEveryCallShows) {
    UserForeverData progress;
    progress.currentLevel = 3;
    progress.currentCoin = 12500;
    progress.currentGem = 340;
    progress.soldierLevel2 = progress.soldierLevel3 = 1;
    progress.isUnlockUpgrades = progress.isUnlockCard = progress.isUnlockShop = progress.isUnlockDungeons =
        true;
    progress.SetLanguage(EnumType::Language::en);
    ASSERT_TRUE(home_test::WriteSave(dir.path, progress));
    ASSERT_TRUE(Open("Eggfront drawing"));
    ASSERT_TRUE(RunUntil([&] { return eg::test::LoadCanvasShows(*engine, "UILoad/loading/text"); }, 10));
    Compare("loading_screen", 0.2);
    ASSERT_TRUE(eg::test::FinishStartUp(*engine, {.settle = false}));
    // The loading screen fading out over the home map.
    ASSERT_TRUE(RunUntil([] { return !MapGenerator::IsLoading(); }, 20));
    Compare("loading_fade", 0.1);
    Compare("home", 1.0);

    for (const char* tab : {"upgrades", "card", "shop", "dungeons", "home"}) {
        Press(std::string("main/bottom/tap/") + tab);
        Compare(std::string(tab) + "_switching", 0.05);
        Compare(tab, 0.6);
    }

    auto* msg = MsgManager::Instance();
    Popup("settings", [&] { msg->OpenSetting(); });
    Popup("encyclopedia", [&] { msg->OpenGeneBank(); });
    Popup("end_of_battle_win", [&] { msg->Endwar(850, true, false); });
    Popup("tip", [&] { msg->OnTips("ad/NoAD"); });

    // A battle under way, driven through the battle's manager: soldiers of every kind walking and
    // fighting, the HUD's counters and fills moving.
    WarManager& war = *WarManager::Instance();
    war.GoWar();
    engine->runSeconds(0.5);
    const auto& save = *GameData::userForeverData;
    for (int i = 0; i < 8; ++i) {
        war.foodnum = std::max(war.foodnum, 20);
        war.CraftMyIndex(save.mylevel, 1);
        war.CraftMyIndex(save.soldierLevel2, 2);
        war.CraftMyIndex(save.soldierLevel3, 3);
        engine->runSeconds(0.3);
    }
    Compare("battle", 1.0);
    Popup("battle_settings", [&] { msg->OpenSetting(); });
    Compare("battle_later", 0.8);
    ExpectNoErrorLogged();
}

TEST_F(DrawOnlyVisible, TheIntroAndTheSpotlightShowWhatEveryCallShows) {
    ASSERT_TRUE(Start("Eggfront drawing", {.atLeast = 0, .leaveTutorial = false, .settle = false}));
    Compare("tutorial_intro", 2.0);
    for (int i = 0; i < 200 && !(Tutorial::Instance() && Tutorial::Instance()->pointedAt()); ++i)
        engine->runSeconds(0.1);
    ASSERT_NE(Tutorial::Instance()->pointedAt(), nullptr) << "the intro handed over to the battle button";
    Compare("tutorial_spotlight", 0.5);
}

}  // namespace
