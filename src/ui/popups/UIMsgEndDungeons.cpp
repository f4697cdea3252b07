/*
 * Shows the gems held by DungeonsSystem and offers to collect them or to double them through an
 * ad. The amount is read from that system and not from the payload, which goes only to the base
 * class.
 */
#include "ui/popups/UIMsgEndDungeons.h"

#include "core/data/Utility.h"
#include "platform/ui/Text.h"
#include "progression/dungeons/DungeonsSystem.h"
#include "services/ads/ADManager.h"
#include "ui/popups/PopupButtons.h"

EG_COMPONENT(UIMsgEndDungeons) {
    DescribeMsgWindow(type);
    type.field("cointext", &UIMsgEndDungeons::cointext)
        .field("okBtn", &UIMsgEndDungeons::okBtn)
        .field("AdBtn", &UIMsgEndDungeons::AdBtn)
        .method("Collect", &UIMsgEndDungeons::Collect);
}

void UIMsgEndDungeons::SetData(std::function<void()> closeAction, std::shared_ptr<UIMsgArgs> arg) {
    UIMsgBase::SetData(std::move(closeAction), arg);
    auto* dungeons = DungeonsSystem::Instance();
    if (cointext && dungeons)
        cointext->text = Utility::CaculateStringNum(static_cast<float>(dungeons->gemNum), false);
    popup_buttons::Rebind(okBtn, [this] { Collect(); });
    popup_buttons::Rebind(AdBtn, [this] {
        if (IsClosing()) return;
        if (auto* ads = ADManager::Instance()) ads->OpenGemDouble();
    });
}

void UIMsgEndDungeons::Collect() {
    // This check must come before CloseUI, which starts the closing state: a second press then
    // ends here and GetGem runs once.
    if (IsClosing()) return;
    CloseUI();
    if (auto* dungeons = DungeonsSystem::Instance()) dungeons->GetGem();
}
