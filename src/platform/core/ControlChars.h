// Control characters in text that came from outside: line breaks, NUL, terminal escapes.
#pragma once

#include <cstddef>
#include <string_view>

namespace eg {

/// The length in bytes of the control character that starts at `text[i]`: 1 for a C0 control
/// (below space) or DEL, 2 for a C1 control (U+0080 to U+009F) in UTF-8, 0 for anything else.
inline size_t controlCharAt(std::string_view text, size_t i) {
    const auto c = static_cast<unsigned char>(text[i]);
    if (c < 0x20 || c == 0x7F) return 1;
    if (c == 0xC2 && i + 1 < text.size() && (static_cast<unsigned char>(text[i + 1]) & 0xE0) == 0x80)
        return 2;
    return 0;
}

/// True when the text holds any control character.
inline bool hasControlChars(std::string_view text) {
    for (size_t i = 0; i < text.size(); ++i)
        if (controlCharAt(text, i)) return true;
    return false;
}

}  // namespace eg
