// The card, shop and dungeon screens, a draw result and the task slide drawn in a real window under
// the virtual display. The frames go into the build tree as PNGs for people to look at; the test
// checks that each screen was really drawn.
#include <gtest/gtest.h>

#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>

#include <cstdlib>
#include <filesystem>
#include <set>
#include <string>

#include "core/app/Game.h"
#include "core/data/GameData.h"
#include "core/data/MiscData.h"
#include "core/data/UserProfileManager.h"
#include "platform/core/Log.h"
#include "platform/engine/Engine.h"
#include "platform/render/WindowBackend.h"
#include "progression/cards/CardSystem.h"
#include "progression/dungeons/DungeonsSystem.h"
#include "progression/shop/ShopSystem.h"
#include "progression/tasks/TaskSystem.h"
#include "support/TempDir.h"
#include "ui/popups/MsgManager.h"
#include "ui/root/UI.h"
#include "ui/root/UIScenes.h"
#include "ui/screens/UICard.h"
#include "support/TutorialOff.h"

namespace fs = std::filesystem;

namespace {

/// Distinct colours in a band of rows of a PNG (y from the top); 0 when it cannot be read.
int ColoursIn(const fs::path& file, int y0, int y1) {
    SDL_Surface* loaded = IMG_Load(file.c_str());
    if (!loaded) return 0;
    SDL_Surface* s = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(loaded);
    if (!s) return 0;
    std::set<int> seen;
    for (int y = y0; y < y1 && y < s->h; ++y)
        for (int x = 0; x < s->w; ++x) {
            const auto* p = static_cast<const uint8_t*>(s->pixels) + y * s->pitch + x * 4;
            seen.insert((p[0] << 16) | (p[1] << 8) | p[2]);
        }
    SDL_FreeSurface(s);
    return static_cast<int>(seen.size());
}

TEST(CardsUiWindow, TheCardShopAndDungeonScreensADrawAndTheTaskSlideAreDrawn) {
    const char* display = std::getenv("EGGFRONT_TEST_DISPLAY");
    if (!display || !*display)
        GTEST_SKIP() << "EGGFRONT_TEST_DISPLAY is not set: the test command starts Xvfb";
    setenv("DISPLAY", display, 1);
    setenv("SDL_VIDEODRIVER", "x11", 0);
    GameData::Reset();
    MiscData::isUpdateNeeded = false;

    eg::test::TempDir dir;
    auto backend = eg::WindowBackend::create("Eggfront cards", {540, 960});
    ASSERT_TRUE(backend) << "cannot open a window on display " << display;
    eg::EngineConfig cfg;
    cfg.dataDir = dir.path;
    cfg.quietLog = true;
    eg::LogCapture log;
    eg::Engine engine(cfg, std::move(backend));
    ASSERT_TRUE(engine.buildScene("login"));
    // A loaded machine draws few frames a second: wait for the start-up rather than a fixed time.
    for (int i = 0; i < 100 && !(Game::Instance() && Game::Instance()->isGameStart); ++i)
        engine.runSeconds(0.1);
    ASSERT_NE(Game::Instance(), nullptr);
    ASSERT_TRUE(Game::Instance()->isGameStart);
    eg::test::LeaveTutorial();

    // A player past the tutorial with every tab open, some cards and gems.
    auto& save = *GameData::userForeverData;
    save.mylevel = 3;
    save.isUnlockCard = save.isUnlockShop = save.isUnlockDungeons = save.isUnlockUpgrades = true;
    save.AdNum = 12;
    save.getAd5 = true;
    UI::Instance()->Refresh();
    UserProfileManager::Instance()->AddGem(2000, false);
    CardSystem& cards = *CardSystem::Instance();
    cards.GetCard({Card(EnumType::CardType::Batarang, 5), Card(EnumType::CardType::Captainshield, 1),
                   Card(EnumType::CardType::Frostmourne, 3), Card(EnumType::CardType::Mjolnir, 2),
                   Card(EnumType::CardType::One_ring, 0)});

    const fs::path folder = fs::path(EGGFRONT_TEST_BINARY_DIR) / "screenshots";
    fs::create_directories(folder);
    struct Shot {
        fs::path file;
        int y0, y1, minColours;
    };
    std::vector<Shot> shots;
    auto take = [&](const char* name, int y0, int y1, int minColours) {
        engine.runSeconds(0.6);
        const fs::path file = folder / name;
        ASSERT_TRUE(engine.backend().writeScreenshot(engine, file)) << name;
        shots.push_back({file, y0, y1, minColours});
    };

    cards.OpenCardUI();
    take("cards_screen.png", 180, 760, 150);
    CardData& first = GameData::userCardData->cardData.begin()->second;
    MsgManager::Instance()->Upgrades(std::shared_ptr<CardData>(GameData::userCardData, &first));
    take("cards_details.png", 300, 640, 100);
    MsgManager::Instance()->Close();
    cards.BuyCardTen();
    take("cards_draw.png", 300, 640, 150);
    MsgManager::Instance()->Close();
    cards.RefreshUI();
    engine.runSeconds(0.2);
    UI::Instance()->uiScenes->uICard->Total();
    take("cards_total.png", 300, 640, 50);
    MsgManager::Instance()->Close();
    ShopSystem::Instance()->OpenShopUI();
    take("shop_screen.png", 200, 760, 150);
    DungeonsSystem::Instance()->OpenDungeonsUI();
    take("dungeons_screen.png", 200, 760, 150);
    UI::Instance()->OpenHome();
    MsgManager::Instance()->FromSide();
    take("side_gift.png", 300, 640, 50);
    MsgManager::Instance()->Close();
    if (auto* tasks = TaskSystem::Instance()) tasks->StartGame();
    take("task_slide.png", 0, 170, 100);

    for (const Shot& s : shots) {
        const int colours = ColoursIn(s.file, s.y0, s.y1);
        EXPECT_GT(colours, s.minColours) << s.file << " looks blank: " << colours << " colours";
    }
}

}  // namespace
