/*
 * Turns 0-255 straight colour into 0-1 premultiplied form; scaling includes alpha, so results stay
 * premultiplied as Canvas::blend expects.
 */
#include "canvas.h"

namespace assetgen {

Premul premultiply(double r, double g, double b, double a) {
    const double alpha = a / 255.0;
    return {r / 255.0 * alpha, g / 255.0 * alpha, b / 255.0 * alpha, alpha};
}

Premul premultiply(const Rgba& c) { return premultiply(c[0], c[1], c[2], c[3]); }

Premul scaled(const Premul& c, double k) { return {c.r * k, c.g * k, c.b * k, c.a * k}; }

}  // namespace assetgen
