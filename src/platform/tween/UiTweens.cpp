#include "platform/tween/UiTweens.h"

#include <string>

#include "platform/core/Log.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/scene/Ref.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/Slider.h"

namespace eg::tween {

namespace {

// A property of a component between its value at the start and an end value; the component is
// the target, and the getter and setter do nothing once it is gone.
template <class C, class V, class Get, class Set>
Tween componentTween(C* c, const char* what, V end, float duration, Get get, Set set) {
    if (!c) {
        Log::error(std::string("tween ") + what + ": no component to tween");
        return {};
    }
    Ref<C> ref(c);
    Tween t = to(std::function<V()>([ref, get]() -> V {
                     C* p = ref.get();
                     return p ? get(*p) : V{};
                 }),
                 std::function<void(V)>([ref, set](V v) {
                     if (C* p = ref.get()) set(*p, v);
                 }),
                 end, duration);
    return t.setTarget(static_cast<Component*>(c));
}

}  // namespace

Tween fade(CanvasGroup* group, float endAlpha, float duration) {
    return componentTween(
        group, "fade", endAlpha, duration, [](CanvasGroup& g) { return g.alpha; },
        [](CanvasGroup& g, float a) { g.alpha = a; });
}

Tween color(Graphic* graphic, Color end, float duration) {
    return componentTween(
        graphic, "color", end, duration, [](Graphic& g) { return g.color; },
        [](Graphic& g, Color c) { g.color = c; });
}

Tween fade(Graphic* graphic, float endAlpha, float duration) {
    return componentTween(
        graphic, "fade", endAlpha, duration, [](Graphic& g) { return g.color.a; },
        [](Graphic& g, float a) { g.color.a = a; });
}

Tween fillAmount(Image* image, float end, float duration) {
    return componentTween(
        image, "fillAmount", end, duration, [](Image& i) { return i.fillAmount; },
        [](Image& i, float f) { i.fillAmount = f; });
}

Tween value(Slider* slider, float end, float duration) {
    return componentTween(
        slider, "value", end, duration, [](Slider& s) { return s.value; },
        [](Slider& s, float v) { s.setValue(v); });
}

Tween color(SpriteRenderer* renderer, Color end, float duration) {
    return componentTween(
        renderer, "color", end, duration, [](SpriteRenderer& r) { return r.color; },
        [](SpriteRenderer& r, Color c) { r.color = c; });
}

Tween fade(SpriteRenderer* renderer, float endAlpha, float duration) {
    return componentTween(
        renderer, "fade", endAlpha, duration, [](SpriteRenderer& r) { return r.color.a; },
        [](SpriteRenderer& r, float a) { r.color.a = a; });
}

}  // namespace eg::tween
