// The bottom tab bar: a tab per screen but the battle, its locks, its red dots and the raised tab.
#pragma once

#include "core/framework/EnumType.h"
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

/// Each tab has the children "mod" (moves up when raised), "mod/icon", "mod/lock" and "mod/white"
/// (a highlight with a group alpha).
class UIBottom : public eg::Component {
  public:
    eg::Ref<eg::Object> tap;
    eg::Ref<eg::Object> dungeons, unpgrades, home, card, shop;
    eg::Ref<eg::Object> upgradeDot, cradDot;

    /// Applies the four tab locks from the save's unlock flags; home is never locked.
    void Refresh();
    /// Called by the screen switch: locks, dots, the raised tab; the battle hides the bar.
    void Select(EnumType::ScenesType type);
    /// Raises the tab in `selecttransform`.
    void VFX();
    /// No tab counts as raised.
    void Init();

    /// The raised tab (the bar itself when none is).
    eg::Object* Selected() const { return selecttransform.get(); }

  private:
    EnumType::ScenesType scenes = EnumType::ScenesType::Home;
    eg::Ref<eg::Object> selecttransform;

    void Raise(const eg::Ref<eg::Object>& tab);
};
