// The UI's per-engine state: the enabled canvases, the pointer's press, and the tree walks that
// layout, hit-testing and the draw list share. Internal to the UI module.
#pragma once

#include <vector>

#include "platform/core/Math.h"
#include "platform/engine/Input.h"
#include "platform/scene/Ref.h"
#include "platform/ui/EventSystem.h"

namespace eg {

class Engine;
class Object;
class Canvas;
class Graphic;
class ScrollRect;

namespace ui::detail {

/// What the groups and masks above an object add up to.
struct WalkState {
    float alpha = 1;
    bool interactable = true;
    bool blocksRaycasts = true;
    bool clipped = false;
    Rect clip;
};

struct GraphicVisit {
    Graphic* graphic;
    WalkState state;
};

/// The intersection of two rectangles (empty, never negative, when they miss).
Rect intersect(Rect a, Rect b);

class UiSystem {
  public:
    explicit UiSystem(Engine& engine);
    /// The state of the engine, made (with its frame hooks) on first use.
    static UiSystem& of(Engine& engine);
    /// The state of the engine when it has one.
    static UiSystem* find(Engine& engine);

    void addCanvas(Canvas* canvas);
    void removeCanvas(Canvas* canvas);
    /// Canvases that draw on their own, of one space, lowest sort order first (ties: enable order).
    std::vector<Canvas*> drawOrder(bool worldSpace) const;

    /// Layout of every root canvas: root rectangles, then groups, sliders and scroll views in tree order.
    void layout();
    /// The Input phase: routes the queued pointer events.
    void routeInput();
    Graphic* hitGraphic(Vec2 screenPoint);

    ReleaseResult last;

  private:
    struct Slot {
        Ref<Canvas> canvas;
        long long seq;
    };
    Engine& engine_;
    std::vector<Slot> canvases_;
    long long nextSeq_ = 0;
    long long releases_ = 0;
    // The press in progress.
    bool down_ = false;
    Ref<Object> downTarget_;
    Ref<ScrollRect> scroll_;
    bool dragging_ = false;
    Vec2 downAt_, dragLast_;

    void pointerDown(const PointerEvent& e);
    void pointerMove(const PointerEvent& e);
    void pointerUp(const PointerEvent& e);
};

/// The groups and masks of an object's ancestors (not the object itself).
WalkState stateAbove(const Object& object);
/// The graphics of a canvas (one that draws on its own) in draw order. forDrawing also skips
/// subtrees faded to nothing and refreshes button tints; otherwise subtrees that let the pointer
/// through are skipped.
void collectGraphics(Canvas& canvas, std::vector<GraphicVisit>& out, bool forDrawing);
/// The first object from `from` up that carries an enabled Button or PointerHandler.
Object* pointerTarget(Object* from);

}  // namespace ui::detail
}  // namespace eg
