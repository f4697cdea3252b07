// Builds popup requests for the popup layer; until the popup layer lands, closing has nothing to close.
#pragma once

#include <string>

#include "core/framework/Singleton.h"

class MsgManager : public Singleton<MsgManager> {
  public:
    void Close();
    /// Shows the short tip whose localization key is `text`.
    void OnTips(const std::string& text);
    /// Opens the end-of-battle window; nothing until the popup layer lands.
    void Endwar(float coin, bool iswin, bool isPass);
    /// Opens the end-of-dungeon window; nothing until the popup layer lands.
    void EndDungeons();
    /// Opens the ad-coin popup; nothing until the popup layer lands.
    void AdGetCoin();
};
