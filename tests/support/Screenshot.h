// Reads a screenshot PNG back for window tests that check something was really drawn.
#pragma once

#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>

#include <cstdint>
#include <filesystem>
#include <set>

namespace eg::test {

struct Rgb {
    int r, g, b;
};

struct Shot {
    SDL_Surface* surface = nullptr;
    explicit Shot(const std::filesystem::path& file) {
        if (SDL_Surface* loaded = IMG_Load(file.c_str())) {
            surface = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
            SDL_FreeSurface(loaded);
        }
    }
    ~Shot() {
        if (surface) SDL_FreeSurface(surface);
    }
    Shot(const Shot&) = delete;
    Shot& operator=(const Shot&) = delete;
    /// The colour at (x, y), y from the top as the file's rows run.
    Rgb at(int x, int y) const {
        const auto* p = static_cast<const uint8_t*>(surface->pixels) + y * surface->pitch + x * 4;
        return {p[0], p[1], p[2]};
    }
    int brightness(int x, int y) const {
        const Rgb c = at(x, y);
        return c.r + c.g + c.b;
    }
    /// Distinct colours in a band of rows (y from the top); 0 for a file that could not be read.
    int coloursIn(int y0, int y1) const {
        if (!surface) return 0;
        std::set<int> seen;
        for (int y = y0; y < y1 && y < surface->h; ++y)
            for (int x = 0; x < surface->w; ++x) {
                const Rgb c = at(x, y);
                seen.insert((c.r << 16) | (c.g << 8) | c.b);
            }
        return static_cast<int>(seen.size());
    }
};

}  // namespace eg::test
