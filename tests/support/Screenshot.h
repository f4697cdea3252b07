// Reads a screenshot PNG back for window tests that check something was really drawn.
#pragma once

#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>

#include <cstdint>
#include <filesystem>
#include <set>

namespace eg::test {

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
    /// Distinct colours in a band of rows (y from the top).
    int coloursIn(int y0, int y1) const {
        std::set<int> seen;
        for (int y = y0; y < y1; ++y)
            for (int x = 0; x < surface->w; ++x) {
                const auto* p = static_cast<const uint8_t*>(surface->pixels) + y * surface->pitch + x * 4;
                seen.insert((p[0] << 16) | (p[1] << 8) | p[2]);
            }
        return static_cast<int>(seen.size());
    }
};

}  // namespace eg::test
