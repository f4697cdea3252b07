/*
 * Offers free functions over the current engine's UI system for hit-testing, layout and simulated
 * presses. A press takes the same path as real input: it lays out, finds the object's centre on
 * screen and queues events there.
 */
#include "platform/ui/EventSystem.h"

#include "platform/core/Log.h"
#include "platform/engine/Engine.h"
#include "platform/render/Camera.h"
#include "platform/scene/Object.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/UiSystem.h"

namespace eg::ui {

Graphic* hitGraphic(Vec2 screenPoint) {
    return detail::UiSystem::of(Engine::current()).hitGraphic(screenPoint);
}

Object* hitObject(Vec2 screenPoint) {
    Graphic* g = hitGraphic(screenPoint);
    return g ? &g->object() : nullptr;
}

Vec2 screenPointOf(const Object& object) {
    const Vec2 centre = object.worldRect().center();
    const Canvas* canvas = object.getComponentInParent<Canvas>();
    if (canvas && canvas->inWorldSpace()) {
        // Without a main camera the world-space centre is returned unprojected.
        if (const Camera* cam = Camera::main()) return cam->worldToScreen({centre.x, centre.y, 0}).xy();
    }
    return centre;
}

bool press(Object& object) {
    if (!object.hasRect() || !object.activeInHierarchy()) {
        Log::warning("cannot press \"" + object.path() +
                     "\": " + (object.hasRect() ? "it is not active" : "it is not a UI element"));
        return false;
    }
    layoutNow();
    // The centre must be read after the layout, or a newly built element would be pressed at a
    // stale place.
    const Vec2 p = screenPointOf(object);
    auto& input = Engine::current().input();
    input.push({PointerPhase::Down, p});
    input.push({PointerPhase::Up, p});
    // True means the events were queued, not that this object received them.
    return true;
}

void layoutNow() { detail::UiSystem::of(Engine::current()).layout(); }

const ReleaseResult& lastRelease() { return detail::UiSystem::of(Engine::current()).last; }

}  // namespace eg::ui
