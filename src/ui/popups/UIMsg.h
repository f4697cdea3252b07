// The popup layer: finds the window of a request among its children, opens, refreshes or hides it.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "core/framework/UIMsgArgs.h"
#include "platform/scene/Component.h"

/// No stack and no queue: windows are independent, and one message hides them all.
class UIMsg : public eg::Component {
  public:
    /// The layer's child that serves a kind ("msg_endwar"); "" for kinds without a window.
    static std::string ChildName(EnumType::MsgType type);

    /// Hides every window and the tip, then listens to the three popup messages.
    void Init();
    /// "OnMessageUI": shows the tip or opens the window of `e->type`.
    void OnMessageUI(std::shared_ptr<UIMsgArgs> e);
    /// "RefreshMessageUI": the window's Refresh, open or not; the tip is never refreshed.
    void Refresh(std::shared_ptr<UIMsgArgs> e);
    /// "CloseMessageUI": hides every child at once, without animations or callbacks.
    void Close(std::shared_ptr<UIMsgArgs> e);
    void CloseUI();
    /// Whether a window of the layer is showing (a short tip is no window).
    bool IsWindowOpen() const;
    void CloseMask() {}

  protected:
    void onDestroy() override;

  private:
    std::function<void()> close = [] {};
    eg::Object* Child(EnumType::MsgType type) const;
};
