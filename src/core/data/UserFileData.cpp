#include "core/data/UserFileData.h"

UserFileData::UserFileData() {
    // Built in this order, not the field order; the marker record stamps its sign-up time last.
    userForeverData = std::make_shared<UserForeverData>();
    userCardData = std::make_shared<UserCardData>();
    userTaskData = std::make_shared<UserTaskData>();
    userDungeons = std::make_shared<UserDungeons>();
    userTutorialDatas = std::make_shared<TutorialDatas>();
    MarksDatas = std::make_shared<::MarksDatas>();
}
