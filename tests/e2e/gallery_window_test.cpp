// Every screen and popup of the game, and each step of a new player's first minutes, drawn in a real
// window under the virtual display, once per language of each font group, into
// build/screenshots/gallery/<lang>/<name>.png for people to look at. The test checks that each
// frame was really drawn and that nothing was logged as an error.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "battle/map/MapGenerator.h"
#include "battle/war/WarManager.h"
#include "core/assets/GameAsset.h"
#include "core/data/Card.h"
#include "core/data/CardData.h"
#include "core/data/GameData.h"
#include "core/data/ReadWrite.h"
#include "core/data/UserFileData.h"
#include "home_save.h"
#include "platform/ui/Button.h"
#include "progression/cards/CardSystem.h"
#include "progression/dungeons/DungeonsSystem.h"
#include "progression/home/HomeManger.h"
#include "progression/tutorial/Tutorial.h"
#include "progression/upgrades/UpgradeSystem.h"
#include "support/GameStart.h"
#include "support/Screenshot.h"
#include "ui/effects/UIVFXManager.h"
#include "ui/popups/MsgManager.h"
#include "support/CaseNames.h"

namespace fs = std::filesystem;

namespace {

using eg::test::PrintTo;

using eg::test::Shot;
using Lang = EnumType::Language;

struct Language {
    const char* code;
    Lang value;
};
// Names the case in test lists by its code instead of its bytes.
void PrintTo(const Language& language, std::ostream* out) { *out << language.code; }
// English and one language of each other font group.
const Language kLanguages[] = {
    {"en", Lang::en}, {"zhs", Lang::zhs}, {"ja", Lang::ja}, {"ko", Lang::ko}, {"th", Lang::th}};

class Gallery : public eg::test::WindowGame, public ::testing::WithParamInterface<Language> {
  protected:
    fs::path folder;
    std::vector<fs::path> shots;

    void SetUp() override {
        WindowGame::SetUp();
        folder = fs::path("gallery") / GetParam().code;
    }

    /// A player well into the game, with every screen unlocked and the language chosen.
    void writeSave() {
        UserForeverData progress;
        progress.currentLevel = 3;
        progress.enemylevel = 5;
        progress.currentCoin = 12500;
        progress.currentGem = 340;
        progress.soldierLevel2 = 1;
        progress.isUnlockUpgrades = progress.isUnlockCard = progress.isUnlockShop =
            progress.isUnlockDungeons = true;
        progress.SetLanguage(GetParam().value);
        ASSERT_TRUE(home_test::WriteSave(dir.path, progress));
    }
    /// A player in the first minutes: chapter 1, base level 1, nothing bought or unlocked, the intro
    /// seen and the battle button not yet pressed.
    void writeNewPlayerSave() {
        ReadWrite::SetDataFolder(dir.path);
        UserFileData file;
        file.userForeverData->isFirst = false;
        file.userForeverData->SetLanguage(GetParam().value);
        file.userTutorialDatas->isFrastOpen = true;
        ASSERT_TRUE(ReadWrite::WriteUserdata(file));
    }
    void snap(const std::string& name, double settle = 0.4) {
        engine->runSeconds(settle);
        shots.push_back(Screenshot(folder / (name + ".png")));
    }
    /// Opens a screen by its tab, as the player does.
    void screen(const std::string& tab, const std::string& name) {
        Press("main/bottom/tap/" + tab);
        snap(name, 0.6);
    }
    void popup(const std::string& name, const std::function<void()>& open) {
        open();
        snap(name, 0.6);
        MsgManager::Instance()->Close();
        engine->runSeconds(0.3);
    }
    /// Each picture is far from one flat colour: panels, icons and labels were drawn.
    void checkShotsAndLog() {
        for (const auto& file : shots) {
            Shot shot(file);
            ASSERT_NE(shot.surface, nullptr) << file << ": " << IMG_GetError();
            EXPECT_EQ(shot.surface->w, 540) << file;
            EXPECT_EQ(shot.surface->h, 960) << file;
            EXPECT_GT(shot.coloursIn(0, 960), 150) << file << " looks blank";
        }
        ExpectNoErrorLogged();
    }
};

TEST_P(Gallery, EveryScreenAndPopup) {
    writeSave();
    ASSERT_TRUE(Open("Eggfront gallery"));
    ASSERT_TRUE(RunUntil([&] { return eg::test::LoadCanvasShows(*engine, "UILoad/loading/text"); }, 10));
    snap("loading_screen", 0.2);
    ASSERT_TRUE(eg::test::FinishStartUp(*engine));
    engine->runSeconds(0.8);

    // The coins cover the next base level: the reminder points to the upgrade tab, on the home
    // screen only.
    UIVFXManager::Instance()->ShowReminder();
    snap("home");
    screen("upgrades", "upgrades");
    screen("card", "cards");
    screen("shop", "shop");
    screen("dungeons", "dungeons");
    screen("home", "home_again");
    fs::remove(shots.back());
    shots.pop_back();
    UIVFXManager::Instance()->ShowReminder();  // the upgrade screen put it away

    auto* msg = MsgManager::Instance();
    popup("tip", [&] { msg->OnTips("ad/NoAD"); });
    popup("loading_transition", [&] {
        msg->Loading(2.0f, GameAsset::LoadRaceIconByName("tomb"), GameAsset::LoadRaceIconByName("goblin"),
                     nullptr);
    });
    engine->runSeconds(1.8);
    popup("card_details", [&] {
        auto card = std::make_shared<CardData>();
        card->cardType = EnumType::CardType::Frostmourne;
        card->level = 3;
        card->num = 4;
        msg->Upgrades(card);
    });
    popup("draw_result", [&] {
        msg->GetCard({Card(EnumType::CardType::Batarang, 2), Card(EnumType::CardType::Captainshield, 1),
                      Card(EnumType::CardType::Frostmourne, 3)});
    });
    popup("total_boosts", [&] { msg->OpenShowTotalBoosts(1.5f, 2.25f); });
    popup("side_gift", [&] { msg->FromSide(); });
    popup("side_gift_claimed", [&] {
        GameData::userForeverData->isFormSide = true;
        msg->FromSide();
    });
    popup("end_of_battle_win", [&] { msg->Endwar(850, true, false); });
    popup("end_of_battle_loss", [&] { msg->Endwar(120, false, false); });
    popup("dungeon_entry", [&] {
        GameData::userForeverData->dungeonsKey = 2;
        DungeonsSystem::Instance()->OpenDungeons(0);
    });
    popup("dungeon_reward", [&] { msg->EndDungeons(); });
    popup("ad_coin", [&] { msg->AdGetCoin(); });
    popup("settings", [&] { msg->OpenSetting(); });
    popup("encyclopedia", [&] { msg->OpenGeneBank(); });

    // The battle HUD mid-battle, with a few soldiers sent.
    auto open = HomeManger::Instance()->HomeReset();
    for (int i = 0; i < 200 && !open.done(); ++i) engine->runSeconds(0.02);
    std::string why;
    ASSERT_TRUE(MapGenerator::Instance()->CanFightWar(&why)) << why;
    WarManager::Instance()->GoWar();
    engine->runSeconds(0.5);
    // Food for a few soldiers, so the road shows the fight rather than an empty start.
    for (int i = 0; i < 8; ++i) {
        WarManager::Instance()->foodnum = std::max(WarManager::Instance()->foodnum, 10);
        engine->runSeconds(0.1);  // the buttons take the food in on their next frame
        for (const char* soldier : {"soldier1", "soldier2"}) {
            if (auto* button = Pressable(std::string("scenes/war/panel/") + soldier + "/btn"))
                button->onClick.invoke();
        }
        engine->runSeconds(0.3);
    }
    snap("battle", 1.5);
    WarManager::Instance()->StopWar(true);
    engine->runSeconds(0.3);
    checkShotsAndLog();
}

// A new player's first minutes: the tutorial's arrow and spotlight over each control it points at,
// each step started as the game starts it, and the result window of the first battles, which only
// collects.
TEST_P(Gallery, FirstMinutes) {
    writeNewPlayerSave();
    ASSERT_TRUE(Open("Eggfront gallery"));
    ASSERT_TRUE(eg::test::FinishStartUp(*engine, {.leaveTutorial = false}));
    Tutorial* tutorial = Tutorial::Instance();
    ASSERT_NE(tutorial, nullptr);
    auto pointsAt = [&](const char* path) {
        return RunUntil([&] { return tutorial->pointedAt() == Ui(path); }, 5);
    };
    ASSERT_TRUE(pointsAt("scenes/home/go")) << "the start-up points at the battle button";
    snap("tutorial_battle_button", 0.6);
    tutorial->Close();

    auto* msg = MsgManager::Instance();
    popup("end_of_battle_first_win", [&] { msg->Endwar(85, true, false); });
    popup("end_of_battle_first_loss", [&] { msg->Endwar(20, false, false); });

    // The second soldier's tour, from the upgrade tab to the battle button.
    GameData::userForeverData->currentCoin = 5000;
    UpgradeSystem::Instance()->Unlock();
    tutorial->TutorialSoldier2();
    ASSERT_TRUE(pointsAt("main/bottom/tap/upgrades"));
    snap("tutorial_upgrades_tab", 0.6);
    struct Stop {
        const char* press;
        const char* next;
        const char* picture;
    };
    const Stop tour[] = {
        {"main/bottom/tap/upgrades", "scenes/upgrades/duck/soldier2/bottom/btn", "tutorial_second_soldier"},
        {"scenes/upgrades/duck/soldier2/bottom/btn", "scenes/upgrades/property/food/btn", "tutorial_food"},
        {"scenes/upgrades/property/food/btn", "main/bottom/tap/home", "tutorial_home_tab"},
        {"main/bottom/tap/home", "scenes/home/go", nullptr},
    };
    for (const Stop& stop : tour) {
        Press(stop.press);
        ASSERT_TRUE(pointsAt(stop.next)) << "after " << stop.press;
        if (stop.picture) snap(stop.picture, 0.6);
    }
    tutorial->Close();

    // The base level, from the upgrade tab.
    tutorial->Evolution();
    ASSERT_TRUE(pointsAt("main/bottom/tap/upgrades"));
    Press("main/bottom/tap/upgrades");
    ASSERT_TRUE(pointsAt("scenes/upgrades/select/upgread_btn"));
    snap("tutorial_base_level", 0.6);
    tutorial->Close();
    Press("main/bottom/tap/home");
    engine->runSeconds(0.3);

    // The card and dungeon tabs, each shown after the screen change that follows its unlock.
    struct Tab {
        std::function<void()> unlock;
        const char* tab;
        const char* picture;
    };
    const Tab tabs[] = {
        {[] { CardSystem::Instance()->Unlock(); }, "main/bottom/tap/card", "tutorial_card_tab"},
        {[] { DungeonsSystem::Instance()->Unlock(); }, "main/bottom/tap/dungeons", "tutorial_dungeon_tab"},
    };
    for (const Tab& tab : tabs) {
        tab.unlock();
        Press("main/bottom/tap/home");
        ASSERT_TRUE(pointsAt(tab.tab));
        snap(tab.picture, 0.6);
        Press(tab.tab);
        engine->runSeconds(0.3);
        Press("main/bottom/tap/home");
        engine->runSeconds(0.3);
    }

    // The race skill, in the second stage of the first chapter.
    GameData::userForeverData->enemylevel = 2;
    GameData::userForeverData->currentLevel = 2;
    auto open = HomeManger::Instance()->HomeReset();
    for (int i = 0; i < 200 && !open.done(); ++i) engine->runSeconds(0.02);
    WarManager::Instance()->GoWar();
    ASSERT_TRUE(RunUntil([&] { return tutorial->pointedAt() == Ui("scenes/war/panel/skill/btn"); }, 8));
    snap("tutorial_skill", 0.6);
    WarManager::Instance()->StopWar(true);
    engine->runSeconds(0.3);
    checkShotsAndLog();
}

TEST_P(Gallery, UpdatePanel) {
    writeSave();
    dir.write("services/remote_config.json", R"({"VersionControl": "99.0"})");
    ASSERT_TRUE(Open("Eggfront gallery"));
    ASSERT_TRUE(RunUntil([&] { return eg::test::LoadCanvasShows(*engine, "UILoad/updata"); }, 15));
    snap("update_panel", 0.3);
    checkShotsAndLog();
}

INSTANTIATE_TEST_SUITE_P(Languages, Gallery, ::testing::ValuesIn(kLanguages),
                         [](const auto& info) { return std::string(info.param.code); });

}  // namespace
