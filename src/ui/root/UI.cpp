#include "ui/root/UI.h"

#include "platform/scene/Registry.h"

EG_COMPONENT(UI) {}

void UI::Init() {}

void UI::Refresh() {}

void UI::CloseWar() {}
