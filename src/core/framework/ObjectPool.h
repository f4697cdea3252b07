// A plain pool of reusable objects: idle objects wait first in, first out; a cap limits only them.
#pragma once

#include <algorithm>
#include <deque>
#include <functional>
#include <type_traits>
#include <utility>
#include <vector>

/// Hands out objects made by `createAction` and takes them back for reuse.
///
/// There is no limit on how many objects are out at once: `MaxSize` caps only the idle queue, and
/// an object returned to a full queue is destroyed. An object this pool did not hand out, or one
/// returned twice, is ignored. When `T` is a handle (a pointer, a smart pointer, a weak scene
/// handle), a handle that reads as null (its object destroyed behind the pool's back) is never
/// handed out again. Main thread only.
template <class T>
class ObjectPool {
  public:
    using CreateAction = std::function<T()>;
    using ObjectAction = std::function<void(const T&)>;

    /// Stores the idle cap and the callbacks; any callback but `createAction` may be empty.
    ObjectPool(int maxSize, CreateAction createAction, ObjectAction getObjectAction,
               ObjectAction recycleAction, ObjectAction destroyAction)
        : maxSize_(maxSize),
          createAction(std::move(createAction)),
          getObjectAction(std::move(getObjectAction)),
          recycleAction(std::move(recycleAction)),
          destroyAction(std::move(destroyAction)) {}

    /// The most idle objects kept.
    int MaxSize() const { return maxSize_; }
    /// Changes the idle cap; idle objects above a lowered cap stay until they are handed out.
    void SetMaxSize(int maxSize) { maxSize_ = maxSize; }

    /// The oldest idle object, or a new one when none is idle; `getObjectAction` runs on it.
    T GetObject() {
        T obj = TakeIdle();
        activeObjects.push_back(obj);
        ++currentSize;
        if (getObjectAction) getObjectAction(obj);
        return obj;
    }

    /// Takes back one object handed out: it is reset by `recycleAction`, then queued, or destroyed
    /// when the queue is full.
    void RecycleObject(T obj) {
        if (!IsLive(obj)) return;
        auto it = std::find(activeObjects.begin(), activeObjects.end(), obj);
        if (it == activeObjects.end()) return;
        activeObjects.erase(it);
        if (recycleAction) recycleAction(obj);
        if (static_cast<int>(pool.size()) < maxSize_) {
            pool.push_back(std::move(obj));
        } else {
            if (destroyAction) destroyAction(obj);
            --currentSize;
        }
    }

    /// Takes back every object handed out, in the order they went out. Those beyond the idle cap
    /// are destroyed without being reset first.
    void RecycleAllObjects() {
        std::vector<T> out;
        out.swap(activeObjects);
        for (T& obj : out) {
            if (static_cast<int>(pool.size()) < maxSize_) {
                if (recycleAction) recycleAction(obj);
                pool.push_back(std::move(obj));
            } else if (destroyAction) {
                destroyAction(obj);
            }
        }
    }

    /// Destroys every idle object (oldest first), then every object handed out (in order).
    void DestroyPool() {
        std::deque<T> idle;
        idle.swap(pool);
        std::vector<T> out;
        out.swap(activeObjects);
        for (T& obj : idle)
            if (destroyAction) destroyAction(obj);
        for (T& obj : out)
            if (destroyAction) destroyAction(obj);
    }

    /// A new object from `createAction`, not counted as handed out.
    T CreateObject() { return createAction ? createAction() : T{}; }
    /// Runs `destroyAction` on the object and lowers the count of objects made.
    void DestroyObject(T obj) {
        if (destroyAction) destroyAction(obj);
        --currentSize;
    }

    /// How many objects wait idle.
    int IdleCount() const { return static_cast<int>(pool.size()); }
    /// How many objects are handed out and not yet returned.
    int ActiveCount() const { return static_cast<int>(activeObjects.size()); }

  private:
    int maxSize_;
    std::deque<T> pool;
    std::vector<T> activeObjects;
    CreateAction createAction;
    ObjectAction getObjectAction;
    ObjectAction recycleAction;
    ObjectAction destroyAction;
    int currentSize = 0;

    static bool IsLive(const T& obj) {
        if constexpr (std::is_pointer_v<T>)
            return obj != nullptr;
        else if constexpr (requires { static_cast<bool>(obj.get()); })
            return obj.get() != nullptr;
        else
            return true;
    }

    T TakeIdle() {
        while (!pool.empty()) {
            T obj = std::move(pool.front());
            pool.pop_front();
            if (IsLive(obj)) return obj;
        }
        return CreateObject();
    }
};
