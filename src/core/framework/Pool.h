// One named pool of copies of one object template, living on its own scene object.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>

#include "core/framework/ObjectPool.h"
#include "platform/resources/Assets.h"
#include "platform/scene/Component.h"
#include "platform/scene/Object.h"
#include "platform/scene/Ref.h"

/// Keeps copies of `poolObject` under its own object and resets each returned copy by its release
/// policy. Made only by `PoolManager`, which names the pool's object after the pool.
///
/// Copies are made at the world origin, unrotated, as children of `poolParent`. A handed-out copy
/// is active; a returned one is, under every policy but `Other`, back at the origin, unrotated, at
/// scale 1, inactive and named "n_pool". Objects are handed out oldest idle first.
class Pool : public eg::Component {
  public:
    /// How a returned copy is reset. The values are stored in templates: never renumber them.
    enum class PoolRelease : int32_t {
        Test = 0,
        Nomel = 1,
        /// Destroys every component but a sprite renderer (the transform is the object's own).
        AllComp = 2,
        /// Destroys every child object.
        AllChild = 3,
        AllChildAndComp = 4,
        /// Moves the copy back under the pool's object.
        SetParent = 5,
        /// Only the pool's own `action` runs; the standard reset is skipped.
        Other = 6,
    };

    /// A reset run on one scene object.
    using ObjectAction = std::function<void(eg::Object*)>;

    PoolRelease poolRelease = PoolRelease::Nomel;

    /// Destroys every object of an earlier set-up, then stores the arguments and starts an empty
    /// pool with at most `poolMaxSize` idle copies.
    void PoolInit(std::shared_ptr<eg::Template> poolObject, int poolMaxSize, eg::Object* poolParent,
                  PoolRelease poolRelease, ObjectAction action);

    /// The oldest idle copy, activated, or a new copy. Null (with an error) without a template or
    /// when the template cannot be built.
    eg::Object* Get();
    /// Returns a copy this pool handed out; anything else, or a second return, is ignored.
    void Release(eg::Object* go);
    /// Runs `action` on the object (whatever it is), then returns it as above.
    void Release(eg::Object* go, const ObjectAction& action);
    /// Returns every copy handed out; copies beyond the idle cap are destroyed without a reset.
    void ReleaseAll();
    /// Destroys every copy, idle and handed out (deferred to the end of the frame).
    void Dispose();

    const std::shared_ptr<eg::Template>& PoolObject() const { return poolObject; }
    int PoolMaxSize() const { return poolMaxSize; }
    eg::Object* PoolParent() const { return poolParent.get(); }

  private:
    using GameObject = eg::Ref<eg::Object>;

    std::unique_ptr<ObjectPool<GameObject>> mPool;
    std::shared_ptr<eg::Template> poolObject;
    int poolMaxSize = 0;
    eg::Ref<eg::Object> poolParent;
    ObjectAction action;

    void MakePool();
    GameObject Create();
    void Recycle(eg::Object& go);
};
