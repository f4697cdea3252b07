// The battle result window: pays the battle's coins, or twice as many after a rewarded video, or
// moves on to the next chapter once the chapter's last stage has been won.
#pragma once

#include "ui/popups/UIMsgBase.h"

namespace eg {
class Text;
class Button;
}  // namespace eg

class UIMsgEndwar : public UIMsgBase {
  public:
    eg::Ref<eg::Text> cointext;
    /// Collect, double with an ad, and the first battles' only collect.
    eg::Ref<eg::Button> okBtn, AdBtn, award;
    /// The win text, the chapter-finished panel and the normal result panel.
    eg::Ref<eg::Object> text, pass, end;

    void SetData(std::function<void()> close, std::shared_ptr<UIMsgArgs> arg) override;
    /// Takes the coins: closes the window, pays them once and closes the battle. The window's close
    /// button does the same: a result window closed any other way would strand the player in a
    /// stopped battle with the coins unpaid.
    void Collect();
    /// The rewarded video that doubles the coins; its reward closes the window and pays.
    void Double();
    /// The chapter-finished panel's button: closes the battle and changes the chapter.
    void Pass();

  private:
    bool isBound = false;
    void Bind();
};
