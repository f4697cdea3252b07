// A circle collider: a disc of `radius` around the offset, in the object's local units.
//
// Under a non-uniform scale the disc takes the larger of the two scaled radii.
#pragma once

#include "platform/physics/Collider2D.h"

namespace eg {

class CircleCollider2D : public Collider2D {
  public:
    float radius() const { return radius_; }
    /// Resizes the circle at once; 0 or less leaves the collider without a shape.
    void setRadius(float radius);

  protected:
    void buildShapes(b2Body& body, const Frame& frame) override;

  private:
    float radius_ = 0.5f;
};

}  // namespace eg
