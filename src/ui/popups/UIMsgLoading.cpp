#include "ui/popups/UIMsgLoading.h"

#include "core/framework/TimerTick.h"

EG_COMPONENT(UIMsgLoading) { DescribeMsgWindow(type); }

void UIMsgLoading::SetData(std::function<void()> close, std::shared_ptr<UIMsgArgs> arg) {
    UIMsgBase::SetData(std::move(close), arg);
    auto load = std::dynamic_pointer_cast<UIloadArgs>(arg);
    if (!load) return;
    // The callers go on (the tutorial's first step, a chapter's new race) only through this.
    startRoutine(TimerTick::Start(load->time, [this, action = load->action] {
        CloseUI();
        if (action) action();
    }));
}
