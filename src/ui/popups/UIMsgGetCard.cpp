/*
 * Lists the cards of a draw as tiles made from one template. SetData removes the old tiles and
 * adds one per card in the payload's order; CloseUI starts the base animation, has the card screen
 * refreshed and clears the tiles again.
 */
#include "ui/popups/UIMsgGetCard.h"

#include "platform/core/Log.h"
#include "platform/scene/Instantiate.h"
#include "platform/scene/Object.h"
#include "platform/scene/Scene.h"
#include "progression/cards/CardSystem.h"
#include "ui/screens/CardShowUI.h"

EG_COMPONENT(UIMsgGetCard) {
    DescribeMsgWindow(type);
    type.field("obj", &UIMsgGetCard::obj).field("scroll", &UIMsgGetCard::scroll);
}

void UIMsgGetCard::ClearTiles() {
    if (!scroll) return;
    // Hidden at once, so the new draw's tiles are the only ones laid out until the old ones go.
    for (int i = 0; i < scroll->childCount(); ++i) scroll->child(i)->setActive(false);
    scene().destroyChildren(scroll.get());
}

void UIMsgGetCard::SetData(std::function<void()> closeAction, std::shared_ptr<UIMsgArgs> arg) {
    UIMsgBase::SetData(std::move(closeAction), arg);
    // Done before the payload is checked, so a payload of the wrong type gives an empty list and
    // not the previous draw.
    ClearTiles();
    auto payload = std::dynamic_pointer_cast<UIMsgGetCardArg>(arg);
    if (!payload) return;
    if (!obj || !scroll) {
        eg::Log::error("UIMsgGetCard: the card tile template or its container is missing");
        return;
    }
    for (const Card& card : payload->cardlist) {
        eg::Object* tile = eg::instantiate(obj, scroll.get());
        if (auto* show = tile ? tile->getComponent<CardShowUI>() : nullptr) show->GetCard(card);
    }
}

void UIMsgGetCard::CloseUI() {
    // Besides a repeated press, this stops a close call on a window that is already hidden, which
    // would otherwise refresh the card screen for nothing.
    if (IsClosing() || !object().activeSelf()) return;
    UIMsgBase::CloseUI();
    if (auto* cards = CardSystem::Instance()) cards->RefreshUI();
    ClearTiles();
}
