// Tweens of UI and sprite properties: group alpha, graphic colour and alpha, image fill, slider
// value, sprite renderer colour and alpha.
//
// The target of each is the component itself (not its object): kill them with
// tween::kill(component). Otherwise they follow the contract of Tweens.h. A null component logs
// an error and gives an empty handle.
#pragma once

#include "platform/core/Math.h"
#include "platform/tween/Tween.h"

namespace eg {

class CanvasGroup;
class Graphic;
class Image;
class Slider;
class SpriteRenderer;

namespace tween {

/// The group's alpha.
Tween fade(CanvasGroup* group, float endAlpha, float duration);
/// The colour of an image (or any graphic: a label, a raw image).
Tween color(Graphic* graphic, Color end, float duration);
/// The alpha of the graphic's colour alone.
Tween fade(Graphic* graphic, float endAlpha, float duration);
/// How much of a filled image shows.
Tween fillAmount(Image* image, float end, float duration);
/// The slider's value, kept in its range and shown at once on each step.
Tween value(Slider* slider, float end, float duration);
Tween color(SpriteRenderer* renderer, Color end, float duration);
Tween fade(SpriteRenderer* renderer, float endAlpha, float duration);

}  // namespace tween
}  // namespace eg
