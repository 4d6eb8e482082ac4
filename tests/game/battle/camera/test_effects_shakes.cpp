// Camera shakes: the single-instance shake, the shared one and the prop that rocks now and then.
#include <gtest/gtest.h>

#include <glm/gtc/quaternion.hpp>

#include "game/battle/EffectsTestSupport.h"
#include "game/battle/camera/CameraShake.h"
#include "game/battle/camera/ECCameraShake.h"
#include "game/battle/camera/ShakeRandom.h"

namespace bb::test {
namespace {

class ShakeTest : public EffectsTest {
protected:
    void SetUp() override {
        EffectsTest::SetUp();
        ECCameraShake::shakeDuration = 0.f;
        ECCameraShake::shakeAmount = 0.7f;
    }
    void TearDown() override {
        ECCameraShake::shakeDuration = 0.f;
        ECCameraShake::shakeAmount = 0.7f;
        EffectsTest::TearDown();
    }

    // Frames until `moved` is false; -1 when it never settles within `limit`.
    template <class F> int FramesWhile(F moved, int limit = 600) {
        for (int frame = 0; frame < limit; ++frame) {
            if (!moved()) return frame;
            Tick();
        }
        return -1;
    }
};

TEST_F(ShakeTest, CameraShakeMovesForItsDurationAndLeavesTheCameraExactlyAtRest) {
    eng::LogCapture log;
    CameraShake* shake = CameraShake::Instance();
    ASSERT_NE(shake, nullptr);
    Tick();  // starts: takes the main camera
    EXPECT_TRUE(log.Contains("[CameraShake] camTransform no assigned! Will be taken the MainCamera's transform."));
    ASSERT_EQ(shake->camTransform.get(), cameraObject);

    // Twice: the second shake rests where the camera was moved to in between.
    for (const glm::vec3 rest : {glm::vec3(0.f, 0.f, -10.f), glm::vec3(1.5f, -0.5f, -10.f)}) {
        cameraObject->transform().setLocalPosition(rest);
        shake->Shake(0.5f);
        int moving = 0;
        for (int frame = 0; frame < Frames(0.5f) + 1; ++frame) {
            Tick();
            if (cameraObject->transform().localPosition() != rest) ++moving;
        }
        EXPECT_GE(moving, Frames(0.5f) - 2) << "it shakes for about half a second";
        EXPECT_EQ(cameraObject->transform().localPosition(), rest) << "exactly at rest, not near it";
        EXPECT_EQ(shake->shakeDuration, 0.f);
        Tick(10);
        EXPECT_EQ(cameraObject->transform().localPosition(), rest);
    }
}

TEST_F(ShakeTest, SharedShakeMovesEveryInstanceAndLastsTheSameWhateverTheirNumber) {
    // A caller's shake of 0.08 s: it wears off on the fifth frame, which is already at rest,
    // with one shaking object or three.
    for (int count : {1, 3}) {
        std::vector<eng::GameObject*> objects;
        auto restOf = [](int i) { return glm::vec3(static_cast<float>(i), 2.f, 0.f); };
        for (int i = 0; i < count; ++i) {
            eng::GameObject* o = eng::GameObject::Create("Shaken");
            o->transform().setLocalPosition(restOf(i));
            o->AddComponent<ECCameraShake>();
            objects.push_back(o);
        }
        Tick();
        eng::GameObject::Create("Blast")->AddComponent<ECCameraShakeCaller>();
        int shaking = 0;
        for (int frame = 0; frame < 30; ++frame) {
            Tick();
            int moved = 0;
            for (int i = 0; i < count; ++i)
                if (objects[static_cast<std::size_t>(i)]->transform().localPosition() != restOf(i)) ++moved;
            EXPECT_TRUE(moved == 0 || moved == count) << "all move together";
            if (moved) ++shaking;
        }
        EXPECT_EQ(shaking, 4) << count << " objects";
        EXPECT_EQ(ECCameraShake::shakeDuration, 0.f);
        for (auto* o : objects) eng::Object::Destroy(o);
        Tick();
    }
}

TEST_F(ShakeTest, SharedShakeOfAGivenCameraWearsOffWithItsAmount) {
    auto* shaker = eng::GameObject::Create("Shaker")->AddComponent<ECCameraShake>();
    shaker->camTransform = cameraObject;
    Tick();
    // The amount runs out before the duration: the shake stops with it.
    ECCameraShake::shakeDuration = 5.f;
    ECCameraShake::shakeAmount = 0.25f;
    const int frames = FramesWhile([&] { return ECCameraShake::shakeDuration > 0.f; });
    // (The amount is looked at before it wears off, so the shake ends a frame or two after.)
    EXPECT_GE(frames, Frames(0.25f));
    EXPECT_LE(frames, Frames(0.25f) + 2);
    EXPECT_EQ(cameraObject->transform().localPosition(), glm::vec3(0.f, 0.f, -10.f));
    EXPECT_EQ(ECCameraShake::shakeAmount, 0.f);
    EXPECT_EQ(shaker->transform().localPosition(), glm::vec3(0.f)) << "its own object stays put";
}

TEST_F(ShakeTest, ShakeRandomRocksAfterTheSameWaitEachTimeAndComesBackToRest) {
    eng::GameObject* prop = eng::GameObject::Create("Lamp");
    const glm::quat rest = glm::quat(glm::radians(glm::vec3(0.f, 0.f, 15.f)));
    prop->transform().setLocalRotation(rest);
    auto* shake = prop->AddComponent<ShakeRandom>();
    shake->minTime = 0.5f;
    shake->maxTime = 1.f;
    shake->timeShake = 0.5f;
    Tick();
    ASSERT_GE(shake->wait, 0.5f);
    ASSERT_LE(shake->wait, 1.f);
    const int wait = Frames(shake->wait), length = Frames(shake->timeShake);
    // Runs of frames off the resting rotation over two rounds.
    std::vector<std::pair<int, int>> runs;  // first frame, length
    for (int frame = 1; frame <= 2 * (wait + length) + 10; ++frame) {
        Tick();
        const bool moved = prop->transform().localRotation() != rest;
        if (moved && (runs.empty() || runs.back().first + runs.back().second != frame)) runs.push_back({frame, 0});
        if (moved) ++runs.back().second;
    }
    ASSERT_EQ(runs.size(), 2u);
    EXPECT_NEAR(runs[0].first, wait, 2);
    EXPECT_NEAR(runs[1].first - (runs[0].first + runs[0].second), wait, 2) << "the same wait again";
    for (const auto& run : runs) EXPECT_NEAR(run.second, length, 2);
    EXPECT_EQ(prop->transform().localRotation(), rest);

    const eng::Sequence sequence = shake->sequence();
    ASSERT_TRUE(sequence.IsActive());
    eng::Object::Destroy(prop);
    Tick();
    EXPECT_FALSE(sequence.IsActive()) << "its tweens go with it";
}

}  // namespace
}  // namespace bb::test
