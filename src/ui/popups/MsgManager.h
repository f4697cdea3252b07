// Builds the payloads of popup requests and sends them to the popup layer; it keeps no state.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/data/Card.h"
#include "core/data/CardData.h"
#include "core/framework/Singleton.h"
#include "platform/resources/Assets.h"

namespace eg {
class Object;
}

class MsgManager : public Singleton<MsgManager> {
  public:
    /// The tip toast with the localized text of `text` (or `text` itself).
    void OnTips(const std::string& text);
    void Endwar(float coin, bool iswin, bool pass);
    void Loading(float time, std::shared_ptr<eg::Sprite> current, std::shared_ptr<eg::Sprite> next,
                 std::function<void()> action);
    void Loading(float time, eg::Object* current, eg::Object* next, std::function<void()> action);
    void Upgrades(std::shared_ptr<CardData> card);
    void GetCard(std::vector<Card> card);
    void AdGetCoin();
    void FromSide();
    void EndDungeons();
    void OpenSetting();
    void OpenShowTotalBoosts(float a, float b);
    void OpenAllRace();
    void OpenGeneBank();
    void RefreshGeneBank(int num);
    /// Hides every window and the tip at once.
    void Close();
};
