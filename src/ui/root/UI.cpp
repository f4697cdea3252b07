/*
 * Tab presses are handed to the progression systems, while the switch itself arrives as an event,
 * waits a frame in a routine and is then applied to the screens, the bottom bar and the top bar,
 * in that order. References and system instances are checked before use, so a missing layer or
 * system only drops its own part. Init starts the listening that makes switches work, and
 * onDestroy ends it.
 */
#include "ui/root/UI.h"

#include "battle/map/CameraManager.h"
#include "core/framework/EventManagerCustom.h"
#include "core/framework/EventName.h"
#include "platform/render/Camera.h"
#include "platform/scene/Object.h"
#include "platform/scene/Registry.h"
#include "progression/cards/CardSystem.h"
#include "progression/dungeons/DungeonsSystem.h"
#include "progression/home/HomeManger.h"
#include "progression/shop/ShopSystem.h"
#include "progression/upgrades/UpgradeSystem.h"
#include "ui/popups/UIMsg.h"
#include "ui/root/UIBottom.h"
#include "ui/root/UIMain.h"
#include "ui/root/UIScenes.h"
#include "ui/root/UITop.h"
#include "ui/screens/UIWar.h"

EG_COMPONENT(UI) {
    type.field("uiScenes", &UI::uiScenes)
        .field("uiMain", &UI::uiMain)
        .field("uiMsg", &UI::uiMsg)
        .method("OpenDungeons", &UI::OpenDungeons)
        .method("OpenUpgrades", &UI::OpenUpgrades)
        .method("OpenHome", &UI::OpenHome)
        .method("OpenCard", &UI::OpenCard)
        .method("OpenShop", &UI::OpenShop)
        .method("CloseTutorial", &UI::CloseTutorial);
}

// Listening starts last, so no switch can reach screens or bars that are not initialised yet.
void UI::Init() {
    if (uiScenes) uiScenes->Init();
    if (uiMain) uiMain->Init();
    if (uiMsg) uiMsg->Init();
    EventManagerCustom::StartListening<ScenesDataArgs>(EventName::EVENT_CHANGESCENT_UI,
                                                       EventListener<ScenesDataArgs>(this, &UI::ChangeScene));
}

void UI::onDestroy() {
    // Has to name the same event, object and method as Init, or the listener would outlive the
    // object it points to.
    EventManagerCustom::StopListening<ScenesDataArgs>(EventName::EVENT_CHANGESCENT_UI,
                                                      EventListener<ScenesDataArgs>(this, &UI::ChangeScene));
    Singleton<UI>::onDestroy();
}

// A message without a payload is dropped. The routine owns its pointer, which keeps the payload
// alive across the frame wait.
void UI::ChangeScene(std::shared_ptr<ScenesDataArgs> e) {
    if (e) startRoutine(ChangeSceneCoroutine(std::move(e)));
}

eg::Routine UI::ChangeSceneCoroutine(std::shared_ptr<ScenesDataArgs> e) {
    // Senders refresh the screen first and switch after; the frame between lets every listener of
    // the switch message run before the screen is shown.
    co_await eg::NextFrame{};
    // Written after the wait, so until then it still names the screen being left.
    currentScenes = e->type;
    if (uiScenes) uiScenes->Show(e->type);
    if (uiMain) {
        if (uiMain->uiBottom) uiMain->uiBottom->Select(e->type);
        if (uiMain->uiTop) uiMain->uiTop->Select(e->type);
    }
}

void UI::Refresh() {
    if (uiMain && uiMain->uiBottom) uiMain->uiBottom->Refresh();
}

// `currentScenes` and the bars keep their state; only the battle screen's object goes inactive.
void UI::CloseWar() {
    if (uiScenes && uiScenes->uiWar) uiScenes->uiWar->object().setActive(false);
}

void UI::OpenDungeons() {
    if (auto* s = DungeonsSystem::Instance()) s->OpenDungeonsUI();
}
void UI::OpenUpgrades() {
    if (auto* s = UpgradeSystem::Instance()) s->OpenUpgradeUI();
}
void UI::OpenHome() {
    if (auto* s = HomeManger::Instance()) s->OpenHomeUI();
}
void UI::OpenCard() {
    if (auto* s = CardSystem::Instance()) s->OpenCardUI();
}
void UI::OpenShop() {
    if (auto* s = ShopSystem::Instance()) s->OpenShopUI();
}

namespace {
template <class T>
void SetLayer(const eg::Ref<T>& layer, bool on) {
    if (layer) layer->object().setActive(on);
}
}  // namespace

void UI::Tutorial() {
    SetLayer(uiScenes, false);
    SetLayer(uiMain, false);
    SetLayer(uiMsg, false);
}

void UI::CloseTutorial() {
    SetLayer(uiScenes, true);
    SetLayer(uiMain, true);
    SetLayer(uiMsg, true);
}

// The home screen must be active through all its parents, so it is out of view while Tutorial
// hides the screens layer. A window left open inside a hidden popup layer does not count as
// covering it.
bool UI::HomeInView() const {
    const eg::Object* home = uiScenes ? uiScenes->Screen(EnumType::ScenesType::Home) : nullptr;
    if (!home || !home->activeInHierarchy()) return false;
    return !(uiMsg && uiMsg->object().activeInHierarchy() && uiMsg->IsWindowOpen());
}

// Prefers the camera manager's camera and falls back on the engine's main one; with neither, the
// result is a default point. The depth is dropped.
eg::Vec2 UI::ConvertWorldToUIPoint(eg::Vec3 worldPosition) const {
    eg::Camera* camera = nullptr;
    if (auto* cm = CameraManager::Instance()) camera = cm->mainCamera.get();
    if (!camera) camera = eg::Camera::main();
    if (!camera) return {};
    const eg::Vec3 p = camera->worldToScreen(worldPosition);
    return {p.x, p.y};
}
