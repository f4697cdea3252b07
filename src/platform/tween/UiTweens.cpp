/*
 * Pairs a getter and a setter for one property of a component and leaves target, timing and start
 * value to propertyTween(). The lambdas capture nothing and work on the component passed to them
 * at each call. Tweens that write the same channel of one component compete, and the last to step
 * wins.
 */
#include "platform/tween/UiTweens.h"

#include "platform/render/SpriteRenderer.h"
#include "platform/tween/PropertyTween.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/Slider.h"

namespace eg::tween {

Tween fade(CanvasGroup* group, float endAlpha, float duration) {
    return detail::propertyTween(
        group, "fade", endAlpha, duration, [](CanvasGroup& g) { return g.alpha; },
        [](CanvasGroup& g, float a) { g.alpha = a; });
}

// Includes alpha, so running it beside fade() on the same graphic makes both write that channel.
Tween color(Graphic* graphic, Color end, float duration) {
    return detail::propertyTween(
        graphic, "color", end, duration, [](Graphic& g) { return g.color; },
        [](Graphic& g, Color c) { g.color = c; });
}

// Touches alpha alone, so red, green and blue can change meanwhile.
Tween fade(Graphic* graphic, float endAlpha, float duration) {
    return detail::propertyTween(
        graphic, "fade", endAlpha, duration, [](Graphic& g) { return g.color.a; },
        [](Graphic& g, float a) { g.color.a = a; });
}

Tween fillAmount(Image* image, float end, float duration) {
    return detail::propertyTween(
        image, "fillAmount", end, duration, [](Image& i) { return i.fillAmount; },
        [](Image& i, float f) { i.fillAmount = f; });
}

// Reads the field directly but writes through setValue(), unlike the other setters here, which
// assign their fields.
Tween value(Slider* slider, float end, float duration) {
    return detail::propertyTween(
        slider, "value", end, duration, [](Slider& s) { return s.value; },
        [](Slider& s, float v) { s.setValue(v); });
}

Tween color(SpriteRenderer* renderer, Color end, float duration) {
    return detail::propertyTween(
        renderer, "color", end, duration, [](SpriteRenderer& r) { return r.color; },
        [](SpriteRenderer& r, Color c) { r.color = c; });
}

Tween fade(SpriteRenderer* renderer, float endAlpha, float duration) {
    return detail::propertyTween(
        renderer, "fade", endAlpha, duration, [](SpriteRenderer& r) { return r.color.a; },
        [](SpriteRenderer& r, float a) { r.color.a = a; });
}

}  // namespace eg::tween
