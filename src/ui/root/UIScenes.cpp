/*
 * Maps a screen type to its object and makes that the one active child of the container. Init has
 * to run before the first switch, so that the screens are listening when messages for them arrive.
 */
#include "ui/root/UIScenes.h"

#include "platform/scene/Object.h"
#include "platform/scene/Registry.h"
#include "ui/screens/UICard.h"
#include "ui/screens/UIDungeons.h"
#include "ui/screens/UIHome.h"
#include "ui/screens/UIShop.h"
#include "ui/screens/UIUpgrades.h"
#include "ui/screens/UIWar.h"

EG_COMPONENT(UIScenes) {
    type.field("uIDungeons", &UIScenes::uIDungeons)
        .field("uIUpgrades", &UIScenes::uIUpgrades)
        .field("uiHome", &UIScenes::uiHome)
        .field("uICard", &UIScenes::uICard)
        .field("uIShop", &UIScenes::uIShop)
        .field("uiWar", &UIScenes::uiWar);
}

void UIScenes::Init() {
    if (uIUpgrades) uIUpgrades->Init();
    if (uiHome) uiHome->Init();
    if (uIShop) uIShop->Init();
    if (uICard) uICard->Init();
    if (uiWar) uiWar->Init();
    if (uIDungeons) uIDungeons->Init();
}

namespace {
// Tests the reference before taking the address, so an unassigned screen comes out as null.
template <class T>
eg::Object* ObjectOf(const eg::Ref<T>& screen) {
    return screen ? &screen->object() : nullptr;
}
}  // namespace

eg::Object* UIScenes::Screen(EnumType::ScenesType type) const {
    switch (type) {
        case EnumType::ScenesType::Dungeons:
            return ObjectOf(uIDungeons);
        case EnumType::ScenesType::Upgrades:
            return ObjectOf(uIUpgrades);
        case EnumType::ScenesType::Home:
            return ObjectOf(uiHome);
        case EnumType::ScenesType::Card:
            return ObjectOf(uICard);
        case EnumType::ScenesType::Shop:
            return ObjectOf(uIShop);
        case EnumType::ScenesType::War:
            return ObjectOf(uiWar);
    }
    // Reached just for a value outside the enumeration, as the switch names all six screens.
    return nullptr;
}

// Everything goes off before the chosen screen goes on, so two screens are never active together.
// The current screen is also switched off and on again when it is chosen anew. If the type has no
// screen, the container is left with nothing shown.
void UIScenes::Show(EnumType::ScenesType type) {
    for (int i = 0; i < object().childCount(); ++i) object().child(i)->setActive(false);
    if (eg::Object* screen = Screen(type)) screen->setActive(true);
}
