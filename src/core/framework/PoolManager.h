// The registry of named object pools; a pool is made on the first request for its name.
#pragma once

#include <map>
#include <memory>
#include <string>

#include "core/framework/Pool.h"
#include "core/framework/Singleton.h"

/// Lives on "[Manager]" and disposes every pool, idle and handed-out copies alike, when it is
/// destroyed at the next scene load. Handed-out copies stay children of their pool's object unless
/// the caller moves them.
class PoolManager : public Singleton<PoolManager> {
  public:
    /// Starts with no pools.
    void Init();

    /// A copy from the pool `poolName`. A new name first makes the pool: an object of that name
    /// under `parentGroup` (or under this manager's object), at the world origin and scale 1, with
    /// a UI rectangle when `isUISpace`, carrying a `Pool` set up with the other arguments. Once a
    /// pool exists, the creation arguments of later calls are ignored.
    eg::Object* GetObject(const std::string& poolName, std::shared_ptr<eg::Template> poolObject,
                          eg::Object* parentGroup, bool isUISpace, int poolMaxSize,
                          Pool::PoolRelease poolRelease, Pool::ObjectAction action);
    /// The same with no parent group, not in UI space, 200 idle copies, `Nomel` and no action.
    eg::Object* GetObject(const std::string& poolName, std::shared_ptr<eg::Template> poolObject);

    /// Returns a copy to the named pool; an unknown name does nothing.
    void Release(const std::string& poolName, eg::Object* go);
    /// Runs `action` on the copy, then returns it; an unknown name does nothing.
    void Release(const std::string& poolName, eg::Object* go, const Pool::ObjectAction& action);
    /// Returns every copy the named pool handed out; an unknown name does nothing.
    void ReleaseAll(const std::string& poolName);

  protected:
    void onDestroy() override;

  private:
    std::map<std::string, eg::Ref<Pool>> poolGroup;

    Pool* Find(const std::string& poolName) const;
};
