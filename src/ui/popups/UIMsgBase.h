// The base of every popup window: a short zoom and fade when it opens and when it closes.
#pragma once

#include <functional>
#include <memory>

#include "core/framework/UIMsgArgs.h"
#include "platform/scene/Component.h"
#include "platform/scene/Registry.h"
#include "platform/scene/Ref.h"

class UIMsgBase : public eg::Component {
  public:
    /// The window's panel, which zooms; optional.
    eg::Ref<eg::Object> main;
    /// The dimming backdrop, with a group alpha; optional.
    eg::Ref<eg::Object> mask;

    /// Opens the window (again): any close still running is called off, presses are taken again.
    /// Subclasses call this first, then read `arg` as their own payload.
    virtual void SetData(std::function<void()> close, std::shared_ptr<UIMsgArgs> arg);
    virtual void Refresh(std::shared_ptr<UIMsgArgs> arg);
    /// Closes with the animation and runs the close callback; a window already closing ignores it.
    virtual void CloseUI();

    /// Between CloseUI and the end of its animation (or the next SetData).
    bool IsClosing() const { return closing; }

  protected:
    std::function<void()> close;

  private:
    bool closing = false;
    /// Closing windows take no presses, so a double tap cannot act twice.
    void SetPressable(bool on);
};

/// Registers the fields and the close method that every window shares.
template <class T>
void DescribeMsgWindow(eg::TypeBuilder<T>& type) {
    type.template field<eg::Ref<eg::Object>>("main", &T::main)
        .template field<eg::Ref<eg::Object>>("mask", &T::mask)
        .method("CloseUI", &T::CloseUI);
}
