#pragma once
// A camera: orthographic for the 2D game (orthographicSize is half the view height in world
// units) or perspective for 3D. It looks along its transform's forward axis (+z unrotated) with
// +y up, so an unrotated orthographic camera shows world x to the right and y upwards.
//
// Screen points are pixels with the origin at the bottom-left; viewport points are 0..1 of the
// screen. In both, z is the distance in world units in front of the camera along its forward
// axis, so World→Screen→World keeps a point's depth: ScreenToWorldPoint({x, y, 10}) is the
// point 10 units in front of the camera under that pixel.
#include <cstdint>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/scene/Component.h"
#include "engine/render/image/Color.h"
#include "engine/render/camera/Ray.h"

namespace eng {

class Camera;

// One camera's projection, worked out once per frame for the renderers.
struct RenderView {
    const Camera* camera = nullptr;
    glm::mat4 worldToClip{1.f};
    glm::vec2 screenSize{1.f};
    glm::vec3 position{0.f};
    glm::vec3 forward{0.f, 0.f, 1.f};
    bool orthographic = true;
    float nearClip = 0.3f;

    // The screen pixel of a world point; false for a point not in front of a perspective
    // camera (orthographic cameras place every point).
    bool ToScreen(const glm::vec3& world, glm::vec2& out) const {
        const glm::vec4 clip = worldToClip * glm::vec4(world, 1.f);
        // An orthographic clip w is exactly 1.
        if (orthographic) {
            out = (glm::vec2(clip) * 0.5f + 0.5f) * screenSize;
            return true;
        }
        if (clip.w <= 1e-6f) return false;
        out = (glm::vec2(clip) / clip.w * 0.5f + 0.5f) * screenSize;
        return true;
    }
    // Distance along the camera's forward axis.
    float Depth(const glm::vec3& world) const { return glm::dot(world - position, forward); }
};

class Camera : public Component {
public:
    Camera();

    bool orthographic = true;
    float orthographicSize = 5.f;  // half the view height, world units
    float fieldOfView = 60.f;      // vertical, degrees (perspective)
    float nearClipPlane = 0.3f;
    float farClipPlane = 1000.f;
    Color backgroundColor = Colors::Black;
    // Cameras draw in increasing depth; the first one clears the screen.
    float depth = 0.f;
    // The object layers it draws (bit 1 << GameObject::layer): a 3D track under one camera
    // and a 2D stage under another each show only their own.
    std::uint32_t cullingMask = ~0u;
    bool Draws(int layer) const { return (cullingMask >> (static_cast<unsigned>(layer) & 31u)) & 1u; }

    // Width over height: the screen's unless set.
    float aspect() const;
    void setAspect(float aspect) { aspect_ = aspect; }
    void ResetAspect() { aspect_ = 0.f; }

    int pixelWidth() const;
    int pixelHeight() const;

    // World to camera space (x right, y up, z forward) from the transform's position and
    // rotation; its scale is ignored.
    glm::mat4 worldToCameraMatrix() const;
    glm::mat4 cameraToWorldMatrix() const;
    // Camera space to clip space (z forward is into the screen).
    glm::mat4 projectionMatrix() const;
    RenderView view() const;

    glm::vec3 WorldToScreenPoint(const glm::vec3& world) const;
    glm::vec3 ScreenToWorldPoint(const glm::vec3& screen) const;
    glm::vec3 WorldToViewportPoint(const glm::vec3& world) const;
    glm::vec3 ViewportToWorldPoint(const glm::vec3& viewport) const;
    glm::vec3 ScreenToViewportPoint(const glm::vec3& screen) const;
    glm::vec3 ViewportToScreenPoint(const glm::vec3& viewport) const;
    // From the near plane through the pixel (along forward for orthographic cameras).
    Ray ScreenPointToRay(const glm::vec3& screen) const;
    Ray ViewportPointToRay(const glm::vec3& viewport) const;

    // The enabled camera whose object is tagged "MainCamera", else the first enabled camera;
    // null when there is none.
    static Camera* main();
    // Enabled cameras of the current world in drawing order (depth, then creation).
    static std::vector<Camera*> allCameras();
    // The same into a buffer the caller keeps, so a frame allocates nothing.
    static void CollectCameras(std::vector<Camera*>& out);

private:
    float aspect_ = 0.f;  // 0: follow the screen
};

}  // namespace eng
