/*
 * Keeps the dungeon entries in step with the keys held and the levels reached. Refresh takes the
 * key count from the message, the levels from GameData and the gem reward from DungeonsSystem,
 * then walks the controller's children. The number of an entry follows from its place among the
 * children, so their order in the scene must match the indices that OpenDungeons1 and
 * OpenDungeons2 pass on.
 */
#include "ui/screens/UIDungeons.h"

#include <algorithm>
#include <string>

#include "core/data/GameData.h"
#include "core/framework/EventManagerCustom.h"
#include "core/framework/EventName.h"
#include "core/localization/UiLocalization.h"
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
// Only the figure after the slash, not a limit: 3 keys would show as "3/2".
constexpr int kKeysShown = 2;

/// The highest open level of a dungeon: a dungeon never entered has only its first level open.
int OpenLevel(int dungeon) {
    const auto& d = GameData::userDungeons;
    if (!d || dungeon < 0 || dungeon >= static_cast<int>(d->levelList.size())) return 1;
    // The stored level is kept between 1 and the maximum, so a stored 0 still reads as level 1.
    return std::clamp(d->levelList[static_cast<size_t>(dungeon)], 1, DungeonsSystem::MaxDungeonLevel);
}

/// What a player weighs before spending a key: the gems a win pays and how far the dungeon is open.
void ShowWhatItGives(eg::Object& entry, int dungeon) {
    if (eg::Object* label = entry.find("reward/text"))
        if (auto* t = label->getComponent<eg::Text>())
            if (auto* d = DungeonsSystem::Instance()) t->text = std::to_string(d->gemNum);
    if (eg::Object* label = entry.find("level/text"))
        if (auto* l = label->getComponent<UiLocalization>())
            l->OnUI("Dungeons/Level", " " + std::to_string(OpenLevel(dungeon)) + "/" +
                                          std::to_string(DungeonsSystem::MaxDungeonLevel));
}
}  // namespace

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
    int dungeon = 0;
    for (int i = 0; i < controller->childCount(); ++i) {
        eg::Object* entry = controller->child(i);
        // Skipped children do not use up a number: with an entry, an "unlock" child and another
        // entry, the entries are dungeons 0 and 1.
        if (!entry || entry->name().find("unlock") != std::string::npos) continue;
        // The key icon and the ad badge get opposite states, so an entry shows one or the other.
        if (eg::Object* icon = entry->find("btn/icon")) icon->setActive(hasKey);
        if (eg::Object* ad = entry->find("btn/ad")) ad->setActive(!hasKey);
        ShowWhatItGives(*entry, dungeon++);
    }
}

void UIDungeons::OpenDungeons1() {
    if (auto* d = DungeonsSystem::Instance()) d->OpenDungeons(0);
}

void UIDungeons::OpenDungeons2() {
    if (auto* d = DungeonsSystem::Instance()) d->OpenDungeons(1);
}
