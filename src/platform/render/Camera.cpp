#include "platform/render/Camera.h"

#include <algorithm>
#include <vector>

#include "platform/engine/Engine.h"
#include "platform/scene/Object.h"
#include "platform/scene/Registry.h"

namespace eg {

EG_COMPONENT(Camera) {
    type.field("orthographicSize", &Camera::orthographicSize)
        .field("backgroundColor", &Camera::backgroundColor)
        .field("isMainCamera", &Camera::isMainCamera);
}

namespace {
// Woken cameras not yet destroyed, in the order they woke. Entries leave in onDestroy or in the
// destructor; the weak object handle guards against a camera outliving its object's scene.
struct Listed {
    Camera* camera;
    std::weak_ptr<Object> object;
};
std::vector<Listed>& cameras() {
    static std::vector<Listed> list;
    return list;
}
}  // namespace

Camera::~Camera() { unlist(); }

void Camera::onWake() {
    if (!listed_) cameras().push_back({this, object().weakSelf()});
    listed_ = true;
}

void Camera::onDestroy() { unlist(); }

void Camera::unlist() {
    if (!listed_) return;
    auto& list = cameras();
    list.erase(std::remove_if(list.begin(), list.end(), [this](const Listed& l) { return l.camera == this; }),
               list.end());
    listed_ = false;
}

Camera* Camera::main() {
    if (!Engine::exists()) return nullptr;
    Scene* current = &Engine::current().scene();
    for (const Listed& l : cameras()) {
        Camera* c = l.camera;
        // Like every destruction, a destroyed camera stays until the end of its frame.
        if (l.object.expired() || &c->scene() != current || !c->isActiveAndEnabled()) continue;
        if (c->isMainCamera || c->object().name() == "Main Camera") return c;
    }
    return nullptr;
}

Vec2 Camera::screenSize() const {
    return Engine::exists() ? Engine::current().backend().frame().size() : Vec2{0, 0};
}

float Camera::aspect() const {
    const Vec2 s = screenSize();
    return s.y > 0 ? s.x / s.y : 1.0f;
}

namespace {
float unitsToPixels(float orthographicSize, Vec2 screen) {
    // A zero or negative size would divide by zero; treat it as the smallest positive one.
    const float size = orthographicSize > 0 ? orthographicSize : 1e-6f;
    return screen.y / (2 * size);
}
}  // namespace

float Camera::pixelsPerUnit() const { return unitsToPixels(orthographicSize, screenSize()); }

Vec3 Camera::worldToScreen(Vec3 world) const { return worldToScreen(world, screenSize()); }

Vec3 Camera::worldToScreen(Vec3 world, Vec2 screen) const {
    const Vec3 eye = object().position();
    const float ppu = unitsToPixels(orthographicSize, screen);
    return {(world.x - eye.x) * ppu + screen.x / 2, (world.y - eye.y) * ppu + screen.y / 2, world.z - eye.z};
}

Vec3 Camera::screenToWorld(Vec3 screen) const {
    const Vec2 s = screenSize();
    const Vec3 eye = object().position();
    const float ppu = pixelsPerUnit();
    return {(screen.x - s.x / 2) / ppu + eye.x, (screen.y - s.y / 2) / ppu + eye.y, eye.z + screen.z};
}

}  // namespace eg
