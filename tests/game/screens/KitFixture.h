#pragma once
// A fresh world per test with one canvas, an in-memory key-value store, the default random
// source seeded, and the process-wide values the kit and the popups touch put back afterwards.
#include <gtest/gtest.h>

#include "engine/core/Core.h"
#include "engine/core/base/Random.h"
#include "engine/core/scene/Screen.h"
#include "engine/sdk/platform/StoreReview.h"
#include "engine/storage/Prefs.h"
#include "engine/storage/PrefsStore.h"
#include "engine/ui/UI.h"
#include "game/screens/kit/CanvasHelper.h"
#include "game/services/net/GeoCountry.h"
#include "game/state/common/AppConstants.h"

namespace bb::test {

class KitWorldTest : public ::testing::Test {
protected:
    static constexpr double kFrame = 1.0 / 60.0;

    void SetUp() override {
        eng::Prefs::Use(&store);
        eng::Random::Default().Seed(kSeed);
        eng::StoreReview::Local().Clear();
        CanvasHelper::ResetRunState();
        canvas = eng::GameObject::Create("Canvas");
        eng::RectTransform::Of(canvas);
        canvas->AddComponent<eng::Canvas>();
    }

    void TearDown() override {
        world.Shutdown();
        CanvasHelper::ResetRunState();
        GeoCountry::Use(nullptr);
        AppConstants::ResetToDefaults();
        eng::StoreReview::Local().Clear();
        eng::Screen::SetSize(1280, 720);
        eng::Screen::ClearSafeArea();
        eng::Screen::SetOrientation(eng::DeviceOrientation::Portrait);
        eng::Screen::SetMobilePlatform(false);
        eng::Prefs::Use(nullptr);
    }

    // Frames of `dt` seconds each.
    void Run(int frames, double dt = kFrame) {
        for (int i = 0; i < frames; ++i) world.Tick(dt);
    }
    // At least `seconds` of frames.
    void RunFor(double seconds) { Run(static_cast<int>(seconds / kFrame + 0.999)); }

    static constexpr std::uint32_t kSeed = 20240611;

    eng::PrefsStore store;
    eng::World world;
    eng::GameObject* canvas = nullptr;
};

}  // namespace bb::test
