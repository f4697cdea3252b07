/*
 * Draws the daily ad offer and the ad milestones from the figures in a refresh message and hands
 * the button presses to ShopSystem. The screen keeps no counts of its own: Refresh rewrites the
 * buttons, labels, slider and marks, so they show the state of the last message. Init subscribes
 * once, and onDestroy undoes that only if it happened.
 */
#include "ui/screens/UIShop.h"

#include <string>

#include "core/framework/EventManagerCustom.h"
#include "core/framework/EventName.h"
#include "platform/scene/Object.h"
#include "platform/scene/Registry.h"
#include "platform/ui/Button.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "progression/shop/ShopSystem.h"

EG_COMPONENT(UIShop) {
    type.field("frame", &UIShop::frame)
        .field("fill", &UIShop::fill)
        .field("btnt1", &UIShop::btnt1)
        .field("btnt2", &UIShop::btnt2)
        .field("btnt3", &UIShop::btnt3)
        .field("btnt4", &UIShop::btnt4)
        .field("btnt5", &UIShop::btnt5)
        .field("text", &UIShop::text)
        .method("Everyday", &UIShop::Everyday)
        .method("LookAd5", &UIShop::LookAd5)
        .method("LookAd10", &UIShop::LookAd10)
        .method("LookAd15", &UIShop::LookAd15)
        .method("LookAd20", &UIShop::LookAd20)
        .method("LookAd30", &UIShop::LookAd30);
}

namespace {
// Both are only the figures after the slash in the labels; nothing here is limited by them.
constexpr int kDailyAds = 5;
constexpr int kMilestoneTop = 30;

// Gives null for a missing root, and the root itself for a null path. The two setters below accept
// null, so an absent part of the scene is passed over.
eg::Object* At(const eg::Ref<eg::Object>& root, const char* path) {
    return root ? (path ? root->find(path) : root.get()) : nullptr;
}
void SetInteractable(eg::Object* o, bool on) {
    if (auto* button = o ? o->getComponent<eg::Button>() : nullptr) button->interactable = on;
}
void SetText(eg::Object* o, const std::string& s) {
    if (auto* label = o ? o->getComponent<eg::Text>() : nullptr) label->text = s;
}
}  // namespace

void UIShop::Init() {
    if (listening) return;
    EventManagerCustom::StartListening<UIShopArg>(EventName::EVENT_REFRESH_SHOP_UI,
                                                  EventListener<UIShopArg>(this, &UIShop::Refresh));
    listening = true;
}

void UIShop::onDestroy() {
    if (!listening) return;
    EventManagerCustom::StopListening<UIShopArg>(EventName::EVENT_REFRESH_SHOP_UI,
                                                 EventListener<UIShopArg>(this, &UIShop::Refresh));
    listening = false;
}

void UIShop::Refresh(std::shared_ptr<UIShopArg> e) {
    if (!e) return;
    // With 3 uses left the label reads "3/5" and the button works; with 0 it reads "0/5" and the
    // button is off.
    SetInteractable(At(frame, "btn"), e->freeAd > 0);
    SetText(At(frame, "btn/text"), std::to_string(e->freeAd) + "/" + std::to_string(kDailyAds));
    if (auto* slider = fill ? fill->getComponent<eg::Slider>() : nullptr) slider->setValue(e->fill);

    struct Milestone {
        eg::Object* button;
        int adsNeeded;
        bool claimed;
    };
    // Each row ties a button to its threshold and its claimed flag. With 12 ads watched, btnt1 and
    // btnt2 can be pressed and the other three cannot.
    const Milestone milestones[] = {{btnt1.get(), 5, e->getAd5},
                                    {btnt2.get(), 10, e->getAd10},
                                    {btnt3.get(), 15, e->getAd15},
                                    {btnt4.get(), 20, e->getAd20},
                                    {btnt5.get(), 30, e->getAd30}};
    for (const Milestone& m : milestones) {
        if (!m.button) continue;
        // A claimed milestone stays pressable: the shop refuses the second claim with its tip.
        SetInteractable(m.button, e->currentad >= m.adsNeeded);
        for (const char* mark : {"tick", "tick_back"})
            if (eg::Object* o = m.button->find(mark)) o->setActive(m.claimed);
    }
    // The count is not capped: 34 ads would show as "34/30".
    SetText(text.get(), std::to_string(e->currentad) + "/" + std::to_string(kMilestoneTop));
}

namespace {
ShopSystem* Shop() { return ShopSystem::Instance(); }
}  // namespace

// This method and the LookAd ones below only forward the press; without a ShopSystem it does
// nothing.
void UIShop::Everyday() {
    if (auto* s = Shop()) s->Everyday();
}
void UIShop::LookAd5() {
    if (auto* s = Shop()) s->LookAd5();
}
void UIShop::LookAd10() {
    if (auto* s = Shop()) s->LookAd10();
}
void UIShop::LookAd15() {
    if (auto* s = Shop()) s->LookAd15();
}
void UIShop::LookAd20() {
    if (auto* s = Shop()) s->LookAd20();
}
void UIShop::LookAd30() {
    if (auto* s = Shop()) s->LookAd30();
}
