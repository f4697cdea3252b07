// The payload records of the app-metrics progress and sign-in events, written by the JSON writer
// with their fields in this order.
#pragma once

#include <optional>
#include <string>

/// A base level, chapter or dungeon passed: {"index":2,"level":3}.
struct PassData {
    int index = 0;
    int level = 0;
    std::string ToJson() const;
};

/// A battle's end: {"isDuneons":false,"index":1,"level":4}.
struct WarEndData {
    bool isDuneons = false;
    int index = 0;
    int level = 0;
    std::string ToJson() const;
};

/// A new account's sign-in: {"ID":"..."}; a missing id is written as null.
struct SigninData {
    std::optional<std::string> ID;
    std::string ToJson() const;
};
