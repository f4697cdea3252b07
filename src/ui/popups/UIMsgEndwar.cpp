/*
 * Shows how a battle ended and passes the player's choice on to the war, ad and upgrade systems.
 * SetData picks the panels and buttons from the payload and the save record, while the coins
 * themselves are paid by WarManager when Collect or Pass runs. Each of the three actions returns
 * at once while the window is closing, so one result is not acted on twice.
 */
#include "ui/popups/UIMsgEndwar.h"

#include "battle/effects/VFXManager.h"
#include "battle/war/WarManager.h"
#include "core/data/Constant.h"
#include "core/data/GameData.h"
#include "core/data/Utility.h"
#include "core/framework/UIEndwarArgs.h"
#include "platform/core/Log.h"
#include "platform/scene/Object.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "progression/upgrades/UpgradeSystem.h"
#include "services/ads/ADManager.h"
#include "ui/popups/PopupButtons.h"

EG_COMPONENT(UIMsgEndwar) {
    DescribeMsgWindow(type);
    type.field("cointext", &UIMsgEndwar::cointext)
        .field("okBtn", &UIMsgEndwar::okBtn)
        .field("AdBtn", &UIMsgEndwar::AdBtn)
        .field("award", &UIMsgEndwar::award)
        .field("text", &UIMsgEndwar::text)
        .field("pass", &UIMsgEndwar::pass)
        .field("end", &UIMsgEndwar::end)
        .method("Collect", &UIMsgEndwar::Collect)
        .method("Double", &UIMsgEndwar::Double)
        .method("Pass", &UIMsgEndwar::Pass);
}

namespace {

constexpr float kConfettiSeconds = 3;

// A player who has unlocked nothing yet can only take the coins.
bool IsFirstBattles(const UserForeverData& save) {
    // All four conditions must hold: timeline 1, mylevel 1 and both soldier levels 0 give true,
    // while a soldierLevel2 of 1 already gives false.
    return save.timeline == 1 && save.mylevel == 1 && save.soldierLevel2 <= 0 && save.soldierLevel3 <= 0;
}

}  // namespace

void UIMsgEndwar::Bind() {
    // Bound once, the first time the window opens, before any press can reach it.
    if (isBound) return;
    // The handlers capture only the window and look up the systems when pressed, so later openings
    // need no new binding.
    isBound = true;
    popup_buttons::Rebind(okBtn, [this] { Collect(); });
    popup_buttons::Rebind(award, [this] { Collect(); });
    popup_buttons::Rebind(AdBtn, [this] { Double(); });
}

void UIMsgEndwar::SetData(std::function<void()> closeAction, std::shared_ptr<UIMsgArgs> arg) {
    UIMsgBase::SetData(std::move(closeAction), arg);
    Bind();
    const auto args = std::dynamic_pointer_cast<UIEndwarArgs>(arg);
    if (!args) {
        eg::Log::error("the battle result window was opened without a battle result");
        return;
    }
    // Exactly one of the two panels is shown, whatever iswin says; the confetti and the win text
    // follow iswin alone.
    popup_buttons::Show(pass, args->pass);
    popup_buttons::Show(end, !args->pass);
    if (args->iswin)
        if (auto* vfx = VFXManager::Instance()) vfx->PlayVFX("confeti", {0, 0, 0}, kConfettiSeconds);
    popup_buttons::Show(text, args->iswin);

    const bool first = IsFirstBattles(*GameData::userForeverData);
    // The award button and the ad button stand in for each other, so one opening offers one of
    // them. The visibility of okBtn is not changed here.
    popup_buttons::Show(award, first);
    popup_buttons::Show(AdBtn, !first);
    if (cointext) cointext->text = Utility::CaculateStringNum(args->getCoin, false);
}

void UIMsgEndwar::Collect() {
    if (IsClosing()) return;
    CloseUI();
    if (auto* war = WarManager::Instance()) {
        // The coins are paid while the battle still stands; CloseWar comes after.
        war->GetCoin();
        war->CloseWar();
    }
}

void UIMsgEndwar::Double() {
    if (IsClosing()) return;
    // The window stays open here, so the player can still collect the plain amount if no reward
    // arrives.
    if (auto* ads = ADManager::Instance()) ads->OpenDouble();
}

void UIMsgEndwar::Pass() {
    if (IsClosing()) return;
    // Without a WarManager the coins and the battle's closing are skipped, but the chapter still
    // changes and the window still closes.
    auto* war = WarManager::Instance();
    // There is no chapter after the last: its pass pays the battle's coins like any other battle
    // and the chapter change only tells the player that more is coming.
    if (war && GameData::userForeverData->timeline >= Constant::MaxTimeLine) war->GetCoin();
    if (war) war->CloseWar();
    if (auto* upgrades = UpgradeSystem::Instance()) upgrades->ChangeChapter();
    CloseUI();
}
