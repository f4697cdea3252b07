// The window backend: an SDL2 window that can be resized, the mouse acting as the finger, the
// real clock, and drawing through the scene renderer. The game is drawn into a frame of the
// opening size's shape, as large as fits the window and centred, with plain bars around it.
// Closing the window ends the loop; main then runs the app-pause callbacks before quitting.
// The frame is kept in a texture (FrameCache): a frame in which nothing changed shows nothing
// new, and the window is not presented again until something does (or the window system asks).
#pragma once

#include <memory>
#include <string>

#include "platform/engine/Backend.h"
#include "platform/render/DrawOps.h"

struct SDL_Window;
struct SDL_Renderer;

namespace eg {

class FrameCache;

class WindowBackend : public Backend {
  public:
    /// Opens a window of `size` points; the frame keeps that size's shape whatever the window
    /// becomes. Null when no display can be opened.
    static std::unique_ptr<WindowBackend> create(const std::string& title, Vec2 size);
    ~WindowBackend() override;

    bool headless() const override { return false; }
    double now() override;
    bool pollEvents(Engine& engine) override;
    /// Draws the frame and shows it, unless nothing in it, the window or its frame changed since
    /// the last one shown and the window system has not asked for it again.
    void present(Engine& engine) override;
    void waitForFrame(double frameStart, int targetFps) override;
    /// The frame is measured again at the start of every pollEvents, so a resize or a maximise
    /// reaches the layout, the camera and the drawing of the same frame.
    const ScreenFrame& frame() const override { return frame_; }
    bool writeScreenshot(Engine& engine, const std::filesystem::path& file) override;

    SDL_Renderer* renderer() const { return renderer_; }
    SDL_Window* window() const { return window_; }

  private:
    WindowBackend() = default;
    SDL_Window* window_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    bool minimized_ = false;
    Vec2 shape_;
    ScreenFrame frame_;
    std::unique_ptr<FrameCache> cache_;
    DrawOps ops_;
    // The window must be drawn and shown at the next present whatever changed: the window system
    // asked, or a screenshot brought the kept frame further than the window shows.
    bool mustShow_ = true;
    Rect shownFrame_;
    Vec2 shownDrawable_;

    void measureFrame();
    /// Brings the kept frame up to date; then, when it changed, the window or its frame changed,
    /// or `always`: bars, the frame, then the overlay over the whole window, into the renderer's
    /// current target (as large as the drawable). False when nothing was drawn.
    bool drawWindow(Engine& engine, bool always);
};

}  // namespace eg
