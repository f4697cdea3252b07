#include "ui/popups/UIMsgFormSide.h"

#include "core/data/GameData.h"
#include "core/localization/UiLocalization.h"
#include "platform/scene/Object.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "progression/home/HomeManger.h"
#include "progression/shop/SideGift.h"

EG_COMPONENT(UIMsgFormSide) {
    DescribeMsgWindow(type);
    type.field("botton", &UIMsgFormSide::botton);
}

void UIMsgFormSide::SetData(std::function<void()> closeAction, std::shared_ptr<UIMsgArgs> arg) {
    UIMsgBase::SetData(std::move(closeAction), arg);
    auto* button = botton ? botton->getComponent<eg::Button>() : nullptr;
    if (!button) return;
    button->onClick.removeRuntime();
    eg::Object* labelObject = botton->find("text");
    // The label follows the player's language through the UI table.
    UiLocalization* label = nullptr;
    if (labelObject && labelObject->getComponent<eg::Text>()) {
        label = labelObject->getComponent<UiLocalization>();
        if (!label) label = labelObject->addComponent<UiLocalization>();
    }
    auto payload = std::dynamic_pointer_cast<UIMsgFormSideArgs>(arg);

    eg::Ref<UIMsgFormSide> self(this);
    button->interactable = true;
    if (GameData::userForeverData->isFormSide) {
        // Claimed today: the window says so instead of offering a claim that would pay nothing.
        if (label) label->OnUI("FormSide/Claimed");
        button->interactable = false;
    } else if (payload && payload->isAllow) {
        if (label) label->OnUI("FormSide/Claim");
        button->onClick.add([self] {
            if (!self || self->IsClosing()) return;
            // The gift pays once a day: a claimed gift (`isFormSide`) refuses a second press.
            SideGift::Claim();
            self->CloseUI();
            if (auto* home = HomeManger::Instance()) home->RefreshUI();
        });
    } else {
        if (label) label->OnUI("FormSide/Enter");
        button->onClick.add([] { SideGift::Allow(); });
    }
}
