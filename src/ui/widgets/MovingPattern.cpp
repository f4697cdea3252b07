/*
 * Scrolls a raw image by shifting its uv rectangle every frame, starting again from zero offset on
 * each enable.
 */
#include "ui/widgets/MovingPattern.h"

#include "platform/core/Time.h"
#include "platform/scene/Registry.h"
#include "platform/ui/RawImage.h"

EG_COMPONENT(MovingPattern) {
    type.field("speedX", &MovingPattern::speedX)
        .field("speedY", &MovingPattern::speedY)
        .field("sizeX", &MovingPattern::sizeX)
        .field("sizeY", &MovingPattern::sizeY)
        .field("rawImage", &MovingPattern::rawImage);
}

void MovingPattern::onEnable() {
    x = 0;
    y = 0;
}

void MovingPattern::onUpdate() {
    const float dt = eg::Time::deltaTime();
    // The signs differ: with the default speeds, one second gives x = -0.16 and y = -0.08.
    x -= dt * speedX;
    y += dt * speedY;
    if (rawImage) rawImage->uvRect = eg::Rect{x, y, sizeX, sizeY};
}
