#include "platform/engine/ScreenFrame.h"

#include <algorithm>
#include <cmath>

namespace eg {

ScreenFrame ScreenFrame::whole(Vec2 size) {
    ScreenFrame f;
    f.window_ = f.drawable_ = size;
    f.rect_ = {0, 0, size.x, size.y};
    return f;
}

ScreenFrame ScreenFrame::fit(Vec2 shape, Vec2 window, Vec2 drawable) {
    ScreenFrame f = whole(drawable);
    f.window_ = window;
    if (shape.x <= 0 || shape.y <= 0 || drawable.x <= 0 || drawable.y <= 0) return f;
    // In double, so that a side that is an exact half (607.5) is seen as one and rounds to even.
    const double aspect = static_cast<double>(shape.x) / shape.y;
    double w = drawable.x, h = drawable.y;
    if (w / h > aspect)
        w = std::min(w, std::max(1.0, std::nearbyint(h * aspect)));
    else
        h = std::min(h, std::max(1.0, std::nearbyint(w / aspect)));
    // A bar that cannot be split evenly is a pixel thicker on the right and at the bottom.
    f.rect_ = {static_cast<float>(std::floor((drawable.x - w) / 2)),
               static_cast<float>(std::floor((drawable.y - h) / 2)), static_cast<float>(w),
               static_cast<float>(h)};
    return f;
}

Vec2 ScreenFrame::density() const {
    return {window_.x > 0 ? drawable_.x / window_.x : 1, window_.y > 0 ? drawable_.y / window_.y : 1};
}

Vec2 ScreenFrame::fromWindow(Vec2 windowPoint) const {
    const Vec2 pixel = windowPoint * density();
    return {pixel.x - rect_.x, rect_.h - (pixel.y - rect_.y)};
}

}  // namespace eg
