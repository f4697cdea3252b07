/*
 * Turns key presses into edits of one string and mirrors it into a label and a placeholder. A
 * press sets the focus, onUpdate polls the keyboard while that focus lasts, and typed characters
 * pass through accepts before they join the text. Edits end in show(), which keeps the two
 * displays in step with the string.
 */
#include "platform/ui/InputField.h"

#include "platform/engine/Engine.h"
#include "platform/engine/Input.h"
#include "platform/scene/Object.h"
#include "platform/scene/Registry.h"
#include "platform/ui/Text.h"

namespace eg {

EG_COMPONENT(InputField) {
    type.field("text", &InputField::text)
        .field("integerOnly", &InputField::integerOnly)
        .field("characterLimit", &InputField::characterLimit)
        .field("textComponent", &InputField::textComponent)
        .field("placeholder", &InputField::placeholder);
}

bool InputField::accepts(char c) const {
    if (characterLimit > 0 && static_cast<int>(text.size()) >= characterLimit) return false;
    // The minus is judged against the text so far: typing 1, -, 2 gives "12", while -, 1, 2 gives
    // "-12".
    if (integerOnly) return (c >= '0' && c <= '9') || (c == '-' && text.empty());
    // Without the cast, bytes from 0x80 up would be negative where char is signed and be refused
    // along with the control characters.
    return static_cast<unsigned char>(c) >= 0x20;
}

bool InputField::append(char c) {
    if (!accepts(c)) return false;
    text.push_back(c);
    show();
    return true;
}

void InputField::backspace() {
    if (text.empty()) return;
    text.pop_back();
    show();
}

void InputField::setText(const std::string& value) {
    text.clear();
    for (char c : value)
        if (accepts(c)) text.push_back(c);
    show();
}

void InputField::show() {
    if (Text* label = textComponent.get()) {
        label->parseTags = false;
        label->text = text;
    }
    if (Object* p = placeholder.get()) p->setActive(text.empty());
}

void InputField::onStart() { setText(text); }

void InputField::onPointerDown(const PointerEvent&) { focused = true; }

void InputField::onUpdate() {
    if (!focused) return;
    const Input& input = Engine::current().input();
    // Ending the focus returns at once, so other keys pressed in the same frame are not typed.
    if (input.keyDown("return") || input.keyDown("escape")) {
        focused = false;
        return;
    }
    // Runs before the character keys: backspace and "7" in one frame replace the last character
    // with 7.
    if (input.keyDown("backspace")) backspace();
    for (char c = '0'; c <= '9'; ++c)
        if (input.keyDown(std::string(1, c))) append(c);
    if (integerOnly) {
        if (input.keyDown("-")) append('-');
        return;
    }
    for (char c = 'a'; c <= 'z'; ++c)
        if (input.keyDown(std::string(1, c))) append(c);
    if (input.keyDown("space")) append(' ');
}

}  // namespace eg
