// The home map between battles: the stage page, the messages to the top bar and the home screen,
// and the current stage's level kept open for the next battle.
#include <gtest/gtest.h>

#include "home_fixture.h"
#include "progression/home/StagePage.h"
#include "support/CaseNames.h"

namespace {

using eg::test::PrintTo;

using hometest::HomeFixture;
using Look = StageSlotLook;

// The tests call the home manager and compare the messages it sends, in order, with the stage kept
// in the save and the level loaded into the map. Messages and changes to the live record are there
// as soon as a call returns, while a level load needs frames, so tests run Settle before they look
// at the map's data. Stages count from 1 and slots from 0, with five stages to a page. The stage
// page's arithmetic is checked on its own, without a scene.
struct PageCase {
    const char* name;
    int stage;
    int page;
};

class HomePage : public HomeFixture, public ::testing::WithParamInterface<PageCase> {};

TEST_P(HomePage, TheCurrentStageDecidesThePageAndTheTitle) {
    const auto& c = GetParam();
    save().currentLevel = c.stage;
    // A stale page that fits none of the cases, so a refresh that kept the old value would fail.
    home->page = 7;
    home->RefreshUI();
    EXPECT_EQ(home->page, c.page);
    EXPECT_EQ(Keys(), (std::vector<std::string>{"RefreshMainUI", "RefreshHome"}));
    auto title = Last<UItop>("RefreshMainUI");
    // Last gives null for a missing message and for a payload of another type; the test has to
    // stop here before reading it.
    ASSERT_TRUE(title);
    EXPECT_EQ(title->name, "title");
    EXPECT_EQ(title->title, std::to_string(c.stage));
    auto slots = Last<UIHomeArgs>("RefreshHome");
    ASSERT_TRUE(slots);
    EXPECT_EQ(slots->page, c.page);
    EXPECT_EQ(slots->num, c.stage);
}

// Stages 5 and 6 lie on either side of the page border: (5 - 1) / 5 + 1 is 1 and (6 - 1) / 5 + 1
// is 2 in whole numbers.
INSTANTIATE_TEST_SUITE_P(Stages, HomePage,
                         ::testing::Values(PageCase{"first", 1, 1}, PageCase{"fifth", 5, 1},
                                           PageCase{"sixth", 6, 2}, PageCase{"tenth", 10, 2}),
                         [](const auto& info) { return std::string(info.param.name); });

struct SlotCase {
    const char* name;
    int currentLevel;
    int enemylevel;
    std::vector<Look> slots;  // stages 1 to 10
};

// Slot i stands for stage i + 1. Being the current stage wins over being reached or locked: with
// stage 8 chosen and 2 reached, slots 0 and 1 are Reached, slot 7 is Selected and the others are
// Locked.
TEST(StageSlots, EachSlotShowsTheCurrentReachedOrLockedStage) {
    const auto S = Look::Selected, R = Look::Reached, L = Look::Locked;
    const SlotCase cases[] = {
        {"new chapter", 1, 1, {S, L, L, L, L, L, L, L, L, L}},
        {"third of five reached", 3, 5, {R, R, S, R, R, L, L, L, L, L}},
        {"an unreached stage chosen", 8, 2, {R, R, L, L, L, L, L, S, L, L}},
        {"every stage reached", 10, 10, {R, R, R, R, R, R, R, R, R, S}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<Look> looks;
        for (int i = 0; i < 10; ++i) looks.push_back(StagePage::Look(i, c.currentLevel, c.enemylevel));
        EXPECT_EQ(looks, c.slots);
    }
    // Goes from a stage to its page and back to that page's first stage: 7 is on page 2, which
    // starts at 6, and 5 is on page 1, which starts at 1.
    EXPECT_EQ(StagePage::FirstStage(StagePage::Of(7)), 6);
    EXPECT_EQ(StagePage::FirstStage(StagePage::Of(5)), 1);
}

// The refresh messages must precede the screen change, so the screen's contents are already sent
// when it opens.
TEST_F(HomeFixture, OpeningTheHomeScreenRefreshesItFirstAndHidesTheHealthBars) {
    map->ShopHP();
    home->OpenHomeUI();
    EXPECT_EQ(Keys(), (std::vector<std::string>{"RefreshMainUI", "RefreshHome", "ChangeScent"}));
    auto scene = Last<ScenesDataArgs>("ChangeScent");
    ASSERT_TRUE(scene);
    EXPECT_EQ(scene->type, EnumType::ScenesType::Home);
    EXPECT_FALSE(map->myegghp->activeSelf());
    EXPECT_FALSE(map->enemyhp->activeSelf());
    EXPECT_TRUE(map->mylevevl->activeSelf());
}

TEST_F(HomeFixture, HomeResetOpensTheStageWithLevelLabelsAndTheHomeScreen) {
    save().currentLevel = 4;
    save().mylevel = 3;
    auto task = home->HomeReset();
    // HomeReset returns a task that finishes over later frames; without running them done() would
    // not hold yet.
    Settle();
    ASSERT_TRUE(task.done());
    EXPECT_FALSE(task.failed());
    EXPECT_EQ(Keys({"ChangeScent"}).size(), 1u);
    ASSERT_TRUE(map->mapData);
    EXPECT_FALSE(map->myegghp->activeSelf());
    EXPECT_FALSE(map->enemyhp->activeSelf());
    EXPECT_EQ(LabelText(map->mylevevl), "Lv.3");
    // The two labels have different sources: the player's egg takes the level from the save, the
    // enemy's takes it from the loaded level file.
    EXPECT_EQ(LabelText(map->enemylevel), "Lv." + std::to_string(map->mapData->baseLevel));
    EXPECT_TRUE(map->CanFightWar()) << "the next battle has its schedule";
}

// The chapter is put back in range in the save, 9 becoming 6, while a stage of 0 still shows in
// the title and only the level that is loaded is that of stage 1.
TEST_F(HomeFixture, TheFirstMapOfADamagedSaveIsTheLastChaptersFirstStage) {
    save().timeline = 9;  // past the last chapter
    save().currentLevel = 0;
    auto task = home->InitOpenMap();
    Settle();
    ASSERT_TRUE(task.done());
    EXPECT_EQ(save().timeline, 6) << "stored back in range";
    EXPECT_EQ(Last<UItop>("RefreshMainUI")->title, "0") << "a stage of 0 is named as 1, not stored";
    ASSERT_TRUE(map->mapData);
    EXPECT_EQ(map->mapData->treeName, "tree_palm") << "the merfolk's first stage";
    EXPECT_TRUE(map->CanFightWar());
    EXPECT_EQ(Keys({"ChangeScent"}).size(), 1u);
}

struct GoToCase {
    const char* name;
    int slot;
    int stage;  // current afterwards, as the title shows it
};

class GoToLevel : public HomeFixture, public ::testing::WithParamInterface<GoToCase> {};

// The stage is the slot plus one, held at 10: slot 9 gives 10, and slot 12 would give 13 but also
// gives 10.
TEST_P(GoToLevel, MakesTheSlotsStageCurrentWithoutSwitchingScreens) {
    const auto& c = GetParam();
    save().enemylevel = 1;  // a locked slot still plays
    home->GoToLevel(c.slot);
    EXPECT_EQ(save().currentLevel, c.stage);
    EXPECT_EQ(Keys(), (std::vector<std::string>{"RefreshMainUI", "RefreshSoltHome"}));
    EXPECT_EQ(Last<UItop>("RefreshMainUI")->title, std::to_string(c.stage));
    EXPECT_EQ(Last<UIHomeArgs>("RefreshSoltHome")->num, c.stage);
    // The checks above need no frame; those below depend on the level load started by the choice.
    Settle();
    EXPECT_TRUE(map->CanFightWar());
    EXPECT_EQ(LabelText(map->enemylevel), "Lv." + std::to_string(map->mapData->baseLevel));
    // Checked after the load as well, since a screen change could otherwise still come from its
    // end.
    EXPECT_TRUE(Keys({"ChangeScent"}).empty());
}

INSTANTIATE_TEST_SUITE_P(Slots, GoToLevel,
                         ::testing::Values(GoToCase{"first", 0, 1}, GoToCase{"tenth", 9, 10},
                                           GoToCase{"pastTheLast", 12, 10}),
                         [](const auto& info) { return std::string(info.param.name); });

// No frame runs between the choices of stages 2 and 7, so the second comes before the first can
// settle. Whichever load ends last, the map must hold stage 7.
TEST_F(HomeFixture, OfTwoQuickStageChoicesTheLastOneIsOpen) {
    home->GoToLevel(1);
    home->GoToLevel(6);
    Settle();
    EXPECT_EQ(save().currentLevel, 7);
    auto text = GameAsset::GetMap("human_7");
    ASSERT_TRUE(text);
    // Parses the level file independently of the map, so the comparison does not rest on the map's
    // own loading.
    const MapFileData expected = MapFileData::FromJson(GameAsset::StripByteOrderMarks(*text));
    ASSERT_TRUE(map->mapData);
    EXPECT_EQ(map->mapData->baseLevel, expected.baseLevel);
    EXPECT_EQ(map->mapData->timeline.size(), expected.timeline.size());
    EXPECT_EQ(LabelText(map->enemylevel), "Lv." + std::to_string(expected.baseLevel));
    EXPECT_TRUE(map->CanFightWar());
}

// The choice only changes the live record (quitting, whose pause saves, is the e2e Progression
// test's).
TEST_F(HomeFixture, ChoosingAStageWritesNothingAndTheNextSaveCarriesIt) {
    save().currentLevel = 2;
    // Puts stage 2 in the file first, giving the later check a known value to find unchanged.
    GameSaver::Instance()->SaveLocal(true);
    home->GoToLevel(6);
    Settle();
    ASSERT_TRUE(Saved());
    EXPECT_EQ(Saved()->currentLevel, 2) << "the file still holds the stage chosen before";
    GameSaver::Instance()->SaveLocal(true);
    EXPECT_EQ(Saved()->currentLevel, 7);
}

// Stage 6 puts the page at 2, two steps forward make it 4 and five steps back make it -1. Paging
// reloads the level but never changes the current stage.
TEST_F(HomeFixture, PageButtonsStepWithoutBoundsAndKeepTheCurrentStage) {
    save().currentLevel = 6;
    home->RefreshUI();
    home->NetEra();
    Settle();
    ASSERT_TRUE(map->mapData);
    // Both values are copied out because the next page step loads the level again and may replace
    // the map's data.
    const std::string trees = map->mapData->treeName;
    const size_t schedule = map->mapData->timeline.size();
    home->NetEra();
    EXPECT_EQ(home->page, 4);
    EXPECT_EQ(Last<UIHomeArgs>("RefreshSoltHome")->page, 4);
    EXPECT_EQ(Last<UIHomeArgs>("RefreshSoltHome")->num, 6);
    Settle();
    EXPECT_EQ(map->mapData->treeName, trees);
    EXPECT_EQ(map->mapData->timeline.size(), schedule) << "the same stage's level again";
    for (int i = 0; i < 5; ++i) home->UpEra();
    EXPECT_EQ(home->page, -1);
    EXPECT_EQ(save().currentLevel, 6);
    Settle();
    EXPECT_TRUE(map->CanFightWar());
}

}  // namespace
