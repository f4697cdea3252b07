/*
 * Swaps a countdown label and a button: StartGame shows the running counter and hides the button,
 * and the counter's close action calls Finish, which swaps them back. BindFinish supplies that
 * action and has to be repeated after each UITextCounter::Init.
 */
#include "ui/screens/WarFillTool.h"

#include "platform/scene/Object.h"
#include "platform/scene/Registry.h"
#include "ui/widgets/UITextCounter.h"

EG_COMPONENT(WarFillTool) {
    type.field("timeObj", &WarFillTool::timeObj)
        .field("btn", &WarFillTool::btn)
        .method("Finish", &WarFillTool::Finish)
        .method("Close", &WarFillTool::Close);
}

void WarFillTool::BindFinish() {
    auto* counter = timeObj ? timeObj->getComponent<UITextCounter>() : nullptr;
    if (!counter) return;
    // The counter keeps this action, so it holds a checked reference in case the tool is destroyed
    // first.
    eg::Ref<WarFillTool> self(this);
    counter->AddCloseAction([self] {
        if (self) self->Finish();
    });
}

void WarFillTool::onWake() {
    // Fields are set before waking, so the counter is already known here.
    BindFinish();
}

void WarFillTool::StartGame(float time) {
    // The cast drops the fraction, so 4.9 counts from 4.
    if (auto* counter = timeObj ? timeObj->getComponent<UITextCounter>() : nullptr)
        counter->Init(static_cast<int>(time), "");
    // Starting the counter clears its close action.
    BindFinish();
    if (timeObj) timeObj->setActive(true);
    if (btn) btn->setActive(false);
}

void WarFillTool::Finish() {
    if (timeObj) timeObj->setActive(false);
    if (btn) btn->setActive(true);
}

void WarFillTool::Close() {
    if (timeObj) timeObj->setActive(false);
    if (btn) btn->setActive(false);
}
