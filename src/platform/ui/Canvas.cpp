/*
 * Keeps a canvas's object laid out as the rectangle root of its UI tree. Enabling registers the
 * canvas with the UiSystem and lays it out at once through refreshRoot, which first looks up the
 * parents: a nested canvas only copies its root's factor, while a root sizes itself from the
 * screen and its scaler. Disabling unregisters it.
 */
#include "platform/ui/Canvas.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "platform/engine/Engine.h"
#include "platform/scene/Object.h"
#include "platform/scene/Registry.h"
#include "platform/ui/UiSystem.h"

namespace eg {

EG_COMPONENT(Canvas) {
    type.field("worldSpace", &Canvas::worldSpace)
        .field("sortOrder", &Canvas::sortOrder)
        .field("overrideSorting", &Canvas::overrideSorting);
}

EG_COMPONENT(CanvasScaler) {
    type.field("referenceResolution", &CanvasScaler::referenceResolution)
        .field("matchWidthOrHeight", &CanvasScaler::matchWidthOrHeight);
}

namespace {
// The first enabled canvas on an object, if any.
const Canvas* enabledCanvasOn(const Object& o) {
    if (!o.hasLayoutJobs()) return nullptr;
    // The job tag stands in for a type check, so the static_cast holds only while no component but
    // Canvas uses kFollowRoot.
    for (const auto& c : o.components())
        if (c->layoutJob() == ui::kFollowRoot && c->enabled()) return static_cast<const Canvas*>(c.get());
    return nullptr;
}
}  // namespace

bool Canvas::isRootCanvas() const {
    for (const Object* o = object().parent(); o; o = o->parent())
        if (enabledCanvasOn(*o)) return false;
    return true;
}

// Keeps climbing after a match, so the topmost enabled canvas wins.
const Canvas& Canvas::rootCanvas() const {
    const Canvas* root = this;
    for (const Object* o = object().parent(); o; o = o->parent())
        if (const Canvas* c = enabledCanvasOn(*o)) root = c;
    return *root;
}

void Canvas::refreshRoot() {
    if (!isRootCanvas()) {
        // Copies the factor the root last stored, so the root must be refreshed first for a
        // current value.
        scaleFactor_ = rootCanvas().scaleFactor();
        return;
    }
    Object& o = object();
    // Runs every frame: the rectangle is written only when it differs, so that the cached world
    // matrices of the whole UI survive an unchanged frame.
    const RectData* now = std::as_const(o).rectData();
    auto update = [&](bool isRoot, Vec2 rootSize, Vec2 pivot) {
        if (now && now->isRoot == isRoot && now->rootSize == rootSize && now->pivot == pivot) return;
        RectData& rd = o.ensureRect();
        rd.isRoot = isRoot;
        rd.rootSize = rootSize;
        rd.pivot = pivot;
    };
    if (worldSpace) {
        scaleFactor_ = 1;
        update(true, now ? now->sizeDelta : RectData{}.sizeDelta, now ? now->pivot : RectData{}.pivot);
        return;
    }
    const Vec2 screen = Engine::current().backend().frame().size();
    const CanvasScaler* scaler = o.getComponent<CanvasScaler>();
    scaleFactor_ = scaler && scaler->enabled() ? scaler->scaleFor(screen) : 1.0f;
    // With reference 1080x1920, matching width, a 540x1200 screen gives factor 0.5 and a root of
    // 1080x2400 units, centred at (270, 600).
    update(true, screen / scaleFactor_, {0.5f, 0.5f});
    o.setLocalPosition({screen.x / 2, screen.y / 2, 0});
    o.setLocalEuler({});
    o.setLocalScale({scaleFactor_, scaleFactor_, 1});
}

void Canvas::onEnable() {
    ui::detail::UiSystem::of(Engine::current()).addCanvas(this);
    refreshRoot();
}

void Canvas::onDisable() {
    if (!Engine::exists()) return;
    if (auto* sys = ui::detail::UiSystem::find(Engine::current())) sys->removeCanvas(this);
}

float CanvasScaler::scaleFor(Vec2 screen) const {
    const Vec2 ref = referenceResolution;
    // Zero or negative sizes would put infinity or NaN into the logarithms.
    if (ref.x <= 0 || ref.y <= 0 || screen.x <= 0 || screen.y <= 0) return 1;
    const float logW = std::log2(screen.x / ref.x);
    const float logH = std::log2(screen.y / ref.y);
    // Blending logarithms makes doubling and halving cancel: ratios 2 and 0.5 at match 0.5 give 1,
    // where a plain average gives 1.25.
    return std::exp2(lerp(logW, logH, std::clamp(matchWidthOrHeight, 0.0f, 1.0f)));
}

}  // namespace eg
