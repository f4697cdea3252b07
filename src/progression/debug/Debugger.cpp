#include "progression/debug/Debugger.h"

#include "platform/scene/Registry.h"

EG_COMPONENT(Debugger) {}

void Debugger::Init() {}
