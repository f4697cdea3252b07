// The card, shop and dungeon screens, a draw result and the task slide drawn in a real window under
// the virtual display. The frames go into the build tree as PNGs for people to look at; the test
// checks that each screen was really drawn.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <vector>

#include "core/data/GameData.h"
#include "core/data/UserProfileManager.h"
#include "progression/cards/CardSystem.h"
#include "progression/dungeons/DungeonsSystem.h"
#include "progression/shop/ShopSystem.h"
#include "progression/tasks/TaskSystem.h"
#include "support/GameStart.h"
#include "support/Screenshot.h"
#include "ui/popups/MsgManager.h"
#include "ui/root/UI.h"
#include "ui/root/UIScenes.h"
#include "ui/screens/UICard.h"

namespace fs = std::filesystem;

namespace {

using CardsUiWindow = eg::test::WindowGame;

TEST_F(CardsUiWindow, TheCardShopAndDungeonScreensADrawAndTheTaskSlideAreDrawn) {
    ASSERT_TRUE(Start("Eggfront cards"));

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

    struct Taken {
        fs::path file;
        int y0, y1, minColours;
    };
    std::vector<Taken> shots;
    auto take = [&](const char* name, int y0, int y1, int minColours) {
        engine->runSeconds(0.6);
        shots.push_back({Screenshot(name), y0, y1, minColours});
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
    engine->runSeconds(0.2);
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

    for (const Taken& s : shots) {
        const int colours = eg::test::Shot(s.file).coloursIn(s.y0, s.y1);
        EXPECT_GT(colours, s.minColours) << s.file << " looks blank: " << colours << " colours";
    }
}

}  // namespace
