// Owns the battle camera: fits the road's width to the screen and shakes when the player's egg is hit.
#pragma once

#include "core/framework/Singleton.h"
#include "platform/core/Math.h"
#include "platform/core/Routine.h"
#include "platform/scene/Ref.h"

namespace eg {
class Camera;
class SpriteRenderer;
}  // namespace eg

/// Sits on an object that the scene provides; no code creates it.
///
/// On its first frame it sizes `mainCamera` so that the sizing sprite's width fills the screen's
/// width, then destroys the sizing sprite's object; the width is kept, and the camera is sized
/// again whenever the screen's aspect changes (a window's frame rounds to whole pixels), so the
/// road always fills the width. `originalPosition` is taken on the first frame and every shake
/// returns the camera to it.
class CameraManager : public Singleton<CameraManager> {
  public:
    /// The sizing sprite, as wide as the road; its object is destroyed once the camera is sized.
    eg::Ref<eg::SpriteRenderer> wayRenderer;
    /// The battle camera; the scene's main camera when the scene leaves it unset.
    eg::Ref<eg::Camera> mainCamera;
    /// Scale of the shake offsets.
    float shakeAmount = 0.2f;
    /// The camera's position on the first frame.
    eg::Vec3 originalPosition{};

    /// Starts one shake of six rendered frames, whatever the time scale. Shakes are neither queued
    /// nor cancelled: overlapping ones interleave and each ends at `originalPosition`. Offsets come
    /// from the cosmetic random stream: a shake never changes the outcome of play.
    void TriggerShake();

  protected:
    void onStart() override;
    void onLateUpdate() override;

  private:
    // Half the sizing sprite's width, once it is measured (0 before, or without a sprite), and the
    // aspect the camera was last sized for.
    float roadHalfWidth_ = 0;
    float fittedAspect_ = 0;

    eg::Routine Shake();
    void MoveCamera(eg::Vec3 position);
    void Fit();
};
