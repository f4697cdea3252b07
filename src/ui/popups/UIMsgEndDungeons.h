// The dungeon result window: pays the won dungeon's gems, or twice as many after a rewarded video.
#pragma once

#include "ui/popups/UIMsgBase.h"

namespace eg {
class Text;
class Button;
}  // namespace eg

class UIMsgEndDungeons : public UIMsgBase {
  public:
    eg::Ref<eg::Text> cointext;
    eg::Ref<eg::Button> okBtn, AdBtn;

    void SetData(std::function<void()> close, std::shared_ptr<UIMsgArgs> arg) override;
    /// Takes the gems: closes the window, pays them and leaves the battle for the dungeon screen.
    /// The window's close button does the same, so closing it never loses the win.
    void Collect();
};
