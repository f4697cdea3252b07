// The mouse of a window test: events queued in the window system's points, as a real mouse over the
// window sends them, so that they reach the game through the backend's mapping into the frame.
#pragma once

#include <SDL2/SDL.h>

#include "platform/core/Math.h"
#include "platform/engine/Engine.h"
#include "platform/render/WindowBackend.h"

namespace eg::test {

inline SDL_Window* WindowOf(Engine& engine) { return static_cast<WindowBackend&>(engine.backend()).window(); }

/// Queues a left-button down (SDL_MOUSEBUTTONDOWN), a release (SDL_MOUSEBUTTONUP) or, with the
/// button held, a motion (SDL_MOUSEMOTION) at a window point; the next frame's poll reads it.
inline void PushPointer(Engine& engine, Uint32 type, Vec2 at) {
    SDL_Event e{};
    e.type = type;
    const Uint32 window = SDL_GetWindowID(WindowOf(engine));
    const int x = static_cast<int>(at.x), y = static_cast<int>(at.y);
    if (type == SDL_MOUSEMOTION) {
        e.motion = {SDL_MOUSEMOTION, SDL_GetTicks(), window, 0, SDL_BUTTON_LMASK, x, y, 0, 0};
    } else {
        e.button = {type,
                    SDL_GetTicks(),
                    window,
                    0,
                    SDL_BUTTON_LEFT,
                    static_cast<Uint8>(type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED),
                    1,
                    0,
                    x,
                    y};
    }
    SDL_PushEvent(&e);
}

/// A press and a release at one window point, routed in the next frame.
inline void PushClick(Engine& engine, Vec2 at) {
    PushPointer(engine, SDL_MOUSEBUTTONDOWN, at);
    PushPointer(engine, SDL_MOUSEBUTTONUP, at);
}

/// Sets the window's size in points, as the player's dragging or maximising does; the next frame
/// measures the frame again.
inline void ResizeWindow(Engine& engine, Vec2 size) {
    SDL_SetWindowSize(WindowOf(engine), static_cast<int>(size.x), static_cast<int>(size.y));
}

}  // namespace eg::test
