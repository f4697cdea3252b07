// The battle HUD driven by the battle's messages: soldier buttons and their costs, counters, the
// food ad, the food bar and the five states of the skill button.
#include <gtest/gtest.h>

#include "UiScene.h"
#include "core/assets/GameAsset.h"
#include "core/data/Formula.h"
#include "core/framework/EventName.h"
#include "core/framework/UIWarArgs.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "support/CaseNames.h"

namespace ui_test {

namespace {

using eg::test::PrintTo;

// Sends the battle's messages to the HUD as UIWarArgs payloads and reads the result from the
// objects under UI/scenes/war, without running a battle. Small helpers each build one kind of
// message from Args. Opening a battle reads the stage, soldier levels and tutorial flag from the
// static GameData, so tests set those before Open. Refreshes are checked right after sending, with
// no frame between, wherever the handler's immediate effect matters; time is run only for tweens,
// cooldowns and removed objects.
class BattleHud : public UiScene {
  protected:
    const std::string panel = "UI/scenes/war/panel/";

    // A new payload for each message, so no field set for one leaks into the next. The race is
    // fixed to "human", which the skill icon checks below rely on.
    std::shared_ptr<UIWarArgs> Args() {
        auto a = std::make_shared<UIWarArgs>();
        a->level = GameData::userForeverData->mylevel;
        a->myRace = "human";
        return a;
    }
    // With isfoodad false the opening shows the food-ad button, and foodad is the amount written
    // on it.
    void Open(bool dungeon = false, bool isfoodad = false) {
        auto a = Args();
        a->isDungeons = dungeon;
        a->isfoodad = isfoodad;
        a->foodad = 20;
        Send(EventName::EVENT_OPEN_WAR_UI, a);
    }
    // The default key is the food tick, which restarts the bar and fills it over cd seconds; the
    // other refresh key also updates the food-ad button.
    void Food(int food, const char* key = EventName::EVENT_REFESHFILl_WAR_UI, bool dungeon = false) {
        auto a = Args();
        a->food = food;
        a->cd = 2;
        a->isDungeons = dungeon;
        a->isfoodad = true;
        Send(key, a);
    }
    // The flag pairs used here: true, false after the free use (cooling, then the ad offer); true,
    // true after the ad use (spent); false, false for a skill that is ready again.
    void Skill(bool isFreeSkill, bool isSkill) {
        auto a = Args();
        a->isFreeSkill = isFreeSkill;
        a->isSkill = isSkill;
        Send(EventName::EVENT_SKILLREFESH_WAR_UI, a);
    }
    // Call before Open, which decides the lock from these values. SetUp has already marked the
    // skill step done through LeaveTutorial, so the default false here puts it back to pending.
    void Stage(int timeline, int stage, bool skillStepDone = false) {
        GameData::userForeverData->timeline = timeline;
        GameData::userForeverData->currentLevel = stage;
        GameData::tutorialDatas->isSkill = skillStepDone;
    }
    eg::Object* Btn(int k) { return driver.find(panel + "soldier" + std::to_string(k) + "/btn"); }
    // The label must exist in the layout, since the result of the lookup is dereferenced directly.
    eg::Text* Cost(int k) {
        return driver.find(panel + "soldier" + std::to_string(k) + "/icon/num")->getComponent<eg::Text>();
    }
    /// Shown by the HUD, while the battle screen itself may be hidden.
    bool Shown(const std::string& path) {
        eg::Object* o = driver.find(path);
        // A wrong path fails the test here; otherwise it would pass unnoticed wherever the object
        // is expected to be hidden.
        EXPECT_NE(o, nullptr) << path;
        return o && o->activeSelf();
    }
    bool SkillReady() { return driver.interactable(panel + "skill/btn"); }
    float SkillFill() { return driver.find(panel + "skill/btn/fill")->getComponent<eg::Image>()->fillAmount; }
    bool SkillBadge() { return Shown(panel + "skill/btn/ad"); }
    std::string SkillIcon() { return driver.spriteName(panel + "skill/btn/image"); }
    // Destruction is deferred, so childCount may still include icons of the previous battle; those
    // already asked to go are left out.
    int LiveChildren(eg::Object* o) {
        int n = 0;
        for (int i = 0; i < o->childCount(); ++i) n += o->child(i)->destroyRequested() ? 0 : 1;
        return n;
    }
};

// foodOverCost is added to the soldier's cost: with -1 the player holds one food too few.
struct CostCase {
    const char* name;
    int foodOverCost;
    bool pressable;
};

class SoldierCost : public BattleHud, public ::testing::WithParamInterface<CostCase> {};

TEST_P(SoldierCost, DecidesWhetherTheButtonCanBePressedAndItsColour) {
    Open();
    const int cost = Formula::FoodNeed(GameData::userForeverData->mylevel, 1);
    EXPECT_EQ(Cost(1)->text, "<sprite=0> " + std::to_string(cost));
    Food(cost + GetParam().foodOverCost);
    EXPECT_EQ(driver.interactable(panel + "soldier1/btn"), GetParam().pressable);
    // White when affordable, red when not. Alpha is left out of the comparison.
    const eg::Color want = GetParam().pressable ? eg::Color{1, 1, 1, 1} : eg::Color{1, 0, 0, 1};
    EXPECT_EQ(Cost(1)->color.r, want.r);
    EXPECT_EQ(Cost(1)->color.g, want.g);
    EXPECT_EQ(Cost(1)->color.b, want.b);
}

// The cases sit on both sides of the limit: food equal to the cost is already enough.
INSTANTIATE_TEST_SUITE_P(Food, SoldierCost,
                         ::testing::Values(CostCase{"OneShort", -1, false}, CostCase{"Exact", 0, true},
                                           CostCase{"Plenty", 5, true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(BattleHud, AButtonThatBecomesPressablePulsesOnce) {
    Open();
    const int cost = Formula::FoodNeed(GameData::userForeverData->mylevel, 1);
    // Puts the button into the unaffordable state first, as the pulse belongs to the change; the
    // half second lets tweens from the opening run out.
    Food(cost - 1);
    driver.seconds(0.5);
    Food(cost);
    EXPECT_GT(eg::tween::countOn(Btn(1)), 0) << "the pulse";
    driver.seconds(0.5);
    EXPECT_FLOAT_EQ(Btn(1)->localScale().x, 1);
    Food(cost + 1);
    EXPECT_EQ(eg::tween::countOn(Btn(1)), 0) << "a button that stays pressable does not pulse again";
}

// Three battles are opened on one HUD (normal, dungeon, normal), so icons or click handlers that
// piled up would show as counts above those of a single battle.
TEST_F(BattleHud, EachBattleKindLeavesOneIconAndOneHandlerPerButton) {
    GameData::userForeverData->soldierLevel2 = 1;
    GameData::userForeverData->soldierLevel3 = 0;
    Open();
    driver.frames(1);
    EXPECT_TRUE(Shown(panel + "soldier2"));
    EXPECT_FALSE(Shown(panel + "soldier3")) << "kind 3 is locked";
    Open(true);
    driver.frames(1);
    EXPECT_TRUE(Shown(panel + "soldier3")) << "a dungeon fields all three kinds";
    EXPECT_FALSE(Shown("UI/scenes/war/coinget"));
    EXPECT_TRUE(Shown("UI/scenes/war/enemyTile"));
    Open();
    driver.frames(1);
    for (int k = 1; k <= 2; ++k) {
        eg::Object* btn = Btn(k);
        EXPECT_EQ(LiveChildren(btn), 2) << "the layout's \"lv\" and this battle's icon";
        EXPECT_NE(btn->find("lv"), nullptr);
        EXPECT_EQ(btn->getComponent<eg::Button>()->onClick.runtimeCount(), 1u);
        // The battle's icon is added behind the layout's own "lv", which makes it the last child.
        eg::Object* icon = btn->child(btn->childCount() - 1);
        EXPECT_FLOAT_EQ(icon->localEuler().y, 180) << "mirrored to face the enemy";
    }
    EXPECT_TRUE(Shown("UI/scenes/war/coinget"));
    EXPECT_FALSE(Shown("UI/scenes/war/enemyTile"));
}

TEST_F(BattleHud, OnlyTheOpeningAndTheFoodRefreshTouchTheFoodAdButton) {
    Open(false, false);
    EXPECT_TRUE(Shown("UI/scenes/war/ad"));
    EXPECT_EQ(driver.text("UI/scenes/war/ad/reward/text"), "20");
    Food(4, EventName::EVENT_REFESH_WAR_UI);
    EXPECT_FALSE(Shown("UI/scenes/war/ad")) << "the reward arrived";
    // Built by hand because Food() always sends isfoodad as true; here the field keeps its
    // default, and the button must stay hidden all the same.
    auto tick = Args();
    tick->food = 5;
    tick->cd = 2;
    Send(EventName::EVENT_REFESHFILl_WAR_UI, tick);
    EXPECT_FALSE(Shown("UI/scenes/war/ad")) << "a food tick leaves it alone";
    EXPECT_EQ(driver.text(panel + "food/num"), "5");
}

TEST_F(BattleHud, TheFoodBarRestartsAndFillsOverOneInterval) {
    Open();
    Food(0);
    auto* bar = driver.find("UI/scenes/war/panel/fill")->getComponent<eg::Slider>();
    EXPECT_FLOAT_EQ(bar->value, 0);
    driver.seconds(1);
    // One second of the two-second interval is half the bar; the tolerance covers the length of a
    // frame.
    EXPECT_NEAR(bar->value, 0.5f, 0.05f);
    Food(1);
    EXPECT_FLOAT_EQ(bar->value, 0);
    driver.seconds(2.1);
    EXPECT_FLOAT_EQ(bar->value, 1);
}

struct CoinCase {
    const char* name;
    float num;
    const char* text;
};

class CoinCounter : public BattleHud, public ::testing::WithParamInterface<CoinCase> {};

// Sent without opening a battle: the counter is written from the message alone. 1500 becomes
// "1.5K" behind the sprite tag.
TEST_P(CoinCounter, ShowsTheCoinSpriteAndTheShortNumber) {
    auto a = Args();
    a->num = GetParam().num;
    Send(EventName::EVENT_REFRESH_GETCOIN, a);
    EXPECT_EQ(driver.text("UI/scenes/war/coinget/text"), GetParam().text);
}

INSTANTIATE_TEST_SUITE_P(Totals, CoinCounter,
                         ::testing::Values(CoinCase{"Zero", 0, "<sprite=0> 0"},
                                           CoinCase{"Short", 1500, "<sprite=0> 1.5K"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(BattleHud, CountersAndTheRushIndicatorFollowTheirMessages) {
    auto a = Args();
    a->currentEnemy = 3;
    a->maxEnemy = 10;
    Send(EventName::EVENT_REFESHENEMY_WAR_UI, a);
    EXPECT_EQ(driver.text("UI/scenes/war/enemyTile/text"), "3/10");
    Send(EventName::EVENT_SHOWTIME_WAR_UI, Args());
    EXPECT_TRUE(Shown("UI/scenes/war/showtime"));
    Send(EventName::EVENT_CLOSETIME_WAR_UI, Args());
    EXPECT_FALSE(Shown("UI/scenes/war/showtime"));
}

struct LockCase {
    const char* name;
    int timeline, stage;
    bool skillStepDone;
    bool ready;
};

class SkillAtOpening : public BattleHud, public ::testing::WithParamInterface<LockCase> {};

// In chapter 1, stage 1 is locked, stage 2 is locked until the tutorial's skill step is done, and
// stage 3 is open; chapter 2 is open from its first stage.
TEST_P(SkillAtOpening, IsLockedOnlyEarlyInTheFirstChapter) {
    const LockCase& c = GetParam();
    Stage(c.timeline, c.stage, c.skillStepDone);
    Open();
    EXPECT_EQ(SkillReady(), c.ready);
    EXPECT_EQ(SkillIcon(),
              c.ready ? GameAsset::LoadRaceSkillByName("human")->name : std::string("icon_lock"));
    // A locked skill looks neither cooling nor on offer: no fill and no ad badge, the same as a
    // ready one.
    EXPECT_FLOAT_EQ(SkillFill(), 0);
    EXPECT_FALSE(SkillBadge());
}

INSTANTIATE_TEST_SUITE_P(Stages, SkillAtOpening,
                         ::testing::Values(LockCase{"FirstStage", 1, 1, false, false},
                                           LockCase{"SecondStageBeforeTheTutorial", 1, 2, false, false},
                                           LockCase{"SecondStageAfterTheTutorial", 1, 2, true, true},
                                           LockCase{"ThirdStage", 1, 3, false, true},
                                           LockCase{"SecondChapter", 2, 1, false, true}),
                         [](const auto& info) { return std::string(info.param.name); });

// Follows one button through a battle. Readings at 4.8 and 5.2 seconds bracket the end of the
// cooldown, and the badge stays on from the free use until the ad use.
TEST_F(BattleHud, TheFreeSkillCoolsForFiveSecondsThenOffersTheAdAndTheAdUseSpendsIt) {
    Stage(1, 3);
    Open();
    Skill(true, false);
    EXPECT_FALSE(SkillReady());
    EXPECT_FLOAT_EQ(SkillFill(), 1);
    EXPECT_TRUE(SkillBadge());
    driver.seconds(4.8);
    EXPECT_FALSE(SkillReady()) << "still cooling";
    EXPECT_GT(SkillFill(), 0);
    driver.seconds(0.4);
    EXPECT_TRUE(SkillReady()) << "the ad offer";
    EXPECT_FLOAT_EQ(SkillFill(), 0);
    EXPECT_TRUE(SkillBadge());

    // The second use, paid by the ad. The fill stays full with no cooldown behind it, so the six
    // seconds below must change nothing.
    Skill(true, true);
    EXPECT_FALSE(SkillReady());
    EXPECT_FLOAT_EQ(SkillFill(), 1);
    EXPECT_FALSE(SkillBadge());
    driver.seconds(6);
    EXPECT_FALSE(SkillReady()) << "spent for the rest of the battle";

    Skill(false, false);
    EXPECT_TRUE(SkillReady());
    EXPECT_FLOAT_EQ(SkillFill(), 0);
    EXPECT_FALSE(SkillBadge());
}

// The first battle's cooldown has about four seconds left when the locked battle opens. Waiting
// six passes the moment it would have ended and made the button pressable.
TEST_F(BattleHud, ACooldownLeftFromTheLastBattleCannotUnlockTheNextOnesSkill) {
    Stage(1, 3);
    Open();
    Skill(true, false);
    driver.seconds(1);
    Stage(1, 1);
    Open();
    driver.seconds(6);
    EXPECT_FALSE(SkillReady()) << "the new battle's skill is locked";
    EXPECT_FLOAT_EQ(SkillFill(), 0);
}

// Readings at 3.3 and 3.7 seconds bracket the end of the fade: first nearly transparent and still
// locked, then opaque, pressable and with the race's skill icon in place of the lock.
TEST_F(BattleHud, TheTutorialsSkillStepUnlocksTheButtonAfterItsFade) {
    Stage(1, 2);
    Open();
    ASSERT_FALSE(SkillReady());
    Send(EventName::EVENT_TUTORIALSKILL_WAR_UI, Args());
    driver.seconds(3.3);
    EXPECT_FALSE(SkillReady());
    EXPECT_LT(driver.find(panel + "skill/btn/image")->getComponent<eg::CanvasGroup>()->alpha, 0.2f);
    driver.seconds(0.4);
    EXPECT_TRUE(SkillReady());
    EXPECT_EQ(SkillIcon(), GameAsset::LoadRaceSkillByName("human")->name);
    EXPECT_FLOAT_EQ(driver.find(panel + "skill/btn/image")->getComponent<eg::CanvasGroup>()->alpha, 1);
}

}  // namespace
}  // namespace ui_test
