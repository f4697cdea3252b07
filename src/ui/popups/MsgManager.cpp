#include "ui/popups/MsgManager.h"

#include "platform/scene/Registry.h"

EG_COMPONENT(MsgManager) {}

void MsgManager::Close() {}
