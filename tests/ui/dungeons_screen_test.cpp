// The dungeon screen through its refresh payload and its entry buttons.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "UiScene.h"
#include "core/data/GameData.h"
#include "core/framework/UIDungeonsArgs.h"
#include "progression/dungeons/DungeonsSystem.h"
#include "ui/popups/MsgManager.h"
#include "support/CaseNames.h"

namespace ui_test {

namespace {

using eg::test::PrintTo;

// Drives the dungeon screen in two ways: by sending the refresh event with a payload, and by
// pressing its entry buttons. The first parameterized group varies the key count in the payload
// and reads the key text and badges. The second varies the saved progress and reads the level and
// reward texts of both cards. The last test opens the screen through DungeonsSystem and follows
// each button to the dungeon index it selects. State must be set before the event or the opening
// call, since that is when the screen is filled.
struct KeyCase {
    const char* name;
    int keys;
    bool icons;
};
class DungeonScreen : public UiScene, public ::testing::WithParamInterface<KeyCase> {};

TEST_P(DungeonScreen, ShowsKeyIconsWhileKeysAreHeldAndAdBadgesOtherwise) {
    auto args = std::make_shared<UIDungeonsArgs>();
    // The count travels in the payload, and the screen is expected to show this number out of two,
    // such as "1/2".
    args->cuttentKey = GetParam().keys;
    Send(EventName::EVENT_REFESH_DUNGEONS, args);
    EXPECT_EQ(driver.text("UI/scenes/dungeons/key/text"), std::to_string(GetParam().keys) + "/2");
    for (const char* entry : {"dungeon1", "dungeon2"}) {
        const std::string e = std::string("scenes/dungeons/controller/") + entry;
        // Exactly one of the two badges is active on an entry: the key icon from one key up, the
        // ad badge at zero.
        EXPECT_EQ(Ui(e + "/btn/icon")->activeSelf(), GetParam().icons) << entry;
        EXPECT_EQ(Ui(e + "/btn/ad")->activeSelf(), !GetParam().icons) << entry;
    }
}
INSTANTIATE_TEST_SUITE_P(Keys, DungeonScreen,
                         ::testing::Values(KeyCase{"None", 0, false}, KeyCase{"One", 1, true},
                                           KeyCase{"Two", 2, true}),
                         [](const auto& info) { return std::string(info.param.name); });

// Each card tells what a win pays and how far its dungeon is open, from the saved progress; a
// dungeon never entered has its first level open, and a damaged save shows a level in range.

struct OpenCase {
    const char* name;
    // Entry 0 belongs to dungeon1 and entry 1 to dungeon2. The list may be shorter than two: {3}
    // gives "3/10" and, for the missing entry, "1/10".
    std::vector<int> levelList;
    const char* first;
    const char* second;
};
class DungeonCards : public UiScene, public ::testing::WithParamInterface<OpenCase> {};

TEST_P(DungeonCards, ShowTheGemsAWinPaysAndTheHighestOpenLevel) {
    GameData::userDungeons->levelList = GetParam().levelList;
    DungeonsSystem::Instance()->gemNum = 45;
    Send(EventName::EVENT_REFESH_DUNGEONS, std::make_shared<UIDungeonsArgs>());
    // The expected prefix falls back to the key itself when the table has no such word, so the
    // test holds with or without the localization loaded.
    const auto word = GameData::uiLocalization.find("Dungeons/Level");
    const std::string prefix =
        (word == GameData::uiLocalization.end() ? "Dungeons/Level" : word->second) + " ";
    EXPECT_EQ(driver.text("UI/scenes/dungeons/controller/dungeon1/level/text"), prefix + GetParam().first);
    EXPECT_EQ(driver.text("UI/scenes/dungeons/controller/dungeon2/level/text"), prefix + GetParam().second);
    for (const char* entry : {"dungeon1", "dungeon2"})
        EXPECT_EQ(driver.text(std::string("UI/scenes/dungeons/controller/") + entry + "/reward/text"), "45")
            << entry;
}
INSTANTIATE_TEST_SUITE_P(Progress, DungeonCards,
                         ::testing::Values(OpenCase{"NeverEntered", {}, "1/10", "1/10"},
                                           OpenCase{"FirstOnly", {3}, "3/10", "1/10"},
                                           OpenCase{"Both", {10, 4}, "10/10", "4/10"},
                                           OpenCase{"DamagedSave", {0, 99}, "1/10", "10/10"}),
                         [](const auto& info) { return std::string(info.param.name); });

using DungeonEntries = UiScene;

TEST_F(DungeonEntries, OpenTheirOwnDungeon) {
    GameData::userForeverData->isUnlockDungeons = true;
    GameData::userForeverData->dungeonsKey = 1;
    DungeonsSystem::Instance()->OpenDungeonsUI();
    driver.frames(3);
    ASSERT_TRUE(Active("scenes/dungeons"));
    ASSERT_TRUE(driver.press("UI/scenes/dungeons/controller/dungeon2/btn"));
    // Buttons are numbered from one and the index from zero, so dungeon2 selects 1.
    EXPECT_EQ(DungeonsSystem::Instance()->index, 1);
    EXPECT_TRUE(Active("msg/msg_godungeons"));
    // The entry window opened by the first press is closed, and given two frames, before the other
    // card is pressed.
    MsgManager::Instance()->Close();
    driver.frames(2);
    ASSERT_TRUE(driver.press("UI/scenes/dungeons/controller/dungeon1/btn"));
    EXPECT_EQ(DungeonsSystem::Instance()->index, 0);
}

}  // namespace
}  // namespace ui_test
