// The loading screen over the whole start-up, with its animated "Loading..." text, and the
// forced-update panel that stops an app older than the remote minimum version.
#pragma once

#include <functional>
#include <string>

#include "core/framework/Singleton.h"
#include "core/framework/UIBaseArgs.h"
#include "platform/core/Routine.h"
#include "platform/scene/Ref.h"

namespace eg {
class Object;
class Text;
}  // namespace eg

/// The loading screen's payload; no message carries it yet.
class UILoadingNewLevelEvents : public UIBaseArgs {
  public:
    float fillamount = 0;
    std::string type;
    std::function<void()> action;
};

class UILoad : public Singleton<UILoad> {
  public:
    /// The loading text; its object also carries the localized label.
    eg::Ref<eg::Text> loadingText;
    /// The forced-update panel, hidden until the version gate stops the start-up.
    eg::Ref<eg::Object> updata;

    /// Shows the screen, fully opaque, and starts the dots.
    void Open();
    /// Runs `action` (may be empty) at once, then fades the screen out over 0.5 s and hides it.
    void Close(const std::function<void()>& action);
    /// Shows the forced-update panel with the app's and the minimum version; the screen stays up.
    void UIUpdata();
    /// The panel button: opens the store page (the setting "config/links" storePage).
    void GoUP();
    /// Stops the dots and hides the screen; the end of the fade.
    void StopAnimation();

  private:
    bool isAnimating = true;
    eg::RoutineHandle animation;

    eg::Routine AnimateLoadingText();
};
