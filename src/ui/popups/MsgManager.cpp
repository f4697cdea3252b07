#include "ui/popups/MsgManager.h"

#include "platform/scene/Registry.h"

EG_COMPONENT(MsgManager) {}

void MsgManager::Close() {}

// Placeholder until the popup layer lands: there is no tip window to show yet.
void MsgManager::OnTips(const std::string& /*text*/) {}
void MsgManager::Endwar(float /*coin*/, bool /*iswin*/, bool /*isPass*/) {}
void MsgManager::EndDungeons() {}
void MsgManager::AdGetCoin() {}
