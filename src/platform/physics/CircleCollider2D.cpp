/*
 * Keeps one disc on the body; a new radius goes through the base class's rebuild.
 */
#include "platform/physics/CircleCollider2D.h"

#include <algorithm>

#include "platform/scene/Registry.h"

namespace eg {

EG_COMPONENT(CircleCollider2D) {
    type.property("radius", &CircleCollider2D::setRadius)
        .property<Vec2>("offset", &CircleCollider2D::setOffset)
        .property<float>("density", &CircleCollider2D::setDensity);
}

void CircleCollider2D::setRadius(float radius) {
    radius_ = radius;
    rebuild();
}

void CircleCollider2D::buildShapes(b2Body& body, const Frame& frame) {
    // Lengths ignore mirroring: axes (-2, 0) and (0, 1) turn radius 0.5 into 1.
    addCircle(body, frame.apply(offset()), radius_ * std::max(frame.x.length(), frame.y.length()));
}

}  // namespace eg
