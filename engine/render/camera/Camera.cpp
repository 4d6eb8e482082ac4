/*
 * Turns a camera's transform and lens settings into matrices, a RenderView, point conversions and
 * rays, and finds the cameras of the current world. view() multiplies the projection by the
 * world-to-camera matrix, while the viewport conversions work the same projection out by hand, so
 * a change to one has to be made in the other. Screen conversions go through viewport space, and
 * rays start from ViewportToWorldPoint on the near plane. The constructor lists the camera in a
 * slot, and CollectCameras and main() read the world's list.
 */
#include "engine/render/camera/Camera.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/scene/GameObject.h"
#include "engine/core/scene/Screen.h"
#include "engine/core/scene/Transform.h"
#include "engine/core/scene/World.h"

namespace eng {

float Camera::aspect() const { return aspect_ > 0.f ? aspect_ : Screen::aspect(); }

int Camera::pixelWidth() const { return Screen::width(); }
int Camera::pixelHeight() const { return Screen::height(); }

glm::mat4 Camera::cameraToWorldMatrix() const {
    const Transform& t = transform();
    return glm::translate(glm::mat4(1.f), t.position()) * glm::mat4_cast(t.rotation());
}

glm::mat4 Camera::worldToCameraMatrix() const {
    const Transform& t = transform();
    // The inverse of cameraToWorldMatrix without a matrix inversion: the position is taken off
    // first, then the conjugate undoes the unit quaternion's rotation. Swapping the two would turn
    // the world about the wrong point.
    return glm::mat4_cast(glm::conjugate(t.rotation())) * glm::translate(glm::mat4(1.f), -t.position());
}

glm::mat4 Camera::projectionMatrix() const {
    float a = aspect();
    if (orthographic) {
        float h = orthographicSize, w = orthographicSize * a;
        return glm::orthoLH_NO(-w, w, -h, h, nearClipPlane, farClipPlane);
    }
    return glm::perspectiveLH_NO(glm::radians(fieldOfView), a, nearClipPlane, farClipPlane);
}

RenderView Camera::view() const {
    RenderView v;
    v.camera = this;
    v.worldToClip = projectionMatrix() * worldToCameraMatrix();
    v.screenSize = glm::vec2(Screen::size());
    v.position = transform().position();
    v.forward = transform().rotation() * glm::vec3(0.f, 0.f, 1.f);
    v.orthographic = orthographic;
    v.nearClip = nearClipPlane;
    return v;
}

glm::vec3 Camera::WorldToViewportPoint(const glm::vec3& world) const {
    glm::vec3 c = glm::vec3(worldToCameraMatrix() * glm::vec4(world, 1.f));
    if (orthographic) {
        float h = orthographicSize, w = orthographicSize * aspect();
        if (h == 0.f) return {0.5f, 0.5f, c.z};
        return {c.x / (2.f * w) + 0.5f, c.y / (2.f * h) + 0.5f, c.z};
    }
    float t = std::tan(glm::radians(fieldOfView) * 0.5f);
    // A point in the camera's own plane, or a zero field of view, would divide by zero, so it is
    // placed mid-screen.
    if (c.z == 0.f || t == 0.f) return {0.5f, 0.5f, c.z};
    // Half the view height at depth z is z * t. At 60 degrees t is about 0.577, so 5.77 units up
    // at z = 10 gives 0.5 + 0.5 = 1, the top edge. Behind the camera z is negative and x and y
    // come out mirrored, so callers have to check the returned z.
    return {c.x / (c.z * t * aspect()) * 0.5f + 0.5f, c.y / (c.z * t) * 0.5f + 0.5f, c.z};
}

glm::vec3 Camera::ViewportToWorldPoint(const glm::vec3& viewport) const {
    glm::vec3 c;
    if (orthographic) {
        float h = orthographicSize, w = orthographicSize * aspect();
        c = {(viewport.x - 0.5f) * 2.f * w, (viewport.y - 0.5f) * 2.f * h, viewport.z};
    } else {
        float t = std::tan(glm::radians(fieldOfView) * 0.5f);
        c = {(viewport.x * 2.f - 1.f) * t * aspect() * viewport.z, (viewport.y * 2.f - 1.f) * t * viewport.z,
             viewport.z};
    }
    return glm::vec3(cameraToWorldMatrix() * glm::vec4(c, 1.f));
}

glm::vec3 Camera::ScreenToViewportPoint(const glm::vec3& screen) const {
    return {screen.x / static_cast<float>(pixelWidth()), screen.y / static_cast<float>(pixelHeight()), screen.z};
}

glm::vec3 Camera::ViewportToScreenPoint(const glm::vec3& viewport) const {
    return {viewport.x * static_cast<float>(pixelWidth()), viewport.y * static_cast<float>(pixelHeight()),
            viewport.z};
}

glm::vec3 Camera::WorldToScreenPoint(const glm::vec3& world) const {
    return ViewportToScreenPoint(WorldToViewportPoint(world));
}

glm::vec3 Camera::ScreenToWorldPoint(const glm::vec3& screen) const {
    return ViewportToWorldPoint(ScreenToViewportPoint(screen));
}

Ray Camera::ViewportPointToRay(const glm::vec3& viewport) const {
    glm::vec3 onNear = ViewportToWorldPoint({viewport.x, viewport.y, nearClipPlane});
    glm::vec3 forward = transform().rotation() * glm::vec3(0.f, 0.f, 1.f);
    if (orthographic) return {onNear, forward};
    glm::vec3 dir = onNear - transform().position();
    float len = glm::length(dir);
    // With a near plane at 0 the point falls on the camera itself and gives no direction, so
    // forward is used.
    return {onNear, len > 0.f ? dir / len : forward};
}

Ray Camera::ScreenPointToRay(const glm::vec3& screen) const {
    return ViewportPointToRay(ScreenToViewportPoint(screen));
}

Camera::Camera() { ListIn(ComponentListSlot<Camera>()); }

void Camera::CollectCameras(std::vector<Camera*>& out) {
    out.clear();
    const ListedView<Camera> listed = World::Current().Listed<Camera>();
    for (size_t i = 0; i < listed.size(); ++i)
        if (!listed[i]->IsDestroyed()) out.push_back(listed[i]);
    // The id settles equal depths, because std::sort does not keep the order of equal elements.
    std::sort(out.begin(), out.end(), [](const Camera* a, const Camera* b) {
        if (a->depth != b->depth) return a->depth < b->depth;
        return a->instanceId() < b->instanceId();
    });
}

std::vector<Camera*> Camera::allCameras() {
    std::vector<Camera*> cams;
    CollectCameras(cams);
    return cams;
}

Camera* Camera::main() {
    Camera* first = nullptr;
    const ListedView<Camera> listed = World::Current().Listed<Camera>();
    for (size_t i = 0; i < listed.size(); ++i) {
        Camera* c = listed[i];
        if (c->IsDestroyed()) continue;
        // A tagged camera wins at once; otherwise the first live one in list order is returned,
        // whatever its depth.
        if (c->gameObject()->tag == "MainCamera") return c;
        if (!first) first = c;
    }
    return first;
}

}  // namespace eng
