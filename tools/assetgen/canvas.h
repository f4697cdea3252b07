// The raster every picture is drawn into: premultiplied colour, source-over compositing, and
// straight-alpha bytes out, as PNG stores them.
#pragma once

#include <cstddef>
#include <vector>

#include "entry.h"

namespace assetgen {

// Premultiplied colour, each channel 0-1.
struct Premul {
    double r = 0, g = 0, b = 0, a = 0;
};

Premul premultiply(double r, double g, double b, double a);

Premul premultiply(const Rgba& c);

Premul scaled(const Premul& c, double k);

class Canvas {
  public:
    Canvas(int w, int h) : w_(w), h_(h), pixels_(static_cast<std::size_t>(w) * h) {}

    int width() const { return w_; }
    int height() const { return h_; }

    void fill(const Rgba& colour) { std::fill(pixels_.begin(), pixels_.end(), premultiply(colour)); }

    // Source-over compositing; pixels outside the canvas are dropped.
    void blend(int x, int y, const Premul& src) {
        if (x < 0 || y < 0 || x >= w_ || y >= h_) return;
        Premul& dst = pixels_[static_cast<std::size_t>(y) * w_ + x];
        const double keep = 1.0 - src.a;
        dst = {src.r + dst.r * keep, src.g + dst.g * keep, src.b + dst.b * keep, src.a + dst.a * keep};
    }

    // Straight-alpha RGBA bytes, as PNG stores them.
    Bytes rgba() const {
        Bytes out(pixels_.size() * 4, 0);
        auto toByte = [](double v) {
            return static_cast<std::uint8_t>(std::nearbyint(std::clamp(v, 0.0, 1.0) * 255));
        };
        for (std::size_t i = 0; i < pixels_.size(); ++i) {
            const Premul& p = pixels_[i];
            if (p.a <= 0) continue;
            out[i * 4 + 0] = toByte(p.r / p.a);
            out[i * 4 + 1] = toByte(p.g / p.a);
            out[i * 4 + 2] = toByte(p.b / p.a);
            out[i * 4 + 3] = toByte(p.a);
        }
        return out;
    }

  private:
    int w_, h_;
    std::vector<Premul> pixels_;
};

}  // namespace assetgen
