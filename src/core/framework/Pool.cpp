/*
 * Fits the generic ObjectPool to scene objects by giving it callbacks that copy the template,
 * activate a copy on its way out, reset it on return and destroy it when the idle queue is full.
 * PoolInit stores the settings and builds the inner pool; Get and the release methods forward to
 * it, and control comes back here through Create and Recycle.
 */
#include "core/framework/Pool.h"

#include <vector>

#include "platform/core/Log.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/scene/Instantiate.h"
#include "platform/scene/Registry.h"
#include "platform/scene/Scene.h"

EG_COMPONENT(Pool) {}

namespace {

// No rotation in the world: the parent chain's turn is undone locally.
void ClearRotation(eg::Object& go) { go.setLocalEuler(go.parent() ? -go.parent()->euler() : eg::Vec3{}); }

// The components are gathered first so that the list is not changed while it is being walked.
void DestroyComponentsButSprite(eg::Object& go) {
    std::vector<eg::Component*> doomed;
    for (const auto& c : go.components())
        if (!dynamic_cast<eg::SpriteRenderer*>(c.get())) doomed.push_back(c.get());
    for (eg::Component* c : doomed) go.scene().destroy(c);
}

}  // namespace

void Pool::PoolInit(std::shared_ptr<eg::Template> poolObject, int poolMaxSize, eg::Object* poolParent,
                    PoolRelease poolRelease, ObjectAction action) {
    // Must come before the pool is replaced: dropping the weak handles alone would leave the
    // earlier copies in the scene.
    if (mPool) mPool->DestroyPool();
    this->poolObject = std::move(poolObject);
    this->poolMaxSize = poolMaxSize;
    this->poolParent = eg::Ref<eg::Object>(poolParent);
    this->poolRelease = poolRelease;
    this->action = std::move(action);
    MakePool();
}

// The cap is copied in here, while the release policy is read through the captured pool at each
// return, so a changed poolRelease applies from the next return on.
void Pool::MakePool() {
    // Copies are held by weak handles: one destroyed behind the pool's back reads as null.
    mPool = std::make_unique<ObjectPool<GameObject>>(
        poolMaxSize, [this] { return Create(); },
        [](const GameObject& go) {
            if (go) go->setActive(true);
        },
        [this](const GameObject& go) {
            if (go) Recycle(*go);
        },
        [](const GameObject& go) {
            if (go) go->scene().destroy(go.get());
        });
}

Pool::GameObject Pool::Create() {
    eg::Object* parent = poolParent.get();
    eg::Object* go = eg::instantiate(poolObject, parent, eg::Vec3{0, 0, 0});
    if (!go) return nullptr;
    // Follows the parenting because the local turn is derived from the parent: under one turned by
    // (0, 0, 30) the copy gets (0, 0, -30).
    ClearRotation(*go);
    return GameObject(go);
}

eg::Object* Pool::Get() {
    if (!poolObject) {
        eg::Log::error("pool \"" + object().name() + "\" has no template to copy");
        return nullptr;
    }
    if (!mPool) MakePool();
    return mPool->GetObject().get();
}

void Pool::Recycle(eg::Object& go) {
    switch (poolRelease) {
        case PoolRelease::Test:
        case PoolRelease::Nomel:
            break;
        case PoolRelease::AllComp:
            DestroyComponentsButSprite(go);
            break;
        case PoolRelease::AllChild:
            go.scene().destroyChildren(&go);
            break;
        case PoolRelease::AllChildAndComp:
            DestroyComponentsButSprite(go);
            go.scene().destroyChildren(&go);
            break;
        case PoolRelease::SetParent:
            // Done before the shared reset below, whose ClearRotation works from the copy's parent
            // at that time. If the pool's parent is gone, the copy stays where it is and is still
            // reset.
            if (eg::Object* parent = poolParent.get()) go.setParent(parent, true);
            break;
        case PoolRelease::Other:
            if (action) action(&go);
            // Leaves the method, not just the switch, so the copy stays active unless the action
            // deactivates it.
            return;
    }
    go.setPosition(eg::Vec3{0, 0, 0});
    ClearRotation(go);
    go.setLocalScale(eg::Vec3{1, 1, 1});
    go.setActive(false);
    go.setName("n_pool");
}

void Pool::Release(eg::Object* go) {
    if (mPool && go) mPool->RecycleObject(GameObject(go));
}

// The action runs before the policy's reset, so a position, scale or name it sets is overwritten
// under every policy but Other.
void Pool::Release(eg::Object* go, const ObjectAction& action) {
    if (!go) return;
    if (action) action(go);
    Release(go);
}

void Pool::ReleaseAll() {
    // With a cap of 2, one copy idle and three out, the first is reset and queued and the other
    // two are destroyed.
    if (mPool) mPool->RecycleAllObjects();
}

void Pool::Dispose() {
    // The inner pool is emptied but kept, so a later Get makes new copies.
    if (mPool) mPool->DestroyPool();
}
