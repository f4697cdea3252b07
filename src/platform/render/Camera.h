// The orthographic camera: what part of the world the screen shows, and the background behind it.
#pragma once

#include "platform/core/Math.h"
#include "platform/scene/Component.h"

namespace eg {

/// Looks along +z at the world from its object's position; rotation and scale of the object are
/// ignored (a 2D view). The visible height is twice orthographicSize world units; the visible width
/// follows the screen's aspect. The screen is the backend's frame, not the window around it:
/// screen points are frame pixels with the origin at the frame's lower left.
class Camera : public Component {
  public:
    /// Half the visible height, in world units.
    float orthographicSize = 5;
    /// What the frame is cleared to before the world is drawn.
    Color backgroundColor = Color::black();
    /// Marks the camera as a main camera whatever its object is called.
    bool isMainCamera = false;

    ~Camera() override;

    /// The first enabled camera (in the order cameras woke) on an active object named "Main Camera"
    /// or marked isMainCamera, in the current engine's scene; null when there is none.
    static Camera* main();

    /// The frame's size in pixels, from the current engine's backend (the same in both backends).
    Vec2 screenSize() const;
    /// Screen width over height.
    float aspect() const;
    /// The world point's screen position in pixels; z is the distance in front of the camera.
    Vec3 worldToScreen(Vec3 world) const;
    /// The inverse: z of the screen point is the distance in front of the camera.
    Vec3 screenToWorld(Vec3 screen) const;
    /// Screen pixels per world unit at the current screen size.
    float pixelsPerUnit() const;
    /// worldToScreen for a target of the given size in pixels (the drawer's offscreen frames).
    Vec3 worldToScreen(Vec3 world, Vec2 screen) const;

    void onWake() override;
    void onDestroy() override;

  private:
    bool listed_ = false;
    void unlist();
};

}  // namespace eg
