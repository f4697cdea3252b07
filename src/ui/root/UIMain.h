// The bars holder: the top bar and the bottom tab bar that frame every screen.
#pragma once

#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

class UITop;
class UIBottom;

class UIMain : public eg::Component {
  public:
    eg::Ref<UITop> uiTop;
    eg::Ref<UIBottom> uiBottom;

    /// The top bar's listeners; no tab counts as raised, so the first switch raises the chosen one.
    void Init();
    void OpenPanle();
    void HideUI();
    void Show();
};
