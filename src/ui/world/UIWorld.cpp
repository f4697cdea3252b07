/*
 * Manages elements that live at world positions: next-level buttons are created under this object,
 * and Clear empties the two containers. A button's press handler holds a reference to the button
 * itself, so running the action and removing the button need no help from the caller.
 */
#include "ui/world/UIWorld.h"

#include "battle/map/CameraManager.h"
#include "core/assets/GameAsset.h"
#include "core/framework/PoolManager.h"
#include "platform/core/Log.h"
#include "platform/engine/Engine.h"
#include "platform/scene/Instantiate.h"
#include "platform/scene/Object.h"
#include "platform/scene/Registry.h"
#include "platform/scene/Scene.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"

EG_COMPONENT(UIWorld) { type.field("counter", &UIWorld::counter).field("other", &UIWorld::other); }

void UIWorld::onStart() {
    if (object().getComponent<eg::Canvas>()) {
        // The engine draws and hit-tests every world-space canvas through the main camera; the
        // battle camera must be that camera by now.
        auto* cameras = CameraManager::Instance();
        // Only a warning: start-up goes on and the object still gets its name.
        if (!cameras || !cameras->mainCamera) eg::Log::warning("UIWorld: there is no battle camera yet");
    }
    object().setName("[UIWorld]");
}

void UIWorld::Clear() {
    // The release comes first, so pooled objects held in a container are given back before its
    // children are destroyed.
    if (auto* pools = PoolManager::Instance()) pools->ReleaseAll("hit");
    eg::Scene& scene = eg::Engine::current().scene();
    if (counter) scene.destroyChildren(counter.get());
    if (other) scene.destroyChildren(other.get());
}

eg::Object* UIWorld::nextLevelUI(eg::Vec3 vector3, std::function<void()> action) {
    auto tmpl = GameAsset::GetInitTemplate("nextLevel");
    eg::Object* button = tmpl ? eg::instantiate(tmpl, &object(), vector3) : nullptr;
    if (!button) {
        eg::Log::error("UIWorld: the template \"nextLevel\" is missing");
        return nullptr;
    }
    auto* press = button->getComponentInChildren<eg::Button>();
    if (!press) {
        eg::Log::error("UIWorld: the template \"nextLevel\" has no button");
        // The object is still returned, but without a press handler, so `action` is never run.
        return button;
    }
    eg::Ref<eg::Object> self(button);
    // The handler captures a Ref rather than the raw pointer, so it can test whether the button
    // still exists.
    press->onClick.add([self, action = std::move(action)] {
        // A second press in the same frame (before the deferred destruction) must not run it again.
        if (!self || self->destroyRequested()) return;
        if (action) action();
        eg::Engine::current().scene().destroy(self.get());
    });
    return button;
}
