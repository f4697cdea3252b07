// The settings window in three languages (one Thai, one Japanese) with its language panel, and the
// race encyclopedia, drawn in a real window under the virtual display. The frames go into the
// build tree as PNGs for people to look at; the test checks that the windows were really drawn.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <utility>

#include "core/app/Game.h"
#include "core/data/GameData.h"
#include "platform/scene/Object.h"
#include "support/GameStart.h"
#include "support/Screenshot.h"
#include "ui/popups/MsgManager.h"
#include "ui/popups/UIMsgSetting.h"

namespace fs = std::filesystem;

namespace {

using eg::test::Shot;
using SettingsWindow = eg::test::WindowGame;

// The language change reloads the scene, whose start-up runs again.
constexpr eg::test::StartUp kWithTheTutorial{.leaveTutorial = false};

TEST_F(SettingsWindow, TheSettingsInThreeLanguagesAndTheEncyclopediaAreDrawn) {
    ASSERT_TRUE(Start("Eggfront settings", kWithTheTutorial));
    GameData::userForeverData->isFirst = false;

    for (const auto& [language, code] :
         {std::pair{EnumType::Language::th, "th"}, std::pair{EnumType::Language::ja, "ja"},
          std::pair{EnumType::Language::fr, "fr"}}) {
        SCOPED_TRACE(code);
        Game::Instance()->ChangeLanguage(language);
        ASSERT_TRUE(eg::test::FinishStartUp(*engine, kWithTheTutorial));
        GameData::userForeverData->userID = "4F7A2C19B0D3";
        MsgManager::Instance()->OpenSetting();
        engine->runSeconds(0.5);
        const fs::path shot = Screenshot(std::string("settings_") + code + ".png");
        // The window's switches, buttons and labels are far from one flat colour.
        EXPECT_GT(Shot(shot).coloursIn(250, 700), 200);
    }
    auto* settings = Ui("msg/msg_setting")->getComponent<UIMsgSetting>();
    settings->OpenLanguage();
    engine->runSeconds(0.3);
    const fs::path languages = Screenshot("settings_languages.png");
    EXPECT_GT(Shot(languages).coloursIn(250, 700), 200);
    settings->CloseLanguage();
    settings->OpenDelete();
    engine->runSeconds(0.3);
    Screenshot("settings_delete.png");

    MsgManager::Instance()->Close();
    GameData::userForeverData->timeline = 2;
    MsgManager::Instance()->OpenGeneBank();
    engine->runSeconds(0.5);
    const fs::path bank = Screenshot("genebank.png");
    EXPECT_GT(Shot(bank).coloursIn(200, 800), 200);
    ExpectNoErrorLogged();
}

}  // namespace
