// Stands in for the screens and popups in tests of the card, dungeon, shop and task systems.
#pragma once

#include <memory>
#include <vector>

#include "core/framework/EventManagerCustom.h"
#include "core/framework/EventName.h"
#include "core/framework/ScenesDataArgs.h"
#include "core/framework/UICardArgs.h"
#include "core/framework/UIDungeonsArgs.h"
#include "core/framework/UIMsgArgs.h"
#include "core/framework/UIShopArg.h"
#include "core/framework/UITaskArg.h"
#include "platform/scene/Component.h"

namespace cards_test {

/// Stands in for the screens: keeps every payload it is sent, in order.
class ScreenRecorder : public eg::Component {
  public:
    // Holds just the scene type from each message, so a test can compare the whole list with the
    // expected sequence of switches.
    std::vector<EnumType::ScenesType> scenes;
    // These lists share ownership of the payloads, which stay readable after the send has
    // finished. They are not copies: if a sender changes a payload later, the recorded entry
    // changes with it.
    std::vector<std::shared_ptr<UICardArgs>> cards;
    std::vector<std::shared_ptr<UIShopArg>> shops;
    std::vector<std::shared_ptr<UITaskArg>> tasks;
    std::vector<std::shared_ptr<UIDungeonsArgs>> dungeons;
    std::vector<std::shared_ptr<UIMsgArgs>> popups;

    // Reads through the pointer at once, so a scene change must arrive with a payload; the other
    // handlers merely store theirs.
    void OnScene(std::shared_ptr<ScenesDataArgs> e) { scenes.push_back(e->type); }
    void OnCard(std::shared_ptr<UICardArgs> e) { cards.push_back(e); }
    void OnShop(std::shared_ptr<UIShopArg> e) { shops.push_back(e); }
    void OnTask(std::shared_ptr<UITaskArg> e) { tasks.push_back(e); }
    void OnDungeons(std::shared_ptr<UIDungeonsArgs> e) { dungeons.push_back(e); }
    void OnPopup(std::shared_ptr<UIMsgArgs> e) { popups.push_back(e); }

    // Has to run before the messages a test wants to see, since nothing sent earlier is recorded.
    // The fixture calls it after adding the event manager.
    void Listen() {
        // The event name and the payload type are paired by hand in each registration. A new event
        // needs a handler taking the type its senders use, and a list to keep it in.
        EventManagerCustom::StartListening(EventName::EVENT_CHANGESCENT_UI,
                                           EventListener<ScenesDataArgs>(this, &ScreenRecorder::OnScene));
        EventManagerCustom::StartListening(EventName::EVENT_REFRESH_CARD_UI,
                                           EventListener<UICardArgs>(this, &ScreenRecorder::OnCard));
        EventManagerCustom::StartListening(EventName::EVENT_REFRESH_SHOP_UI,
                                           EventListener<UIShopArg>(this, &ScreenRecorder::OnShop));
        EventManagerCustom::StartListening(EventName::EVENT_REFRESH_TASKSLIDE_UI,
                                           EventListener<UITaskArg>(this, &ScreenRecorder::OnTask));
        EventManagerCustom::StartListening(EventName::EVENT_REFESH_DUNGEONS,
                                           EventListener<UIDungeonsArgs>(this, &ScreenRecorder::OnDungeons));
        EventManagerCustom::StartListening(EventName::EVENT_MESSAGE_UI,
                                           EventListener<UIMsgArgs>(this, &ScreenRecorder::OnPopup));
    }
};

}  // namespace cards_test
