// A dungeon entered from its screen: the dungeon tab, the first entry's button and the start of
// the dungeon battle.
#include <gtest/gtest.h>

#include "e2e/cardsui_fixture.h"
#include "progression/dungeons/DungeonsSystem.h"

namespace {

using DungeonsUi = cardsui_test::PlayerRun;

TEST_F(DungeonsUi, TheFirstEntryOpensItsWindowAndItsStartBeginsTheDungeonBattle) {
    StartAtBaseLevel(3);
    ASSERT_TRUE(Press("UI/main/bottom/tap/dungeons"));
    engine->runSeconds(0.3);
    ASSERT_TRUE(Shown("UI/scenes/dungeons"));
    const int keys = forever().dungeonsKey;
    ASSERT_GT(keys, 0);
    EXPECT_TRUE(Shown("UI/scenes/dungeons/controller/dungeon1/btn/icon"));
    EXPECT_FALSE(Shown("UI/scenes/dungeons/controller/dungeon1/btn/ad"));

    ASSERT_TRUE(Press("UI/scenes/dungeons/controller/dungeon1/btn"));
    engine->runSeconds(0.2);
    EXPECT_TRUE(Shown("UI/msg/msg_godungeons"));
    EXPECT_EQ(DungeonsSystem::Instance()->index, 0);
    // What the entry window's start button calls.
    DungeonsSystem::Instance()->GoDungeons(DungeonsSystem::Instance()->index);
    ASSERT_TRUE(RunUntil([this] { return war().isStart; }, 10)) << "the dungeon battle did not start";
    EXPECT_TRUE(war().isDungeons);
    EXPECT_EQ(forever().dungeonsKey, keys) << "entering spends no key";
}

}  // namespace
