// Builds popup requests for the popup layer; until the popup layer lands, closing has nothing to close.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/data/Card.h"

#include "core/framework/Singleton.h"

namespace eg {
class Object;
struct Sprite;
}  // namespace eg

class MsgManager : public Singleton<MsgManager> {
  public:
    void Close();
    /// Shows the short tip whose localization key is `text`.
    void OnTips(const std::string& text);
    /// Opens the end-of-battle window; nothing until the popup layer lands.
    void Endwar(float coin, bool iswin, bool isPass);
    /// Opens the end-of-dungeon window; nothing until the popup layer lands.
    void EndDungeons();
    /// Opens the draw result window with the cards just drawn; nothing until the popup layer lands.
    void GetCard(const std::vector<Card>& card);
    /// Opens the loading transition from one icon to the next for `time` seconds, then runs
    /// `action`; nothing until the popup layer lands.
    void Loading(float time, std::shared_ptr<eg::Sprite> current, std::shared_ptr<eg::Sprite> next,
                 std::function<void()> action);
    /// The same with two scene objects, which the popup takes over; until the popup layer lands
    /// they are destroyed.
    void Loading(float time, eg::Object* current, eg::Object* next, std::function<void()> action);
    /// Opens the ad-coin popup; nothing until the popup layer lands.
    void AdGetCoin();
};
