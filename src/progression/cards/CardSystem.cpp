/*
 * Registers the card system as a component; opening its screen does nothing.
 */
#include "progression/cards/CardSystem.h"

#include "platform/scene/Registry.h"

EG_COMPONENT(CardSystem) {}

void CardSystem::OpenCardUI() {}
