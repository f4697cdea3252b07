// The upgrade screen drawn from the upgrade system's payloads: the soldier slots by their kind's
// level against the base level, the base-level panel by base level, chapter and chapter win, the
// costs coloured and pressable by what the wallet holds, and the detail panel.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "UiScene.h"
#include "core/assets/GameAsset.h"
#include "core/data/Formula.h"
#include "core/data/Utility.h"
#include "core/framework/UIUpgradesArgs.h"
#include "platform/scene/Object.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "progression/upgrades/UpgradeSystem.h"

namespace ui_test {
namespace {

// Ends with a slash, so the helpers can append a path relative to the screen directly.
constexpr char kScreen[] = "UI/scenes/upgrades/";

// Most tests here hand finished payloads to the screen through Left and Right and read it back
// through the short path helpers. The last one goes through the upgrade system instead.
class UpgradesScreen : public UiScene {
  protected:
    // The screen must be open before a test sends its payload. The fatal check stops the test here
    // if the switch did not work.
    void SetUp() override {
        UiScene::SetUp();
        Switch(EnumType::ScenesType::Upgrades);
        driver.frames(2);
        ASSERT_TRUE(driver.active("UI/scenes/upgrades"));
    }
    UserForeverData& save() { return *GameData::userForeverData; }
    // A payload with fixed numbers that the expectations below repeat, such as 11, 230 and 7500
    // for the three costs. The tests vary the chapter and the base level and change single fields
    // afterwards.
    static std::shared_ptr<UIUpgradesArgs> Args(int chapter, int base) {
        auto e = std::make_shared<UIUpgradesArgs>();
        e->timeline = chapter;
        // The base level travels in ear and the chapter in timeline; 4 is the top base level.
        e->ear = base;
        e->isMax = base == 4;
        e->foodspped = 0.32f;
        e->hp = 4;
        e->foodsppdNeed = 11;
        e->hpNeed = 230;
        // The prices of soldier slots 2 and 3, shown there as 50 and 100.
        e->unlock1Need = 50;
        e->unlock2Need = 100;
        e->upgreadNeed = 7500;
        return e;
    }
    // Draws the main part of the screen. A caller that passes a copy of its pointer keeps the
    // payload and can change it and send it again.
    void Left(std::shared_ptr<UIUpgradesArgs> e) { Send(EventName::EVENT_LEFT_UPGRADE_UI, std::move(e)); }
    // Opens the detail panel and fills it from the same kind of payload.
    void Right(std::shared_ptr<UIUpgradesArgs> e) { Send(EventName::EVENT_RIGHT_UPGRADE_UI, std::move(e)); }
    std::string P(const std::string& rel) const { return kScreen + rel; }
    bool On(const std::string& rel) const { return driver.active(P(rel)); }
    std::string Text(const std::string& rel) const { return driver.text(P(rel)); }
    eg::Object* Find(const std::string& rel) const { return driver.find(P(rel)); }
    // The path must lead to an object with a Text, as neither lookup is checked.
    eg::Color Colour(const std::string& rel) const { return Find(rel)->getComponent<eg::Text>()->color; }
    /// The body sprite of the one soldier icon under a parent.
    std::shared_ptr<eg::Sprite> Body(const std::string& parent) const {
        eg::Object* p = Find(parent);
        // Exactly one child is demanded. An icon left over from an earlier redraw gives two
        // children and a null result, which then fails against the sprite that was expected.
        if (!p || p->childCount() != 1) return nullptr;
        eg::Object* body = p->child(0)->find("body");
        return body ? body->getComponent<eg::Image>()->sprite : nullptr;
    }
    static std::string Localized(const std::string& key) { return GameData::uiLocalization.at(key); }
};

// A kind's level of 0 means locked, a level below the base one can be upgraded, and an equal level
// has nothing left to buy.
struct SlotCase {
    const char* name;
    int base, kind2, kind3;
    // Per slot 2 and 3: 'L' locked, 'U' upgradable, 'B' at the base level.
    const char* states;
};

// The cases run one after another on the same screen, so each redraw must also undo what the one
// before has set. Slot 2, for example, goes from locked to upgradable to the base level.
TEST_F(UpgradesScreen, SoldierSlotsFollowTheirKindsLevelAgainstTheBaseLevel) {
    const SlotCase cases[] = {
        {"a new chapter", 1, 0, 0, "LL"},
        {"both below the base level", 3, 1, 2, "UU"},
        {"one at the base level, one locked", 2, 2, 0, "BL"},
        {"both at the top base level", 4, 4, 4, "BB"},
    };
    // Enough for the 50 of slot 2 but not for the 100 of slot 3. The slots' parts and price texts
    // are expected to be the same either way.
    save().currentCoin = 60;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The payload carries no levels for kinds 2 and 3; the screen takes them from the save, so
        // they are written before the redraw.
        save().mylevel = c.base;
        save().soldierLevel2 = c.kind2;
        save().soldierLevel3 = c.kind3;
        Left(Args(1, c.base));
        const std::string race = Utility::GetRace(1, true);
        // The first soldier has no state of its own and is drawn at the base level in each case.
        EXPECT_EQ(Body("duck/soldier1/image/dot"), GameAsset::LoadSoldierBody(race, c.base, 1));
        EXPECT_EQ(Text("duck/soldier1/level"), "Lv." + std::to_string(c.base));
        EXPECT_EQ(driver.spriteName(P("duck/soldier1/level/mrank")), "icon_mrank" + std::to_string(c.base));
        for (int kind = 2; kind <= 3; ++kind) {
            SCOPED_TRACE(kind);
            const std::string slot = "duck/soldier" + std::to_string(kind) + "/";
            // The first letter is for kind 2 and the second for kind 3, hence the offset: in "BL"
            // slot 2 is at the base level and slot 3 is locked.
            const char state = c.states[kind - 2];
            const int level = kind == 2 ? c.kind2 : c.kind3;
            EXPECT_EQ(driver.spriteName(P(slot + "image")),
                      state == 'L' ? "ui_up_frame1_lck" : "ui_frame2_select");
            EXPECT_EQ(On(slot + "image/mask"), state == 'L');
            // The buy button stays on a locked slot as well, where it unlocks the kind. At the
            // base level the soldier's name takes its place.
            EXPECT_EQ(On(slot + "bottom/btn"), state != 'B');
            EXPECT_EQ(On(slot + "bottom/name"), state == 'B');
            EXPECT_EQ(On(slot + "level"), state != 'L');
            // A locked kind has level 0 and no picture to match, so its icon previews the base
            // level. With base level 2 and kind 3 locked, slot 3 shows a level 2 soldier.
            EXPECT_EQ(Body(slot + "image/dot"),
                      GameAsset::LoadSoldierBody(race, state == 'L' ? c.base : level, kind))
                << "the icon's level";
            if (state != 'L') {
                EXPECT_EQ(Text(slot + "level"), "Lv." + std::to_string(level));
                EXPECT_EQ(driver.spriteName(P(slot + "level/mrank")), "icon_mrank" + std::to_string(level));
            }
            if (state != 'B') {
                EXPECT_EQ(Text(slot + "bottom/btn/text"), kind == 2 ? "<sprite=0> 50" : "<sprite=0> 100");
            }
            if (state == 'B') {
                EXPECT_EQ(Text(slot + "bottom/name"), Localized(Formula::GetSoldierName(race, kind)));
            }
        }
    }
}

// won is the chapter win that goes into the payload, shown names the one part expected to be on,
// and stopKey is null where the stop sign is not expected.
struct PanelCase {
    const char* name;
    int chapter, base;
    bool won;
    // 'U' the base-level button, 'S' the stop sign, 'T' the next-chapter button.
    char shown;
    const char* stopKey;
};

// Below base level 4 the rise is offered. At 4 a won chapter offers the next one and an unwon one
// shows what to conquer, but from chapter 6 on the sign is "Coming soon" whether or not the
// chapter is won.
TEST_F(UpgradesScreen, TheBaseLevelPanelOffersTheRiseTheWaitOrTheNextChapter) {
    const PanelCase cases[] = {
        {"base level can rise", 2, 3, false, 'U', nullptr},
        {"top base level, chapter not won", 1, 4, false, 'S', "Upgrades/Conquer5"},
        {"top base level, chapter won", 5, 4, true, 'T', nullptr},
        {"last chapter, won", 6, 4, true, 'S', "Upgrades/Coming soon"},
        {"last chapter, not won", 6, 4, false, 'S', "Upgrades/Coming soon"},
        {"past the last chapter", 7, 4, false, 'S', "Upgrades/Coming soon"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto e = Args(c.chapter, c.base);
        e->isPassLv5 = c.won;
        Left(e);
        // The three parts are checked together in each case, so two of them showing at once fails
        // just as a missing one does.
        EXPECT_EQ(On("select/upgread_btn"), c.shown == 'U');
        EXPECT_EQ(On("select/stop"), c.shown == 'S');
        EXPECT_EQ(On("select/timeline_btn"), c.shown == 'T');
        if (c.stopKey) {
            EXPECT_EQ(Text("select/stop/text"), Localized(c.stopKey));
        }
    }
}

// Tries amounts around the prices, because a price that is met exactly must count as affordable:
// 229 coins leave the 230 red and unpressable, while 230 turn it white.
TEST_F(UpgradesScreen, CostsAreWhiteAndPressableOnlyWhenTheWalletHoldsThem) {
    const eg::Color white{1, 1, 1, 1}, red{1, 0, 0, 1};
    struct Cost {
        const char* button;
        const char* label;
    };
    const Cost costs[] = {{"property/food/btn", "<sprite=0> 11"},
                          {"property/hp/btn", "<sprite=0> 230"},
                          {"select/upgread_btn", "<sprite=0> 7.5K"}};
    // In the same order as the buttons above, since the loop reads both lists by one index.
    const float needs[] = {11, 230, 7500};
    save().mylevel = 1;
    for (float coins : {0.f, 11.f, 229.f, 230.f, 7500.f}) {
        SCOPED_TRACE(coins);
        // Written before the redraw: the payload holds the prices, and the screen compares them
        // with the wallet in the save.
        save().currentCoin = coins;
        Left(Args(2, 1));
        for (int i = 0; i < 3; ++i) {
            const bool enough = coins >= needs[i];
            EXPECT_EQ(Text(std::string(costs[i].button) + "/text"), costs[i].label);
            EXPECT_EQ(driver.interactable(P(costs[i].button)), enough) << costs[i].button;
            const eg::Color shown = Colour(std::string(costs[i].button) + "/text");
            EXPECT_TRUE(shown == (enough ? white : red)) << costs[i].button;
        }
        // The dot follows the price of the base level alone, so at 230 coins it stays off although
        // both property buttons can be pressed.
        EXPECT_EQ(On("select/upgread_btn/dot"), coins >= 7500) << "the base-level hint";
    }
    // Read after the last redraw; the passes differ in coins, so these two values are the same
    // throughout.
    EXPECT_EQ(Text("property/food/text"), "0.32/s");
    EXPECT_EQ(Text("property/hp/text"), "4");
}

// Both flags are set, yet only the right dot is expected to appear; leftBot alone does not bring
// the left dot up here.
TEST_F(UpgradesScreen, TheRedDotsFollowThePayloadAndARedrawClosesTheDetail) {
    auto e = Args(1, 2);
    e->rightBot = true;
    e->leftBot = true;
    Right(e);
    ASSERT_TRUE(On("detail"));
    // Doubles as the test for closing: the detail opened by Right must be gone after an ordinary
    // redraw.
    Left(e);
    EXPECT_FALSE(On("detail"));
    EXPECT_FALSE(On("property/leftdot"));
    EXPECT_TRUE(On("select/rightdot"));
    // The same payload object is changed and sent again, so the dot must be switched off by the
    // redraw and not merely left unset.
    e->rightBot = false;
    Left(e);
    EXPECT_FALSE(On("select/rightdot"));
}

// Three redraws that only added icons would leave three in a holder. The other tests depend on
// this too, because Body accepts a single child.
TEST_F(UpgradesScreen, RedrawsReplaceTheSoldierIconsInsteadOfAddingThem) {
    for (int i = 0; i < 3; ++i) Left(Args(1, 2));
    for (const char* slot : {"duck/soldier1/image/dot", "duck/soldier2/image/dot", "duck/soldier3/image/dot"})
        EXPECT_EQ(Find(slot)->childCount(), 1) << slot;
}

// Below the top the panel sets this base level beside the next one, here 3 and 4 of the same race.
// At level 4 there is no next level, so it sets this chapter's race beside the following one.
TEST_F(UpgradesScreen, TheDetailComparesBaseLevelsBelowTheTopAndRacesAtIt) {
    const std::string race = Utility::GetRace(3, true);
    Right(Args(3, 3));
    EXPECT_TRUE(On("detail/main"));
    EXPECT_FALSE(On("detail/time"));
    EXPECT_EQ(Text("detail/main/era/text1"), "Level 3");
    EXPECT_EQ(Text("detail/main/era/text2"), "Level 4");
    EXPECT_EQ(Text("detail/main/title"), Localized("race/" + race));
    EXPECT_EQ(Body("detail/main/era/current_base"), GameAsset::LoadSoldierBody(race, 3, 1));
    EXPECT_EQ(Body("detail/main/era/next_base"), GameAsset::LoadSoldierBody(race, 4, 1));
    // A negative x scale mirrors the icon, and the next level is drawn 1.2 times as large as the
    // current one.
    EXPECT_FLOAT_EQ(Find("detail/main/era/current_base")->child(0)->localScale().x, -1);
    EXPECT_FLOAT_EQ(Find("detail/main/era/next_base")->child(0)->localScale().x, -1.2f);

    struct RaceCase {
        int chapter;
        const char* next;
    };
    // Chapter 3 is followed by the race of chapter 4. Chapter 6 has no successor, so "soon" stands
    // in as the race name for both the icon and the text.
    for (const RaceCase c : {RaceCase{3, nullptr}, RaceCase{6, "soon"}}) {
        SCOPED_TRACE(c.chapter);
        const std::string mine = Utility::GetRace(c.chapter, true);
        const std::string next = c.next ? c.next : Utility::GetRace(c.chapter + 1, true);
        Right(Args(c.chapter, 4));
        EXPECT_FALSE(On("detail/main"));
        EXPECT_TRUE(On("detail/time"));
        EXPECT_EQ(Find("detail/time/new/current_icon")->getComponent<eg::Image>()->sprite,
                  GameAsset::LoadRaceIconByName(mine));
        EXPECT_EQ(Find("detail/time/new/next_icon")->getComponent<eg::Image>()->sprite,
                  GameAsset::LoadRaceIconByName(next));
        EXPECT_EQ(Text("detail/time/new/text1"), Localized("race/" + mine));
        EXPECT_EQ(Text("detail/time/new/text2"), Localized("race/" + next));
    }
    ASSERT_TRUE(driver.press(P("detail/panel/close")));
    EXPECT_FALSE(On("detail"));
}

// Runs real purchases from button to save, and relies on 500 coins covering both of them.
TEST_F(UpgradesScreen, TheButtonsBuyThroughTheUpgradeSystem) {
    save().isUnlockUpgrades = true;
    save().currentCoin = 500;
    // The fixture merely switched to the screen; this sends the system's own payload, so that the
    // buttons reflect the coins and the flag written above.
    UpgradeSystem::Instance()->OpenUpgradeUI();
    driver.frames(2);
    ASSERT_TRUE(driver.active("UI/scenes/upgrades"));
    ASSERT_TRUE(driver.press(P("property/food/btn")));
    // The purchases are read from the save right after the press, with no frame in between.
    EXPECT_EQ(save().foodLevel, 2);
    ASSERT_TRUE(driver.press(P("duck/soldier2/bottom/btn")));
    EXPECT_EQ(save().soldierLevel2, 1);
    EXPECT_FALSE(On("duck/soldier2/bottom/btn")) << "kind 2 is at the base level now";
    EXPECT_FALSE(On("duck/soldier2/image/mask"));
    // The base level is still below the top here, so the info button must open the comparison of
    // levels and not that of races.
    ASSERT_TRUE(driver.press(P("select/info")));
    EXPECT_TRUE(On("detail/main"));
}

}  // namespace
}  // namespace ui_test
