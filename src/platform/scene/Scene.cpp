/*
 * Owns the object tree and takes each component from creation to destruction. roots_ holds the
 * root objects and every parent holds its children, while the component lists keep weak references
 * beside raw pointers. A registered component waits in pendingStart_ until runStart runs its
 * onStart and joinPhases enters it in the phase lists that the update methods walk. Destruction is
 * requested by flag and queue and carried out in runDestroyQueue, or at once through
 * finishDestroy. Dead entries are blanked or counted first and swept out later, so that lists keep
 * their indices while callbacks run.
 */
#include "platform/scene/Scene.h"

#include <algorithm>
#include <cstddef>
#include <exception>
#include <functional>
#include <utility>

#include "platform/core/Log.h"

namespace eg {

namespace {
// A callback that throws must not take the frame loop down: log it and go on with the next one.
template <class F>
void guarded(Component& c, const char* what, F&& f) {
    try {
        f();
    } catch (const std::exception& e) {
        Log::error(std::string(what) + " of " + c.object().path() + " failed: " + e.what());
    } catch (...) {
        Log::error(std::string(what) + " of " + c.object().path() + " failed");
    }
}
}  // namespace

Scene::Scene() = default;

Scene::~Scene() {
    // Tear down without callbacks into a half-destroyed engine: routines first, then the tree.
    ++Object::lifeChanges_;  // everything goes without the usual destroy steps
    routines_.clear();
    roots_.clear();
}

// The returned pointer owns nothing: the parent's children_ or roots_ holds the object.
// parentChanged runs only once both directions of the link are in place.
Object* Scene::createObject(std::string name, Object* parent) {
    auto o = std::make_shared<Object>(*this, std::move(name));
    Object* raw = o.get();
    if (parent) {
        raw->parent_ = parent;
        parent->children_.push_back(std::move(o));
        raw->parentChanged();
    } else {
        roots_.push_back(std::move(o));
    }
    return raw;
}

// Tests an object before its children, and gives up the whole subtree of one that is going, so a
// child below it is not found even if its own flags are still clear.
static Object* findIn(Object* o, std::string_view name) {
    if (o->destroyRequested() || o->destroyed()) return nullptr;
    if (o->name() == name) return o;
    for (int i = 0; i < o->childCount(); ++i)
        if (auto f = findIn(o->child(i), name)) return f;
    return nullptr;
}

// The first pass looks at roots alone, so a root named "X" in second place wins over an "X" nested
// under the first root.
Object* Scene::findObject(std::string_view name) const {
    for (auto& r : roots_)
        if (!r->destroyRequested() && !r->destroyed() && r->name() == name) return r.get();
    for (auto& r : roots_)
        if (auto f = findIn(r.get(), name)) return f;
    return nullptr;
}

std::vector<Object*> Scene::roots() const {
    std::vector<Object*> out;
    for (auto& r : roots_) out.push_back(r.get());
    return out;
}

void Scene::addRoot(std::shared_ptr<Object> o) { roots_.push_back(std::move(o)); }

// Hands the scene's ownership to the caller, or null if the object is not a root. The pointer is
// copied before the erase, which could otherwise free the object.
std::shared_ptr<Object> Scene::takeRoot(Object* o) {
    auto it = std::find_if(roots_.begin(), roots_.end(), [o](auto& r) { return r.get() == o; });
    if (it == roots_.end()) return nullptr;
    auto self = *it;
    roots_.erase(it);
    return self;
}

// Only marks and queues. The flag makes a second request a no-op, and the queue holds a weak
// reference, so an object that goes earlier by another way is simply skipped.
void Scene::destroy(Object* object) {
    if (!object || object->destroyRequested_ || object->destroyed_) return;
    object->destroyRequested_ = true;
    object->syncGoing();
    ++Object::lifeChanges_;
    destroyObjects_.push_back(object->weak_from_this());
}

void Scene::destroy(Component* component) {
    if (!component || component->destroyRequested_ || component->destroyed_) return;
    component->destroyRequested_ = true;
    ++Object::lifeChanges_;
    destroyComponents_.push_back(component->weak_from_this());
}

// Going by index works because destroy leaves children_ as it is; the children are detached later,
// in finishDestroy.
void Scene::destroyChildren(Object* object) {
    if (!object) return;
    for (int i = 0; i < object->childCount(); ++i) destroy(object->child(i));
}

// An object already queued may come here too: its queue entry is passed over later because
// destroyed_ is set by then.
void Scene::destroyImmediate(Object* object) {
    if (object && !object->destroyed_) finishDestroy(object);
}

// Works in passes over the whole subtree: mark every object, disable every component, destroy
// every component, then detach the top object. An onDestroy therefore runs after all the onDisable
// calls of the subtree. The children stay attached to their parents and are released with them.
void Scene::finishDestroy(Object* o) {
    // Detaching below drops the tree's owning pointer, and o is still used after that.
    auto keep = o->shared_from_this();
    ++Object::lifeChanges_;
    std::vector<std::shared_ptr<Component>> comps;
    // All objects are marked before the first callback, so a callback that asks to destroy
    // something in this subtree finds destroyed_ set and returns. The components are gathered as
    // strong pointers, since callbacks may change the lists they come from.
    std::function<void(Object*)> mark = [&](Object* x) {
        x->destroyed_ = true;
        x->going_ = true;
        if (x->watched_) ++Object::watchedMoves_;
        for (auto& c : x->components_) comps.push_back(c);
        for (auto& ch : x->children_) mark(ch.get());
    };
    mark(o);
    for (auto& c : comps) {
        c->stopAllRoutines();
        if (c->enabledCalled_) {
            // Cleared before the call, so that a nested teardown started by onDisable does not
            // send it a second time.
            c->enabledCalled_ = false;
            guarded(*c, "onDisable", [&] { c->onDisable(); });
        }
    }
    for (auto& c : comps) {
        c->destroyed_ = true;
        // A component that was never woken gets no onDestroy.
        if (c->woken_) guarded(*c, "onDestroy", [&] { c->onDestroy(); });
    }
    deadComponents_ += comps.size();
    if (o->parent_) {
        auto& v = o->parent_->children_;
        v.erase(std::remove_if(v.begin(), v.end(), [o](auto& c) { return c.get() == o; }), v.end());
        o->parent_ = nullptr;
        o->parentChanged();
    } else {
        takeRoot(o);
    }
}

void Scene::runDestroyQueue() {
    // Destroy callbacks may destroy more; loop until the queues are empty (bounded).
    for (int round = 0; round < 16 && (!destroyObjects_.empty() || !destroyComponents_.empty()); ++round) {
        // Takes the queue away before walking it: requests made by these callbacks go into a fresh
        // list for the next round and cannot move the one being walked. Whatever is left after 16
        // rounds stays queued for the next call.
        auto comps = std::exchange(destroyComponents_, {});
        for (auto& w : comps) {
            auto c = w.lock();
            if (!c || c->destroyed_) continue;
            c->stopAllRoutines();
            if (c->enabledCalled_) {
                c->enabledCalled_ = false;
                guarded(*c, "onDisable", [&] { c->onDisable(); });
            }
            c->destroyed_ = true;
            ++Object::lifeChanges_;
            if (c->object_->watched_) ++Object::watchedMoves_;  // a watcher may hold the component
            if (c->woken_) guarded(*c, "onDestroy", [&] { c->onDestroy(); });
            auto& v = c->object_->components_;
            // The callbacks may already have taken the component out of the list, so layoutJobs_
            // drops only if this erase removed it.
            const size_t had = v.size();
            v.erase(std::remove(v.begin(), v.end(), c), v.end());
            if (v.size() != had && c->layoutJob()) --c->object_->layoutJobs_;
            ++deadComponents_;
        }
        auto objs = std::exchange(destroyObjects_, {});
        for (auto& w : objs)
            if (auto o = w.lock(); o && !o->destroyed_) finishDestroy(o.get());
    }
    // Sweeps only when the dead are both many and more than half, which spreads the cost of a full
    // pass. With 300 dead, a list of 500 is swept (600 > 500) and one of 1000 is not.
    if (deadComponents_ > 256 && deadComponents_ * 2 > components_.size()) compactComponents();
    for (auto& list : phases_)
        if (list.blanked > 256 && list.blanked * 2 > list.entries.size()) compactPhase(list);
    // Ended routines are dropped here and not in runRoutines, which walks the list by index.
    routines_.erase(std::remove_if(routines_.begin(), routines_.end(),
                                   [](const auto& r) { return r->finished || r->stopped; }),
                    routines_.end());
}

void Scene::clearForLoad() {
    // Walks a copy because finishDestroy erases from roots_. Destroy callbacks may also finish off
    // later roots, hence the check of destroyed_.
    auto roots = roots_;
    for (auto& r : roots)
        if (!r->keptOnLoad() && !r->destroyed_) finishDestroy(r.get());
    destroyObjects_.clear();
    destroyComponents_.clear();
    compactComponents();
}

void Scene::registerComponent(const std::shared_ptr<Component>& c) {
    // Orders rise strictly from 1, so components_ is sorted by creation just by appending. The
    // sorting and merging of starts rely on these numbers.
    c->order_ = ++lastComponentOrder_;
    components_.push_back({c, c.get(), c->order_});
    pendingStart_.push_back(c);
}

// Needs started sorted by order. Usually all of it is newer and appending is enough; otherwise the
// two sorted runs are merged: 3, 8 joined by 5, 9 gives 3, 5, 8, 9. The comparison uses the stored
// order because raw may be null in a blanked entry.
void Scene::joinPhases(const std::vector<ComponentEntry>& started) {
    if (started.empty()) return;
    const auto byOrder = [](const ComponentEntry& x, const ComponentEntry& y) { return x.order < y.order; };
    for (auto& list : phases_) {
        auto& entries = list.entries;
        const auto mid = static_cast<std::ptrdiff_t>(entries.size());
        entries.insert(entries.end(), started.begin(), started.end());
        // Those that waited, hidden, for their start go back to their places in creation order.
        if (mid > 0 && started.front().order < entries[mid - 1].order)
            std::inplace_merge(entries.begin(), entries.begin() + mid, entries.end(), byOrder);
    }
}

void Scene::queueStart(const std::shared_ptr<Component>& c) {
    // Enabled by a start that runs before its own turn in the pass under way: it starts in this
    // pass, as it would have had it been checked there.
    if (startPass_ && c->order_ > startPassOrder_) {
        // Inserts behind the entry now running, so the pass still reaches it: with 2, 5, 9 pending
        // and 5 running, 7 goes between 5 and 9. One with a lower order than the running entry
        // waits for the next pass.
        auto at = std::upper_bound(startPass_->begin(), startPass_->end(), c->order_,
                                   [](long long order, const auto& e) { return order < e->order_; });
        startPass_->insert(at, c);
        return;
    }
    pendingStart_.push_back(c);
}

void Scene::registerRoutine(const std::shared_ptr<detail::RoutineState>& r) { routines_.push_back(r); }

// The weak pointer must be tested before raw is read, since raw dangles once the component has
// been freed.
void Scene::compactComponents() {
    components_.erase(
        std::remove_if(components_.begin(), components_.end(),
                       [](const ComponentEntry& e) { return e.weak.expired() || e.raw->destroyed_; }),
        components_.end());
    deadComponents_ = 0;
    for (auto& list : phases_) compactPhase(list);
}

void Scene::compactPhase(PhaseList& list) {
    list.entries.erase(std::remove_if(list.entries.begin(), list.entries.end(),
                                      [](const ComponentEntry& e) {
                                          return !e.raw || e.weak.expired() || e.raw->destroyed_;
                                      }),
                       list.entries.end());
    list.blanked = 0;
}

template <class F>
void Scene::forEachComponent(PhaseList& list, unsigned char unusedBit, F&& f) {
    // Callbacks may add components (the list grows and its storage may move): index afresh after
    // each call.
    auto& entries = list.entries;
    // Blanking keeps the entry's slot and its order, so the walk's indices stay valid and
    // joinPhases can still compare against it.
    const auto blank = [&](size_t i) {
        entries[i].raw = nullptr;
        entries[i].weak.reset();  // a dead component's memory goes now, not at the next sweep
        ++list.blanked;
    };
    // The count is fixed at the start, so entries added meanwhile wait for the next walk. The
    // second bound in the loop covers a list that a callback has shortened.
    const size_t n = entries.size();
    for (size_t i = 0; i < n && i < entries.size(); ++i) {
        Component* raw = entries[i].raw;
        if (!raw) continue;
        if (entries[i].weak.expired() || raw->destroyed_ || (raw->unused_ & unusedBit)) {
            blank(i);
            continue;
        }
        // enabledCalled_ first: it sits in the component itself, so the many hidden ones (closed
        // screens, pooled objects) are passed over without a look at their objects.
        if (!raw->started_ || !raw->enabledCalled_ || !raw->isActiveAndEnabled()) continue;
        auto keep = entries[i].weak.lock();  // the callback may destroy it at once
        f(*raw);
        // The unused bit may have been set during the call, and then the entry goes after this one
        // visit. Comparing raw makes sure that slot i still holds the same component.
        if ((raw->unused_ & unusedBit) && i < entries.size() && entries[i].raw == raw) blank(i);
    }
}

void Scene::runStart() {
    if (pendingStart_.empty()) return;
    std::vector<std::shared_ptr<Component>> pending;
    pending.reserve(pendingStart_.size());
    // Emptying pendingStart_ first means that components created by an onStart wait for the next
    // pass.
    for (auto& w : std::exchange(pendingStart_, {}))
        if (auto c = w.lock(); c && !c->destroyed_ && !c->started_) pending.push_back(std::move(c));
    // Those taken back on their enable join out of turn: starts run in creation order all the same.
    std::stable_sort(pending.begin(), pending.end(),
                     [](const auto& a, const auto& b) { return a->order_ < b->order_; });
    startPass_ = &pending;
    std::vector<ComponentEntry> started;  // in creation order, as the pass runs
    for (size_t i = 0; i < pending.size(); ++i) {
        // A copy, not a reference: queueStart may insert into pending during onStart and move its
        // storage.
        auto c = pending[i];
        startPassOrder_ = c->order_;
        if (c->destroyed_ || c->started_) continue;
        if (!c->woken_ || !c->isActiveAndEnabled()) {
            // It leaves the list here and comes back through queueStart.
            c->startWaitsForEnable_ = true;
            continue;
        }
        // Set before the call, so an onStart that throws counts as done and is not repeated.
        c->started_ = true;
        started.push_back({c, c.get(), c->order_});
        guarded(*c, "onStart", [&] { c->onStart(); });
    }
    // pending is a local, so the pointer to it must not outlive the pass.
    startPass_ = nullptr;
    joinPhases(started);  // no phase runs during the start pass
    // Components added during the start phase are in pendingStart_ for the next one.
}

void Scene::runFixedUpdate() {
    forEachComponent(phases_[0], Component::kNoFixedUpdate,
                     [](Component& c) { guarded(c, "onFixedUpdate", [&] { c.onFixedUpdate(); }); });
}

void Scene::runUpdate() {
    forEachComponent(phases_[1], Component::kNoUpdate,
                     [](Component& c) { guarded(c, "onUpdate", [&] { c.onUpdate(); }); });
}

void Scene::runLateUpdate() {
    forEachComponent(phases_[2], Component::kNoLateUpdate,
                     [](Component& c) { guarded(c, "onLateUpdate", [&] { c.onLateUpdate(); }); });
}

// Routines begun during this walk first tick on the next call. Each state is held by a copied
// pointer, because a tick may add routines and move the vector.
void Scene::runRoutines(bool endOfFrame) {
    const size_t n = routines_.size();
    for (size_t i = 0; i < n && i < routines_.size(); ++i) {
        auto r = routines_[i];
        if (r->finished || r->stopped) continue;
        auto owner = r->owner.lock();
        if (!owner || owner->destroyed_ || !owner->isActiveAndEnabled()) {
            // An inactive owner ends the routine for good; enabling the owner again does not
            // resume it.
            r->stopped = true;
            continue;
        }
        r->tick(endOfFrame);
    }
}

void Scene::wakeTree(Object* root) {
    if (root) root->refreshActiveTree();
}

// Disabled components are told as well, as long as they were woken. destroyed_ is checked again
// because an earlier handler may have destroyed a later one.
void Scene::sendAppPause(bool paused) {
    for (auto& c : liveComponents())
        if (c->woken_ && !c->destroyed_) guarded(*c, "onAppPause", [&] { c->onAppPause(paused); });
}

std::vector<std::shared_ptr<Component>> Scene::liveComponents() const {
    std::vector<std::shared_ptr<Component>> out;
    out.reserve(components_.size());
    for (auto& e : components_)
        if (auto c = e.weak.lock(); c && !c->destroyed_) out.push_back(std::move(c));
    return out;
}

static int countTree(const Object* o) {
    int n = 1;
    for (int i = 0; i < o->childCount(); ++i) n += countTree(o->child(i));
    return n;
}

// Counts inactive objects too, and those whose destruction is requested but not yet carried out.
int Scene::objectCount() const {
    int n = 0;
    for (auto& r : roots_) n += countTree(r.get());
    return n;
}

}  // namespace eg
