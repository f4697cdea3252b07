// The window backend: an SDL2 window that can be resized, the mouse acting as the finger, the
// real clock, and drawing through the scene renderer. The game is drawn into a frame of the
// opening size's shape, as large as fits the window and centred, with plain bars around it.
// Closing the window ends the loop; main then runs the app-pause callbacks before quitting.
#pragma once

#include <memory>
#include <string>

#include "platform/engine/Backend.h"

struct SDL_Window;
struct SDL_Renderer;

namespace eg {

class WindowBackend : public Backend {
  public:
    /// Opens a window of `size` points; the frame keeps that size's shape whatever the window
    /// becomes. Null when no display can be opened.
    static std::unique_ptr<WindowBackend> create(const std::string& title, Vec2 size);
    ~WindowBackend() override;

    bool headless() const override { return false; }
    double now() override;
    bool pollEvents(Engine& engine) override;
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

    void measureFrame();
    /// Bars, the scene inside the frame, then the overlay over the whole window, into the
    /// renderer's current target (as large as the drawable).
    void drawWindow(Engine& engine);
};

/// Draws the scene with an SDL renderer into its viewport, `screen` pixels large (the frame, in
/// window frames and screenshots). Set by the renderer module.
using SceneDrawer = void (*)(Engine& engine, SDL_Renderer* renderer, Vec2 screen);
void setSceneDrawer(SceneDrawer drawer);
SceneDrawer sceneDrawer();

}  // namespace eg
