// The settings window in three languages (one Thai, one Japanese) with its language panel, and the
// race encyclopedia, drawn in a real window under the virtual display. The frames go into the
// build tree as PNGs for people to look at; the test checks that the windows were really drawn.
#include <gtest/gtest.h>

#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>

#include <cstdlib>
#include <filesystem>
#include <set>
#include <string>

#include "core/app/Game.h"
#include "core/data/GameData.h"
#include "platform/core/Log.h"
#include "platform/engine/Engine.h"
#include "platform/render/WindowBackend.h"
#include "support/StartupState.h"
#include "support/TempDir.h"
#include "ui/popups/MsgManager.h"
#include "ui/popups/UIMsgSetting.h"

namespace fs = std::filesystem;

namespace {

/// Distinct colours in a band of rows (y from the top) of a PNG.
int ColoursIn(const fs::path& file, int y0, int y1) {
    SDL_Surface* loaded = IMG_Load(file.c_str());
    if (!loaded) return -1;
    SDL_Surface* s = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(loaded);
    std::set<int> seen;
    for (int y = y0; y < y1 && y < s->h; ++y)
        for (int x = 0; x < s->w; ++x) {
            const auto* p = static_cast<const uint8_t*>(s->pixels) + y * s->pitch + x * 4;
            seen.insert((p[0] << 16) | (p[1] << 8) | p[2]);
        }
    SDL_FreeSurface(s);
    return static_cast<int>(seen.size());
}

/// Start-up waits on real time, which a busy machine stretches.
bool RunUntilStarted(eg::Engine& engine) {
    for (int i = 0; i < 60; ++i) {
        engine.runSeconds(0.25);
        if (Game::Instance() && Game::Instance()->isGameStart) return true;
    }
    return false;
}

TEST(SettingsWindow, TheSettingsInThreeLanguagesAndTheEncyclopediaAreDrawn) {
    const char* display = std::getenv("EGGFRONT_TEST_DISPLAY");
    if (!display || !*display)
        GTEST_SKIP() << "EGGFRONT_TEST_DISPLAY is not set: the test command starts Xvfb";
    setenv("DISPLAY", display, 1);
    setenv("SDL_VIDEODRIVER", "x11", 0);
    eg::test::ResetStartupState();

    eg::test::TempDir dir;
    auto backend = eg::WindowBackend::create("Eggfront settings", {540, 960});
    ASSERT_TRUE(backend) << "cannot open a window on display " << display;
    eg::EngineConfig cfg;
    cfg.dataDir = dir.path;
    cfg.quietLog = true;
    eg::LogCapture log;
    eg::Engine engine(cfg, std::move(backend));
    ASSERT_TRUE(engine.buildScene("login"));
    ASSERT_TRUE(RunUntilStarted(engine));
    GameData::userForeverData->isFirst = false;

    const fs::path folder = fs::path(EGGFRONT_TEST_BINARY_DIR) / "screenshots";
    fs::create_directories(folder);
    for (const auto& [language, code] :
         {std::pair{EnumType::Language::th, "th"}, std::pair{EnumType::Language::ja, "ja"},
          std::pair{EnumType::Language::fr, "fr"}}) {
        SCOPED_TRACE(code);
        Game::Instance()->ChangeLanguage(language);
        engine.runSeconds(0.1);
        ASSERT_TRUE(RunUntilStarted(engine));
        GameData::userForeverData->userID = "4F7A2C19B0D3";
        MsgManager::Instance()->OpenSetting();
        engine.runSeconds(0.5);
        const fs::path shot = folder / (std::string("settings_") + code + ".png");
        ASSERT_TRUE(engine.backend().writeScreenshot(engine, shot));
        // The window's switches, buttons and labels are far from one flat colour.
        EXPECT_GT(ColoursIn(shot, 250, 700), 200);
    }
    auto* settings = engine.scene().findObject("UI")->find("msg/msg_setting")->getComponent<UIMsgSetting>();
    settings->OpenLanguage();
    engine.runSeconds(0.3);
    const fs::path languages = folder / "settings_languages.png";
    ASSERT_TRUE(engine.backend().writeScreenshot(engine, languages));
    EXPECT_GT(ColoursIn(languages, 250, 700), 200);
    settings->CloseLanguage();
    settings->OpenDelete();
    engine.runSeconds(0.3);
    const fs::path deletion = folder / "settings_delete.png";
    ASSERT_TRUE(engine.backend().writeScreenshot(engine, deletion));

    MsgManager::Instance()->Close();
    GameData::userForeverData->timeline = 2;
    MsgManager::Instance()->OpenGeneBank();
    engine.runSeconds(0.5);
    const fs::path bank = folder / "genebank.png";
    ASSERT_TRUE(engine.backend().writeScreenshot(engine, bank));
    EXPECT_GT(ColoursIn(bank, 200, 800), 200);
    for (const auto& line : log.lines())
        if (line.level == eg::LogLevel::Error) ADD_FAILURE() << line.text;
    eg::test::ResetStartupState();
}

}  // namespace
