#include "ui/popups/UIMsgAdGetCoin.h"

#include "core/data/Formula.h"
#include "core/data/UserProfileManager.h"
#include "core/data/Utility.h"
#include "platform/ui/Text.h"
#include "services/ads/ADManager.h"
#include "ui/popups/PopupButtons.h"

EG_COMPONENT(UIMsgAdGetCoin) {
    DescribeMsgWindow(type);
    type.field("cointext", &UIMsgAdGetCoin::cointext).field("okBtn", &UIMsgAdGetCoin::okBtn);
}

void UIMsgAdGetCoin::SetData(std::function<void()> closeAction, std::shared_ptr<UIMsgArgs> arg) {
    UIMsgBase::SetData(std::move(closeAction), arg);
    const float amount = Formula::GetAdCoin();
    if (cointext) cointext->text = Utility::CaculateStringNum(amount, false);
    popup_buttons::Rebind(okBtn, [this, amount] {
        if (IsClosing()) return;
        // Paid only once the network reports the interstitial shown: one that is not ready, fails
        // or never answers pays nothing, and the ad service shows its tip.
        if (auto* ads = ADManager::Instance())
            ads->OnInterstitialsVideo([amount] {
                if (auto* wallet = UserProfileManager::Instance()) wallet->AddCoin(amount, true, eg::Vec3{});
            });
        CloseUI();
    });
}
