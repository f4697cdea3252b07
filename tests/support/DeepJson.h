// JSON nested far deeper than any file the game writes, for the tests of the readers' nesting limit.
#pragma once

#include <cstddef>
#include <string>

namespace eg::test {

/// {"a":{"a":...1...}}, `levels` objects deep: valid JSON whose keys no reader knows.
inline std::string NestedObjects(int levels) {
    std::string text;
    for (int i = 0; i < levels; ++i) text += "{\"a\":";
    text += "1";
    text.append(static_cast<size_t>(levels), '}');
    return text;
}

/// [[...]], `levels` arrays deep.
inline std::string NestedArrays(int levels) {
    return std::string(static_cast<size_t>(levels), '[') + std::string(static_cast<size_t>(levels), ']');
}

}  // namespace eg::test
