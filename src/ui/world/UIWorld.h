// The world-space canvas: elements placed at world positions over the battlefield and drawn by the
// main camera, so they follow the battle camera. Created at start-up from the template "UIWorld".
#pragma once

#include <functional>

#include "core/framework/Singleton.h"
#include "platform/core/Math.h"
#include "platform/scene/Ref.h"

class UIWorld : public Singleton<UIWorld> {
  public:
    /// Containers of world-space elements that `Clear` empties.
    eg::Ref<eg::Object> counter;
    eg::Ref<eg::Object> other;

    /// Returns every object of the pool "hit", then destroys the children of both containers.
    void Clear();
    /// A new next-level button at a world position; its press runs `action` once and removes it.
    /// Null (logged) when the template "nextLevel" is missing.
    eg::Object* nextLevelUI(eg::Vec3 vector3, std::function<void()> action);

  protected:
    /// Binds the canvas to the battle camera and takes the name "[UIWorld]".
    void onStart() override;
};
