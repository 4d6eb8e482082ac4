/*
 * Checks that a camera's conversions between world, screen and viewport space agree with geometry
 * worked out separately, for orthographic and perspective views, and that the main camera and the
 * camera list are chosen in the right order. Each parameterised fixture applies a table row to the
 * shared camera in SetUp, and the test bodies read the same row again to build the expected
 * values. Those values come from the object's position and rotation plus the row's size, aspect or
 * field of view, so a mistake in the camera's matrices cannot cancel itself out. Round trips alone
 * would miss a matched pair of errors, which is why fixed edges, depths and centres are tested
 * too.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "RenderFixture.h"
#include "engine/render/camera/Camera.h"

namespace eng::test {
namespace {

// The tolerance is absolute and applies to each axis separately. EXPECT rather than ASSERT lets
// one failure report all the axes that are off.
void ExpectNear(const glm::vec3& actual, const glm::vec3& expected, float tolerance, const std::string& what) {
    EXPECT_NEAR(actual.x, expected.x, tolerance) << what;
    EXPECT_NEAR(actual.y, expected.y, tolerance) << what;
    EXPECT_NEAR(actual.z, expected.z, tolerance) << what;
}

// One row of the orthographic table. The name becomes part of the test's name, so it must be
// unique and hold only letters, digits and underscores.
struct OrthoCase {
    const char* name;
    glm::ivec2 screen;
    // Half the visible height in world units: a size of 5 shows 10 units from bottom to top.
    float size;
    glm::vec3 position;
    float aspect;  // 0: the screen's
    float rollDegrees;
};

class OrthoCameraTest : public RenderFixture, public ::testing::WithParamInterface<OrthoCase> {
protected:
    void SetUp() override {
        const OrthoCase& c = GetParam();
        SetUpScreen(c.screen.x, c.screen.y);
        camera->orthographicSize = c.size;
        // Left alone at 0, the camera has to take its aspect from the screen set above.
        if (c.aspect > 0) camera->setAspect(c.aspect);
        cameraObject->transform().setPosition(c.position);
        cameraObject->transform().setEulerAngles({0, 0, c.rollDegrees});
    }
};

TEST_P(OrthoCameraTest, ScreenEdgesAreWhereTheSizeAndAspectPutThem) {
    const OrthoCase& c = GetParam();
    // For wide_moved this is 1280 / 720 = 1.778; for forced_aspect it is 2, although the 800 by
    // 600 screen is 1.333.
    const float aspect = c.aspect > 0 ? c.aspect : static_cast<float>(c.screen.x) / static_cast<float>(c.screen.y);
    const float w = static_cast<float>(c.screen.x), h = static_cast<float>(c.screen.y);
    // Float error grows with the extents, so size 8 is allowed 0.008 while sizes of 1 or less stay
    // at 0.001.
    const float tol = 1e-3f * std::max(1.f, c.size);
    // Offsets in the camera's own axes (x right, y up, z forward), turned by its roll.
    const glm::quat roll = cameraObject->transform().rotation();
    // The offset is turned before the position is added, so the expected corners swing around the
    // camera and not around the world origin.
    auto at = [&](float x, float y, float z) { return c.position + roll * glm::vec3(x, y, z); };
    ExpectNear(camera->ScreenToWorldPoint({w / 2, h / 2, 10}), at(0, 0, 10), tol, "centre, 10 in front");
    // For wide_moved the half width is 5.4 * 1.778 = 9.6, which puts this corner at (3 - 9.6, -2 -
    // 5.4, -10) = (-6.6, -7.4, -10). A screen z of 0 means the camera's own plane.
    ExpectNear(camera->ScreenToWorldPoint({0, 0, 0}), at(-c.size * aspect, -c.size, 0), tol, "bottom-left");
    ExpectNear(camera->ScreenToWorldPoint({w, h, 0}), at(c.size * aspect, c.size, 0), tol, "top-right");
    ExpectNear(camera->ScreenToWorldPoint({w, 0, 2}), at(c.size * aspect, -c.size, 2), tol, "bottom-right");
    EXPECT_FLOAT_EQ(camera->aspect(), aspect);
}

TEST_P(OrthoCameraTest, WorldScreenAndViewportRoundTrip) {
    const OrthoCase& c = GetParam();
    // Many of these lie far off screen, such as the origin seen from portrait_small at (-40, 25),
    // so the conversions must not clamp to the screen.
    const glm::vec3 worlds[] = {{0, 0, 0}, {1.5f, -2.25f, 3}, {-7, 4, 12}, c.position + glm::vec3(0.3f, 0.1f, 20)};
    for (const glm::vec3& p : worlds) {
        glm::vec3 s = camera->WorldToScreenPoint(p);
        ExpectNear(camera->ScreenToWorldPoint(s), p, 1e-3f, "screen round trip");
        // Plain z subtraction is enough because the rows only roll about z, which leaves forward
        // along world z. A point at z 3 seen from z -10 has depth 13.
        EXPECT_NEAR(s.z, p.z - c.position.z, 1e-4f) << "depth is the distance in front of the camera";
        ExpectNear(camera->ViewportToWorldPoint(camera->WorldToViewportPoint(p)), p, 1e-3f, "viewport round trip");
        // This tolerance is in pixels, unlike the world units of the checks above, so it is
        // looser.
        ExpectNear(camera->ViewportToScreenPoint(camera->WorldToViewportPoint(p)), s, 1e-2f, "viewport to screen");
    }
    const glm::vec3 screens[] = {{0, 0, 5}, {17, 400, 1}, {static_cast<float>(c.screen.x), 3, 0.5f}};
    for (const glm::vec3& s : screens)
        ExpectNear(camera->WorldToScreenPoint(camera->ScreenToWorldPoint(s)), s, 1e-2f, "world round trip");
}

TEST_P(OrthoCameraTest, RenderViewPlacesPointsLikeTheCamera) {
    // Sprites are placed through the view; it must agree with the camera's own conversion.
    RenderView v = camera->view();
    const glm::vec3 p{2.5f, -1.25f, 0};
    glm::vec2 s;
    // ASSERT, because s is only worth comparing once ToScreen has reported success.
    ASSERT_TRUE(v.ToScreen(p, s));
    glm::vec3 expected = camera->WorldToScreenPoint(p);
    EXPECT_NEAR(s.x, expected.x, 1e-2f);
    EXPECT_NEAR(s.y, expected.y, 1e-2f);
}

// Each row runs every OrthoCameraTest body, and the lambda ends the test's name with the row's
// name, so a failure shows which setup broke.
INSTANTIATE_TEST_SUITE_P(Table, OrthoCameraTest,
                         ::testing::Values(OrthoCase{"square_unit", {1000, 1000}, 5, {0, 0, -10}, 0, 0},
                                           OrthoCase{"wide_moved", {1280, 720}, 5.4f, {3, -2, -10}, 0, 0},
                                           OrthoCase{"portrait_small", {720, 1280}, 1, {-40, 25, -1}, 0, 0},
                                           OrthoCase{"forced_aspect", {800, 600}, 8, {0, 0, -10}, 2.f, 0},
                                           OrthoCase{"rolled", {1280, 720}, 5, {1, 1, -10}, 0, 30}),
                         [](const auto& tp) { return std::string(tp.param.name); });

TEST_F(RenderFixture, RolledCameraTurnsTheViewAroundItsCentre) {
    cameraObject->transform().setEulerAngles({0, 0, 90});
    // Rolled a quarter turn left, the camera's up is world -x: a point above the centre on
    // screen lies to the world's left.
    glm::vec3 p = camera->ScreenToWorldPoint({500, 600, 10});
    // The pixel is 100 above the centre of the fixture's screen and comes back one unit away, so
    // 100 pixels make a unit here.
    EXPECT_NEAR(p.x, -1.f, 1e-4f);
    EXPECT_NEAR(p.y, 0.f, 1e-4f);
}

struct PerspectiveCase {
    const char* name;
    glm::vec3 position;
    glm::vec3 eulerDegrees;
    float fov;
};

class PerspectiveCameraTest : public RenderFixture, public ::testing::WithParamInterface<PerspectiveCase> {
protected:
    // The orthographic flag has to be cleared for the field of view to shape the picture; the
    // orthographic tests rely on it being set already.
    void SetUp() override {
        SetUpScreen(1280, 720);
        camera->orthographic = false;
        camera->fieldOfView = GetParam().fov;
        cameraObject->transform().setPosition(GetParam().position);
        cameraObject->transform().setEulerAngles(GetParam().eulerDegrees);
    }
    // The camera looks along its local +z, so depths in these tests are dot products with this
    // vector.
    glm::vec3 Forward() const { return cameraObject->transform().rotation() * glm::vec3(0, 0, 1); }
};

TEST_P(PerspectiveCameraTest, PointsInFrontRoundTripAtTheirDepth) {
    const glm::vec3 pos = GetParam().position;
    const glm::vec3 fwd = Forward();
    const glm::vec3 right = cameraObject->transform().rotation() * glm::vec3(1, 0, 0);
    const glm::vec3 up = cameraObject->transform().rotation() * glm::vec3(0, 1, 0);
    const glm::vec3 worlds[] = {pos + fwd * 5.f, pos + fwd * 12.f + right * 2.f - up, pos + fwd * 50.f + up * 10.f};
    for (const glm::vec3& p : worlds) {
        glm::vec3 s = camera->WorldToScreenPoint(p);
        // Depth is measured along the forward axis, not as straight-line distance: the last point,
        // 50 ahead and 10 up, has depth 50 and not about 51.
        EXPECT_NEAR(s.z, glm::dot(p - pos, fwd), 1e-3f);
        ExpectNear(camera->ScreenToWorldPoint(s), p, 2e-3f, "round trip");
    }
    glm::vec3 centre = camera->WorldToScreenPoint(pos + fwd * 7.f);
    EXPECT_NEAR(centre.x, 640, 1e-2f);
    EXPECT_NEAR(centre.y, 360, 1e-2f);
}

TEST_P(PerspectiveCameraTest, RaysLeaveTheNearPlaneThroughTheirPixel) {
    const glm::vec3 pixels[] = {{640, 360, 0}, {0, 0, 0}, {1280, 720, 0}, {100, 650, 0}};
    for (const glm::vec3& px : pixels) {
        Ray ray = camera->ScreenPointToRay(px);
        EXPECT_NEAR(glm::length(ray.direction), 1.f, 1e-5f);
        // Corner rays start farther from the camera's position than the centre ray, but their
        // distance along forward is the same near plane.
        EXPECT_NEAR(glm::dot(ray.origin - GetParam().position, Forward()), camera->nearClipPlane, 1e-4f);
        EXPECT_GT(glm::dot(ray.direction, Forward()), 0.f) << "rays go away from the camera";
        // Points at two distances must fall on the same pixel, which pins the direction as well as
        // the origin.
        for (float d : {1.f, 30.f}) {
            glm::vec3 back = camera->WorldToScreenPoint(ray.GetPoint(d));
            EXPECT_NEAR(back.x, px.x, 0.05f);
            EXPECT_NEAR(back.y, px.y, 0.05f);
        }
    }
    Ray centre = camera->ScreenPointToRay({640, 360, 0});
    EXPECT_NEAR(glm::dot(centre.direction, Forward()), 1.f, 1e-5f);
}

TEST_P(PerspectiveCameraTest, FieldOfViewSpansTheScreenHeight) {
    // At depth d the top edge is d * tan(fov / 2) above the axis.
    const float d = 10.f;
    // The middle of the top edge. With a field of view of 90 the expected height is 10 * tan(45) =
    // 10, and with 60 it is about 5.77.
    glm::vec3 top = camera->ScreenToWorldPoint({640, 720, d});
    const glm::vec3 up = cameraObject->transform().rotation() * glm::vec3(0, 1, 0);
    EXPECT_NEAR(glm::dot(top - GetParam().position, up), d * std::tan(glm::radians(GetParam().fov) / 2), 1e-3f);
}

// The half turn in wide_rolled makes the camera face world -z, so code that took world z for depth
// would fail there.
INSTANTIATE_TEST_SUITE_P(Table, PerspectiveCameraTest,
                         ::testing::Values(PerspectiveCase{"straight", {0, 0, -10}, {0, 0, 0}, 60},
                                           PerspectiveCase{"yawed_and_pitched", {3, 2, -8}, {20, 35, 0}, 45},
                                           PerspectiveCase{"wide_rolled", {-1, 5, 4}, {0, 180, 15}, 90}),
                         [](const auto& tp) { return std::string(tp.param.name); });

TEST_F(RenderFixture, ProjectionMatrixAgreesWithTheViewportMapping) {
    camera->orthographic = false;
    const glm::vec3 p{1, 2, 8};
    // Read right to left: world to camera space, then camera to clip space.
    glm::vec4 clip = camera->projectionMatrix() * camera->worldToCameraMatrix() * glm::vec4(p, 1);
    glm::vec3 vp = camera->WorldToViewportPoint(p);
    // Dividing by w gives -1 to 1 across the view, and the scale and offset move that to the
    // viewport's 0 to 1.
    EXPECT_NEAR(clip.x / clip.w * 0.5f + 0.5f, vp.x, 1e-5f);
    EXPECT_NEAR(clip.y / clip.w * 0.5f + 0.5f, vp.y, 1e-5f);
    // In a perspective projection w carries the depth, which the viewport point returns as z.
    EXPECT_NEAR(clip.w, vp.z, 1e-5f);
}

TEST_F(RenderFixture, MainCameraPrefersTheTaggedEnabledOne) {
    GameObject* other = GameObject::Create("Other");
    Camera* first = camera;
    Camera* second = other->AddComponent<Camera>();
    EXPECT_EQ(Camera::main(), first);

    // Swapping the tags shows that the tag outranks creation order.
    cameraObject->tag = "Untagged";
    other->tag = "MainCamera";
    EXPECT_EQ(Camera::main(), second);

    second->setEnabled(false);
    EXPECT_EQ(Camera::main(), first) << "untagged, but the first enabled camera";

    // One camera is now off through its component and the other through its object; neither
    // counts, so the result is null.
    cameraObject->SetActive(false);
    EXPECT_EQ(Camera::main(), nullptr);
}

// Lower depth comes first, and equal depths keep creation order, so the fixture's camera precedes
// sameAsMain. Creating high before low keeps creation order from passing by chance.
TEST_F(RenderFixture, AllCamerasComeInDepthOrder) {
    Camera* high = GameObject::Create("high")->AddComponent<Camera>();
    high->depth = 5;
    Camera* low = GameObject::Create("low")->AddComponent<Camera>();
    low->depth = -1;
    Camera* sameAsMain = GameObject::Create("same")->AddComponent<Camera>();
    EXPECT_EQ(Camera::allCameras(), (std::vector<Camera*>{low, camera, sameAsMain, high}));
}

}  // namespace
}  // namespace eng::test
