/*
 * Maps names to Pool components through weak handles and forwards each request to the pool found.
 * The first request for a name builds a holder object with a Pool on it, and that holder also
 * becomes the parent of the pool's copies.
 */
#include "core/framework/PoolManager.h"

#include "platform/scene/Registry.h"
#include "platform/scene/Scene.h"

EG_COMPONENT(PoolManager) {}

// Only the handles are forgotten: pools already made keep their objects and copies but can no
// longer be reached by name.
void PoolManager::Init() { poolGroup.clear(); }

Pool* PoolManager::Find(const std::string& poolName) const {
    auto it = poolGroup.find(poolName);
    // Null covers both an unknown name and an entry whose pool has been destroyed.
    return it == poolGroup.end() ? nullptr : it->second.get();
}

eg::Object* PoolManager::GetObject(const std::string& poolName, std::shared_ptr<eg::Template> poolObject,
                                   eg::Object* parentGroup, bool isUISpace, int poolMaxSize,
                                   Pool::PoolRelease poolRelease, Pool::ObjectAction action) {
    Pool* pool = Find(poolName);
    // A pool whose object was destroyed behind the registry's back is made again.
    if (!pool) {
        eg::Object* holder = scene().createObject(poolName);
        if (isUISpace) {
            holder->ensureRect();
            holder->setPosition(eg::Vec3{0, 0, 0});
        }
        holder->setParent(parentGroup ? parentGroup : &object(), true);
        // Set after the parent, so the local scale is 1 whatever the move did to it.
        holder->setLocalScale(eg::Vec3{1, 1, 1});
        pool = holder->addComponent<Pool>();
        pool->PoolInit(std::move(poolObject), poolMaxSize, holder, poolRelease, std::move(action));
        // Assignment by key also replaces a dead handle left under the same name.
        poolGroup[poolName] = eg::Ref<Pool>(pool);
    }
    return pool->Get();
}

eg::Object* PoolManager::GetObject(const std::string& poolName, std::shared_ptr<eg::Template> poolObject) {
    return GetObject(poolName, std::move(poolObject), nullptr, false, 200, Pool::PoolRelease::Nomel, nullptr);
}

void PoolManager::Release(const std::string& poolName, eg::Object* go) {
    if (Pool* pool = Find(poolName)) pool->Release(go);
}

void PoolManager::Release(const std::string& poolName, eg::Object* go, const Pool::ObjectAction& action) {
    if (Pool* pool = Find(poolName)) pool->Release(go, action);
}

void PoolManager::ReleaseAll(const std::string& poolName) {
    if (Pool* pool = Find(poolName)) pool->ReleaseAll();
}

void PoolManager::onDestroy() {
    // Handles that read as null are skipped, since their pools are already gone.
    for (auto& [name, pool] : poolGroup)
        if (pool) pool->Dispose();
    poolGroup.clear();
    Singleton<PoolManager>::onDestroy();
}
