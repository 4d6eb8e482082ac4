#pragma once
// A fresh world drawing through the null back end, on a screen of a chosen size, with one
// orthographic camera at the origin. Restores the process-wide screen size and sorting layers.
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
#include "engine/render/sprites/Sprite.h"
#include "engine/render/image/Texture.h"

namespace eng::test {

class RenderFixture : public ::testing::Test {
protected:
    // 1000x1000 pixels and an orthographic size of 5 give 100 pixels per world unit, with world
    // (0, 0) at pixel (500, 500): expected positions can be written by hand.
    void SetUp() override { SetUpScreen(1000, 1000); }

    void SetUpScreen(int width, int height) {
        Screen::SetSize(width, height);
        auto backend = std::make_unique<NullRenderBackend>();
        null_ = backend.get();
        render().SetBackend(std::move(backend));
        cameraObject = GameObject::Create("Main Camera");
        cameraObject->tag = "MainCamera";
        cameraObject->transform().setPosition({0, 0, -10});
        camera = cameraObject->AddComponent<Camera>();
    }

    void TearDown() override {
        Screen::SetSize(1280, 720);
        SortingLayers::Reset();
    }

    RenderSystem& render() { return world.GetSystem<RenderSystem>(); }
    NullRenderBackend& backend() { return *null_; }
    const std::vector<DrawCommand>& drawn() { return backend().commands(); }

    std::vector<std::string> DrawnLabels() {
        std::vector<std::string> out;
        for (const auto& c : drawn()) out.push_back(c.label);
        return out;
    }

    // A texture of w x h pixels of one colour, and a sprite of all of it.
    static std::shared_ptr<Sprite> SolidSprite(int w, int h, float ppu = 100.f, glm::vec2 pivot = {0.5f, 0.5f},
                                               const std::string& name = "solid") {
        auto tex = Texture::Solid(w, h, 0xffffffffu, name);
        return Sprite::Create(tex, {0, 0, w, h}, pivot, ppu, name);
    }

    World world;
    GameObject* cameraObject = nullptr;
    Camera* camera = nullptr;

private:
    NullRenderBackend* null_ = nullptr;
};

}  // namespace eng::test
