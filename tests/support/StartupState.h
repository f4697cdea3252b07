// Puts the process-wide state that the start-up services leave behind back to a fresh process's.
#pragma once

#include "core/data/GameData.h"
#include "core/data/MiscData.h"

namespace eg::test {

inline void ResetStartupState() {
    GameData::Reset();
    MiscData::isUpdateNeeded = false;
    MiscData::network = false;
    MiscData::isAdNetwork = false;
    MiscData::isNewID = false;
    MiscData::minimumVersion.reset();
    MiscData::currentVersion.reset();
}

}  // namespace eg::test
