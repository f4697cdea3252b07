/*
 * Shows an ad offer when the open message arrives and hides it on the close message. Init
 * subscribes to both and onDestroy unsubscribes; in between the listeners stay, so a hidden dialog
 * can be opened again. Open fills the labels and splits the two callbacks: action1 goes on the
 * main button, while action2 is kept for Close and only for an offer with a reward. CloseThisUI
 * goes through ADManager rather than hiding the object directly.
 */
#include "ui/screens/UIAd.h"

#include "core/framework/EventManagerCustom.h"
#include "core/framework/EventName.h"
#include "core/localization/UiLocalization.h"
#include "platform/scene/Object.h"
#include "platform/scene/Registry.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "services/ads/ADManager.h"

EG_COMPONENT(UIAd) {
    type.field("title", &UIAd::title)
        .field("text", &UIAd::text)
        .field("rewards", &UIAd::rewards)
        .field("btn", &UIAd::btn)
        .field("claimBtn", &UIAd::claimBtn)
        .method("CloseThisUI", &UIAd::CloseThisUI);
}

namespace {
// Sets a localization key on the button's child "text"; a missing button, child or component is
// passed over.
void Label(const eg::Ref<eg::Object>& button, const char* key) {
    eg::Object* o = button ? button->find("text") : nullptr;
    if (auto* label = o ? o->getComponent<UiLocalization>() : nullptr) label->OnUI(key);
}
}  // namespace

void UIAd::Init() {
    if (listening) return;
    EventManagerCustom::StartListening<UIAdArgs>(EventName::EVENT_OPEN_AD_UI,
                                                 EventListener<UIAdArgs>(this, &UIAd::Open));
    EventManagerCustom::StartListening<UIAdArgs>(EventName::EVENT_CLOSE_Ad_UI,
                                                 EventListener<UIAdArgs>(this, &UIAd::Close));
    listening = true;
}

void UIAd::onDestroy() {
    if (!listening) return;
    EventManagerCustom::StopListening<UIAdArgs>(EventName::EVENT_OPEN_AD_UI,
                                                EventListener<UIAdArgs>(this, &UIAd::Open));
    EventManagerCustom::StopListening<UIAdArgs>(EventName::EVENT_CLOSE_Ad_UI,
                                                EventListener<UIAdArgs>(this, &UIAd::Close));
    listening = false;
}

void UIAd::Open(std::shared_ptr<UIAdArgs> e) {
    if (!e) return;
    object().setActive(true);
    if (title) title->OnUI(e->title);
    if (text) text->OnUI(e->text);
    if (auto* button = btn ? btn->getComponent<eg::Button>() : nullptr) {
        // The handler of the previous offer is removed first, or one press would run both.
        button->onClick.removeRuntime();
        if (e->action1) button->onClick.add(e->action1);
    }
    if (e->isShowReward) {
        if (rewards) {
            rewards->setActive(true);
            if (auto* label = rewards->getComponent<eg::Text>()) label->text = e->rewardText;
        }
        Label(claimBtn, "ad/LQJL");
        Label(btn, "ad/SBLQ");
        action = e->action2;
    } else {
        Label(claimBtn, "ad/BXY");
        Label(btn, "ad/GGJH");
        if (rewards) rewards->setActive(false);
        // Drops the action of an earlier reward offer, so closing an offer without a reward runs
        // nothing.
        action = nullptr;
    }
}

void UIAd::Close(std::shared_ptr<UIAdArgs> /*e*/) {
    object().setActive(false);
    if (action) action();
}

void UIAd::CloseThisUI() {
    if (auto* ads = ADManager::Instance()) ads->CloseUI();
}
