// The headless backend: no window, a virtual clock stepped at 1/60 s, the same layout and
// hit-testing as the window (those live in the scene), nothing drawn.
#pragma once

#include "platform/engine/Backend.h"

namespace eg {

class HeadlessBackend : public Backend {
  public:
    explicit HeadlessBackend(Vec2 screen = {540, 960}) : frame_(ScreenFrame::whole(screen)) {}
    bool headless() const override { return true; }
    double now() override { return clock_; }
    double fixedFrameSeconds() const override { return 1.0 / 60.0; }
    void advanceClock(double seconds) override { clock_ += seconds; }
    bool pollEvents(Engine&) override { return true; }
    void present(Engine&) override {}
    const ScreenFrame& frame() const override { return frame_; }
    void setScreenSize(Vec2 s) { frame_ = ScreenFrame::whole(s); }

  private:
    ScreenFrame frame_;
    double clock_ = 0;
};

}  // namespace eg
