#include "ui/popups/MsgManager.h"

#include "platform/scene/Object.h"
#include "platform/scene/Registry.h"
#include "platform/scene/Scene.h"

EG_COMPONENT(MsgManager) {}

void MsgManager::Close() {}

// Placeholder until the popup layer lands: there is no tip window to show yet.
void MsgManager::OnTips(const std::string& /*text*/) {}
void MsgManager::Endwar(float /*coin*/, bool /*iswin*/, bool /*isPass*/) {}
void MsgManager::EndDungeons() {}

void MsgManager::GetCard(const std::vector<Card>& /*card*/) {}
void MsgManager::Loading(float /*time*/, std::shared_ptr<eg::Sprite> /*current*/,
                         std::shared_ptr<eg::Sprite> /*next*/, std::function<void()> /*action*/) {}
// The popup takes the two objects over; with no popup to show them they must not pile up.
void MsgManager::Loading(float /*time*/, eg::Object* current, eg::Object* next,
                         std::function<void()> /*action*/) {
    for (eg::Object* look : {current, next})
        if (look) scene().destroy(look);
}
void MsgManager::AdGetCoin() {}
