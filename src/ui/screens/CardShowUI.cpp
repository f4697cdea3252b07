/*
 * Draws one card: picture, level, copies towards the next level and the upgrade mark. The picture
 * loads asynchronously while the rest is set at once, so it may appear later than the numbers. A
 * press, where allowed, opens the upgrade window for the same card.
 */
#include "ui/screens/CardShowUI.h"

#include <algorithm>
#include <cctype>
#include <string>

#include "core/assets/GameAsset.h"
#include "core/data/Formula.h"
#include "core/localization/UiLocalization.h"
#include "platform/scene/Object.h"
#include "platform/scene/Registry.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "progression/cards/CardSystem.h"
#include "ui/popups/MsgManager.h"

EG_COMPONENT(CardShowUI) {
    type.field("icon", &CardShowUI::icon)
        .field("level", &CardShowUI::level)
        .field("fill", &CardShowUI::fill)
        .field("text", &CardShowUI::text)
        .field("up", &CardShowUI::up);
}

namespace {
std::string PictureName(EnumType::CardType type) {
    std::string name = EnumType::ToString(type);
    // The cast to unsigned char matters: `tolower` is undefined for negative char values.
    std::transform(name.begin(), name.end(), name.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return name;
}
}  // namespace

eg::Task<void> CardShowUI::LoadPicture(EnumType::CardType type) {
    // Numbers the requests so that the latest wins. If request 1 finishes after request 2 was
    // made, 1 no longer matches and its picture is dropped.
    const int request = ++pictureRequest;
    eg::Ref<CardShowUI> self(this);
    auto load = GameAsset::LoadCardByName(PictureName(type));
    auto sprite = co_await load;
    // The object may have been destroyed during the wait, so `self` is tested before its counter
    // is read.
    if (!self || request != self->pictureRequest) co_return;
    if (self->icon) self->icon->sprite = sprite;
}

void CardShowUI::Show(std::shared_ptr<CardData> card, bool isBtn) {
    if (!card) return;
    LoadPicture(card->cardType);
    if (level) level->OnUI("card/level", std::to_string(card->level));

    const int needed = Formula::GetCardUpgradeNum(card->level);
    // Full where no copies are needed, so a card at the top level never divides by zero.
    const float ratio = CardSystem::UpgradeProgress(*card);
    // Surplus copies can push the ratio above 1: 1.2 fills the bar to 1, while the text keeps the
    // real count.
    if (fill) fill->fillAmount = std::clamp(ratio, 0.0f, 1.0f);
    if (text) text->text = std::to_string(card->num) + "/" + std::to_string(needed);
    const bool ready = ratio >= 1 && CardSystem::CanUpgrade(*card);
    if (up) up->setActive(ready && isBtn);

    auto* button = object().getComponent<eg::Button>();
    if (!button) return;
    button->setEnabled(isBtn);
    // Show can run again on the same object; without this, one press would also run the handlers
    // of earlier calls, with their cards.
    button->onClick.removeRuntime();
    button->onClick.add([card] {
        if (auto* msg = MsgManager::Instance()) msg->Upgrades(card);
    });
}

// Changes the picture alone; level, bar, mark and button keep their state.
void CardShowUI::GetCard(const Card& card) { LoadPicture(card.cardType); }
