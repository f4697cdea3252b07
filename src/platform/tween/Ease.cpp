/*
 * Turns linear progress into eased progress with one formula per curve.
 */
#include "platform/tween/Ease.h"

#include <cmath>

namespace eg {

namespace {
constexpr float kPi = 3.14159265358979f;
constexpr float kBackOvershoot = 1.70158f;  // about a tenth past the end at the peak
}  // namespace

float evaluateEase(Ease ease, float t) {
    // The ends return early so that rounding in the formulas cannot leave a tween just off its
    // final value.
    if (t <= 0) return 0;
    if (t >= 1) return 1;
    switch (ease) {
        case Ease::Linear:
            return t;
        case Ease::InSine:
            return 1 - std::cos(t * kPi / 2);
        case Ease::OutSine:
            return std::sin(t * kPi / 2);
        case Ease::InOutSine:
            return -(std::cos(kPi * t) - 1) / 2;
        case Ease::OutQuad:
            return t * (2 - t);
        case Ease::OutBack: {
            const float u = t - 1;
            // At t = 0.5, u is -0.5 and the result is 1 - 0.338 + 0.425, about 1.088.
            return 1 + (kBackOvershoot + 1) * u * u * u + kBackOvershoot * u * u;
        }
    }
    return t;
}

}  // namespace eg
