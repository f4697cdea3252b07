/*
 * Passes the battle button on to WarManager, if there is one.
 */
#include "ui/screens/UIHome.h"

#include "battle/war/WarManager.h"

#include "platform/scene/Registry.h"

EG_COMPONENT(UIHome) { type.method("Go", &UIHome::Go); }

void UIHome::Go() {
    if (auto* war = WarManager::Instance()) war->GoWar();
}
