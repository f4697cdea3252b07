// The pictures animators can drive: sprite renderers, then UI images.
#include "platform/anim/Animator.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/scene/Object.h"
#include "platform/ui/Image.h"

namespace eg {

namespace {

// Runs during static initialisation. The last three functions use the component without a null
// check, so they may only be called after the first has said yes for the same object.
[[maybe_unused]] const bool spriteRendererPicture = [] {
    addAnimatorPicture({
        [](const Object& o) { return o.getComponent<SpriteRenderer>() != nullptr; },
        [](Object& o, const std::shared_ptr<Sprite>& s) { o.getComponent<SpriteRenderer>()->sprite = s; },
        [](const Object& o) { return o.getComponent<SpriteRenderer>()->color; },
        [](Object& o, Color c) { o.getComponent<SpriteRenderer>()->color = c; },
    });
    return true;
}();

// Variables of one source file are initialised from top to bottom, so this comes second and an
// object with both components is driven through its sprite renderer.
[[maybe_unused]] const bool imagePicture = [] {
    addAnimatorPicture({
        [](const Object& o) { return o.getComponent<Image>() != nullptr; },
        [](Object& o, const std::shared_ptr<Sprite>& s) { o.getComponent<Image>()->sprite = s; },
        [](const Object& o) { return o.getComponent<Image>()->color; },
        [](Object& o, Color c) { o.getComponent<Image>()->color = c; },
    });
    return true;
}();

}  // namespace

}  // namespace eg
