/*
 * Shows the owned cards in a fixed pool of tiles and offers the draws. Init creates the hidden
 * tiles and subscribes; each refresh message then refills the pool from its first tile and hides
 * the rest, so tiles are reused and not created per refresh. The draw buttons hand over to
 * CardSystem and change nothing on the screen themselves.
 */
#include "ui/screens/UICard.h"

#include <string>

#include "core/data/GameData.h"
#include "core/data/MiscData.h"
#include "core/framework/EventManagerCustom.h"
#include "core/framework/EventName.h"
#include "platform/core/Log.h"
#include "platform/scene/Instantiate.h"
#include "platform/scene/Object.h"
#include "platform/scene/Registry.h"
#include "platform/ui/Button.h"
#include "progression/cards/CardSystem.h"
#include "ui/popups/MsgManager.h"
#include "ui/screens/CardShowUI.h"

EG_COMPONENT(UICard) {
    type.field("obj", &UICard::obj)
        .field("scroll", &UICard::scroll)
        .field("buyCard", &UICard::buyCard)
        .field("buyTenCard", &UICard::buyTenCard)
        .field("text", &UICard::text)
        .method("GetCard", &UICard::GetCard)
        .method("GetCardTen", &UICard::GetCardTen)
        .method("Total", &UICard::Total);
}

// Without a template or container the list stays empty, so a later Init tries again.
void UICard::MakeTiles() {
    if (!obj || !scroll) {
        eg::Log::error("UICard: the card tile template or its container is missing");
        return;
    }
    for (int i = 0; i < TileCount; ++i) {
        eg::Object* tile = eg::instantiate(obj, scroll.get());
        if (!tile) break;
        // Named by slot, so each tile has a path of its own.
        tile->setName("card" + std::to_string(i));
        tile->setActive(false);
        cardList.emplace_back(tile);
    }
}

// The tiles and the subscription have separate guards: a repeated call adds neither twice, and
// listening starts even when no tile could be made.
void UICard::Init() {
    if (cardList.empty()) MakeTiles();
    if (!listening) {
        EventManagerCustom::StartListening<UICardArgs>(EventName::EVENT_REFRESH_CARD_UI,
                                                       EventListener<UICardArgs>(this, &UICard::Refresh));
        listening = true;
    }
}

void UICard::onDestroy() {
    if (!listening) return;
    EventManagerCustom::StopListening<UICardArgs>(EventName::EVENT_REFRESH_CARD_UI,
                                                  EventListener<UICardArgs>(this, &UICard::Refresh));
    listening = false;
}

// A null message or record counts as no cards: the hint appears and the tiles are hidden, while
// the draw buttons are still updated.
void UICard::Refresh(std::shared_ptr<UICardArgs> e) {
    std::vector<std::shared_ptr<CardData>> owned;
    if (e && e->userCardData) {
        // Each tile holds its entry of the live record, kept alive with the record it belongs to.
        for (auto& entry : e->userCardData->cardData)
            owned.push_back(std::shared_ptr<CardData>(e->userCardData, &entry.second));
    }
    if (text) text->setActive(owned.empty());
    for (size_t i = 0; i < cardList.size(); ++i) {
        eg::Object* tile = cardList[i].get();
        if (!tile) continue;
        // With 3 owned cards, tiles 0 to 2 are filled and the others hidden. Entries beyond the
        // last tile are not shown.
        if (i >= owned.size()) {
            tile->setActive(false);
            continue;
        }
        tile->setActive(true);
        if (auto* show = tile->getComponent<CardShowUI>()) show->Show(owned[i], true);
    }
    // Gems come from the save, not from the message; without a save they count as 0.
    const int gems = GameData::userForeverData ? GameData::userForeverData->currentGem : 0;
    if (auto* b = buyCard ? buyCard->getComponent<eg::Button>() : nullptr)
        b->interactable = gems >= CardSystem::OneCardPrice;
    if (auto* b = buyTenCard ? buyTenCard->getComponent<eg::Button>() : nullptr)
        b->interactable = gems >= CardSystem::TenCardPrice;
}

void UICard::GetCard() {
    if (auto* cards = CardSystem::Instance()) cards->BuyCard();
}

void UICard::GetCardTen() {
    if (auto* cards = CardSystem::Instance()) cards->BuyCardTen();
}

void UICard::Total() {
    // Called first, because the popup is given the two totals as they stand after this call.
    MiscData::LoadData();
    if (auto* msg = MsgManager::Instance()) msg->OpenShowTotalBoosts(MiscData::AddAtk, MiscData::AddHp);
}
