/*
 * Draws one card's tile, name and bonus each time the window opens, then wires the button to the
 * upgrade of that card. SetData does all the drawing and binding. The press handler runs later and
 * carries only the card's type, with which it finds the entry to upgrade. An upgrade closes the
 * window, so the new level is not redrawn here.
 */
#include "ui/popups/UIMsgDetails.h"

#include "core/data/Formula.h"
#include "core/data/GameData.h"
#include "core/localization/UiLocalization.h"
#include "platform/core/Log.h"
#include "platform/scene/Object.h"
#include "platform/ui/Button.h"
#include "progression/cards/CardSystem.h"
#include "ui/screens/CardShowUI.h"

EG_COMPONENT(UIMsgDetails) {
    DescribeMsgWindow(type);
    type.field("cardShow", &UIMsgDetails::cardShow)
        .field("nameText", &UIMsgDetails::nameText)
        .field("details", &UIMsgDetails::details)
        .field("btn", &UIMsgDetails::btn);
}

void UIMsgDetails::SetData(std::function<void()> closeAction, std::shared_ptr<UIMsgArgs> arg) {
    UIMsgBase::SetData(std::move(closeAction), arg);
    auto payload = std::dynamic_pointer_cast<UIMsgDetailsArg>(arg);
    // The cast gives null for a payload of another type, so this covers that case as well as a
    // payload without a card.
    if (!payload || !payload->card) {
        eg::Log::error("UIMsgDetails: opened without a card");
        return;
    }
    std::shared_ptr<CardData> c = payload->card;
    if (auto* show = cardShow ? cardShow->getComponent<CardShowUI>() : nullptr) show->Show(c, false);
    if (nameText) nameText->OnUI(Formula::GetCardName(c->cardType));
    if (details)
        details->OnUI(Formula::GetSimpleEffect(c->dataType),
                      "+" + Formula::GetCardData(c->dataType, c->level));

    auto* button = btn ? btn->getComponent<eg::Button>() : nullptr;
    if (!button) return;
    // At the top level no copies are priced: the button stays off rather than spending nothing.
    if (!CardSystem::CanUpgrade(*c)) {
        button->interactable = false;
        return;
    }
    button->interactable = true;
    // The same window can be opened for another card, and without this the earlier card's handler
    // would still answer the press.
    button->onClick.removeRuntime();
    eg::Ref<UIMsgDetails> self(this);
    const EnumType::CardType kind = c->cardType;
    button->onClick.add([self, kind] {
        if (!self || self->IsClosing()) return;
        // The live entry is looked up when pressed, so the press always spends the saved copies.
        auto& owned = GameData::userCardData->cardData;
        // A lookup with find adds no entry for a card type that is not in the record; the window
        // then closes without an upgrade.
        auto it = owned.find(kind);
        if (it != owned.end())
            if (auto* cards = CardSystem::Instance()) cards->Upgrade(it->second);
        self->CloseUI();
    });
}
