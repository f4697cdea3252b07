// The window backend: an SDL2 window that can be resized, the mouse acting as the finger, the
// real clock, and drawing through the scene renderer. Closing the window ends the loop; main then
// runs the app-pause callbacks before quitting.
#pragma once

#include <memory>
#include <string>

#include "platform/engine/Backend.h"

struct SDL_Window;
struct SDL_Renderer;

namespace eg {

class WindowBackend : public Backend {
  public:
    /// Null when no display can be opened.
    static std::unique_ptr<WindowBackend> create(const std::string& title, Vec2 size);
    ~WindowBackend() override;

    bool headless() const override { return false; }
    double now() override;
    bool pollEvents(Engine& engine) override;
    void present(Engine& engine) override;
    void waitForFrame(double frameStart, int targetFps) override;
    Vec2 screenSize() const override;
    bool writeScreenshot(Engine& engine, const std::filesystem::path& file) override;

    SDL_Renderer* renderer() const { return renderer_; }

  private:
    WindowBackend() = default;
    SDL_Window* window_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    bool minimized_ = false;
};

/// Draws the scene with an SDL renderer (window frames and screenshots). Set by the renderer module.
using SceneDrawer = void (*)(Engine& engine, SDL_Renderer* renderer, Vec2 screen);
void setSceneDrawer(SceneDrawer drawer);
SceneDrawer sceneDrawer();

}  // namespace eg
