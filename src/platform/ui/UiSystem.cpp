/*
 * Keeps one UiSystem per engine and drives it from the engine's Input and Layout hooks. Layout
 * refreshes each active root canvas and walks its tree, running the components' layout jobs.
 * Hit-testing and drawing share collectGraphics(), which lists graphics in draw order together
 * with the alpha, clip and raycast state gathered from their ancestors; hit-testing reads that
 * list backwards to find the topmost. A press stores its target and scroll view, moves may turn it
 * into a drag, and the release delivers the up event, decides on a click and clears the press.
 * Handlers can change the tree at many of these points, hence the Refs, copies and repeated
 * checks.
 */
#include "platform/ui/UiSystem.h"

#include <algorithm>
#include <map>
#include <memory>

#include "platform/core/Log.h"
#include "platform/engine/Engine.h"
#include "platform/render/Camera.h"
#include "platform/scene/Object.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/LayoutGroup.h"
#include "platform/ui/PointerHandler.h"
#include "platform/ui/RectMask.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Slider.h"

namespace eg::ui::detail {

namespace {

// Keyed by the engine's address; an entry lives until that engine's Shutdown hook erases it.
std::map<Engine*, std::unique_ptr<UiSystem>>& systems() {
    static std::map<Engine*, std::unique_ptr<UiSystem>> all;
    return all;
}

// A handler that throws must not take the frame loop down.
template <class F>
void guarded(const Object& o, const char* what, F&& f) {
    try {
        f();
    } catch (const std::exception& e) {
        Log::error(std::string(what) + " of " + o.path() + " failed: " + e.what());
    } catch (...) {
        Log::error(std::string(what) + " of " + o.path() + " failed");
    }
}

void applyGroupsAndMasks(const Object& o, WalkState& st) {
    for (auto& comp : o.components()) {
        Component* c = comp.get();
        if (!c->enabled()) continue;
        if (auto* g = dynamic_cast<CanvasGroup*>(c)) {
            st.alpha *= std::clamp(g->alpha, 0.0f, 1.0f);
            st.interactable = st.interactable && g->interactable;
            st.blocksRaycasts = st.blocksRaycasts && g->blocksRaycasts;
        } else if (auto* m = dynamic_cast<RectMask*>(c)) {
            // The clip means nothing until clipped is set, so the first mask replaces it and later
            // ones narrow it.
            st.clip = st.clipped ? intersect(st.clip, m->clipRect()) : m->clipRect();
            st.clipped = true;
        }
    }
}

// Parents come before their children and siblings in child order, so later entries lie on top. The
// state is passed by value, which keeps one branch's groups and masks from reaching its siblings.
void walkGraphics(Object& o, WalkState st, bool isEntry, std::vector<GraphicVisit>& out, bool forDrawing) {
    // The entry canvas is exempt from this test, since it may itself override sorting and would
    // otherwise yield nothing.
    if (!isEntry)
        if (auto* c = o.getComponent<Canvas>(); c && c->enabled() && c->overrideSorting)
            return;  // drawn on its own
    applyGroupsAndMasks(o, st);
    // Nothing deeper can raise a zero alpha or block raycasts again, so the whole subtree can be
    // dropped.
    if (forDrawing ? st.alpha <= 0 : !st.blocksRaycasts) return;
    for (auto& comp : o.components()) {
        Component* c = comp.get();
        if (!c->enabled()) continue;
        if (auto* g = dynamic_cast<Graphic*>(c)) {
            out.push_back({g, st});
        } else if (auto* b = dynamic_cast<Button*>(c); b && forDrawing) {
            // Without an explicit target the object's own Graphic takes the tint. The visit list
            // holds pointers, so a tint set after the graphic was listed still shows when the list
            // is drawn.
            Graphic* target = b->targetGraphic.get();
            if (!target) target = o.getComponent<Graphic>();
            if (target) target->setTint(b->currentTint(st.interactable));
        }
    }
    for (int i = 0; i < o.childCount(); ++i)
        if (Object* ch = o.child(i); ch->activeSelf()) walkGraphics(*ch, st, false, out, forDrawing);
}

// Runs an object's jobs before its children's, so a child works with the rectangle its parent has
// just given it. The loop goes by index and reads the size afresh each time, so it holds no
// iterator while a job runs.
void walkLayout(Object& o) {
    // Most objects of a UI have no layout job: their components are not looked at.
    for (size_t i = 0; o.hasLayoutJobs() && i < o.components().size(); ++i) {
        Component* c = o.components()[i].get();
        const unsigned char job = c->layoutJob();
        if (job == kNoLayoutJob || !c->enabled()) continue;
        // The static_casts rely on the tag alone: a class may only set the job whose type is cast
        // to here.
        switch (job) {
            case kArrangeChildren:
                static_cast<LayoutGroup*>(c)->arrange();
                break;
            case kShowFill:
                static_cast<Slider*>(c)->applyFill();
                break;
            case kClampContent:
                static_cast<ScrollRect*>(c)->clampContent();
                break;
            case kFollowRoot:
                if (auto* cv = static_cast<Canvas*>(c); !cv->isRootCanvas()) cv->refreshRoot();
                break;
            default:
                break;
        }
    }
    for (int i = 0; i < o.childCount(); ++i)
        if (Object* ch = o.child(i); ch->activeSelf()) walkLayout(*ch);
}

bool hits(const GraphicVisit& v, Vec2 p) {
    const Graphic* g = v.graphic;
    if (!g->raycastTarget || !g->isActiveAndEnabled() || !v.state.blocksRaycasts) return false;
    if (v.state.clipped && !v.state.clip.contains(p)) return false;
    return g->hitTest(p);
}

}  // namespace

// {0, 0, 10, 10} and {20, 0, 5, 5} miss each other in x: x1 - x0 is 10 - 20, raised to 0, which
// gives {20, 0, 0, 5}.
Rect intersect(Rect a, Rect b) {
    const float x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
    const float x1 = std::min(a.x + a.w, b.x + b.w), y1 = std::min(a.y + a.h, b.y + b.h);
    return {x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
}

UiSystem::UiSystem(Engine& engine) : engine_(engine) {}

UiSystem& UiSystem::of(Engine& engine) {
    auto& all = systems();
    auto it = all.find(&engine);
    if (it != all.end()) return *it->second;
    auto& slot = all[&engine];
    slot = std::make_unique<UiSystem>(engine);
    UiSystem* self = slot.get();
    engine.addHook(
        Phase::Input, [self] { self->routeInput(); }, self);
    engine.addHook(
        Phase::Layout, [self] { self->layout(); }, self);
    Engine* e = &engine;
    // Captures the engine and not self, because running it destroys the UiSystem.
    engine.addHook(
        Phase::Shutdown, [e] { systems().erase(e); }, self);
    return *self;
}

UiSystem* UiSystem::find(Engine& engine) {
    auto& all = systems();
    auto it = all.find(&engine);
    return it == all.end() ? nullptr : it->second.get();
}

// Removing first keeps a canvas from being listed twice; adding it again gives it a new sequence
// number and so moves it above others of the same sortOrder.
void UiSystem::addCanvas(Canvas* canvas) {
    removeCanvas(canvas);
    canvases_.push_back({Ref<Canvas>(canvas), ++nextSeq_});
}

void UiSystem::removeCanvas(Canvas* canvas) {
    // Slots whose canvas is gone are swept out along with the one asked for.
    canvases_.erase(std::remove_if(canvases_.begin(), canvases_.end(),
                                   [canvas](const Slot& s) { return !s.canvas || s.canvas.get() == canvas; }),
                    canvases_.end());
}

std::vector<Canvas*> UiSystem::drawOrder(bool worldSpace) const {
    std::vector<const Slot*> picked;
    for (auto& s : canvases_) {
        Canvas* c = s.canvas.get();
        if (c && c->isActiveAndEnabled() && c->drawsOnItsOwn() && c->inWorldSpace() == worldSpace)
            picked.push_back(&s);
    }
    // Sort orders 1, 0, 1 with sequence numbers 1, 2, 3 come out as 2, 1, 3.
    std::stable_sort(picked.begin(), picked.end(), [](const Slot* a, const Slot* b) {
        const int sa = a->canvas->sortOrder, sb = b->canvas->sortOrder;
        return sa != sb ? sa < sb : a->seq < b->seq;
    });
    std::vector<Canvas*> out;
    out.reserve(picked.size());
    for (auto* s : picked) out.push_back(s->canvas.get());
    return out;
}

void UiSystem::layout() {
    // A snapshot: layout work may enable or disable canvases.
    std::vector<Ref<Canvas>> roots;
    for (auto& s : canvases_)
        if (Canvas* c = s.canvas.get(); c && c->isActiveAndEnabled() && c->isRootCanvas())
            roots.push_back(s.canvas);
    for (auto& r : roots) {
        Canvas* c = r.get();
        // An earlier root's layout may have destroyed or disabled this one.
        if (!c || !c->isActiveAndEnabled()) continue;
        c->refreshRoot();
        walkLayout(c->object());
    }
}

// Tries the screen-space canvases from the top down, and the world-space ones only when none of
// those is hit.
Graphic* UiSystem::hitGraphic(Vec2 p) {
    // Nothing is drawn outside the frame (the window's bars), so nothing there can be hit, even an
    // element that reaches past the frame's edge.
    if (!engine_.backend().frame().contains(p)) return nullptr;
    std::vector<GraphicVisit> visits;
    auto order = drawOrder(false);
    for (auto it = order.rbegin(); it != order.rend(); ++it) {
        visits.clear();
        collectGraphics(**it, visits, false);
        for (auto v = visits.rbegin(); v != visits.rend(); ++v)
            if (hits(*v, p)) return v->graphic;
    }
    auto world = drawOrder(true);
    if (world.empty()) return nullptr;
    const Camera* cam = Camera::main();
    if (!cam) return nullptr;
    // World canvases keep their clips and rectangles in world space, so the point is converted
    // once for all of them.
    const Vec2 wp = cam->screenToWorld({p.x, p.y, 0}).xy();
    for (auto it = world.rbegin(); it != world.rend(); ++it) {
        visits.clear();
        collectGraphics(**it, visits, false);
        for (auto v = visits.rbegin(); v != visits.rend(); ++v)
            if (hits(*v, wp)) return v->graphic;
    }
    return nullptr;
}

void UiSystem::routeInput() {
    auto events = engine_.input().takePending();
    if (events.empty()) return;
    // Hit tests below read rectangles and clips, so these are brought up to date before the first
    // event is routed.
    layout();
    for (const auto& e : events) {
        engine_.input().setPointer(e.screen);
        switch (e.phase) {
            case PointerPhase::Down:
                pointerDown(e);
                break;
            case PointerPhase::Move:
                pointerMove(e);
                break;
            case PointerPhase::Up:
                pointerUp(e);
                break;
        }
    }
}

namespace {
void deliver(Object& target, const PointerEvent& e, bool down) {
    // The copy also keeps the components alive while the handlers run.
    auto comps = target.components();  // handlers may add or remove components
    for (auto& c : comps) {
        // Checked at each turn, so a handler disabled by an earlier one is skipped.
        if (!c->isActiveAndEnabled()) continue;
        auto* h = dynamic_cast<PointerHandler*>(c.get());
        if (!h) continue;
        if (down)
            guarded(target, "onPointerDown", [&] { h->onPointerDown(e); });
        else
            guarded(target, "onPointerUp", [&] { h->onPointerUp(e); });
    }
}

ScrollRect* scrollAbove(Object* from) {
    for (Object* o = from; o; o = o->parent())
        for (auto* s : o->getComponents<ScrollRect>())
            if (s->isActiveAndEnabled()) return s;
    return nullptr;
}
}  // namespace

void UiSystem::pointerDown(const PointerEvent& e) {
    engine_.input().setPointerDown(true);
    down_ = true;
    dragging_ = false;
    downAt_ = dragLast_ = e.screen;
    Graphic* g = hitGraphic(e.screen);
    Object* target = g ? pointerTarget(&g->object()) : nullptr;
    downTarget_ = Ref<Object>(target);
    // Searched from the graphic hit, not from the target, so a press that no handler takes can
    // still scroll.
    scroll_ = Ref<ScrollRect>(g ? scrollAbove(&g->object()) : nullptr);
    if (target) deliver(*target, e, true);
}

void UiSystem::pointerMove(const PointerEvent& e) {
    if (!down_) return;
    ScrollRect* s = scroll_.get();
    if (!s || !s->isActiveAndEnabled()) return;
    if (!dragging_) {
        // A distance of exactly 10 is still a press. dragLast_ stays at the press point until
        // then, so a first move of 12 pixels scrolls by all 12.
        if ((e.screen - downAt_).length() <= ScrollRect::kDragThreshold) return;
        dragging_ = true;
    }
    // Screen pixels into the units of the content's parent (the canvas scale and any nesting).
    Vec2 delta = e.screen - dragLast_;
    dragLast_ = e.screen;
    if (Object* content = s->content.get()) {
        const Vec3 scale = content->parent() ? content->parent()->lossyScale() : Vec3{1, 1, 1};
        // At a scale of 2, 12 pixels become 6 units; an axis with zero scale does not move.
        delta = {scale.x != 0 ? delta.x / scale.x : 0, scale.y != 0 ? delta.y / scale.y : 0};
    }
    s->scrollBy(delta);
}

void UiSystem::pointerUp(const PointerEvent& e) {
    engine_.input().setPointerDown(false);
    const bool wasDown = down_;
    down_ = false;
    ReleaseResult r;
    r.serial = ++releases_;
    r.target = downTarget_;
    Object* target = downTarget_.get();
    // Where the release lands is decided before the up handlers can change the tree.
    Object* over = nullptr;
    // A drag leaves over null, which rules out the click further down; the up event is delivered
    // all the same.
    if (target && wasDown && !dragging_) {
        Graphic* g = hitGraphic(e.screen);
        over = g ? pointerTarget(&g->object()) : nullptr;
    }
    if (target && target->activeInHierarchy()) deliver(*target, e, false);
    // Stored before onClick runs, and clicked is set before it too, so a click handler already
    // sees this release in last.
    last = r;
    // The Ref is read again because an up handler may have destroyed the target; over is only
    // compared until this matches.
    if (over && over == downTarget_.get()) {
        Button* b = nullptr;
        for (auto* candidate : over->getComponents<Button>())
            if (candidate->isActiveAndEnabled()) {
                b = candidate;
                break;
            }
        if (b && b->isInteractable()) {
            last.clicked = true;
            guarded(*over, "onClick", [&] { b->onClick.invoke(); });
        }
    }
    downTarget_ = {};
    scroll_ = {};
    dragging_ = false;
}

// Needed for a nested canvas that is collected on its own: the walk starts at that canvas, yet the
// groups and masks above it still have to fade, block and clip it.
WalkState stateAbove(const Object& object) {
    std::vector<const Object*> chain;
    for (const Object* o = object.parent(); o; o = o->parent()) chain.push_back(o);
    WalkState st;
    for (auto it = chain.rbegin(); it != chain.rend(); ++it) applyGroupsAndMasks(**it, st);
    return st;
}

void collectGraphics(Canvas& canvas, std::vector<GraphicVisit>& out, bool forDrawing) {
    Object& o = canvas.object();
    if (!o.activeInHierarchy()) return;
    // A root canvas starts from a fresh state, so groups and masks on objects above it have no
    // effect.
    walkGraphics(o, canvas.isRootCanvas() ? WalkState{} : stateAbove(o), true, out, forDrawing);
}

// Press and release both go through here, so going down on a button's label and up on its
// background gives the same object and counts as a click.
Object* pointerTarget(Object* from) {
    for (Object* o = from; o; o = o->parent())
        for (auto& c : o->components())
            if (c->isActiveAndEnabled() && dynamic_cast<PointerHandler*>(c.get())) return o;
    return nullptr;
}

}  // namespace eg::ui::detail
