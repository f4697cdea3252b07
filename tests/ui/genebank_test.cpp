// The race encyclopedia on the real scene: the races met so far are pickable, the others greyed or
// locked, the shown race's entry cannot be pressed, and every opening starts from the chapter's race.
#include <gtest/gtest.h>

#include <string>

#include "UiScene.h"
#include "core/assets/GameAsset.h"
#include "core/data/GameData.h"
#include "core/localization/UiLocalization.h"
#include "platform/scene/Object.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RecyclingList.h"
#include "ui/popups/MsgManager.h"
#include "ui/popups/ScrollGeneBank.h"
#include "ui/popups/SlotGeneView.h"
#include "ui/popups/UIMsgGeneBank.h"

namespace ui_test {
namespace {

// Opens the encyclopedia at a chosen chapter and checks it through the window's race number, the
// localization keys of its labels and the cells of its recycling list. Open writes the chapter
// into the save before the window is requested, and that chapter decides which race is shown and
// which entries can be pressed. Cells exist only for entries in view, so Cell scrolls first, and
// PressEntry builds on it to send a real press. Tests fetch a cell anew after each press instead
// of keeping the old pointer.
constexpr const char* kWindow = "UI/msg/msg_genebank/";

class GeneBank : public UiScene {
  protected:
    UIMsgGeneBank& window() {
        auto* w = Ui("msg/msg_genebank")->getComponent<UIMsgGeneBank>();
        EXPECT_NE(w, nullptr);
        return *w;
    }
    ScrollGeneBank& list() { return *window().scroll; }
    eg::RecyclingList& view() { return *list().scroller; }
    void Open(int chapter) {
        GameData::userForeverData->timeline = chapter;
        MsgManager::Instance()->OpenGeneBank();
        driver.seconds(0.5);
        // A failure here returns from Open only; the calling test goes on.
        ASSERT_TRUE(driver.active(std::string(kWindow) + "main"));
    }
    /// The cell now showing entry i, scrolled into view first.
    SlotGeneView* Cell(int i) {
        view().JumpToDataIndex(i);
        // One frame lets the list settle on its new position before its active cells are read.
        driver.frames(1);
        auto it = view().ActiveCells().find(i);
        if (it == view().ActiveCells().end()) return nullptr;
        return dynamic_cast<SlotGeneView*>(it->second.get());
    }
    // False means either that no cell shows the entry or that the press was refused, which is how
    // a greyed entry is tested.
    bool PressEntry(int i) {
        SlotGeneView* cell = Cell(i);
        if (!cell) return false;
        // The cell is named after its entry, so that the path below leads to this cell and not to
        // a neighbour.
        cell->object().setName("entry" + std::to_string(i));
        const bool clicked =
            driver.press(std::string(kWindow) + "main/list/content/entry" + std::to_string(i));
        driver.frames(2);
        return clicked;
    }
    // Returns the key and not the translated text, so the checks hold in any language; a missing
    // label gives an empty string.
    std::string ShownKey(const char* path) {
        auto* label = Ui(std::string("msg/msg_genebank/main/") + path)->getComponent<UiLocalization>();
        return label ? label->keyShow : "";
    }
};

TEST_F(GeneBank, InChapterOneTwoRacesArePickableFiveGreyedThreeLockedAndTombIsShown) {
    Open(1);
    EXPECT_EQ(window().num, 1);
    EXPECT_EQ(ShownKey("name"), "race/tomb");
    EXPECT_EQ(ShownKey("brief"), "Encyclopedia/tomb_brief");
    EXPECT_EQ(ShownKey("skill/title"), "skill/tomb_name");
    ASSERT_EQ(list().Entries().size(), 10u);
    const eg::Color grey{0.3f, 0.3f, 0.3f, 1};
    for (int i = 0; i < 10; ++i) {
        // Adds the entry's index to each failure message of this round.
        SCOPED_TRACE(i);
        SlotGeneView* cell = Cell(i);
        ASSERT_NE(cell, nullptr);
        const std::string sprite = cell->image->spriteName();
        // In chapter 1, entries 0 and 1 are in full colour, 2 to 6 are greyed and 7 to 9 show a
        // lock. Of the two coloured ones only 0 can be pressed, as 1 is on show.
        if (i <= 1) {
            EXPECT_EQ(cell->image->color, eg::Color::white());
            EXPECT_EQ(cell->button->interactable, i == 0) << "the shown race's entry cannot be pressed";
        } else if (i <= 6) {
            EXPECT_EQ(cell->image->color, grey);
            EXPECT_FALSE(cell->button->interactable);
        } else {
            // A locked entry is recognised by its sprite, not by its tint.
            EXPECT_NE(sprite.find("icon_lock"), std::string::npos) << sprite;
            EXPECT_FALSE(cell->button->interactable);
        }
    }
}

TEST_F(GeneBank, PressingHumanShowsItAndFreesTheTombEntry) {
    Open(1);
    ASSERT_TRUE(PressEntry(0));
    EXPECT_EQ(window().num, 0);
    EXPECT_EQ(ShownKey("name"), "race/human");
    EXPECT_EQ(ShownKey("soldiers/s1_name"), "soldier/human1");
    // The block moves with the selection: entry 0 is now on show and entry 1 becomes free.
    EXPECT_FALSE(Cell(0)->button->interactable);
    EXPECT_TRUE(Cell(1)->button->interactable);
    // A greyed entry takes no press.
    EXPECT_FALSE(PressEntry(3));
    EXPECT_EQ(window().num, 0);
}

TEST_F(GeneBank, EachSoldierPlaceHoldsOnlyTheShownRacesIcon) {
    Open(1);
    // The window opened on tomb, so each place has already held another race's icon; one left
    // behind would make two children.
    ASSERT_TRUE(PressEntry(0));
    eg::Object* soldiers = Ui("msg/msg_genebank/main/soldiers");
    for (int kind = 1; kind <= 3; ++kind) {
        SCOPED_TRACE(kind);
        eg::Object* place = soldiers->find("soldier" + std::to_string(kind));
        ASSERT_EQ(place->childCount(), 1);
        auto* body = place->child(0)->find("body")->getComponent<eg::Image>();
        // Checked before the comparison, because two null sprites would be equal.
        ASSERT_TRUE(body->sprite);
        EXPECT_EQ(body->sprite, GameAsset::LoadSoldierBody("human", 1, kind));
    }
}

TEST_F(GeneBank, OpeningAgainStartsFromTheChaptersRace) {
    Open(3);
    EXPECT_EQ(ShownKey("name"), "race/zombie");
    // Moves away from the chapter's race, so that a remembered choice would be visible at the next
    // opening.
    ASSERT_TRUE(PressEntry(1));
    EXPECT_EQ(ShownKey("name"), "race/tomb");
    window().CloseUI();
    driver.seconds(0.5);
    Open(3);
    EXPECT_EQ(window().num, 3);
    EXPECT_EQ(ShownKey("name"), "race/zombie");
    // The buttons have to be reset along with the number: tomb, shown before closing, is free
    // again and zombie is blocked.
    EXPECT_TRUE(Cell(1)->button->interactable);
    EXPECT_FALSE(Cell(3)->button->interactable);
}

TEST_F(GeneBank, TheChapterAfterTheLastShowsTheLastRace) {
    // Chapters 1 to 3 show the race of the same index elsewhere in these tests; 7 is held at 6,
    // the last race.
    Open(7);
    EXPECT_EQ(window().num, 6);
    EXPECT_EQ(ShownKey("name"), "race/demon");
    for (int i = 0; i <= 6; ++i) EXPECT_TRUE(list().Entries()[i].isUnlock) << i;
}

TEST_F(GeneBank, AnEntryOutsideTheRaceListIsIgnored) {
    Open(2);
    // Index 8 lies within the ten list entries but past the last race, 6, so a check against the
    // list's length alone would let it through.
    MsgManager::Instance()->RefreshGeneBank(8);
    driver.frames(1);
    EXPECT_EQ(window().num, 2);
    EXPECT_EQ(ShownKey("name"), "race/goblin");
}

}  // namespace
}  // namespace ui_test
