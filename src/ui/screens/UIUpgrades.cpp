/*
 * Draws the upgrade screen from UIUpgradesArgs messages and passes button presses on to
 * UpgradeSystem. Init subscribes and caches the soldier slots; from then on the left event runs
 * OnLeft, a full redraw of stats, slots and base-level panel, and the right event runs IsMax,
 * which fills the detail panel. Besides the payload, a redraw reads soldier levels and the base
 * level from GameData::userForeverData and asks UserProfileManager about coins, so both must be up
 * to date before the event is sent. Views are looked up by path at each draw, and the
 * null-tolerant helpers skip one that is absent.
 */
#include "ui/screens/UIUpgrades.h"

#include <cstdio>

#include "core/assets/GameAsset.h"
#include "core/data/Formula.h"
#include "core/data/GameData.h"
#include "core/data/UserProfileManager.h"
#include "core/data/Utility.h"
#include "core/framework/EventManagerCustom.h"
#include "core/framework/EventName.h"
#include "core/localization/UiLocalization.h"
#include "platform/scene/Instantiate.h"
#include "platform/scene/Object.h"
#include "platform/scene/Registry.h"
#include "platform/scene/Scene.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "progression/upgrades/UpgradeSystem.h"
#include "ui/effects/UIVFXManager.h"

// Templates bind by these strings, so the spelling here, "UpgradLevel" included, has to stay in
// step with the template; the compiler can't notice a mismatch.
EG_COMPONENT(UIUpgrades) {
    type.field("duck", &UIUpgrades::duck)
        .field("property", &UIUpgrades::property)
        .field("main", &UIUpgrades::main)
        .field("time", &UIUpgrades::time)
        .field("select", &UIUpgrades::select)
        .field("leftdot", &UIUpgrades::leftdot)
        .field("rightdot", &UIUpgrades::rightdot)
        .field("detail", &UIUpgrades::detail)
        .method("CloseDetail", &UIUpgrades::CloseDetail)
        .method("OpenDetail", &UIUpgrades::OpenDetail)
        .method("UpgradeFoodLevel", &UIUpgrades::UpgradeFoodLevel)
        .method("UpgradeHpLevel", &UIUpgrades::UpgradeHpLevel)
        .method("Unlock1", &UIUpgrades::Unlock1)
        .method("Unlock2", &UIUpgrades::Unlock2)
        .method("UpgradLevel", &UIUpgrades::UpgradLevel)
        .method("UpgradTime", &UIUpgrades::UpgradTime)
        .method("AllRace", &UIUpgrades::AllRace);
}

namespace {

constexpr const char* kCostPrefix = "<sprite=0> ";
const eg::Color kAffordable{1, 1, 1, 1};
const eg::Color kUnaffordable{1, 0, 0, 1};

// Null passes straight through, so lookups can be nested: Find(Find(duck, "soldier2"), "image") is
// null when either step finds nothing.
eg::Object* Find(eg::Object* o, const char* path) { return o ? o->find(path) : nullptr; }
template <class T>
T* Get(eg::Object* o, const char* path) {
    o = Find(o, path);
    return o ? o->getComponent<T>() : nullptr;
}
void SetActive(eg::Object* o, const char* path, bool on) {
    // A null path means the object itself, which is how CloseDetail hides the whole panel.
    if (eg::Object* f = path ? Find(o, path) : o) f->setActive(on);
}
void SetText(eg::Object* o, const char* path, const std::string& s) {
    if (auto* label = Get<eg::Text>(o, path)) label->text = s;
}
void SetSprite(eg::Object* o, const char* path, std::shared_ptr<eg::Sprite> sprite) {
    if (auto* image = Get<eg::Image>(o, path)) image->sprite = std::move(sprite);
}
/// A label that shows a localized key; the key itself when the label has no localizer.
void Localize(eg::Object* o, const char* path, const std::string& key) {
    if (auto* loc = Get<UiLocalization>(o, path))
        loc->OnUI(key);
    else
        SetText(o, path, key);
}

/// The cost on a button's label, white and pressable when the wallet holds it, else red and not.
void ApplyCost(eg::Object* btn, float cost) {
    auto* wallet = UserProfileManager::Instance();
    // With no wallet the cost counts as unaffordable, so the button ends up red and disabled
    // rather than pressable.
    const bool enough = wallet && wallet->CheckEnoughCoin(cost);
    if (auto* button = btn ? btn->getComponent<eg::Button>() : nullptr) button->interactable = enough;
    if (auto* label = Get<eg::Text>(btn, "text")) {
        label->text = kCostPrefix + Utility::CaculateStringNum(cost, false);
        label->color = enough ? kAffordable : kUnaffordable;
    }
}

void DestroyChildren(eg::Object* o) {
    if (!o) return;
    // Runs from the last child down because each detach shortens the list; counting up would skip
    // every second child.
    for (int i = o->childCount() - 1; i >= 0; --i) {
        eg::Object* c = o->child(i);
        // Detached first, so a redraw in the same frame finds only its own icons.
        c->setParent(nullptr, false);
        c->setActive(false);
        c->scene().destroy(c);
    }
}

/// A soldier icon of the race's kind at `level` under `parent`.
eg::Object* MakeIcon(eg::Object* parent, const std::string& race, int kind, int level) {
    if (!parent) return nullptr;
    // The race and kind choose the icon's template; the level only changes the two sprites set on
    // it.
    eg::Object* icon = eg::instantiate(GameAsset::LoadSoldierIconObj(race, kind), parent);
    if (!icon) return nullptr;
    SetSprite(icon, "body", GameAsset::LoadSoldierBody(race, level, kind));
    SetSprite(icon, "wp", GameAsset::LoadSoldierWp(race, level, kind));
    return icon;
}

/// Up to two decimals, without trailing zeros: the food rate climbs by 0.02 a level.
std::string Plain(float value) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.2f", static_cast<double>(value));
    // The text has two decimals at this point, so stripping zeros stops at the point at the
    // latest: 0.5 goes "0.50", "0.5", while 10 goes "10.00", "10.", "10" and keeps its own zero.
    std::string text = buf;
    while (!text.empty() && text.back() == '0') text.pop_back();
    if (!text.empty() && text.back() == '.') text.pop_back();
    return text;
}

std::string Level(int level) { return "Lv." + std::to_string(level); }

std::shared_ptr<eg::Sprite> RankBadge(int level) {
    return GameAsset::LoadLocalUI("talvorn rank", "icon_mrank" + std::to_string(level));
}

}  // namespace

void UIUpgrades::Init() {
    // The flag keeps a second call from subscribing twice; the slot list below is rebuilt on every
    // call.
    if (!listening) {
        listening = true;
        EventManagerCustom::StartListening<UIUpgradesArgs>(
            EventName::EVENT_LEFT_UPGRADE_UI, EventListener<UIUpgradesArgs>(this, &UIUpgrades::OnLeft));
        EventManagerCustom::StartListening<UIUpgradesArgs>(
            EventName::EVENT_RIGHT_UPGRADE_UI, EventListener<UIUpgradesArgs>(this, &UIUpgrades::IsMax));
    }
    // These are plain pointers to the children present now. OnLeft clears icons through this list,
    // so a slot added under `duck` later is not emptied until Init runs again.
    soldierList.clear();
    if (duck)
        for (int i = 0; i < duck->childCount(); ++i) soldierList.push_back(duck->child(i));
}

void UIUpgrades::onDestroy() {
    // Nothing was subscribed if Init never ran. The listeners aren't stored but rebuilt from the
    // same object and method, so each pair here has to match its pair in Init.
    if (!listening) return;
    listening = false;
    EventManagerCustom::StopListening<UIUpgradesArgs>(
        EventName::EVENT_LEFT_UPGRADE_UI, EventListener<UIUpgradesArgs>(this, &UIUpgrades::OnLeft));
    EventManagerCustom::StopListening<UIUpgradesArgs>(
        EventName::EVENT_RIGHT_UPGRADE_UI, EventListener<UIUpgradesArgs>(this, &UIUpgrades::IsMax));
}

void UIUpgrades::CloseDetail() { SetActive(detail.get(), nullptr, false); }

void UIUpgrades::OnLeft(std::shared_ptr<UIUpgradesArgs> e) {
    CloseDetail();
    // Drawing the screen clears the left dot unconditionally, while the right one follows the
    // payload.
    SetActive(leftdot.get(), nullptr, false);
    SetActive(rightdot.get(), nullptr, e->rightBot);

    eg::Object* p = property.get();
    SetText(p, "food/text", Plain(e->foodspped) + "/s");
    SetText(p, "hp/text", std::to_string(e->hp));
    ApplyCost(Find(p, "food/btn"), e->foodsppdNeed);
    ApplyCost(Find(p, "hp/btn"), e->hpNeed);

    const std::string race = Utility::GetRace(e->timeline, true);
    // MakeIcon only adds, so every slot is emptied before the first icon is made; otherwise each
    // redraw would stack another soldier on the last.
    for (eg::Object* slot : soldierList) DestroyChildren(Find(slot, "image/dot"));

    eg::Object* d = duck.get();
    // Slot 1 has no lock and no cost of its own: kind 1 is shown at `ear`, the same level IsMax
    // presents as the current one.
    if (eg::Object* slot1 = Find(d, "soldier1")) {
        MakeIcon(Find(slot1, "image/dot"), race, 1, e->ear);
        Localize(slot1, "bottom/name", Formula::GetSoldierName(race, 1));
        SetText(slot1, "level", Level(e->ear));
        SetSprite(slot1, "level/mrank", RankBadge(e->ear));
    }
    // Slots 2 and 3 are judged by the save alone, each kind's level against `mylevel`; `ear` plays
    // no part in that comparison.
    const auto& save = *GameData::userForeverData;
    DrawKindSlot(Find(d, "soldier2"), race, 2, save.soldierLevel2, save.mylevel, e->unlock1Need);
    DrawKindSlot(Find(d, "soldier3"), race, 3, save.soldierLevel3, save.mylevel, e->unlock2Need);
    DrawBaseLevel(*e);
}

void UIUpgrades::DrawKindSlot(eg::Object* slot, const std::string& race, int kind, int kindLevel,
                              int baseLevel, float cost) {
    if (!slot) return;
    // Gives three states. With a base level of 3, a kind at 0 is locked and shows its button, a
    // kind at 2 is unlocked but behind and still shows the button, and a kind at 3 shows only its
    // name.
    const bool locked = kindLevel < 1;
    const bool atBase = !locked && kindLevel >= baseLevel;
    SetSprite(slot, "image",
              locked ? GameAsset::LoadLocalUI("upgrade", "ui_up_frame1_lck")
                     : GameAsset::LoadLocalUI("main", "ui_frame2_select"));
    SetActive(slot, "image/mask", locked);
    // A locked kind has no level to draw, so it is previewed at the base level under the mask.
    MakeIcon(Find(slot, "image/dot"), race, kind, locked ? baseLevel : kindLevel);
    Localize(slot, "bottom/name", Formula::GetSoldierName(race, kind));
    SetActive(slot, "bottom/name", atBase);
    SetActive(slot, "bottom/btn", !atBase);
    if (!atBase) ApplyCost(Find(slot, "bottom/btn"), cost);
    // The badge sits below "level", so hiding this one object hides the number and the rank
    // together.
    SetActive(slot, "level", !locked);
    if (!locked) {
        SetText(slot, "level", Level(kindLevel));
        SetSprite(slot, "level/mrank", RankBadge(kindLevel));
    }
}

void UIUpgrades::DrawBaseLevel(const UIUpgradesArgs& e) {
    eg::Object* s = select.get();
    // Exactly one of the three views is shown. With `isMax` set, timeline 3 shows the chapter
    // button if `isPassLv5` holds and "Upgrades/Conquer5" if not; timeline 6 shows
    // "Upgrades/Coming soon" either way. Without `isMax` the upgrade button wins, whatever the
    // timeline.
    const bool lastChapter = e.timeline > 5;
    const bool canRise = !e.isMax;
    const bool nextChapter = e.isMax && !lastChapter && e.isPassLv5;
    SetActive(s, "upgread_btn", canRise);
    SetActive(s, "stop", !canRise && !nextChapter);
    SetActive(s, "timeline_btn", nextChapter);
    if (canRise) {
        eg::Object* btn = Find(s, "upgread_btn");
        ApplyCost(btn, e.upgreadNeed);
        auto* wallet = UserProfileManager::Instance();
        // Uses the same check as ApplyCost, so the hint dot appears when the button can be
        // pressed.
        SetActive(btn, "dot", wallet && wallet->CheckEnoughCoin(e.upgreadNeed));
    } else if (!nextChapter) {
        Localize(s, "stop/text", lastChapter ? "Upgrades/Coming soon" : "Upgrades/Conquer5");
    }
}

void UIUpgrades::IsMax(std::shared_ptr<UIUpgradesArgs> e) {
    eg::Object* d = detail.get();
    if (!d) return;
    d->setActive(true);
    const std::string race = Utility::GetRace(e->timeline, true);
    // One event serves both views: at the maximum base level the panel compares this race with the
    // next timeline's, below it the current level with the next.
    SetActive(d, "time", e->isMax);
    SetActive(d, "main", !e->isMax);
    if (e->isMax) {
        const std::string next = Utility::GetRace(e->timeline + 1, true);
        SetSprite(d, "time/new/current_icon", GameAsset::LoadRaceIconByName(race));
        Localize(d, "time/new/text1", "race/" + race);
        SetSprite(d, "time/new/next_icon", GameAsset::LoadRaceIconByName(next));
        Localize(d, "time/new/text2", "race/" + next);
        return;
    }
    eg::Object* current = Find(d, "main/era/current_base");
    eg::Object* next = Find(d, "main/era/next_base");
    // OnLeft doesn't clear these two holders, since they aren't in soldierList, so repeated
    // openings would pile up icons without this.
    DestroyChildren(current);
    DestroyChildren(next);
    // A negative x scale mirrors the icon; the next level's icon is also 1.2 times as large.
    if (eg::Object* icon = MakeIcon(current, race, 1, e->ear)) icon->setLocalScale({-1, 1, 1});
    if (eg::Object* icon = MakeIcon(next, race, 1, e->ear + 1)) icon->setLocalScale({-1.2f, 1.2f, 1.2f});
    SetText(d, "main/era/text1", "Level " + std::to_string(e->ear));
    SetText(d, "main/era/text2", "Level " + std::to_string(e->ear + 1));
    Localize(d, "main/title", "race/" + race);
}

void UIUpgrades::OpenDetail() {
    // Only asks the upgrade system; the panel itself is shown in IsMax, when the right event
    // arrives.
    if (auto* up = UpgradeSystem::Instance()) up->OpenDetail();
}
void UIUpgrades::UpgradeFoodLevel() {
    if (auto* up = UpgradeSystem::Instance()) up->UpgradeFoodLevel();
}
void UIUpgrades::UpgradeHpLevel() {
    if (auto* up = UpgradeSystem::Instance()) up->UpgradeHpLevel();
}

void UIUpgrades::Burst(const char* slotName) {
    // Plays the effect at the slot's image, and does nothing if the slot, its image or the effect
    // manager is absent.
    eg::Object* at = Find(Find(duck.get(), slotName), "image");
    if (auto* vfx = UIVFXManager::Instance(); vfx && at) vfx->UpgradeVFX(at->position());
}

// Numbered by unlock, not by slot: unlock 1 goes with "soldier2", whose cost OnLeft takes from
// `unlock1Need`, and unlock 2 with "soldier3".
void UIUpgrades::Unlock1() {
    if (auto* up = UpgradeSystem::Instance()) up->UnlockSoloier1();
    Burst("soldier2");
}
void UIUpgrades::Unlock2() {
    if (auto* up = UpgradeSystem::Instance()) up->UnlockSoloier2();
    Burst("soldier3");
}
void UIUpgrades::UpgradLevel() {
    if (auto* up = UpgradeSystem::Instance()) up->Age();
}
void UIUpgrades::UpgradTime() {
    if (auto* up = UpgradeSystem::Instance()) up->ChangeChapter();
}
