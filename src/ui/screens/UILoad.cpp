#include "ui/screens/UILoad.h"

#include "platform/scene/Object.h"
#include "platform/scene/Registry.h"

EG_COMPONENT(UILoad) {}

void UILoad::Open() {
    isOpen = true;
    object().setActive(true);
}

void UILoad::Close(const std::function<void()>& onClosed) {
    if (onClosed) onClosed();
    isOpen = false;
}

void UILoad::UIUpdata() { isUpdatePanel = true; }
