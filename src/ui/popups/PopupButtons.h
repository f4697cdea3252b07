// Small helpers the result and offer windows share for their parts and run-time press handlers.
#pragma once

#include <functional>

#include "platform/scene/Object.h"
#include "platform/scene/Ref.h"
#include "platform/ui/Button.h"

namespace popup_buttons {

/// Replaces the handlers added at run time; the template's own bindings stay.
inline void Rebind(const eg::Ref<eg::Button>& button, std::function<void()> fn) {
    if (!button) return;
    button->onClick.removeRuntime();
    button->onClick.add(std::move(fn));
}

template <class T>
void Show(const eg::Ref<T>& part, bool on) {
    if (!part) return;
    if constexpr (std::is_same_v<T, eg::Object>)
        part->setActive(on);
    else
        part->object().setActive(on);
}

}  // namespace popup_buttons
