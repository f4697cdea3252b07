/*
 * Select does the work of a screen switch: it refreshes locks and dots, raises the new screen's
 * tab and lowers the others. Two pieces of state carry over between calls: `selecttransform`, the
 * tab that is up, and `scenes`, the last screen other than the battle. The battle changes neither,
 * so the bar comes back with the same tab raised.
 */
#include "ui/root/UIBottom.h"

#include "core/data/GameData.h"
#include "platform/scene/Object.h"
#include "platform/scene/Registry.h"
#include "platform/tween/Tween.h"
#include "platform/tween/Tweens.h"
#include "platform/tween/UiTweens.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "progression/reddot/ReddotSystem.h"

EG_COMPONENT(UIBottom) {
    type.field("tap", &UIBottom::tap)
        .field("dungeons", &UIBottom::dungeons)
        .field("unpgrades", &UIBottom::unpgrades)
        .field("home", &UIBottom::home)
        .field("card", &UIBottom::card)
        .field("shop", &UIBottom::shop)
        .field("upgradeDot", &UIBottom::upgradeDot)
        .field("cradDot", &UIBottom::cradDot);
}

namespace {

constexpr float kRaiseTime = 0.15f;
// Tabs rest at 0, and this must stay above it: Select recognises a tab that is up by y > 0.
constexpr float kRaisedY = 45;

void SetActive(eg::Object* o, const char* path, bool on) {
    if (!o) return;
    if (eg::Object* c = o->find(path)) c->setActive(on);
}

// Lock and icon are exclusive, and a locked tab's button is disabled along with the picture.
void Lock(const eg::Ref<eg::Object>& tab, bool unlocked) {
    if (!tab) return;
    SetActive(tab.get(), "mod/lock", !unlocked);
    SetActive(tab.get(), "mod/icon", unlocked);
    if (auto* button = tab->getComponent<eg::Button>()) button->setEnabled(unlocked);
}

void Show(const eg::Ref<eg::Object>& o, bool on) {
    if (o) o->setActive(on);
}

}  // namespace

// The bar stands in for "none": it equals no tab, so the first Raise is not taken for a repeat.
void UIBottom::Init() { selecttransform = eg::Ref<eg::Object>(&object()); }

// The save record must exist by the first call, as it is read unconditionally.
void UIBottom::Refresh() {
    const auto& save = *GameData::userForeverData;
    Lock(dungeons, save.isUnlockDungeons);
    Lock(unpgrades, save.isUnlockUpgrades);
    Lock(home, true);
    Lock(card, save.isUnlockCard);
    Lock(shop, save.isUnlockShop);
}

// Returning from the battle to the same tab stops here, so the tab is not raised again.
void UIBottom::Raise(const eg::Ref<eg::Object>& tab) {
    if (!tab || selecttransform == tab) return;
    selecttransform = tab;
    VFX();
}

void UIBottom::Select(EnumType::ScenesType type) {
    Refresh();
    object().setActive(true);
    const auto* dots = ReddotSystem::Instance();
    Show(upgradeDot, dots && (dots->rightdot || dots->leftdot));
    Show(cradDot, dots && dots->carddot);
    switch (type) {
        case EnumType::ScenesType::Dungeons:
            Raise(dungeons);
            break;
        case EnumType::ScenesType::Home:
            Raise(home);
            break;
        case EnumType::ScenesType::Shop:
            Raise(shop);
            break;
        case EnumType::ScenesType::Upgrades:
            Raise(unpgrades);
            // Overrides the state set above: the tab being viewed shows no dot. A later switch
            // elsewhere brings it back if the flags are still set.
            Show(upgradeDot, false);
            break;
        case EnumType::ScenesType::Card:
            Raise(card);
            Show(cradDot, false);
            break;
        case EnumType::ScenesType::War:
            object().setActive(false);
            break;
        default:
            // Leaves before the lowering and before `scenes` changes, so the raised tab stays as
            // it was.
            return;
    }
    if (tap) {
        for (int i = 0; i < tap->childCount(); ++i) {
            eg::Object* tab = tap->child(i);
            if (tab == selecttransform.get()) continue;
            eg::Object* mod = tab->find("mod");
            if (!mod) continue;
            eg::tween::kill(mod);
            eg::Object* white = mod->find("white");
            if (white) white->setActive(false);
            // Tabs at rest need no tween; one caught halfway up, say at 20, is brought down too.
            if (mod->anchoredPosition().y > 0) {
                if (auto* group = white ? white->getComponent<eg::CanvasGroup>() : nullptr) {
                    eg::tween::fade(group, 0.5f, kRaiseTime).onComplete([w = eg::Ref<eg::Object>(white)] {
                        if (w) w->setActive(false);
                    });
                }
                // The target lets the kill in VFX stop this lowering when the tab is picked again.
                eg::tween::anchorPosY(mod, 0, kRaiseTime).setTarget(mod);
            }
        }
    }
    // On a first switch to Home, `scenes` is already Home, so only Raise has called VFX. Going on
    // to Shop, Raise calls it and this calls it again, replacing the tween just started.
    if (type != EnumType::ScenesType::War && type != scenes) {
        scenes = type;
        VFX();
    }
}

void UIBottom::VFX() {
    eg::Object* tab = selecttransform.get();
    eg::Object* mod = tab ? tab->find("mod") : nullptr;
    if (!mod) return;
    eg::tween::kill(mod);
    if (eg::Object* white = mod->find("white")) {
        // A lowering still fading the highlight would dim and hide it again when it ends.
        if (auto* group = white->getComponent<eg::CanvasGroup>()) {
            eg::tween::kill(group);
            group->alpha = 1;
        }
        white->setActive(true);
    }
    eg::tween::anchorPosY(mod, kRaisedY, kRaiseTime);
}
