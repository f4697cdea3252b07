/*
 * Turns battle messages into changes on the HUD and hands button presses to WarManager. Init ties
 * each event in kBindings to its handler: OpenUI builds the soldier slots and the skill button for
 * a battle, and the other handlers then adjust food, counters and cooldowns. OpenUI has to run
 * first, because Availability and SetSkillReady rely on the `mylevel` and `myRese` it stores.
 * Cooldowns and fades finish in tween callbacks, which hold an eg::Ref and check it, since the HUD
 * may be gone by then.
 */
#include "ui/screens/UIWar.h"

#include <string>

#include "battle/war/WarManager.h"
#include "core/assets/GameAsset.h"
#include "core/data/Formula.h"
#include "core/data/GameData.h"
#include "core/data/Utility.h"
#include "core/framework/EventManagerCustom.h"
#include "core/framework/EventName.h"
#include "platform/scene/Instantiate.h"
#include "platform/scene/Object.h"
#include "platform/scene/Registry.h"
#include "platform/scene/Scene.h"
#include "platform/tween/Ease.h"
#include "platform/tween/Tween.h"
#include "platform/tween/Tweens.h"
#include "platform/tween/UiTweens.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"

// The template binds fields and buttons by these strings, so changing one here means changing it
// there too.
EG_COMPONENT(UIWar) {
    type.field("fill", &UIWar::fill)
        .field("soldier1", &UIWar::soldier1)
        .field("soldier2", &UIWar::soldier2)
        .field("soldier3", &UIWar::soldier3)
        .field("ad", &UIWar::ad)
        .field("coinget", &UIWar::coinget)
        .field("enemyTile", &UIWar::enemyTile)
        .field("skill", &UIWar::skill)
        .field("foodnum", &UIWar::foodnum)
        .field("showtime", &UIWar::showtime)
        .method("Ad", &UIWar::Ad)
        .method("Spped", &UIWar::Spped)
        .method("Skill", &UIWar::Skill);
}

namespace {

constexpr float kSkillCooldown = 5;
constexpr float kTutorialFade = 3.5f;
constexpr float kPulseTime = 0.1f;
constexpr const char* kCostPrefix = "<sprite=0> ";
const eg::Color kUnaffordable{1, 0, 0, 1};

// Without a path the component is taken from the object itself; a null object or an unknown path
// gives null.
template <class T>
T* Get(eg::Object* o, const char* path = nullptr) {
    if (o && path) o = o->find(path);
    return o ? o->getComponent<T>() : nullptr;
}
void SetActive(eg::Object* o, const char* path, bool on) {
    if (o && path) o = o->find(path);
    if (o) o->setActive(on);
}
void SetText(eg::Object* o, const char* path, const std::string& s) {
    if (auto* label = Get<eg::Text>(o, path)) label->text = s;
}

}  // namespace

// Starting and stopping share this function so that both build the listener from the same object
// and method, which lets the stop match the earlier start.
template <class Fn>
void UIWar::Listen(const char* key, Fn fn, bool start) {
    const EventListener<UIWarArgs> listener(this, fn);
    if (start)
        EventManagerCustom::StartListening<UIWarArgs>(key, listener);
    else
        EventManagerCustom::StopListening<UIWarArgs>(key, listener);
}

namespace {
// Init and onDestroy walk the same table, so an event added to it is both subscribed and
// unsubscribed with no further change.
struct Binding {
    const char* key;
    void (UIWar::*fn)(std::shared_ptr<UIWarArgs>);
};
const Binding kBindings[] = {
    {EventName::EVENT_OPEN_WAR_UI, &UIWar::OpenUI},
    {EventName::EVENT_REFESH_WAR_UI, &UIWar::RefeshUI},
    {EventName::EVENT_REFESHFILl_WAR_UI, &UIWar::Refeshfill},
    {EventName::EVENT_REFRESH_GETCOIN, &UIWar::RefreshGetCoin},
    {EventName::EVENT_REFESHENEMY_WAR_UI, &UIWar::RefreshEnemy},
    {EventName::EVENT_TUTORIAL_WAR_UI, &UIWar::Tutorial},
    {EventName::EVENT_SHOWTIME_WAR_UI, &UIWar::ShowTime},
    {EventName::EVENT_CLOSETIME_WAR_UI, &UIWar::CloswTime},
    {EventName::EVENT_SKILLREFESH_WAR_UI, &UIWar::RefreshSkill},
    {EventName::EVENT_TUTORIALSKILL_WAR_UI, &UIWar::TutorialSkill},
};
}  // namespace

void UIWar::Init() {
    for (const auto& b : kBindings) Listen(b.key, b.fn, true);
}

void UIWar::onDestroy() {
    for (const auto& b : kBindings) Listen(b.key, b.fn, false);
}

// Slots count from 1. Other numbers give null, which the callers treat like a slot that isn't
// there.
eg::Object* UIWar::Slot(int index) const {
    switch (index) {
        case 1:
            return soldier1.get();
        case 2:
            return soldier2.get();
        case 3:
            return soldier3.get();
        default:
            return nullptr;
    }
}

void UIWar::SetSkillReady() {
    eg::Object* s = skill.get();
    if (auto* button = Get<eg::Button>(s, "btn")) button->interactable = true;
    if (auto* image = Get<eg::Image>(s, "btn/image")) image->sprite = GameAsset::LoadRaceSkillByName(myRese);
    if (auto* f = Get<eg::Image>(s, "btn/fill")) {
        // The tween goes before the fill is set, or a cooldown still running would write its own
        // value over the zero.
        eg::tween::kill(f);
        f->fillAmount = 0;
    }
}

void UIWar::OpenUI(std::shared_ptr<UIWarArgs> e) {
    SetActive(ad.get(), nullptr, !e->isfoodad);
    SetText(ad.get(), "reward/text", std::to_string(e->foodad));
    // Stored before anything below uses them: SetSkillReady picks its icon by `myRese`, and every
    // later food message prices soldiers by `mylevel`.
    mylevel = e->level;
    myRese = e->myRace;

    // A cooldown or unlock fade left from an earlier battle must not unlock or refill the button.
    eg::Object* s = skill.get();
    auto* fillImage = Get<eg::Image>(s, "btn/fill");
    auto* iconGroup = Get<eg::CanvasGroup>(s, "btn/image");
    if (fillImage) eg::tween::kill(fillImage);
    if (iconGroup) {
        eg::tween::kill(iconGroup);
        iconGroup->alpha = 1;
    }
    const auto& save = *GameData::userForeverData;
    // In timeline 1 the skill is closed at level 1, open at level 2 only once the tutorial's
    // `isSkill` is set, and open from level 3 on. From timeline 2 it is open at any level.
    const bool open = save.currentLevel > 2 || save.timeline >= 2 ||
                      (save.currentLevel == 2 && save.timeline == 1 && GameData::tutorialDatas->isSkill);
    if (open) {
        SetSkillReady();
    } else {
        if (auto* button = Get<eg::Button>(s, "btn")) button->interactable = false;
        if (auto* image = Get<eg::Image>(s, "btn/image"))
            image->sprite = GameAsset::LoadLocalUI("main", "icon_lock");
        if (fillImage) fillImage->fillAmount = 0;
    }
    SetActive(s, "btn/ad", false);

    // SetUpSlot only adds an icon, so the ones from the previous battle have to go first.
    for (int k = 1; k <= 3; ++k) ClearSlot(k);

    if (!e->isDungeons) {
        SetActive(coinget.get(), nullptr, true);
        SetActive(enemyTile.get(), nullptr, false);
        // The payload's level sets the art and the cost, while the rank badge follows the save.
        SetUpSlot(1, myRese, 1, e->level, save.mylevel, false);
        // The two leading zeros are padding, so that the slot number can serve as the index.
        const int levels[] = {0, 0, save.soldierLevel2, save.soldierLevel3};
        for (int k = 2; k <= 3; ++k) {
            const bool unlocked = levels[k] >= 1;
            // A kind at level 0 isn't set up at all: its slot stays empty and is hidden, not
            // greyed out.
            if (unlocked) SetUpSlot(k, myRese, k, levels[k], levels[k], false);
            SetActive(Slot(k), nullptr, unlocked);
        }
    } else {
        SetActive(coinget.get(), nullptr, false);
        SetActive(enemyTile.get(), nullptr, true);
        for (int k = 1; k <= 3; ++k) {
            // A dungeon offers all three kinds at `mylevel`, whatever their own levels in the
            // save, so slots hidden by a normal battle are shown again.
            SetUpSlot(k, e->myRace, k, mylevel, mylevel, true);
            SetActive(Slot(k), nullptr, true);
        }
    }
}

void UIWar::ClearSlot(int index) {
    eg::Object* btn = Slot(index) ? Slot(index)->find("btn") : nullptr;
    if (!btn) return;
    // Goes backwards because detaching a child moves the later ones down.
    for (int i = btn->childCount() - 1; i >= 0; --i) {
        eg::Object* c = btn->child(i);
        // "lv" is part of the button itself, not of the icon added by SetUpSlot, so it survives
        // the clearing.
        if (c->name() == "lv") continue;
        // Detached first, so the slot holds one icon even before the deferred destruction.
        c->setParent(nullptr, false);
        c->setActive(false);
        c->scene().destroy(c);
    }
}

// `level` drives the sprites and the food cost, `badge` only the rank picture. `dungeon` chooses
// which WarManager call a press makes.
void UIWar::SetUpSlot(int index, const std::string& race, int kind, int level, int badge, bool dungeon) {
    eg::Object* slot = Slot(index);
    eg::Object* btn = slot ? slot->find("btn") : nullptr;
    if (!btn) return;
    if (eg::Object* icon = eg::instantiate(GameAsset::LoadSoldierIconObj(race, kind), btn)) {
        if (auto* body = Get<eg::Image>(icon, "body"))
            body->sprite = GameAsset::LoadSoldierBody(race, level, kind);
        if (auto* wp = Get<eg::Image>(icon, "wp")) wp->sprite = GameAsset::LoadSoldierWp(race, level, kind);
        // Half a turn about the vertical axis makes the icon face the other way.
        icon->setLocalEuler({0, 180, 0});
    }
    SetText(slot, "icon/num",
            kCostPrefix + Utility::CaculateStringNum(Formula::FoodNeed(level, kind), false));
    if (auto* button = btn->getComponent<eg::Button>()) {
        // OpenUI runs again for later battles; without this the handlers would add up and one
        // press would order several soldiers.
        button->onClick.removeRuntime();
        if (dungeon) {
            // Only the kind is captured; the manager is looked up at the press, so the handler
            // holds no pointer that could outlive it.
            button->onClick.add([kind] {
                if (auto* war = WarManager::Instance()) war->CraftMyIndexDungeons(kind);
            });
        } else {
            // The level is read at the press: an upgrade between battles must not be missed.
            button->onClick.add([kind] {
                const auto& save = *GameData::userForeverData;
                const int lv = kind == 1 ? save.mylevel : kind == 2 ? save.soldierLevel2 : save.soldierLevel3;
                if (auto* war = WarManager::Instance()) war->CraftMyIndex(lv, kind);
            });
        }
    }
    if (auto* rank = Get<eg::Image>(slot, "mrank"))
        rank->sprite = GameAsset::LoadLocalUI("talvorn rank", "icon_mrank" + std::to_string(badge));
}

void UIWar::Availability(int food, bool isDungeons) {
    const auto& save = *GameData::userForeverData;
    // Indexed by slot, with entry 0 unused. In a normal battle kinds 2 and 3 are priced by their
    // own saved levels, in a dungeon by `mylevel`, the same levels OpenUI gives SetUpSlot for the
    // labels.
    const int costs[] = {
        0, Formula::FoodNeed(mylevel, 1),
        isDungeons ? Formula::FoodNeed(mylevel, 2) : Formula::FoodNeed(save.soldierLevel2, 2),
        isDungeons ? Formula::FoodNeed(mylevel, 3) : Formula::FoodNeed(save.soldierLevel3, 3)};
    // Food equal to the cost is enough: with 10 food, a cost of 10 is available and one of 11 is
    // not.
    for (int k = 1; k <= 3; ++k) ChoiceJudgment(k, food >= costs[k]);
}

void UIWar::ChoiceJudgment(int index, bool available) {
    eg::Object* slot = Slot(index);
    if (!slot) return;
    eg::Object* btn = slot->find("btn");
    auto* button = btn ? btn->getComponent<eg::Button>() : nullptr;
    if (!button) return;
    // Must be tested before `interactable` is overwritten below, as the old value tells whether
    // this is a change. Food messages arriving while the slot stays available therefore don't
    // restart the pulse.
    if (available && !button->interactable) {
        // The second half of the pulse starts in a callback, by which time the button may have
        // been destroyed; the reference lets it check.
        eg::Ref<eg::Object> target(btn);
        eg::tween::scale(btn, 1.1f, kPulseTime).setEase(eg::Ease::Linear).onComplete([target] {
            if (target) eg::tween::scale(target.get(), 1, kPulseTime).setEase(eg::Ease::Linear);
        });
    }
    button->interactable = available;
    if (auto* cost = Get<eg::Text>(slot, "icon/num"))
        cost->color = available ? eg::Color::white() : kUnaffordable;
}

// Leaves the production bar alone, so food can change in the middle of a fill without restarting
// it; Refeshfill is the one that starts a new fill.
void UIWar::RefeshUI(std::shared_ptr<UIWarArgs> e) {
    if (foodnum) foodnum->text = std::to_string(e->food);
    SetActive(ad.get(), nullptr, !e->isfoodad);
    Availability(e->food, e->isDungeons);
}

void UIWar::Refeshfill(std::shared_ptr<UIWarArgs> e) {
    if (foodnum) foodnum->text = std::to_string(e->food);
    if (auto* bar = Get<eg::Slider>(fill.get())) {
        // Each message restarts the bar from empty and fills it evenly over `cd`. The previous
        // tween is ended first, so two of them never drive the same slider.
        bar->setValue(0);
        eg::tween::kill(bar);
        eg::tween::value(bar, 1, e->cd).setEase(eg::Ease::Linear);
    }
    Availability(e->food, e->isDungeons);
}

void UIWar::RefreshGetCoin(std::shared_ptr<UIWarArgs> e) {
    SetText(coinget.get(), "text", kCostPrefix + Utility::CaculateStringNum(e->num, false));
}

void UIWar::RefreshEnemy(std::shared_ptr<UIWarArgs> e) {
    SetText(enemyTile.get(), "text", std::to_string(e->currentEnemy) + "/" + std::to_string(e->maxEnemy));
}

// OpenUI shows one of these two counters, so hiding them lasts only if this message comes after
// it.
void UIWar::Tutorial(std::shared_ptr<UIWarArgs> /*e*/) {
    SetActive(coinget.get(), nullptr, false);
    SetActive(enemyTile.get(), nullptr, false);
}

void UIWar::ShowTime(std::shared_ptr<UIWarArgs> /*e*/) { SetActive(showtime.get(), nullptr, true); }

void UIWar::CloswTime(std::shared_ptr<UIWarArgs> /*e*/) { SetActive(showtime.get(), nullptr, false); }

// Leads to one of three states. Without `isFreeSkill` the button is ready at once. With it and
// `isSkill`, the button stays disabled under a full fill and no cooldown starts. With it but not
// `isSkill`, the ad mark appears and a five-second cooldown enables the button at its end.
void UIWar::RefreshSkill(std::shared_ptr<UIWarArgs> e) {
    eg::Object* s = skill.get();
    auto* button = Get<eg::Button>(s, "btn");
    auto* fillImage = Get<eg::Image>(s, "btn/fill");
    if (e->isFreeSkill) {
        if (button) button->interactable = false;
        if (fillImage) {
            // The full fill is also the starting point of the cooldown, which drains it from 1 to
            // 0.
            fillImage->fillAmount = 1;
            eg::tween::kill(fillImage);
        }
        if (e->isSkill) {
            SetActive(s, "btn/ad", false);
            return;
        }
        SetActive(s, "btn/ad", true);
        if (!fillImage) return;
        // The callback looks the button and fill up again through `self` and doesn't keep the raw
        // pointers found above, as those could be stale after the cooldown.
        eg::Ref<UIWar> self(this);
        eg::tween::fillAmount(fillImage, 0, kSkillCooldown).onComplete([self] {
            if (!self) return;
            eg::Object* slot = self->skill.get();
            if (auto* b = Get<eg::Button>(slot, "btn")) b->interactable = true;
            if (auto* f = Get<eg::Image>(slot, "btn/fill")) {
                eg::tween::kill(f);
                f->fillAmount = 0;
            }
        });
        return;
    }
    SetActive(s, "btn/ad", false);
    if (button) button->interactable = true;
    if (fillImage) {
        eg::tween::kill(fillImage);
        fillImage->fillAmount = 0;
    }
}

// Fades the slot's icon out and then makes the skill ready. OpenUI ends the fade if a new battle
// opens meanwhile.
void UIWar::TutorialSkill(std::shared_ptr<UIWarArgs> /*e*/) {
    auto* group = Get<eg::CanvasGroup>(skill.get(), "btn/image");
    if (!group) return;
    eg::Ref<UIWar> self(this);
    eg::tween::fade(group, 0, kTutorialFade).onComplete([self] {
        if (!self) return;
        // The fade leaves the icon fully transparent; without this the race's skill sprite set
        // next would be invisible.
        if (auto* g = Get<eg::CanvasGroup>(self->skill.get(), "btn/image")) g->alpha = 1;
        self->SetSkillReady();
    });
}

// Like Spped and Skill, passes the press on and touches no view itself.
void UIWar::Ad() {
    if (auto* war = WarManager::Instance()) war->GetAdFood();
}

void UIWar::Spped() {
    if (auto* war = WarManager::Instance()) war->Speed();
}

void UIWar::Skill() {
    if (auto* war = WarManager::Instance()) war->OpenSkill();
}
