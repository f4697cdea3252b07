/*
 * Shows one race at a time beside a list of races to pick from. SetData builds the list and starts
 * at the player's current chapter; Refresh takes a new index from a payload, checks it and moves
 * the selection. Both store the index in num and then call ShowRace, which redraws every detail
 * from num alone. Soldier icons are created anew for each race, while the other pictures and
 * labels are reused.
 */
#include "ui/popups/UIMsgGeneBank.h"

#include <algorithm>
#include <vector>

#include "core/assets/GameAsset.h"
#include "core/data/Constant.h"
#include "core/data/Formula.h"
#include "core/data/GameData.h"
#include "core/localization/UiLocalization.h"
#include "platform/core/Log.h"
#include "platform/scene/Instantiate.h"
#include "platform/scene/Object.h"
#include "platform/scene/Scene.h"
#include "platform/ui/Image.h"
#include "ui/popups/ScrollGeneBank.h"

EG_COMPONENT(UIMsgGeneBank) {
    DescribeMsgWindow(type);
    type.field("scroll", &UIMsgGeneBank::scroll)
        .field("panel", &UIMsgGeneBank::panel)
        .field("raceIcon", &UIMsgGeneBank::raceIcon)
        .field("raceName", &UIMsgGeneBank::raceName)
        .field("brief", &UIMsgGeneBank::brief)
        .field("skll", &UIMsgGeneBank::skll)
        .field("soldierControl", &UIMsgGeneBank::soldierControl);
}

namespace {
// A missing label, or one without a UiLocalization, is skipped, so callers can pass the result of
// find directly.
void Localize(eg::Object* label, const std::string& key) {
    if (auto* loc = label ? label->getComponent<UiLocalization>() : nullptr) loc->OnUI(key);
}

// Detached first, so the place holds only the new race's icon even before the deferred destruction.
void DestroyChildren(eg::Object* place) {
    // Runs backwards because detaching a child shortens the list: with three children the indexes
    // 2, 1 and 0 all stay valid, while counting up would skip some.
    for (int i = place->childCount() - 1; i >= 0; --i) {
        eg::Object* c = place->child(i);
        c->setParent(nullptr, false);
        c->setActive(false);
        c->scene().destroy(c);
    }
}

void SetSprite(eg::Object* root, const char* child, GameAsset::SpritePtr sprite) {
    if (eg::Object* part = root->find(child))
        if (auto* image = part->getComponent<eg::Image>()) image->sprite = std::move(sprite);
}
}  // namespace

void UIMsgGeneBank::SetData(std::function<void()> closeAction, std::shared_ptr<UIMsgArgs> arg) {
    UIMsgBase::SetData(std::move(closeAction), std::move(arg));
    const std::vector<std::string> races = Constant::RaceList();
    const int chapter = GameData::userForeverData->timeline;
    // The chapter after the last reads 7 until the home map clamps it back; the list has 7 races.
    num = std::clamp(chapter, 0, static_cast<int>(races.size()) - 1);
    // A race is open once the chapter number reaches its index. With seven races and chapter 3,
    // entries 0 to 3 are open, 4 to 6 are locked and 7 to 9 are nameless places for races to come.
    std::vector<UserGeneData> list;
    for (int i = 0; i < kEntries; ++i) {
        if (i < static_cast<int>(races.size()))
            list.emplace_back(races[i], chapter >= i, false);
        else
            list.emplace_back("", false, true);
    }
    if (scroll) scroll->Init(list, num);
    ShowRace();
}

void UIMsgGeneBank::Refresh(std::shared_ptr<UIMsgArgs> arg) {
    auto args = std::dynamic_pointer_cast<UIGeneBankArgs>(arg);
    if (!args) return;
    const int races = static_cast<int>(Constant::RaceList().size());
    // ShowRace indexes the race list without a check of its own, so a bad index must stop here.
    // With seven races 0 to 6 pass; 7 is refused and the race shown before stays.
    if (args->num < 0 || args->num >= races) {
        eg::Log::warning("UIMsgGeneBank: no race at index " + std::to_string(args->num));
        return;
    }
    num = args->num;
    if (scroll) scroll->Refresh(num);
    ShowRace();
}

void UIMsgGeneBank::ShowRace() {
    // Needs num to be a valid index, which SetData ensures by clamping and Refresh by its range
    // check.
    const std::string race = Constant::RaceList()[num];
    if (raceIcon) raceIcon->sprite = GameAsset::LoadRaceIconByName(race);
    // The text keys here and below are built from the race's name, so a new race needs entries
    // under each of these patterns.
    if (raceName) raceName->OnUI("race/" + race);
    if (brief) brief->OnUI("Encyclopedia/" + race + "_brief");
    if (eg::Object* skill = skll.get()) {
        if (auto* image = skill->getComponent<eg::Image>())
            image->sprite = GameAsset::LoadRaceSkillByName(race);
        Localize(skill->find("title"), "skill/" + race + "_name");
        Localize(skill->find("brief"), "skill/" + race + "_brief");
    }
    eg::Object* soldiers = soldierControl.get();
    if (!soldiers) return;
    // The number picks both the child objects and the assets: kind 2 fills the place "soldier2"
    // and the label "s2_name".
    for (int kind = 1; kind <= 3; ++kind) {
        const std::string k = std::to_string(kind);
        if (eg::Object* place = soldiers->find("soldier" + k)) {
            // Cleared before the template is loaded, so a missing icon leaves an empty place and
            // not the previous race's soldier.
            DestroyChildren(place);
            if (auto tmpl = GameAsset::LoadSoldierIconObj(race, kind)) {
                if (eg::Object* icon = eg::instantiate(tmpl, place)) {
                    SetSprite(icon, "body", GameAsset::LoadSoldierBody(race, 1, kind));
                    SetSprite(icon, "wp", GameAsset::LoadSoldierWp(race, 1, kind));
                }
            } else {
                eg::Log::error("UIMsgGeneBank: the soldier icon " + k + " of " + race + " is missing");
            }
        }
        // Set outside the check for the icon place, so the name follows the race even where no
        // icon can be shown.
        Localize(soldiers->find("s" + k + "_name"), Formula::GetSoldierName(race, kind));
    }
}
