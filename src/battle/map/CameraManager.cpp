/*
 * Sizes the camera from one sprite measurement and displaces it briefly for shakes. onStart has to
 * run first: it records the resting position the shakes build on and the half width that Fit
 * divides by the aspect. Later frames refit only when the aspect differs from the last one used.
 */
#include "battle/map/CameraManager.h"

#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/render/Camera.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/scene/Object.h"
#include "platform/scene/Registry.h"
#include "platform/scene/Scene.h"

EG_COMPONENT(CameraManager) {
    type.field("wayRenderer", &CameraManager::wayRenderer)
        .field("mainCamera", &CameraManager::mainCamera)
        .field("shakeAmount", &CameraManager::shakeAmount);
}

void CameraManager::onStart() {
    if (!mainCamera) mainCamera = eg::Ref<eg::Camera>(eg::Camera::main());
    if (mainCamera) originalPosition = mainCamera->object().position();
    if (!wayRenderer) {
        eg::Log::error("Way Renderer not assigned!");
        return;
    }
    roadHalfWidth_ = wayRenderer->bounds().w / 2;
    Fit();
    scene().destroy(&wayRenderer->object());
    wayRenderer = nullptr;
}

void CameraManager::onLateUpdate() {
    // Without a measured width, Fit would set the camera's size to 0.
    if (mainCamera && roadHalfWidth_ > 0 && mainCamera->aspect() != fittedAspect_) Fit();
}

void CameraManager::Fit() {
    if (!mainCamera) return;
    fittedAspect_ = mainCamera->aspect();
    // The size is half the view's height: a half width of 3 at aspect 0.5 gives 6.
    mainCamera->orthographicSize = roadHalfWidth_ / fittedAspect_;
}

void CameraManager::TriggerShake() { startRoutine(Shake()); }

eg::Routine CameraManager::Shake() {
    auto& random = eg::Random::cosmetic();
    // At shakeAmount 0.2 each axis shifts by 0.04 to 0.06.
    const float dx = random.range(0.2f, 0.3f) * shakeAmount;
    const float dy = random.range(0.2f, 0.3f) * shakeAmount;
    // Targets start from the resting position, not the current one, so overlapping shakes cannot
    // accumulate drift.
    const eg::Vec3 half = originalPosition + eg::Vec3(dx / 2, dy / 2, 0);
    const eg::Vec3 full = originalPosition + eg::Vec3(dx, dy, 0);

    MoveCamera(half);
    co_await eg::NextFrame();
    co_await eg::NextFrame();
    MoveCamera(full);
    co_await eg::NextFrame();
    co_await eg::NextFrame();
    MoveCamera(half);
    co_await eg::NextFrame();
    co_await eg::NextFrame();
    MoveCamera(originalPosition);
}

void CameraManager::MoveCamera(eg::Vec3 position) {
    if (mainCamera) mainCamera->object().setPosition(position);
}
