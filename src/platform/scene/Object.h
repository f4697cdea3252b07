// Scene objects: a named tree node with a transform, an active flag and components.
//
// Objects are created through the Scene (createObject, instantiate). Destruction is deferred to
// the end of the frame; a Ref to a destroyed object reads as null from then on.
// Transforms are 3D (position, Euler rotation in degrees, scale), drawn orthographically.
// An object can also carry a UI rectangle (anchors, pivot, size); then its local position
// follows its anchored position inside the parent's rectangle.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "platform/core/Math.h"
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

namespace eg {

class Scene;

/// The UI rectangle of an object that lives under a canvas.
struct RectData {
    Vec2 anchorMin{0.5f, 0.5f};
    Vec2 anchorMax{0.5f, 0.5f};
    Vec2 pivot{0.5f, 0.5f};
    Vec2 anchoredPosition{0, 0};
    Vec2 sizeDelta{100, 100};
    bool isRoot = false;  // a canvas root: its size is set by the canvas
    Vec2 rootSize{0, 0};
};

class Object : public std::enable_shared_from_this<Object> {
  public:
    Object(Scene& scene, std::string name);
    ~Object();
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    // --- identity ---
    const std::string& name() const { return name_; }
    void setName(std::string n) { name_ = std::move(n); }
    int instanceId() const { return id_; }
    Scene& scene() const { return *scene_; }
    std::weak_ptr<Object> weakSelf() { return weak_from_this(); }
    Ref<Object> ref() { return Ref<Object>(shared_from_this()); }

    // --- hierarchy ---
    Object* parent() const { return parent_; }
    /// Moves the object under another parent (null: the scene root). With keepWorld the world
    /// position, rotation and scale stay as they are.
    void setParent(Object* parent, bool keepWorld = true);
    int childCount() const { return static_cast<int>(children_.size()); }
    Object* child(int index) const;
    /// One direct child per segment: "mod/lock". An empty path is this object. Null when missing.
    Object* find(std::string_view path) const;
    int siblingIndex() const;
    void setSiblingIndex(int index);
    void setAsLastSibling() { setSiblingIndex(1 << 30); }
    void setAsFirstSibling() { setSiblingIndex(0); }
    /// Path from the root, for messages: "UI/home/btn".
    std::string path() const;
    bool isChildOf(const Object* ancestor) const;

    // --- active state ---
    bool activeSelf() const { return active_; }
    /// Active itself and under active parents. Kept up to date on every change, so a read costs nothing.
    bool activeInHierarchy() const { return activeInHierarchy_; }
    /// Enable callbacks of the subtree run synchronously when it becomes active in the hierarchy.
    void setActive(bool active);

    // --- transform ---
    Vec3 localPosition() const { return rect_ ? rectLocalPosition() : localPosition_; }
    void setLocalPosition(Vec3 p);
    Vec3 localEuler() const { return localEuler_; }
    void setLocalEuler(Vec3 e);
    Vec3 localScale() const { return localScale_; }
    void setLocalScale(Vec3 s);
    Vec3 position() const {
        return parent_ ? parent_->worldMatrix().transformPoint(localPosition()) : localPosition();
    }
    void setPosition(Vec3 world);
    Vec3 euler() const;  // world Euler angles (sum down the chain; fine for 2D turns)
    Vec3 lossyScale() const;
    /// Moves along the object's own axes (rotation applied, scale not).
    void translate(Vec3 delta);
    Mat4 localMatrix() const;
    /// Cached: rebuilt only after this object's or an ancestor's transform, rectangle or parent changed.
    const Mat4& worldMatrix() const { return worldDirty_ ? rebuildWorldMatrix() : world_; }

    // --- UI rectangle ---
    bool hasRect() const { return rect_ != nullptr; }
    /// Gives the object a UI rectangle (kept if it has one); a new one sits at its anchors.
    /// The rectangle counts as changed: write it before reading positions again, not after.
    RectData& ensureRect();
    /// Writable rectangle (null without one); it counts as changed, as with ensureRect.
    RectData* rectData();
    const RectData* rectData() const { return rect_.get(); }
    Vec2 anchoredPosition() const;
    void setAnchoredPosition(Vec2 p);
    Vec2 sizeDelta() const { return rect_ ? rect_->sizeDelta : Vec2{}; }
    void setSizeDelta(Vec2 s);
    /// Size of the rectangle in its own units.
    Vec2 rectSize() const;
    /// The rectangle in the object's local space (origin at the pivot).
    Rect localRect() const;
    /// The rectangle's corners in world space as an axis-aligned box.
    Rect worldRect() const;

    // --- components ---
    /// Adds a component; it wakes (and enables, if active) before this returns.
    template <class T, class... Args>
    T* addComponent(Args&&... args) {
        auto c = std::make_shared<T>(std::forward<Args>(args)...);
        T* raw = c.get();
        attach(std::move(c));
        return raw;
    }
    /// Adds a component made elsewhere (the template loader); wake is up to the caller via wakeNow.
    Component* attach(std::shared_ptr<Component> c, bool wakeNow = true);
    template <class T>
    T* getComponent() const {
        for (auto& c : components_)
            if (auto p = dynamic_cast<T*>(c.get()); p && !c->destroyed_) return p;
        return nullptr;
    }
    template <class T>
    std::vector<T*> getComponents() const {
        std::vector<T*> out;
        for (auto& c : components_)
            if (auto p = dynamic_cast<T*>(c.get()); p && !c->destroyed_) out.push_back(p);
        return out;
    }
    /// Depth-first, this object first.
    template <class T>
    T* getComponentInChildren(bool includeInactive = false) const {
        if (!includeInactive && !activeInHierarchy()) return nullptr;
        if (auto p = getComponent<T>()) return p;
        for (auto& ch : children_)
            if (auto p = ch->getComponentInChildren<T>(includeInactive)) return p;
        return nullptr;
    }
    template <class T>
    std::vector<T*> getComponentsInChildren(bool includeInactive = false) const {
        std::vector<T*> out;
        collectInChildren<T>(out, includeInactive);
        return out;
    }
    template <class T>
    T* getComponentInParent() const {
        for (const Object* o = this; o; o = o->parent_)
            if (auto p = o->getComponent<T>()) return p;
        return nullptr;
    }
    const std::vector<std::shared_ptr<Component>>& components() const { return components_; }
    /// Whether a component here has a UI layout job (Component::layoutJob): the layout pass and the
    /// search for a canvas above look at the components of these objects only.
    bool hasLayoutJobs() const { return layoutJobs_ != 0; }

    // --- lifetime ---
    /// Keeps the object (a root object) alive across scene loads.
    void keepOnLoad() { keepOnLoad_ = true; }
    bool keptOnLoad() const { return keepOnLoad_; }
    bool destroyRequested() const { return destroyRequested_; }
    /// This object or one above it was asked to be destroyed (or already was): it goes at the end
    /// of the frame. Kept up to date on every destroy request and change of parent.
    bool goingInHierarchy() const { return going_; }
    /// True once the end-of-frame destruction has run (only visible through raw pointers kept too long).
    bool destroyed() const { return destroyed_; }

    /// Bumped whenever an object that asked to be watched (watchMoves) may have moved in the world:
    /// its own or an ancestor's transform, rectangle or parent changed, or it was destroyed. Lets a
    /// cache of positions (a targeting index) tell in one comparison whether it is still good.
    static unsigned long long watchedMoves() { return watchedMoves_; }
    /// Counts this object's world moves into watchedMoves from now on.
    void watchMoves();

    /// Bumped whenever any object or component is asked to be destroyed, is destroyed, or any
    /// object moves under a parent that is going. A cached "this target is still alive" answer
    /// stays good while the count has not moved, so liveness checks made every frame need not
    /// climb the tree each time.
    static unsigned long long lifeChanges() { return lifeChanges_; }

  private:
    friend class Scene;
    friend class Component;
    // What the frame's passes read of every object (its flags, its place in the tree, its
    // transform) comes first, next to the reference counts that a Ref checks just before, so that
    // reading a position or the active flag costs as few cache lines as it can; the rest follows.
    Object* parent_ = nullptr;
    bool active_ = true;
    bool keepOnLoad_ = false;
    bool destroyRequested_ = false;
    bool destroyed_ = false;
    bool activeInHierarchy_ = true;
    bool watched_ = false;
    bool going_ = false;  // see goingInHierarchy
    // The cached world matrix; a dirty object has only dirty descendants, so marking stops early.
    mutable bool worldDirty_ = true;
    // A child's matrix was rebuilt since this object's children were last marked, or a child is
    // watched: marking this one must visit its children. Otherwise they are all dirty already and
    // none is watched, and a move of this object has nothing to tell them.
    mutable bool cleanChild_ = false;
    bool watchedChild_ = false;      // stays set once a child was watched
    unsigned short layoutJobs_ = 0;  // components with a layout job, kept by attach and the destroy queue
    int id_;                         // here, where it fills a gap
    std::unique_ptr<RectData> rect_;
    Vec3 localPosition_{};
    Vec3 localEuler_{};
    Vec3 localScale_{1, 1, 1};
    mutable Mat4 world_;
    std::vector<std::shared_ptr<Object>> children_;
    std::vector<std::shared_ptr<Component>> components_;
    Scene* scene_;
    std::string name_;
    static inline unsigned long long watchedMoves_ = 0;
    static inline unsigned long long lifeChanges_ = 0;

    Vec2 anchorReference() const;  // where the anchors put the pivot inside the parent
    void refreshActiveTree();      // after an activation change of this subtree
    void syncActiveInHierarchy();  // recomputes the cached flag of this subtree from its parent
    void syncGoing();              // the same for goingInHierarchy
    void transformChanged();       // the world matrices of this subtree must be rebuilt
    void parentChanged();          // after the parent pointer moved: the subtree's cached state
    // The slow halves of localPosition and worldMatrix: an object with a rectangle, a dirty matrix.
    Vec3 rectLocalPosition() const;
    const Mat4& rebuildWorldMatrix() const;
    template <class T>
    void collectInChildren(std::vector<T*>& out, bool includeInactive) const {
        if (!includeInactive && !activeInHierarchy()) return;
        for (auto p : getComponents<T>()) out.push_back(p);
        for (auto& ch : children_) ch->collectInChildren<T>(out, includeInactive);
    }

  public:
    /// The template node this object was built from, if any (copying a live object rebuilds it).
    /// Kept last: no frame reads it.
    std::shared_ptr<const nlohmann::json> sourceNode;
};

}  // namespace eg
