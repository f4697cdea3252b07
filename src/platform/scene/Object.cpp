/*
 * Keeps the object tree and the values each object derives from its parents. A parent holds its
 * children by shared pointer and a child points back with a plain one, so moving an object means
 * taking that shared pointer along. Active and going state are cached and pushed down the subtree
 * at once, whereas world matrices are marked dirty by transformChanged and rebuilt later. Between
 * two rectangles, the child's x and y come from its anchors and anchored position instead of the
 * stored local position.
 */
#include "platform/scene/Object.h"

#include <algorithm>
#include <cstring>

#include "platform/scene/Scene.h"

namespace eg {

Object::Object(Scene& scene, std::string name)
    : id_(scene.nextObjectId()), scene_(&scene), name_(std::move(name)) {}

Object::~Object() = default;

Object* Object::child(int index) const {
    if (index < 0 || index >= childCount()) return nullptr;
    return children_[index].get();
}

// Takes one name per segment and skips empty ones, so "a//b" equals "a/b" and an empty path gives
// this object. The first child with the name is taken, without going back to a later namesake if
// the rest of the path fails.
Object* Object::find(std::string_view path) const {
    const Object* cur = this;
    size_t start = 0;
    while (cur && start <= path.size()) {
        size_t end = path.find('/', start);
        if (end == std::string_view::npos) end = path.size();
        std::string_view seg = path.substr(start, end - start);
        if (!seg.empty()) {
            const Object* next = nullptr;
            for (auto& c : cur->children_)
                if (c->name_ == seg && !c->destroyed_) {
                    next = c.get();
                    break;
                }
            cur = next;
        }
        if (end == path.size()) break;
        start = end + 1;
    }
    return const_cast<Object*>(cur);
}

int Object::siblingIndex() const {
    if (parent_) {
        for (size_t i = 0; i < parent_->children_.size(); ++i)
            if (parent_->children_[i].get() == this) return static_cast<int>(i);
        return 0;
    }
    auto roots = scene_->roots();
    for (size_t i = 0; i < roots.size(); ++i)
        if (roots[i] == this) return static_cast<int>(i);
    return 0;
}

void Object::setSiblingIndex(int index) {
    if (!parent_) return;
    auto& v = parent_->children_;
    auto it = std::find_if(v.begin(), v.end(), [this](auto& c) { return c.get() == this; });
    if (it == v.end()) return;
    auto self = *it;
    v.erase(it);
    // The range is taken after the removal: among three children, index 9 becomes 2, the last
    // place.
    index = std::clamp(index, 0, static_cast<int>(v.size()));
    v.insert(v.begin() + index, self);
}

std::string Object::path() const { return parent_ ? parent_->path() + "/" + name_ : name_; }

bool Object::isChildOf(const Object* ancestor) const {
    for (const Object* o = parent_; o; o = o->parent_)
        if (o == ancestor) return true;
    return false;
}

void Object::setParent(Object* parent, bool keepWorld) {
    // Moving under itself or a descendant would close the tree into a loop that the upward walks
    // could not leave.
    if (parent == parent_ || parent == this || (parent && parent->isChildOf(this))) return;
    const Mat4 world = worldMatrix();
    const Vec3 worldScale = lossyScale();
    const Vec3 worldEuler = euler();
    std::shared_ptr<Object> self;
    if (parent_) {
        auto& v = parent_->children_;
        auto it = std::find_if(v.begin(), v.end(), [this](auto& c) { return c.get() == this; });
        if (it != v.end()) {
            self = *it;
            v.erase(it);
        }
    } else {
        self = scene_->takeRoot(this);
    }
    if (!self) return;
    const bool wasActive = activeInHierarchy();
    if (parent && parent->going_) ++lifeChanges_;  // it now goes with its new parent
    parent_ = parent;
    if (parent)
        parent->children_.push_back(self);
    else
        scene_->addRoot(self);
    parentChanged();
    if (keepWorld) {
        // Works out local values from the world ones saved before the move. A world scale of 4
        // under a parent scale of 2 becomes 2; a zero parent scale cannot be divided out, so the
        // world value is kept. Scale and angles are written directly because parentChanged has
        // already marked the matrix dirty.
        const Mat4 parentInv = parent ? parent->worldMatrix().inverse() : Mat4{};
        const Vec3 p = (parentInv * world).transformPoint({0, 0, 0});
        const Vec3 ps = parent ? parent->lossyScale() : Vec3{1, 1, 1};
        const Vec3 pe = parent ? parent->euler() : Vec3{};
        localScale_ = {ps.x != 0 ? worldScale.x / ps.x : worldScale.x,
                       ps.y != 0 ? worldScale.y / ps.y : worldScale.y,
                       ps.z != 0 ? worldScale.z / ps.z : worldScale.z};
        localEuler_ = worldEuler - pe;
        setLocalPosition(p);
    }
    if (wasActive != activeInHierarchy()) refreshActiveTree();
}

// Under an inactive parent just the flag changes. Otherwise the cached state of the whole subtree
// is updated first, so the first callback finds it complete.
void Object::setActive(bool active) {
    if (active_ == active) return;
    const bool was = activeInHierarchy_;
    active_ = active;
    syncActiveInHierarchy();
    if (was != activeInHierarchy_) refreshActiveTree();
}

void Object::syncActiveInHierarchy() {
    const bool now = active_ && (!parent_ || parent_->activeInHierarchy_);
    if (now == activeInHierarchy_) return;  // the subtree below follows this one
    activeInHierarchy_ = now;
    for (auto& k : children_) k->syncActiveInHierarchy();
}

void Object::syncGoing() {
    const bool now = destroyRequested_ || destroyed_ || (parent_ && parent_->going_);
    if (now == going_) return;  // the subtree below follows this one
    going_ = now;
    for (auto& k : children_) k->syncGoing();
}

void Object::parentChanged() {
    if (watched_ && parent_) parent_->watchedChild_ = true;
    syncActiveInHierarchy();
    syncGoing();
    transformChanged();
}

void Object::refreshActiveTree() {
    // Snapshots: callbacks may add or remove components and children.
    auto comps = components_;
    // Own components come before the children, so a parent's callbacks run first. The copied
    // shared pointers keep removed items alive during the loop.
    for (auto& c : comps) c->refreshEnabledState();
    auto kids = children_;
    // A child that a callback has moved to another parent is skipped.
    for (auto& k : kids)
        if (k->parent_ == this) k->refreshActiveTree();
}

// --- transform ---

namespace {

// Bit for bit, so that writing back the same value (a layout each frame) keeps the caches, and a
// change of sign of a zero still counts.
bool same(const Vec3& a, const Vec3& b) { return std::memcmp(&a, &b, sizeof(Vec3)) == 0; }

}  // namespace

// Rebuilding a matrix asks the parent for its own first, so a dirty object has no clean one below
// it and the walk can stop there. cleanChild_ says that a child was rebuilt since the last walk;
// without one, and without a watched child, nothing below needs marking.
void Object::transformChanged() {
    if (worldDirty_) {
        // Its subtree is dirty already; a watcher may still have read its position since.
        if (watched_) ++watchedMoves_;
        return;
    }
    worldDirty_ = true;
    if (watched_) ++watchedMoves_;
    if (!cleanChild_ && !watchedChild_) return;
    cleanChild_ = false;
    for (auto& k : children_) k->transformChanged();
}

void Object::watchMoves() {
    watched_ = true;
    if (parent_) parent_->watchedChild_ = true;
}

// The point in the parent's rectangle from which anchoredPosition is measured. The pivot reduces
// an anchor span to one point: with a parent x range of -100 to 100, anchors 0 to 1 and pivot
// 0.25, x is -50.
Vec2 Object::anchorReference() const {
    if (!rect_ || !parent_ || !parent_->rect_) return {0, 0};
    const Rect pr = parent_->localRect();
    const Vec2 a{lerp(rect_->anchorMin.x, rect_->anchorMax.x, rect_->pivot.x),
                 lerp(rect_->anchorMin.y, rect_->anchorMax.y, rect_->pivot.y)};
    return {pr.x + pr.w * a.x, pr.y + pr.h * a.y};
}

// Requires rect_. The position is computed at each call, so it follows a change of the parent's
// size.
Vec3 Object::rectLocalPosition() const {
    if (!rect_->isRoot && parent_ && parent_->rect_) {
        const Vec2 ref = anchorReference();
        return {ref.x + rect_->anchoredPosition.x, ref.y + rect_->anchoredPosition.y, localPosition_.z};
    }
    return localPosition_;
}

void Object::setLocalPosition(Vec3 p) {
    if (rect_ && !rect_->isRoot && parent_ && parent_->rect_) {
        const Vec2 ref = anchorReference();
        localPosition_ = p;
        rect_->anchoredPosition = {p.x - ref.x, p.y - ref.y};
        transformChanged();
        return;
    }
    if (same(localPosition_, p)) return;
    localPosition_ = p;
    transformChanged();
}

void Object::setLocalEuler(Vec3 e) {
    if (same(localEuler_, e)) return;
    localEuler_ = e;
    transformChanged();
}

void Object::setLocalScale(Vec3 s) {
    if (same(localScale_, s)) return;
    localScale_ = s;
    transformChanged();
}

Mat4 Object::localMatrix() const { return Mat4::trs(localPosition(), localEuler_, localScale_); }

const Mat4& Object::rebuildWorldMatrix() const {
    world_ = parent_ ? parent_->worldMatrix() * localMatrix() : localMatrix();
    worldDirty_ = false;
    // Tells transformChanged on the parent that it has to go down to its children again.
    if (parent_) parent_->cleanChild_ = true;
    return world_;
}

void Object::setPosition(Vec3 world) {
    if (!parent_) {
        setLocalPosition(world);
        return;
    }
    setLocalPosition(parent_->worldMatrix().inverse().transformPoint(world));
}

// Angles are summed per axis, not composed as rotations; setParent subtracts them in the same way.
Vec3 Object::euler() const {
    Vec3 e = localEuler_;
    for (const Object* o = parent_; o; o = o->parent_) e = e + o->localEuler_;
    return e;
}

Vec3 Object::lossyScale() const {
    Vec3 s = localScale_;
    for (const Object* o = parent_; o; o = o->parent_)
        s = {s.x * o->localScale_.x, s.y * o->localScale_.y, s.z * o->localScale_.z};
    return s;
}

// Moves along the object's own turned axes. The matrix has unit scale, so localScale_ does not
// stretch the distance.
void Object::translate(Vec3 delta) {
    const Mat4 r = Mat4::trs({}, localEuler_, {1, 1, 1});
    const Vec3 d = r.transformVector(delta);
    setLocalPosition(localPosition() + d);
}

// --- UI rectangle ---

RectData& Object::ensureRect() {
    // A new rectangle sits at its anchors (anchored position zero), as a template expects when
    // it gives no "pos".
    if (!rect_) rect_ = std::make_unique<RectData>();
    // The caller can write through the reference, so the change is marked in advance. A write made
    // after the matrix has been rebuilt needs a new call.
    transformChanged();
    return *rect_;
}

RectData* Object::rectData() {
    if (rect_) transformChanged();
    return rect_.get();
}

void Object::setSizeDelta(Vec2 s) {
    RectData& rd = ensureRect();
    rd.sizeDelta = s;
}

Vec2 Object::anchoredPosition() const { return rect_ ? rect_->anchoredPosition : localPosition_.xy(); }

void Object::setAnchoredPosition(Vec2 p) {
    transformChanged();
    if (!rect_) {
        localPosition_.x = p.x;
        localPosition_.y = p.y;
        return;
    }
    rect_->anchoredPosition = p;
    // With no parent rectangle the position is read from localPosition_, so it has to follow.
    if (!(parent_ && parent_->rect_)) {
        localPosition_.x = p.x;
        localPosition_.y = p.y;
    }
}

// The anchor span gives a share of the parent's size and sizeDelta adds to it: parent width 200,
// anchors 0 to 1 and sizeDelta -20 give 180. With equal anchors the size is sizeDelta itself. A
// parent without a rectangle counts as size zero.
Vec2 Object::rectSize() const {
    if (!rect_) return {0, 0};
    if (rect_->isRoot) return rect_->rootSize;
    Vec2 parentSize{0, 0};
    if (parent_ && parent_->rect_) parentSize = parent_->rectSize();
    return {parentSize.x * (rect_->anchorMax.x - rect_->anchorMin.x) + rect_->sizeDelta.x,
            parentSize.y * (rect_->anchorMax.y - rect_->anchorMin.y) + rect_->sizeDelta.y};
}

// Places the pivot at the origin: size 200 by 100 with pivot (0.5, 0.5) starts at (-100, -50).
Rect Object::localRect() const {
    const Vec2 s = rectSize();
    const Vec2 pv = rect_ ? rect_->pivot : Vec2{0.5f, 0.5f};
    return {-pv.x * s.x, -pv.y * s.y, s.x, s.y};
}

// The upright box around the four transformed corners, which can be larger than a rotated
// rectangle itself.
Rect Object::worldRect() const {
    const Rect r = localRect();
    const Mat4 m = worldMatrix();
    const Vec3 c[4] = {m.transformPoint({r.x, r.y, 0}), m.transformPoint({r.x + r.w, r.y, 0}),
                       m.transformPoint({r.x, r.y + r.h, 0}), m.transformPoint({r.x + r.w, r.y + r.h, 0})};
    float minX = c[0].x, maxX = c[0].x, minY = c[0].y, maxY = c[0].y;
    for (auto& p : c) {
        minX = std::min(minX, p.x), maxX = std::max(maxX, p.x);
        minY = std::min(minY, p.y), maxY = std::max(maxY, p.y);
    }
    return {minX, minY, maxX - minX, maxY - minY};
}

// --- components ---

Component* Object::attach(std::shared_ptr<Component> c, bool wakeNow) {
    Component* raw = c.get();
    raw->object_ = this;
    components_.push_back(c);
    if (raw->layoutJob()) ++layoutJobs_;
    scene_->registerComponent(c);
    // With wakeNow false the caller has to wake the component later, as finishBuild does through
    // wakeTree.
    if (wakeNow) raw->refreshEnabledState();
    return raw;
}

}  // namespace eg
