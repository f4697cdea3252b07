// A one-line text input: pressed to focus, then typed into from the keyboard's key names.
#pragma once

#include <string>

#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"
#include "platform/ui/PointerHandler.h"

namespace eg {

class Text;

/// Contract:
/// - A press on the field (or a child that routes to it) focuses it; `focused` can also be set.
/// - While focused and enabled, each frame's keys are typed in: a single character key adds that
///   character (filtered by `integerOnly`), "backspace" removes the last character, "return" or
///   "escape" ends the focus. `characterLimit` > 0 caps the length.
/// - `textComponent` always shows `text` (never parsed for tags); `placeholder` is shown while the
///   text is empty and hidden otherwise.
class InputField : public Component, public PointerHandler {
  public:
    std::string text;
    /// Only digits, with one leading minus sign.
    bool integerOnly = false;
    int characterLimit = 0;
    Ref<Text> textComponent;
    Ref<Object> placeholder;
    bool focused = false;

    /// Replaces the text, filtered and capped as typing would.
    void setText(const std::string& value);
    /// Types one character in, as a key press would; false when the filter or the cap refuses it.
    bool append(char c);
    void backspace();

    void onStart() override;
    void onUpdate() override;
    void onPointerDown(const PointerEvent& event) override;

  private:
    bool accepts(char c) const;
    void show();
};

}  // namespace eg
