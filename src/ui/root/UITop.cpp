/*
 * Fills the top bar from two directions. A screen switch calls Select, which decides the visible
 * items and the title, while refresh messages change a single counter or the title in between.
 * Both write the title to the same label, so the later one wins. Buttons hand their work to the
 * popup and ad managers, which are skipped when absent.
 */
#include "ui/root/UITop.h"

#include "battle/war/WarManager.h"
#include "core/data/GameData.h"
#include "core/data/Utility.h"
#include "core/framework/EventManagerCustom.h"
#include "core/framework/EventName.h"
#include "core/localization/UiLocalization.h"
#include "platform/scene/Object.h"
#include "platform/scene/Registry.h"
#include "platform/ui/Text.h"
#include "services/ads/ADManager.h"
#include "ui/popups/MsgManager.h"
#include "ui/root/UITask.h"

EG_COMPONENT(UITop) {
    type.field("coin", &UITop::coin)
        .field("gem", &UITop::gem)
        .field("selestName", &UITop::selestName)
        .field("user", &UITop::user)
        .field("t", &UITop::t)
        .field("setting", &UITop::setting)
        .field("task", &UITop::task)
        .field("uiTask", &UITop::uiTask)
        .field("adGetCoin", &UITop::adGetCoin)
        .method("OpenSetting", &UITop::OpenSetting)
        .method("AdGetCoin", &UITop::AdGetCoin);
}

namespace {
void Show(const eg::Ref<eg::Object>& o, bool on) {
    if (o) o->setActive(on);
}
// The text is looked up by name under the counter. A missing counter, child or label component
// leaves the display as it was.
void SetCounter(const eg::Ref<eg::Object>& counter, float num) {
    eg::Object* text = counter ? counter->find("text") : nullptr;
    if (auto* label = text ? text->getComponent<eg::Text>() : nullptr)
        label->text = Utility::CaculateStringNum(num, false);
}
}  // namespace

// The bar listens before the task slide does; the two use separate events.
void UITop::Init() {
    EventManagerCustom::StartListening<UItop>(EventName::EVENT_REFRESH_MAINUI,
                                              EventListener<UItop>(this, &UITop::UpdataCurrency));
    if (uiTask) uiTask->Init();
}

// The slide is not detached here, as it removes its own listener when it is destroyed.
void UITop::onDestroy() {
    EventManagerCustom::StopListening<UItop>(EventName::EVENT_REFRESH_MAINUI,
                                             EventListener<UItop>(this, &UITop::UpdataCurrency));
}

// The label shows its key and suffix again whenever it is re-enabled, so a screen's own title
// must clear the stage number that the home title left there.
void UITop::ShowTitle(const char* key, const std::string& add) {
    if (auto* label = selestName ? selestName->getComponent<UiLocalization>() : nullptr)
        label->OnUI(key, add);
}

// The home map sends its title before it switches, but "ChangeScent" can come on its own (a
// battle's end, the debug panel); the chosen stage is what the home title always names.
void UITop::ShowHomeTitle() {
    ShowTitle("UI/CURRENTLEVEL", std::to_string(GameData::userForeverData->currentLevel));
}

// Starts from a common state, with the home items hidden and `user` and `t` shown, and each case
// adds what its screen needs. A new screen thus hides the home items unless its case shows them.
// Since `user` and `t` come back each time, this also undoes Tutorial for them.
void UITop::Select(EnumType::ScenesType type) {
    Show(setting, false);
    Show(task, false);
    Show(adGetCoin, false);
    Show(user, true);
    Show(t, true);
    switch (type) {
        case EnumType::ScenesType::Dungeons:
            ShowTitle("UI/DUNGEON");
            break;
        case EnumType::ScenesType::Upgrades:
            ShowTitle("UI/UPGRADES");
            break;
        case EnumType::ScenesType::Home:
            Show(setting, true);
            Show(task, true);
            Show(adGetCoin, true);
            ShowHomeTitle();
            break;
        case EnumType::ScenesType::Card:
            ShowTitle("UI/CARD");
            break;
        case EnumType::ScenesType::Shop:
            ShowTitle("UI/SHOP");
            break;
        case EnumType::ScenesType::War: {
            // A battle is fought from the screen that started it: the home stage or a dungeon.
            const auto* war = WarManager::Instance();
            // Without a war manager the battle counts as one on the home map.
            const bool dungeon = war && war->isDungeons;
            // The task slide stays up in a home battle, while settings and the ad button remain
            // hidden in both kinds.
            Show(task, !dungeon);
            if (dungeon)
                ShowTitle("UI/DUNGEON");
            else
                ShowHomeTitle();
            break;
        }
    }
}

// The payload must not be null. Its name decides which field is read: the number for a counter,
// the text for a title. A title message takes effect whatever screen is open, and lasts until the
// next title message or Select.
void UITop::UpdataCurrency(std::shared_ptr<UItop> e) {
    if (e->name == "coin") {
        SetCounter(coin, e->Num);
    } else if (e->name == "gem") {
        SetCounter(gem, e->Num);
    } else if (e->name == "title") {
        ShowTitle("UI/CURRENTLEVEL", e->title);
    }
}

void UITop::OpenSetting() {
    if (auto* msg = MsgManager::Instance()) msg->OpenSetting();
}

// The badge goes off as soon as the button is pressed, without waiting for the ad's outcome;
// ShowAdGetCoin brings it back.
void UITop::AdGetCoin() {
    if (auto* ad = ADManager::Instance()) ad->AdGetCoin();
    if (eg::Object* badge = adGetCoin ? adGetCoin->find("ad_coin") : nullptr) badge->setActive(false);
}

void UITop::ShowAdGetCoin() {
    if (eg::Object* badge = adGetCoin ? adGetCoin->find("ad_coin") : nullptr) badge->setActive(true);
}

// Nothing here restores the items. The next Select shows `user` and `t` again, and the task slide
// too if the screen is home or a battle outside a dungeon.
void UITop::Tutorial() {
    Show(task, false);
    Show(user, false);
    Show(t, false);
}
