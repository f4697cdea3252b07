// Writes the save that a home-screen test starts from: the given progress, with the guided tutorial
// done, so that nothing of the tutorial lies over the screens under test.
#pragma once

#include <filesystem>

#include "core/data/ReadWrite.h"
#include "core/data/TutorialDatas.h"
#include "core/data/UserFileData.h"
#include "core/data/UserForeverData.h"

namespace home_test {

inline bool WriteSave(const std::filesystem::path& dataDir, const UserForeverData& progress) {
    ReadWrite::SetDataFolder(dataDir);
    UserFileData file;
    *file.userForeverData = progress;
    file.userForeverData->isFirst = false;
    auto& t = *file.userTutorialDatas;
    t.isFrastOpen = t.isDialog = t.isPoint1 = t.isPoint2 = t.isPoint3 = t.isPoint4 = t.isGoEvolution =
        t.isSoldier2 = t.isSkill = true;
    return ReadWrite::WriteUserdata(file);
}

}  // namespace home_test
