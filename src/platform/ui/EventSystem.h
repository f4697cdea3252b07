// Pointer routing for the UI: one pointer, hit-tested from the top canvas down, delivered to buttons
// and pointer handlers; and the calls tests use to press elements through that same routing.
#pragma once

#include "platform/core/Math.h"
#include "platform/scene/Ref.h"

namespace eg {

class Object;
class Graphic;

namespace ui {

/// Contract of the routing (it runs in the Input phase, on the events Input::takePending returns):
/// - Targets are the raycast graphics (Image, RawImage, Text with raycastTarget) of active objects
///   under enabled canvases, tested top to bottom: screen-space canvases by falling sort order
///   (equal orders: the later-enabled first), within a canvas in reverse draw order (later
///   siblings and deeper objects first), then world-space canvases through the main camera.
///   Graphics below a CanvasGroup with blocksRaycasts off, outside a RectMask above them, or
///   disabled, are passed over; Graphic::hitTest has the last word.
/// - Down goes to the first object, from the hit graphic's object up through its ancestors, that
///   carries an enabled Button or PointerHandler; up goes to the object that got the down; a click
///   fires when the release hits that same object (see Button).
/// - Layout runs before routing when the frame has pointer events, so elements built since the
///   last Layout phase are hit where they will be drawn.

/// The topmost raycast graphic at a screen point (pixels, lower-left origin), or null; null for
/// every point outside the backend's frame (a window's bars).
Graphic* hitGraphic(Vec2 screenPoint);
/// The object of hitGraphic, or null.
Object* hitObject(Vec2 screenPoint);
/// The centre of the object's rectangle in screen pixels (through the main camera for a
/// world-space canvas).
Vec2 screenPointOf(const Object& object);
/// Presses the object through the real routing: queues a Down and an Up at its rectangle's centre
/// (after laying out), which the next frame's Input phase routes. Whatever is on top at that point
/// gets the press. False (with a warning) when the object has no rectangle or is inactive.
bool press(Object& object);
/// Runs the Layout phase's work for every canvas now.
void layoutNow();

/// What the last routed release did, for tests and the test driver.
struct ReleaseResult {
    long long serial = 0;  // counts the releases routed in this engine; 0 = none yet
    Ref<Object> target;    // the object that got the down (null when the down hit nothing)
    bool clicked = false;  // a Button on it fired onClick
};
const ReleaseResult& lastRelease();

}  // namespace ui
}  // namespace eg
