// The shop screen: the daily gem ad (five a day) and the five milestones of rewarded ads watched today.
#pragma once

#include <memory>

#include "core/framework/UIShopArg.h"
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

class UIShop : public eg::Component {
  public:
    /// The daily gem-ad panel: "btn" (button) and "btn/text" (uses left today).
    eg::Ref<eg::Object> frame;
    /// Ads watched today out of 30 (a slider).
    eg::Ref<eg::Object> fill;
    /// The milestones of 5, 10, 15, 20 and 30 ads, each with the claimed marks "tick" and "tick_back".
    eg::Ref<eg::Object> btnt1, btnt2, btnt3, btnt4, btnt5;
    /// Ads watched today.
    eg::Ref<eg::Object> text;

    /// Listens to "RefreshSHOPUI"; called once by the screens container.
    void Init();
    void Refresh(std::shared_ptr<UIShopArg> e);

    /// Buttons bound in the template.
    void Everyday();
    void LookAd5();
    void LookAd10();
    void LookAd15();
    void LookAd20();
    void LookAd30();

  protected:
    void onDestroy() override;

  private:
    bool listening = false;
};
