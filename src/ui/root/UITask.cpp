/*
 * Mirrors the daily task on its slide. Refresh messages carry the whole state, so the slide stores
 * nothing and simply redraws from the latest one. A press goes on to the task system, which holds
 * the task itself.
 */
#include "ui/root/UITask.h"

#include <string>

#include "core/framework/EventManagerCustom.h"
#include "core/framework/EventName.h"
#include "core/localization/UiLocalization.h"
#include "platform/scene/Object.h"
#include "platform/scene/Registry.h"
#include "platform/tween/Tween.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/Button.h"
#include "progression/tasks/TaskSystem.h"

EG_COMPONENT(UITask) {
    type.field("title", &UITask::title)
        .field("describe", &UITask::describe)
        .method("Select", &UITask::Select);
}

namespace {
// The "/5" in the title text is written out separately; a new limit has to change both.
constexpr int kTasksPerDay = 5;

UiLocalization* Label(const eg::Ref<eg::Object>& o) {
    return o ? o->getComponent<UiLocalization>() : nullptr;
}
}  // namespace

void UITask::Init() {
    EventManagerCustom::StartListening<UITaskArg>(EventName::EVENT_REFRESH_TASKSLIDE_UI,
                                                  EventListener<UITaskArg>(this, &UITask::Refresh));
}

// Removes the listener added in Init, which would otherwise still point at the destroyed slide.
void UITask::onDestroy() {
    EventManagerCustom::StopListening<UITaskArg>(EventName::EVENT_REFRESH_TASKSLIDE_UI,
                                                 EventListener<UITaskArg>(this, &UITask::Refresh));
}

// The payload must not be null. Index 4 still shows the slide, with " 4/5" in its title; index 5
// hides it, though the labels are filled all the same.
void UITask::Refresh(std::shared_ptr<UITaskArg> e) {
    object().setActive(e->index < kTasksPerDay);
    auto* button = object().getComponent<eg::Button>();
    if (e->isFinshed) {
        if (button) button->interactable = true;
        // Dropping to 0.8 and growing back to 1 in a tenth of a second makes the pulse. It replays
        // on each refresh while the task is finished.
        object().setLocalScale({0.8f, 0.8f, 0.8f});
        eg::tween::scale(&object(), 1, 0.1f);
    } else if (button) {
        button->interactable = false;
    }
    if (auto* l = Label(title)) l->OnUI("task/Title", " " + std::to_string(e->index) + "/5");
    if (auto* l = Label(describe))
        l->OnUI(e->description, " " + std::to_string(e->finishNum) + "/" + std::to_string(e->targetNum));
}

void UITask::Select() {
    if (auto* tasks = TaskSystem::Instance()) tasks->Select();
}
