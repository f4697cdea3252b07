// The daily task slide of the top bar: the task's title and progress; pressing it claims the reward.
#pragma once

#include <memory>

#include "core/framework/UITaskArg.h"
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

class UITask : public eg::Component {
  public:
    eg::Ref<eg::Object> title, describe;

    /// Listens to "RefreshTaskSlideUI".
    void Init();
    /// Hidden from the fifth claim of the day; pressable and pulsing while the task is finished.
    void Refresh(std::shared_ptr<UITaskArg> e);
    /// The slide's button: claims a finished task.
    void Select();

  protected:
    void onDestroy() override;
};
