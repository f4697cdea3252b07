/*
 * Stamps the save time first and then writes the records, through a routine when the component is
 * active and directly when it is not.
 */
#include "core/data/GameSaver.h"

#include "core/data/GameData.h"
#include "platform/scene/Registry.h"

EG_COMPONENT(GameSaver) {}

void GameSaver::SaveLocal(bool /*isNormal*/) {
    GameData::StampSaveTime();
    if (isActiveAndEnabled())
        startRoutine(SaveRoutine());
    else
        GameData::WriteUserFileData();  // an inactive saver still saves
}

eg::Routine GameSaver::SaveRoutine() {
    GameData::WriteUserFileData();
    co_await eg::NextFrame();
    co_await eg::NextFrame();
}
