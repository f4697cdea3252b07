// A countdown label driven by the one-second tick.
#pragma once

#include <functional>
#include <string>

#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

namespace eg {
class Text;
}

class UITextCounter : public eg::Component {
  public:
    bool isTick = false;
    int secRemain = 0;
    eg::Text* text = nullptr;
    /// A format with one "{0}" for the time text; empty for the time text alone.
    std::string contentDynamicFormat;
    bool isTiming = false;
    std::function<void()> closeAction;
    /// Hidden when the countdown reaches zero.
    eg::Ref<eg::Object> timeCloseTarget;

    /// Starts counting `secRemain` seconds; clears the close action and the close target.
    void Init(int secRemain, const std::string& contentDynamicFormat);
    void AddCloseAction(std::function<void()> action);
    void SetDisable(eg::Object* target);
    void Stop();
    /// Nothing before Init; otherwise shows the new time and keeps counting or not as before.
    void UpdateSecRemain(int newSecRemain);
    /// One countdown step.
    void OnTick();

    void onEnable() override;
    void onDisable() override;

  private:
    void Subscribe(bool on);
    void ShowTime();
};
