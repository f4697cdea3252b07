/*
 * Routes popup requests from the event system to the windows that are children of this object.
 * `Init` hides them and subscribes the open, refresh and close handlers, which `onDestroy`
 * removes. A request's type gives a child name, and the child's component receives the payload.
 * Which windows are open is known only from the children's active flags. Tips take their own path
 * to `UIMsgTop` and do not count as open windows.
 */
#include "ui/popups/UIMsg.h"

#include "core/framework/EventManagerCustom.h"
#include "core/framework/EventName.h"
#include "platform/scene/Object.h"
#include "platform/scene/Registry.h"
#include "ui/popups/UIMsgBase.h"
#include "ui/popups/UIMsgTop.h"

EG_COMPONENT(UIMsg) {}

// Each name must equal that of a child object exactly; otherwise `Child` finds nothing and the
// request is dropped without a message.
std::string UIMsg::ChildName(EnumType::MsgType type) {
    using M = EnumType::MsgType;
    switch (type) {
        case M::Top:
            return "msg_top";
        case M::Endwar:
            return "msg_endwar";
        case M::AdGetCoin:
            return "msg_adgetcoin";
        case M::FormSide:
            return "msg_from_side";
        case M::EngDungeons:
            return "msg_enddungeons";
        case M::GoDungenons:
            return "msg_godungeons";
        case M::GoSetting:
            return "msg_setting";
        case M::TotalBoosts:
            return "msg_totalboosts";
        case M::Loading:
            return "msg_loading";
        case M::Details:
            return "msg_details";
        case M::GetCard:
            return "msg_getcard";
        case M::GeneBank:
            return "msg_genebank";
        // These types have no window here: the empty name makes `Child` return null, so requests
        // for them are ignored.
        case M::UpLevel:
        case M::AllRace:
            return "";
    }
    return "";
}

namespace {
using Listener = EventListener<UIMsgArgs>;
}

void UIMsg::Init() {
    for (int i = 0; i < object().childCount(); ++i) object().child(i)->setActive(false);
    EventManagerCustom::StartListening<UIMsgArgs>(EventName::EVENT_MESSAGE_UI,
                                                  Listener(this, &UIMsg::OnMessageUI));
    EventManagerCustom::StartListening<UIMsgArgs>(EventName::EVENT_MESSAGE_REFRESH_UI,
                                                  Listener(this, &UIMsg::Refresh));
    EventManagerCustom::StartListening<UIMsgArgs>(EventName::EVENT_MESSAGE_CLOSE_UI,
                                                  Listener(this, &UIMsg::Close));
}

void UIMsg::onDestroy() {
    // Listeners are built anew here rather than kept, so each event and method pair must repeat
    // the one in `Init`. A subscription added there needs its counterpart here.
    EventManagerCustom::StopListening<UIMsgArgs>(EventName::EVENT_MESSAGE_UI,
                                                 Listener(this, &UIMsg::OnMessageUI));
    EventManagerCustom::StopListening<UIMsgArgs>(EventName::EVENT_MESSAGE_REFRESH_UI,
                                                 Listener(this, &UIMsg::Refresh));
    EventManagerCustom::StopListening<UIMsgArgs>(EventName::EVENT_MESSAGE_CLOSE_UI,
                                                 Listener(this, &UIMsg::Close));
}

eg::Object* UIMsg::Child(EnumType::MsgType type) const {
    const std::string name = ChildName(type);
    if (name.empty()) return nullptr;
    // Looks at direct children only, and the first match wins. Hidden children must be found too,
    // since windows are inactive until requested.
    for (int i = 0; i < object().childCount(); ++i)
        if (object().child(i)->name() == name) return object().child(i);
    return nullptr;
}

void UIMsg::OnMessageUI(std::shared_ptr<UIMsgArgs> e) {
    // The layer keeps no record of open windows: the callback it hands out does nothing.
    close = [] {};
    eg::Object* child = Child(e->type);
    if (e->type == EnumType::MsgType::Top) {
        auto tip = std::dynamic_pointer_cast<UITipArgs>(e);
        auto* toast = child ? child->getComponent<UIMsgTop>() : nullptr;
        // A payload marked `Top` that is not a `UITipArgs` is dropped. The toast's object is not
        // activated here, unlike a window's.
        if (tip && toast) toast->SetData(tip);
        return;
    }
    auto* window = child ? child->getComponent<UIMsgBase>() : nullptr;
    if (!window) return;
    // Activated first, so the window is already active when it receives its data.
    child->setActive(true);
    window->SetData(close, e);
}

void UIMsg::Refresh(std::shared_ptr<UIMsgArgs> e) {
    if (e->type == EnumType::MsgType::Top) return;
    eg::Object* child = Child(e->type);
    // No check for visibility: a hidden window also gets the new data, but is not shown by this.
    if (auto* window = child ? child->getComponent<UIMsgBase>() : nullptr) window->Refresh(e);
}

void UIMsg::Close(std::shared_ptr<UIMsgArgs> /*e*/) {
    // Covers every child, so a tip on screen disappears along with the windows.
    for (int i = 0; i < object().childCount(); ++i) object().child(i)->setActive(false);
}

bool UIMsg::IsWindowOpen() const {
    for (int i = 0; i < object().childCount(); ++i) {
        const eg::Object* child = object().child(i);
        // The toast is passed over, so a visible tip alone gives false.
        if (child->activeSelf() && !child->getComponent<UIMsgTop>()) return true;
    }
    return false;
}

void UIMsg::CloseUI() {
    // Before the first request reaches `OnMessageUI` there may be no callback to run.
    if (close) close();
}
