// A chapter's entry as the level-file tools list it.
#pragma once

#include <string>

/// Names the level file of a chapter; no code of the game reads or writes one.
struct Chapter {
    std::string mapName;
};
