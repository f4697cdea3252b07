/*
 * Blends a fixed list of sprites toward a tint and back through a routine that advances once per
 * frame. Init has to fill the list before Flash has any visible effect.
 */
#include "battle/units/WhiteFlashController.h"

#include <algorithm>

#include "platform/core/Time.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/scene/Object.h"
#include "platform/scene/Registry.h"

EG_COMPONENT(WhiteFlashController) {
    type.field("spriteRenderer", &WhiteFlashController::spriteRenderer)
        .field("flashColor", &WhiteFlashController::flashColor)
        .field("flashDuration", &WhiteFlashController::flashDuration)
        .field("originalColor", &WhiteFlashController::originalColor);
}

void WhiteFlashController::Init() {
    // Emptied first so that calling Init again does not list a sprite twice.
    spriteRenderer.clear();
    for (const char* path : {"people/all/body", "people/all/dot/weapon"})
        if (eg::Object* o = object().find(path))
            if (auto* sr = o->getComponent<eg::SpriteRenderer>()) spriteRenderer.emplace_back(sr);
}

void WhiteFlashController::Flash() {
    // Two running flashes would overwrite each other's colours. The new one starts again from
    // originalColor, so the stopped one needs no clean-up.
    flashCoroutine.stop();
    flashCoroutine = startRoutine(FlashRoutine());
}

eg::Routine WhiteFlashController::FlashRoutine() {
    float elapsed = 0;
    // A duration of 0 skips the loop, and with it the division. With the defaults, 0.05 s of 0.2 s
    // gives t = 0.25 and a green value of 0.75.
    while (elapsed < flashDuration) {
        const float t = std::min(1.0f, std::max(0.0f, elapsed / flashDuration));
        SetColor(eg::Color{originalColor.r + (flashColor.r - originalColor.r) * t,
                           originalColor.g + (flashColor.g - originalColor.g) * t,
                           originalColor.b + (flashColor.b - originalColor.b) * t,
                           originalColor.a + (flashColor.a - originalColor.a) * t});
        elapsed += eg::Time::deltaTime();
        co_await eg::NextFrame();
    }
    // Needed because the last blended colour would otherwise stay on the sprites.
    SetColor(originalColor);
}

void WhiteFlashController::SetColor(eg::Color color) {
    for (const auto& sr : spriteRenderer)
        if (eg::SpriteRenderer* r = sr.get()) r->color = color;
}
