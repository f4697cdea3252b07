// What the frame loop needs from a backend: a clock, input, presenting a frame.
// The window backend (SDL2) and the headless backend implement it; game code never sees which.
#pragma once

#include <filesystem>
#include <string>

#include "platform/core/Math.h"
#include "platform/engine/ScreenFrame.h"

namespace eg {

class Engine;

class Backend {
  public:
    virtual ~Backend() = default;
    virtual bool headless() const = 0;
    /// Real seconds from an arbitrary origin. Headless: a virtual clock the loop steps.
    virtual double now() = 0;
    /// Length of one frame when the loop steps the clock itself (headless); 0 = read the clock.
    virtual double fixedFrameSeconds() const { return 0; }
    /// Advances a virtual clock by one frame (headless only).
    virtual void advanceClock(double /*seconds*/) {}
    /// Reads window and input events into the engine's input queue. Returns false on quit.
    virtual bool pollEvents(Engine& engine) = 0;
    /// Draws the scene and shows it.
    virtual void present(Engine& engine) = 0;
    /// Sleeps to keep the target frame rate (window only).
    virtual void waitForFrame(double /*frameStart*/, int /*targetFps*/) {}
    /// Where the game's frame sits in the window, as of the last pollEvents (headless: a frame
    /// that is the whole screen). The frame keeps its last size while the window is minimised.
    virtual const ScreenFrame& frame() const = 0;
    /// The frame's size in pixels: the screen that the game lays out, draws and hit-tests in.
    Vec2 screenSize() const { return frame().size(); }
    /// Writes the last drawn frame as a PNG of the whole drawable, bars included, as the player
    /// sees the window; false when this backend cannot.
    virtual bool writeScreenshot(Engine& /*engine*/, const std::filesystem::path& /*file*/) { return false; }
};

}  // namespace eg
