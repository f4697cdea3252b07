/*
 * Turns each popup request into a payload and sends it as an event, so callers need not know the
 * windows. `Make` creates the payload and stamps its kind, the method fills in the fields, and
 * `Open` triggers the open message. `UIMsg` listens for it and picks the window by the kind alone.
 * Refreshing and closing go out under their own event names.
 */
#include "ui/popups/MsgManager.h"

#include "core/data/GameData.h"
#include "core/framework/UIEndwarArgs.h"
#include "core/framework/EventManagerCustom.h"
#include "core/framework/EventName.h"
#include "platform/scene/Registry.h"
#include "ui/popups/UIMsgAdGetCoin.h"
#include "ui/popups/UIMsgDetails.h"
#include "ui/popups/UIMsgFormSide.h"
#include "ui/popups/UIMsgGeneBank.h"
#include "ui/popups/UIMsgGetCard.h"
#include "ui/popups/UIMsgLoading.h"
#include "ui/popups/UIMsgTotalBoosts.h"
#include "ui/popups/UITipArgs.h"

EG_COMPONENT(MsgManager) {}

namespace {
using M = EnumType::MsgType;

// The payload class and the kind are chosen separately at each call, so they must be kept in step
// with what the receiver casts to. A `Top` request, for example, is shown only if its payload is a
// `UITipArgs`.
template <class T>
std::shared_ptr<T> Make(M type) {
    auto args = std::make_shared<T>();
    args->type = type;
    return args;
}
template <class T>
void Open(std::shared_ptr<T> args) {
    // Sent as the base type whatever `T` is, because listeners are registered for `UIMsgArgs`; the
    // receiver casts back.
    EventManagerCustom::TriggerEvent<UIMsgArgs>(EventName::EVENT_MESSAGE_UI, std::move(args));
}
}  // namespace

void MsgManager::OnTips(const std::string& text) {
    auto args = Make<UITipArgs>(M::Top);
    args->text = text;
    Open(args);
}

void MsgManager::Endwar(float coin, bool iswin, bool pass) {
    auto args = Make<UIEndwarArgs>(M::Endwar);
    args->getCoin = coin;
    args->iswin = iswin;
    args->pass = pass;
    Open(args);
}

void MsgManager::Loading(float time, std::shared_ptr<eg::Sprite> current, std::shared_ptr<eg::Sprite> next,
                         std::function<void()> action) {
    auto args = Make<UIloadArgs>(M::Loading);
    // Tells the receiver which pair is filled: the sprites here, the scene objects in the other
    // overload.
    args->isSprite = true;
    args->time = time;
    args->current = std::move(current);
    args->next = std::move(next);
    args->action = std::move(action);
    Open(args);
}

void MsgManager::Loading(float time, eg::Object* current, eg::Object* next, std::function<void()> action) {
    auto args = Make<UIloadArgs>(M::Loading);
    args->isSprite = false;
    args->time = time;
    // Held as references, so the payload does not rest on bare pointers to scene objects.
    args->currentObj = eg::Ref<eg::Object>(current);
    args->nextObj = eg::Ref<eg::Object>(next);
    args->action = std::move(action);
    Open(args);
}

void MsgManager::Upgrades(std::shared_ptr<CardData> card) {
    auto args = Make<UIMsgDetailsArg>(M::Details);
    args->card = std::move(card);
    Open(args);
}

void MsgManager::GetCard(std::vector<Card> card) {
    auto args = Make<UIMsgGetCardArg>(M::GetCard);
    args->cardlist = std::move(card);
    Open(args);
}

void MsgManager::AdGetCoin() { Open(Make<UIMsgAdGetCoinArgs>(M::AdGetCoin)); }

void MsgManager::FromSide() {
    auto args = Make<UIMsgFormSideArgs>(M::FormSide);
    // Reads the stored setting at the moment of the call, so the user data must be loaded before
    // this is used.
    args->isAllow = GameData::userForeverData->isAllow;
    Open(args);
}

void MsgManager::EndDungeons() { Open(Make<UIEndwarArgs>(M::EngDungeons)); }

void MsgManager::OpenSetting() { Open(Make<UIEndwarArgs>(M::GoSetting)); }

void MsgManager::OpenShowTotalBoosts(float a, float b) {
    auto args = Make<UIMsgTotalBoostsArgs>(M::TotalBoosts);
    args->atk = a;
    args->hp = b;
    Open(args);
}

void MsgManager::OpenAllRace() { Open(Make<UIMsgTotalBoostsArgs>(M::AllRace)); }

void MsgManager::OpenGeneBank() { Open(Make<UIGeneBankArgs>(M::GeneBank)); }

void MsgManager::RefreshGeneBank(int num) {
    auto args = Make<UIGeneBankArgs>(M::GeneBank);
    args->num = num;
    // The refresh event reaches the window's `Refresh` without activating it or replaying its
    // opening animation.
    EventManagerCustom::TriggerEvent<UIMsgArgs>(EventName::EVENT_MESSAGE_REFRESH_UI, args);
}

void MsgManager::Close() {
    // The kind is only a filler: `UIMsg::Close` ignores the payload and hides every child.
    EventManagerCustom::TriggerEvent<UIMsgArgs>(EventName::EVENT_MESSAGE_CLOSE_UI, Make<UIMsgArgs>(M::Top));
}
