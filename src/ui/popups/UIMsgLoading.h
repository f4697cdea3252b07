// Placeholder until the loading transition window lands: it opens and closes with the base animation
// only, and after the payload's time closes and runs the caller's continuation.
#pragma once

#include <functional>

#include "platform/resources/Assets.h"
#include "platform/scene/Object.h"
#include "ui/popups/UIMsgBase.h"

/// The loading transition window's payload.
class UIloadArgs : public UIMsgArgs {
  public:
    bool isSprite = false;
    float time = 0;
    std::shared_ptr<eg::Sprite> current, next;
    eg::Ref<eg::Object> currentObj, nextObj;
    std::function<void()> action;
};

class UIMsgLoading : public UIMsgBase {
  public:
    void SetData(std::function<void()> close, std::shared_ptr<UIMsgArgs> arg) override;
};
