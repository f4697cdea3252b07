/*
 * Keeps the mask's hole fitted around a target object. SetTarget stores the target and shows the
 * mask, onUpdate recomputes the hole while the target exists, and StopMask drops both. canRefresh
 * gates the work: a caller sets it before RefreshView, which clears it again.
 */
#include "progression/tutorial/HollowOutMask.h"

#include <algorithm>

#include "platform/scene/Object.h"
#include "platform/scene/Registry.h"

EG_COMPONENT(HollowOutMask) {
    type.field<eg::Color>("color", &HollowOutMask::color)
        .field<bool>("raycastTarget", &HollowOutMask::raycastTarget)
        .field("cacheTrans", &HollowOutMask::cacheTrans)
        .field("btn_colse", &HollowOutMask::btn_colse)
        .method("StopMask", &HollowOutMask::StopMask);
}

namespace {
// Compares the squared distance, so points less than 0.00001 units apart count as equal.
bool Same(eg::Vec2 a, eg::Vec2 b) {
    const float dx = a.x - b.x, dy = a.y - b.y;
    return dx * dx + dy * dy < 1e-10f;
}
}  // namespace

void HollowOutMask::onWake() {
    SpotlightMask::onWake();
    canRefresh = true;
    RefreshView();
}

void HollowOutMask::onUpdate() {
    // The hole follows a target that moves or resizes.
    if (target_) {
        canRefresh = true;
        RefreshView();
    }
}

void HollowOutMask::RefreshView() {
    if (!canRefresh) return;
    canRefresh = false;
    eg::Object* t = target_.get();
    if (!t) {
        SetHole({0, 0}, {0, 0});
        setVerticesDirty();
        return;
    }
    const eg::Object* frame = cacheTrans ? cacheTrans.get() : &object();
    const eg::Mat4 toFrame = frame->worldMatrix().inverse();
    const eg::Mat4 fromTarget = t->worldMatrix();
    const eg::Rect r = t->localRect();
    const eg::Vec2 corners[4] = {{r.x, r.y}, {r.x + r.w, r.y}, {r.x + r.w, r.y + r.h}, {r.x, r.y + r.h}};
    eg::Vec2 lo{0, 0}, hi{0, 0};
    // Takes the box around all four corners, since rotation can put a different corner at each
    // extreme: a 100 by 100 square turned by 45 degrees needs a box about 141 wide.
    for (int i = 0; i < 4; ++i) {
        const eg::Vec3 w = fromTarget.transformPoint({corners[i].x, corners[i].y, 0});
        const eg::Vec2 p = toFrame.transformPoint(w).xy();
        lo = i == 0 ? p : eg::Vec2{std::min(lo.x, p.x), std::min(lo.y, p.y)};
        hi = i == 0 ? p : eg::Vec2{std::max(hi.x, p.x), std::max(hi.y, p.y)};
    }
    SetHole(lo, hi);
}

void HollowOutMask::SetHole(eg::Vec2 tarMin, eg::Vec2 tarMax) {
    if (Same(tarMin, holeMin()) && Same(tarMax, holeMax())) return;
    setHole(tarMin, tarMax);
}

void HollowOutMask::ShowObjects(bool on) {
    object().setActive(on);
    if (btn_colse) btn_colse->setActive(on);
}

void HollowOutMask::SetTarget(eg::Object* target) {
    canRefresh = true;
    target_ = target ? target->ref() : eg::Ref<eg::Object>();
    passThrough = target_;
    RefreshView();
    ShowObjects(true);
}

void HollowOutMask::StopMask() {
    canRefresh = true;
    target_ = {};
    passThrough = {};
    RefreshView();
    ShowObjects(false);
}

// This hole lasts only while no target is set; with one, the next update computes the hole from
// the target again.
void HollowOutMask::SetTargetData(eg::Vec3 tarMin, eg::Vec3 tarMax) {
    setHole(tarMin.xy(), tarMax.xy());
    canRefresh = true;
    setVerticesDirty();
    ShowObjects(true);
}
