// Where the game's picture sits in its window: a rectangle of one fixed shape, as large as fits,
// centred, with plain bars around it. The one place that knows the window's size, the drawable's
// size and the frame's rectangle.
#pragma once

#include "platform/core/Math.h"

namespace eg {

/// The frame of one window (or of the headless screen). Canvases and cameras see only size(): the
/// frame is the screen the game lays out, draws and hit-tests in, whatever the window's shape.
/// Pointer positions come in through fromWindow.
///
/// Window points are the window system's coordinates (x from the left, y from the top); the
/// drawable is what the renderer draws into, in pixels, larger than the window on a high-density
/// display; frame points are drawable pixels with the origin at the frame's lower left, as every
/// screen point of the game is.
class ScreenFrame {
  public:
    /// A frame that is the whole of a surface of `size` pixels: window, drawable and frame agree
    /// (headless, and the window before its first look at itself).
    static ScreenFrame whole(Vec2 size);
    /// The largest frame of `shape`'s proportions (width over height) that fits a drawable of
    /// `drawable` pixels, centred in it, for a window of `window` points. Its sides are whole
    /// pixels, rounded half to even; a degenerate drawable or shape gives the whole drawable.
    static ScreenFrame fit(Vec2 shape, Vec2 window, Vec2 drawable);

    /// The window's size in points.
    Vec2 window() const { return window_; }
    /// The drawable's size in pixels.
    Vec2 drawable() const { return drawable_; }
    /// The frame in drawable pixels, x from the left and y from the top (as the renderer counts).
    const Rect& rect() const { return rect_; }
    /// The frame's size in pixels.
    Vec2 size() const { return {rect_.w, rect_.h}; }
    /// Whether bars show around the frame: it does not cover the whole drawable.
    bool hasBars() const { return rect_.w < drawable_.x || rect_.h < drawable_.y; }

    /// A window point as a frame point. A point on a bar lands outside the frame (see contains),
    /// so it stays a usable position for a drag that left the frame.
    Vec2 fromWindow(Vec2 windowPoint) const;
    /// Whether a frame point lies on the frame (edges included).
    bool contains(Vec2 framePoint) const {
        return framePoint.x >= 0 && framePoint.y >= 0 && framePoint.x <= rect_.w && framePoint.y <= rect_.h;
    }

  private:
    Vec2 window_{};
    Vec2 drawable_{};
    Rect rect_{};
    // Drawable pixels per window point, along x and y.
    Vec2 density() const;
};

}  // namespace eg
