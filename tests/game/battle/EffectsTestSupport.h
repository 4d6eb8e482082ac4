#pragma once
// A bare world for the hit effects and stage components: an in-memory key-value store (the
// player's settings), a seeded random source and a main camera at (0, 0, -10) with an
// orthographic size of 5 on a 1000 x 1000 screen (100 pixels per world unit, world (0, 0) at
// pixel (500, 500)).
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/core/Core.h"
#include "engine/core/base/Random.h"
#include "engine/core/scene/Screen.h"
#include "engine/render/camera/Camera.h"
#include "engine/render/sprites/Sprite.h"
#include "engine/render/image/Texture.h"
#include "engine/storage/Prefs.h"
#include "engine/storage/PrefsStore.h"

namespace bb::test {

class EffectsTest : public ::testing::Test {
protected:
    void SetUp() override {
        eng::Prefs::Use(&store_);
        eng::Random::Default().Seed(7);
        eng::Screen::SetSize(1000, 1000);
        cameraObject = eng::GameObject::Create("Main Camera");
        cameraObject->tag = "MainCamera";
        cameraObject->transform().setPosition({0.f, 0.f, -10.f});
        camera = cameraObject->AddComponent<eng::Camera>();
    }

    void TearDown() override {
        eng::Prefs::Use(nullptr);
        eng::Screen::SetSize(1280, 720);
    }

    // Frames at 60 Hz.
    void Tick(int frames = 1) { world.RunFrames(frames); }
    static int Frames(float seconds) { return static_cast<int>(seconds * 60.f + 0.5f); }

    // A sprite of w x h pixels at 100 pixels per unit, told apart by its name.
    static std::shared_ptr<eng::Sprite> Solid(const std::string& name, int w = 100, int h = 100) {
        return eng::Sprite::Create(eng::Texture::Solid(w, h, 0xffffffffu, name), {0, 0, w, h}, {0.5f, 0.5f}, 100.f, name);
    }

    eng::World world;
    eng::GameObject* cameraObject = nullptr;
    eng::Camera* camera = nullptr;

private:
    eng::PrefsStore store_;
};

}  // namespace bb::test
