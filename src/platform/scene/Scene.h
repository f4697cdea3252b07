// The scene: the tree of objects and the per-frame driving of their components.
//
// Frame order (Engine::frame calls these):
//   input; first-frame callbacks (onStart) of new components; physics steps (each: onFixedUpdate,
//   then the physics world); onUpdate; routine resumes and task continuations; animators; tweens;
//   onLateUpdate and end-of-frame routine waits; drawing; deferred destruction; a requested scene load.
// Within each phase, components run in creation order. Creating, deactivating or destroying objects
// inside any callback is safe: each phase walks a snapshot and skips what was destroyed meanwhile.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/scene/Object.h"

namespace eg {

class Scene {
  public:
    Scene();
    ~Scene();
    Scene(const Scene&) = delete;

    /// A new active root object (or child of parent).
    Object* createObject(std::string name, Object* parent = nullptr);
    /// Finds an object by name anywhere in the scene (roots first, then depth-first); null if none.
    /// Objects whose destruction was requested are skipped.
    Object* findObject(std::string_view name) const;
    /// Every root object, kept-on-load ones included.
    std::vector<Object*> roots() const;

    /// Destroys the object and its subtree at the end of the frame (onDisable, then onDestroy).
    void destroy(Object* object);
    /// Destroys one component at the end of the frame.
    void destroy(Component* component);
    /// Destroys every child of the object at the end of the frame.
    void destroyChildren(Object* object);
    /// Destroys at once (no deferral); for the scene's own teardown and tests.
    void destroyImmediate(Object* object);

    // --- frame phases, called by the engine in order ---
    void runStart();
    void runFixedUpdate();
    void runUpdate();
    void runRoutines(bool endOfFrame);
    void runLateUpdate();
    void runDestroyQueue();
    /// Wakes and enables the components of a freshly built tree, in tree order.
    void wakeTree(Object* root);
    /// Sends onAppPause to every live component.
    void sendAppPause(bool paused);
    /// Destroys every object not kept on load (running destroy callbacks).
    void clearForLoad();

    /// Every live component in creation order (a snapshot; entries may become destroyed).
    std::vector<std::shared_ptr<Component>> liveComponents() const;
    int objectCount() const;
    long long frameCount = 0;

  private:
    // The bookkeeping that objects and components keep up as they are made, moved and started.
    friend class Object;
    friend class Component;
    int nextObjectId() { return ++lastObjectId_; }
    void registerComponent(const std::shared_ptr<Component>& c);
    /// Hands a component that was inactive at its start pass back to the next one.
    void queueStart(const std::shared_ptr<Component>& c);
    void registerRoutine(const std::shared_ptr<detail::RoutineState>& r);
    void addRoot(std::shared_ptr<Object> o);
    std::shared_ptr<Object> takeRoot(Object* o);

    std::vector<std::shared_ptr<Object>> roots_;
    // The raw pointer reads the skip flags without locking; it is used only while the weak one lives.
    struct ComponentEntry {
        std::weak_ptr<Component> weak;
        Component* raw;
        long long order;  // the component's creation order, kept when raw is blanked
    };
    std::vector<ComponentEntry> components_;
    // Per frame phase (fixed update, update, late update), the started components that may still
    // have that callback, in creation order. Most components have none of them, and a crowded battle
    // holds thousands: walking only these keeps the phases from touching every component every
    // frame. A component joins the lists when it starts (the screens and popups built hidden at
    // start-up wait outside until first shown); an entry found dead or without the callback is
    // blanked (raw null) and swept out later.
    struct PhaseList {
        std::vector<ComponentEntry> entries;
        size_t blanked = 0;
    };
    PhaseList phases_[3];
    // Components added and not yet started. One that was inactive when a start pass met it leaves
    // the list until it is enabled (Component::startWaitsForEnable_), so that hidden screens and
    // pooled objects are not checked again every frame.
    std::vector<std::weak_ptr<Component>> pendingStart_;
    std::vector<std::shared_ptr<Component>>* startPass_ = nullptr;  // the pass under way
    long long startPassOrder_ = 0;                                  // whose start runs in it
    std::vector<std::weak_ptr<Object>> destroyObjects_;
    std::vector<std::weak_ptr<Component>> destroyComponents_;
    std::vector<std::shared_ptr<detail::RoutineState>> routines_;
    long long lastComponentOrder_ = 0;
    int lastObjectId_ = 0;
    size_t deadComponents_ = 0;

    void compactComponents();
    static void compactPhase(PhaseList& list);
    void joinPhases(const std::vector<ComponentEntry>& started);  // after a start pass, in creation order
    void finishDestroy(Object* o);
    template <class F>
    void forEachComponent(PhaseList& list, unsigned char unusedBit, F&& f);
};

}  // namespace eg
