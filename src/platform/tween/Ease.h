// Easing curves: how a tween's progress (0..1 in time) maps onto its value's progress.
#pragma once

namespace eg {

enum class Ease {
    Linear,
    InSine,
    OutSine,
    InOutSine,
    /// Fast start, soft stop; the default of every tween that names no ease.
    OutQuad,
    /// Overshoots the end a little and settles back (a "pop").
    OutBack,
};

/// The ease a tween gets when none is set.
constexpr Ease kDefaultEase = Ease::OutQuad;

/// The eased progress at t; t is clamped to 0..1, and every curve gives exactly 0 at 0 and 1 at 1.
/// OutBack rises above 1 in between.
float evaluateEase(Ease ease, float t);

}  // namespace eg
