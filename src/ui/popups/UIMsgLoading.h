// The loading transition window: an icon wobbles, shrinks and turns into its successor with a
// burst, then the window closes and runs the caller's continuation. The icon is either a sprite
// (a race icon to the next one) or a scene object (the old soldier to the new one).
#pragma once

#include <functional>
#include <memory>

#include "platform/core/Routine.h"
#include "platform/resources/Assets.h"
#include "platform/scene/Object.h"
#include "ui/popups/UIMsgBase.h"

namespace eg {
class Text;
}

/// The loading transition window's payload.
class UIloadArgs : public UIMsgArgs {
  public:
    /// True: `current` and `next` are sprites; false: `currentObj` and `nextObj` are objects.
    bool isSprite = false;
    /// Seconds of game time before the window closes.
    float time = 0;
    std::shared_ptr<eg::Sprite> current, next;
    /// Run once, right after the close starts; may be empty.
    std::function<void()> action;
    /// Made by the caller; the window takes them over, keeps them under its icon and destroys
    /// `currentObj` at the swap.
    eg::Ref<eg::Object> currentObj, nextObj;
};

class UIMsgLoading : public UIMsgBase {
  public:
    eg::Ref<eg::Text> loadingText;
    /// The animated icon (with an image); in the object mode the parent of the two objects.
    eg::Ref<eg::Object> icon;

    /// Opens the transition. Reopening calls off the earlier transition's animation and timed
    /// close (its continuation does not run) and destroys its objects. The timed close belongs to
    /// the window: closing it by "CloseMessageUI" stops it, and the continuation does not run.
    void SetData(std::function<void()> close, std::shared_ptr<UIMsgArgs> arg) override;
    void StopAnimation() { isAnimating = false; }

  private:
    bool isAnimating = true;
    eg::RoutineHandle delay;
    void PrepareSprite(const UIloadArgs& data);
    void PrepareObject(const UIloadArgs& data);
    /// The wobble and the shrink; `swap` runs when the shrink ends, before the icon grows back.
    void Animate(std::function<void()> swap);
    void ClearIcon();
};
