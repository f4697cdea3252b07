#pragma once

#include <memory>

#include "core/data/MarksDatas.h"
#include "core/data/TutorialDatas.h"
#include "core/data/UserCardData.h"
#include "core/data/UserDungeons.h"
#include "core/data/UserForeverData.h"
#include "core/data/UserTaskData.h"

/// The save file's root record: the six sub-records, in the order the file holds them.
///
/// A sub-record is null only when a save file gave it as null; a new root holds six default
/// sub-records. Copies share the sub-records.
struct UserFileData {
    std::shared_ptr<UserForeverData> userForeverData;
    std::shared_ptr<UserTaskData> userTaskData;
    std::shared_ptr<UserCardData> userCardData;
    std::shared_ptr<UserDungeons> userDungeons;
    std::shared_ptr<TutorialDatas> userTutorialDatas;
    /// Named after its type, as the file's key is.
    std::shared_ptr<::MarksDatas> MarksDatas;

    UserFileData();
};
