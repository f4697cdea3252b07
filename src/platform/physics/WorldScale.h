// How game units map onto Box2D's metres inside the physics layer; nothing outside it sees this.
//
// Box2D's tolerances are fixed in metres when the library is built (a 0.1 m broad-phase margin
// around every body, a 0.005 m contact slop). Our soldiers are 0.1 units across their radius, so
// one unit per metre made every body's margin as large as the body itself, and the broad phase
// paired up every neighbour of a neighbour. Eight metres per unit puts our bodies in the size
// range those tolerances were made for; a power of two keeps every position exact on its way into
// Box2D and back, so a body at rest never drifts by a rounding step.
#pragma once

#include <box2d/b2_math.h>

#include "platform/core/Math.h"

namespace eg::physics {

/// Box2D metres per game unit.
inline constexpr float kMetresPerUnit = 8.0f;

inline b2Vec2 toBox2D(Vec2 v) { return b2Vec2(v.x * kMetresPerUnit, v.y * kMetresPerUnit); }
inline Vec2 fromBox2D(const b2Vec2& v) { return {v.x / kMetresPerUnit, v.y / kMetresPerUnit}; }
inline float lengthToBox2D(float length) { return length * kMetresPerUnit; }
/// Density per Box2D square metre that gives the same mass as `density` per square unit.
inline float densityToBox2D(float density) { return density / (kMetresPerUnit * kMetresPerUnit); }

}  // namespace eg::physics
