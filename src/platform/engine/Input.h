// Pointer and keyboard input for one frame. One pointer: the mouse in a window, the finger on a phone.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "platform/core/Math.h"

namespace eg {

enum class PointerPhase { Down, Move, Up };

struct PointerEvent {
    PointerPhase phase;
    Vec2 screen;  // pixels, origin at the lower left
};

class Input {
  public:
    /// Queued by the backend (or a test) and consumed by the UI event system in the input phase.
    void push(PointerEvent e) { pending_.push_back(e); }
    std::vector<PointerEvent> takePending() { return std::exchange(pending_, {}); }
    Vec2 pointer() const { return pointer_; }
    void setPointer(Vec2 p) { pointer_ = p; }
    bool pointerDown() const { return down_; }
    void setPointerDown(bool d) { down_ = d; }

    /// Keys pressed this frame, by name ("a", "1", "space", "f1").
    bool keyDown(const std::string& key) const;
    void pressKey(const std::string& key) { keysThisFrame_.push_back(key); }
    /// Ends the frame: this frame's keys are forgotten, and pointer events nobody routed (no UI
    /// exists yet) do not pile up.
    void endFrame() {
        keysThisFrame_.clear();
        if (pending_.size() > 64) pending_.erase(pending_.begin(), pending_.end() - 64);
    }

  private:
    std::vector<PointerEvent> pending_;
    std::vector<std::string> keysThisFrame_;
    Vec2 pointer_{};
    bool down_ = false;
};

}  // namespace eg
