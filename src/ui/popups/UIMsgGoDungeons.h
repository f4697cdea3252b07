// The dungeon entry window: chooses the dungeon level and the race of the player's soldiers, and
// starts the dungeon battle. The choice is written straight into the save record's lists.
#pragma once

#include "core/framework/UIMsgGoDungeonsArgs.h"
#include "ui/popups/UIMsgBase.h"

namespace eg {
class Text;
class Button;
}  // namespace eg
class UiLocalization;

class UIMsgGoDungeons : public UIMsgBase {
  public:
    eg::Ref<UiLocalization> title;
    /// Children "level" (a text label), "left" and "right" (buttons).
    eg::Ref<eg::Object> level;
    /// Child "text": the gems a win pays.
    eg::Ref<eg::Object> reward;
    eg::Ref<eg::Text> key;
    eg::Ref<eg::Button> okBtn;
    /// Children "image", "left" and "right".
    eg::Ref<eg::Object> race;

    // The window's copy of the choice.
    int index = 0;
    /// Highest level unlocked in the slot.
    int unlockLevel = 1;
    int currentLevel = 1;
    /// The chosen race, an index into the race list.
    int receindex = 0;

    void SetData(std::function<void()> close, std::shared_ptr<UIMsgArgs> arg) override;
    /// Re-reads the choice of the payload's slot and redraws; title, reward and start stay.
    void Refresh(std::shared_ptr<UIMsgArgs> arg) override;

    void Left();
    void Right();
    void RaceLeft();
    void RaceRight();

  private:
    /// Copies the slot's choice from the save; false (logged) when the slot has no entry.
    bool ReadChoice(int slot);
    void Redraw(int keys);
    /// The highest race index on offer: the chapter number, kept within the race list.
    static int MaxRace();
    /// "RefreshMessageUI" for this window with the slot and the keys held.
    void SendRefresh() const;
};
