#include "ui/screens/UIHome.h"

#include "battle/war/WarManager.h"
#include "core/framework/EventManagerCustom.h"
#include "core/framework/EventName.h"
#include "platform/scene/Object.h"
#include "platform/scene/Registry.h"
#include "progression/home/HomeManger.h"
#include "ui/popups/MsgManager.h"
#include "ui/screens/SlotLevelView.h"

EG_COMPONENT(UIHome) {
    type.field("container", &UIHome::container)
        .method("Go", &UIHome::Go)
        .method("NetEra", &UIHome::NetEra)
        .method("UpEra", &UIHome::UpEra)
        .method("FormSisd", &UIHome::FormSisd)
        .method("ShowGeneBank", &UIHome::ShowGeneBank)
        .method("AdCollect", &UIHome::AdCollect)
        .method("Addesktop", &UIHome::Addesktop);
}

void UIHome::Init() {
    if (listening) return;
    listening = true;
    EventManagerCustom::StartListening<UIHomeArgs>(EventName::EVENT_REFESH_HOME,
                                                   EventListener<UIHomeArgs>(this, &UIHome::Refresh));
    EventManagerCustom::StartListening<UIHomeArgs>(EventName::EVENT_REFESHSOLT_HOME,
                                                   EventListener<UIHomeArgs>(this, &UIHome::RefreshSolt));
}

void UIHome::onDestroy() {
    if (!listening) return;
    listening = false;
    EventManagerCustom::StopListening<UIHomeArgs>(EventName::EVENT_REFESH_HOME,
                                                  EventListener<UIHomeArgs>(this, &UIHome::Refresh));
    EventManagerCustom::StopListening<UIHomeArgs>(EventName::EVENT_REFESHSOLT_HOME,
                                                  EventListener<UIHomeArgs>(this, &UIHome::RefreshSolt));
}

void UIHome::Refresh(std::shared_ptr<UIHomeArgs> e) { DrawSlots(e->num); }

void UIHome::RefreshSolt(std::shared_ptr<UIHomeArgs> e) { DrawSlots(e->num); }

void UIHome::DrawSlots(int stage) {
    num = stage - 1;
    if (!container) return;
    for (int i = 0; i < container->childCount(); ++i)
        if (auto* slot = container->child(i)->getComponent<SlotLevelView>()) slot->SetData(i, num);
}

void UIHome::Go() {
    if (auto* war = WarManager::Instance()) war->GoWar();
}

void UIHome::NetEra() {
    if (auto* home = HomeManger::Instance()) home->NetEra();
}

void UIHome::UpEra() {
    if (auto* home = HomeManger::Instance()) home->UpEra();
}

void UIHome::FormSisd() {
    if (auto* msg = MsgManager::Instance()) msg->FromSide();
}

void UIHome::ShowGeneBank() {
    if (auto* msg = MsgManager::Instance()) msg->OpenGeneBank();
}
