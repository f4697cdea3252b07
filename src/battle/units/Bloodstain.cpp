/*
 * Restarts a decal's fade whenever its object is enabled and stops it on disable.
 */
#include "battle/units/Bloodstain.h"

#include "platform/render/SpriteRenderer.h"
#include "platform/scene/Registry.h"
#include "platform/tween/Tweens.h"
#include "platform/tween/UiTweens.h"

EG_COMPONENT(Bloodstain) { type.field("Sprite", &Bloodstain::Sprite); }

namespace {
// The bloodstain effect stays exactly this long (its pool delay).
constexpr float kFadeSeconds = 15.0f;
}  // namespace

void Bloodstain::onEnable() {
    eg::SpriteRenderer* sprite = Sprite.get();
    if (!sprite) return;
    // A reused decal still holds the alpha its last fade reached, so it is made opaque first.
    sprite->color = eg::Color{1, 1, 1, 1};
    eg::tween::color(sprite, eg::Color{1, 1, 1, 0}, kFadeSeconds);
}

void Bloodstain::onDisable() {
    if (eg::SpriteRenderer* sprite = Sprite.get()) eg::tween::kill(sprite);
}
