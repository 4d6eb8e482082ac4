#pragma once
// A fresh world with a perspective camera drawing through the null back end (or the software
// one), and a helper that places mesh objects. The camera sits at the origin looking down +z
// with a 90 degree view on a square screen, so a point (x, y, z) in front of it lands on pixel
// (half + half * x / z, half + half * y / z): expected places can be written by hand.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Core.h"
#include "engine/core/scene/Screen.h"
#include "engine/render/camera/Camera.h"
#include "engine/render/backend/NullRenderBackend.h"
#include "engine/render/backend/RenderSystem.h"
#include "engine/render/sprites/SortingLayers.h"
#include "engine/render3d/Lighting.h"
#include "engine/render3d/Material.h"
#include "engine/render3d/Mesh.h"
#include "engine/render3d/MeshRenderer.h"

namespace eng::test {

class MeshFixture : public ::testing::Test {
protected:
    static constexpr int kSide = 1000;

    void SetUp() override {
        Screen::SetSize(kSide, kSide);
        auto backend = std::make_unique<NullRenderBackend>();
        null_ = backend.get();
        render().SetBackend(std::move(backend));
        cameraObject = GameObject::Create("Main Camera");
        cameraObject->tag = "MainCamera";
        camera = cameraObject->AddComponent<Camera>();
        camera->orthographic = false;
        camera->fieldOfView = 90.f;
        camera->nearClipPlane = 1.f;
    }
    void TearDown() override {
        Screen::SetSize(1280, 720);
        SortingLayers::Reset();
    }

    RenderSystem& render() { return world.GetSystem<RenderSystem>(); }
    Lighting& lighting() { return world.GetSystem<Lighting>(); }
    const std::vector<DrawCommand>& drawn() { return null_->commands(); }
    void Draw() { render().RenderFrame(); }

    MeshRenderer* AddMesh(const std::string& name, std::shared_ptr<const Mesh> mesh, glm::vec3 position,
                          const Color& color = Colors::White, bool lit = false) {
        GameObject* go = GameObject::Create(name);
        go->transform().setPosition(position);
        auto* r = go->AddComponent<MeshRenderer>();
        r->mesh = std::move(mesh);
        r->material = std::make_shared<Material>(color);
        r->lit = lit;
        return r;
    }

    // One triangle through three object-space points, with the normal of its winding.
    static std::shared_ptr<const Mesh> Triangle(glm::vec3 a, glm::vec3 b, glm::vec3 c) {
        auto m = std::make_shared<Mesh>();
        const glm::vec3 n = glm::normalize(glm::cross(b - a, c - a));
        m->vertices = {{a, n}, {b, n}, {c, n}};
        m->indices = {0, 1, 2};
        return m;
    }

    // Every drawn triangle's screen corners, in drawing order, with the command's label.
    struct DrawnTriangle {
        std::string label;
        glm::vec2 p[3];
        Color color;
    };
    std::vector<DrawnTriangle> DrawnTriangles() {
        std::vector<DrawnTriangle> out;
        for (const DrawCommand& c : drawn()) {
            for (size_t i = 0; i + 3 <= c.indices.size(); i += 3) {
                DrawnTriangle t{c.label, {}, c.vertices[static_cast<size_t>(c.indices[i])].color};
                for (int k = 0; k < 3; ++k) t.p[k] = c.vertices[static_cast<size_t>(c.indices[i + static_cast<size_t>(k)])].position;
                out.push_back(t);
            }
        }
        return out;
    }
    std::vector<std::string> DrawnLabels() {
        std::vector<std::string> out;
        for (const DrawCommand& c : drawn()) out.push_back(c.label);
        return out;
    }

    World world;
    GameObject* cameraObject = nullptr;
    Camera* camera = nullptr;

private:
    NullRenderBackend* null_ = nullptr;
};

}  // namespace eng::test
