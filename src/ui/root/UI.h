// Root of the screen-space interface: the screens, the bars and the popup layer; switches screens.
#pragma once

#include <memory>

#include "core/framework/EnumType.h"
#include "core/framework/ScenesDataArgs.h"
#include "core/framework/Singleton.h"
#include "platform/core/Math.h"
#include "platform/scene/Ref.h"

class UIScenes;
class UIMain;
class UIMsg;

/// Shows exactly one screen at a time; "ChangeScent" switches one frame after it arrives.
class UI : public Singleton<UI> {
  public:
    /// The screen chosen by the last switch.
    EnumType::ScenesType currentScenes = EnumType::ScenesType::Dungeons;
    eg::Ref<UIScenes> uiScenes;
    eg::Ref<UIMain> uiMain;
    eg::Ref<UIMsg> uiMsg;

    /// Once, right after start-up built the template: screens, bars, popups, then the switch listener.
    void Init();
    /// The listener of "ChangeScent": the switch takes effect in the next frame.
    void ChangeScene(std::shared_ptr<ScenesDataArgs> e);
    /// Re-applies the tab locks at once.
    void Refresh();
    /// Hides the battle screen at once, without a switch.
    void CloseWar();
    /// The tab buttons: forward to the systems, which refuse while the screen is locked.
    void OpenDungeons();
    void OpenUpgrades();
    void OpenHome();
    void OpenCard();
    void OpenShop();
    /// Hides the three layers; CloseTutorial shows them again.
    void Tutorial();
    void CloseTutorial();
    /// The home screen is the screen on show and no popup window lies over it.
    bool HomeInView() const;
    /// The main camera's screen point of a world position, in pixels.
    eg::Vec2 ConvertWorldToUIPoint(eg::Vec3 worldPosition) const;
    void OnLanding() {}

  protected:
    void onDestroy() override;

  private:
    eg::Routine ChangeSceneCoroutine(std::shared_ptr<ScenesDataArgs> e);
};
