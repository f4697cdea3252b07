#pragma once

#include <string>

/// The race skill of one battle: which race's skill the skill button casts.
struct SkillData {
    /// The skill to cast, which is the player's race.
    std::string name;
    bool isOnly = false;
    float time = 0;
};
