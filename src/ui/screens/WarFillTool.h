// A cooldown button for battle screens: a countdown label and a button that take turns.
#pragma once

#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

class WarFillTool : public eg::Component {
  public:
    /// Carries a `UITextCounter`.
    eg::Ref<eg::Object> timeObj;
    /// The button the countdown stands in for.
    eg::Ref<eg::Object> btn;

    /// Counts `time` whole seconds down with the button hidden.
    void StartGame(float time);
    /// The countdown reached zero: the button comes back.
    void Finish();
    /// Hides both.
    void Close();

    void onWake() override;

  private:
    void BindFinish();
};
