#include "ui/screens/UIDungeons.h"

#include <string>

#include "core/framework/EventManagerCustom.h"
#include "core/framework/EventName.h"
#include "platform/scene/Object.h"
#include "platform/scene/Registry.h"
#include "platform/ui/Text.h"
#include "progression/dungeons/DungeonsSystem.h"

EG_COMPONENT(UIDungeons) {
    type.field("controller", &UIDungeons::controller)
        .field("key", &UIDungeons::key)
        .method("OpenDungeons1", &UIDungeons::OpenDungeons1)
        .method("OpenDungeons2", &UIDungeons::OpenDungeons2);
}

namespace {
constexpr int kKeysShown = 2;
}

void UIDungeons::Init() {
    if (listening) return;
    EventManagerCustom::StartListening<UIDungeonsArgs>(
        EventName::EVENT_REFESH_DUNGEONS, EventListener<UIDungeonsArgs>(this, &UIDungeons::Refresh));
    listening = true;
}

void UIDungeons::onDestroy() {
    if (!listening) return;
    EventManagerCustom::StopListening<UIDungeonsArgs>(
        EventName::EVENT_REFESH_DUNGEONS, EventListener<UIDungeonsArgs>(this, &UIDungeons::Refresh));
    listening = false;
}

void UIDungeons::Refresh(std::shared_ptr<UIDungeonsArgs> e) {
    if (!e) return;
    if (eg::Object* label = key ? key->find("text") : nullptr)
        if (auto* t = label->getComponent<eg::Text>())
            t->text = std::to_string(e->cuttentKey) + "/" + std::to_string(kKeysShown);
    if (!controller) return;
    const bool hasKey = e->cuttentKey > 0;
    for (int i = 0; i < controller->childCount(); ++i) {
        eg::Object* entry = controller->child(i);
        if (!entry || entry->name().find("unlock") != std::string::npos) continue;
        if (eg::Object* icon = entry->find("btn/icon")) icon->setActive(hasKey);
        if (eg::Object* ad = entry->find("btn/ad")) ad->setActive(!hasKey);
    }
}

void UIDungeons::OpenDungeons1() {
    if (auto* d = DungeonsSystem::Instance()) d->OpenDungeons(0);
}

void UIDungeons::OpenDungeons2() {
    if (auto* d = DungeonsSystem::Instance()) d->OpenDungeons(1);
}
