#include "progression/cards/CardSystem.h"

#include "core/data/GameData.h"
#include "core/data/GameSaver.h"
#include "platform/scene/Registry.h"
#include "ui/root/UI.h"

EG_COMPONENT(CardSystem) {}

// Placeholder until the cards land (the tutorial pointer at the new tab comes with them): only what the
// base-level rise needs.
void CardSystem::Unlock() {
    GameData::userForeverData->isUnlockCard = true;
    if (auto* saver = GameSaver::Instance()) saver->SaveLocal(true);
    if (auto* ui = UI::Instance()) ui->Refresh();
}
