#include "progression/dungeons/DungeonsSystem.h"

#include "core/data/GameData.h"
#include "core/data/GameSaver.h"
#include "platform/scene/Registry.h"
#include "ui/root/UI.h"

EG_COMPONENT(DungeonsSystem) {}

void DungeonsSystem::Win() {}

void DungeonsSystem::OpenDungeonsUI() {}

// Placeholder until the dungeons land (the tutorial pointer at the new tab comes with them): only what the
// base-level rise needs.
void DungeonsSystem::Unlock() {
    GameData::userForeverData->isUnlockDungeons = true;
    if (auto* saver = GameSaver::Instance()) saver->SaveLocal(true);
    if (auto* ui = UI::Instance()) ui->Refresh();
}
