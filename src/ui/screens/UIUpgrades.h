// The upgrade screen: the food rate, the egg's health, the second and third soldier kinds, the base
// level and the move to the next chapter, each with its coin cost, and a detail panel comparing the
// base level (or the chapter's race) with the next one. It holds no game state: the upgrade
// system's messages say what to show, and its buttons call the upgrade system.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "core/framework/UIUpgradesArgs.h"
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

class UIUpgrades : public eg::Component {
  public:
    /// The soldier slots "soldier1" to "soldier3".
    eg::Ref<eg::Object> duck;
    /// The food rate and the egg's health: "food/text", "food/btn", "hp/text", "hp/btn".
    eg::Ref<eg::Object> property;
    /// Template references no operation uses; the detail panel's views are found under `detail`.
    eg::Ref<eg::Object> main, time;
    /// The base-level panel: "upgread_btn" (with its hint "dot"), "stop" and "timeline_btn".
    eg::Ref<eg::Object> select;
    eg::Ref<eg::Object> leftdot, rightdot;
    /// The detail panel with its views "main" (base levels) and "time" (races).
    eg::Ref<eg::Object> detail;

    /// Called once by the screens container at start-up: listens to "UpgradeLeftUI" and
    /// "UpgradeRightUI" until the screen is destroyed, and collects the soldier slots.
    void Init();

    /// Redraws the screen from the payload and closes the detail panel.
    void OnLeft(std::shared_ptr<UIUpgradesArgs> e);
    /// Opens and fills the detail panel.
    void IsMax(std::shared_ptr<UIUpgradesArgs> e);
    void CloseDetail();

    /// Buttons bound in the template; each calls the upgrade system.
    void OpenDetail();
    void UpgradeFoodLevel();
    void UpgradeHpLevel();
    void Unlock1();
    void Unlock2();
    void UpgradLevel();
    void UpgradTime();
    void AllRace() {}

  protected:
    void onDestroy() override;

  private:
    std::vector<eg::Object*> soldierList;
    bool listening = false;
    /// Slot 2 or 3 by the kind's level in the save against the base level.
    void DrawKindSlot(eg::Object* slot, const std::string& race, int kind, int kindLevel, int baseLevel,
                      float cost);
    void DrawBaseLevel(const UIUpgradesArgs& e);
    void Burst(const char* slotName);
};
