// A layer the window draws over the game and offers its events to first (the debug console).
#pragma once

#include <functional>

union SDL_Event;
struct SDL_Window;
struct SDL_Renderer;

namespace eg {

struct WindowOverlay {
    /// Sees every event first; true keeps it from the game (the overlay has the mouse or keys).
    std::function<bool(SDL_Window*, SDL_Renderer*, const SDL_Event&)> event;
    /// Draws after the scene, before the frame is shown.
    std::function<void(SDL_Window*, SDL_Renderer*)> draw;
    /// The window and its renderer are about to go.
    std::function<void()> shutdown;
};

/// The one overlay, or none (null).
void setWindowOverlay(const WindowOverlay* overlay);
const WindowOverlay* windowOverlay();

}  // namespace eg
