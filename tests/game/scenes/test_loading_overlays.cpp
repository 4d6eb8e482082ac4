// The two loading overlays: the kept scene overlay with its creeping percentage, random
// picture and custom texts, and the fading overlay made for one use at a time.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "SceneTestSupport.h"
#include "game/state/ui/AlphaLoading.h"

namespace bb::test {
namespace {

using SC = SceneController;

// Drives both overlays frame by frame and reads back what the player would see: the text, the
// picture, the fade and whether the object is still there. Instance() makes an overlay when there
// is none, StartLoading shows it, ticks move its percentage or alpha, and EndLoading begins a hide
// that needs further ticks to finish. The scene overlay is then only switched off and used again,
// while the fading one is destroyed and the next Instance() makes another. Several tests start or
// end in the middle of a hide, where the two runs could disturb each other.
class LoadingOverlayTest : public SceneWorldTest {
protected:
    SceneLoading& Overlay() {
        SceneLoading* overlay = SceneLoading::Instance();
        // EXPECT, because GoogleTest's ASSERT macros return without a value and so cannot be used
        // in a function that returns one.
        EXPECT_NE(overlay, nullptr);
        return *overlay;
    }
    std::string Text(SceneLoading& overlay) { return overlay.loadingText->text(); }
};

// ---------------------------------------------------------------- scene overlay

TEST_F(LoadingOverlayTest, ProgressNeverShows100AndStopsAt99UntilTheOverlayHides) {
    SceneLoading& overlay = Overlay();
    overlay.StartLoading();
    EXPECT_EQ(Text(overlay), "0%");
    std::vector<std::string> shown;
    int last = 0;
    bool neverBack = true;
    for (int frame = 0; frame < 600; ++frame) {
        world.Tick();
        shown.push_back(Text(overlay));
        // Gathered into one flag so that a percentage that runs backwards gives one failure, not
        // one for each frame.
        neverBack = neverBack && overlay.percent >= last;
        last = overlay.percent;
    }
    EXPECT_TRUE(neverBack);
    EXPECT_EQ(shown.back(), "99%");
    EXPECT_EQ(overlay.percent, 99);

    overlay.EndLoading();
    // The number jumps to 100 at once while the text stays at "99%", so the field and what is
    // shown differ during the hide.
    EXPECT_EQ(overlay.percent, 100);
    // The list already holds 600 entries, so this allows at most 400 more frames. A hide that
    // never ends then fails the check below and does not hang the test.
    while (overlay.bg->activeSelf() && shown.size() < 1000) {
        world.Tick();
        shown.push_back(Text(overlay));
    }
    EXPECT_FALSE(overlay.bg->activeSelf()) << "hidden once animTime has passed";
    EXPECT_FALSE(overlay.content->activeSelf());
    EXPECT_EQ(std::count(shown.begin(), shown.end(), "100%"), 0);
    EXPECT_EQ(Text(overlay), "99%");
}

TEST_F(LoadingOverlayTest, TheRandomPictureCanBeAnyOfTheSpritesIncludingTheLast) {
    SceneLoading& overlay = Overlay();
    ASSERT_TRUE(overlay.loadingImage);
    for (int i = 0; i < 3; ++i) overlay.loadingSprites.push_back(std::make_shared<eng::Sprite>());
    std::set<const eng::Sprite*> seen;
    // With an even pick from three sprites, the chance of missing a given one in 200 draws is
    // (2/3)^200, about 1 in 10^35, so the test does not fail by bad luck. The last sprite is
    // checked by itself because a range one too short would leave out exactly that one.
    for (int i = 0; i < 200; ++i) {
        overlay.StartLoading();
        seen.insert(overlay.loadingImage->sprite().get());
    }
    EXPECT_EQ(seen.size(), 3u);
    EXPECT_TRUE(seen.count(overlay.loadingSprites.back().get()));
}

TEST_F(LoadingOverlayTest, WithoutSpritesThePictureIsLeftAlone) {
    SceneLoading& overlay = Overlay();
    overlay.StartLoading();
    EXPECT_EQ(overlay.loadingImage->sprite(), nullptr);
    overlay.loadingImage = nullptr;
    overlay.loadingSprites.push_back(std::make_shared<eng::Sprite>());
    overlay.StartLoading();  // no picture to show it on: nothing breaks
    EXPECT_TRUE(overlay.bg->activeSelf());
}

TEST_F(LoadingOverlayTest, ACustomTextHoldsForOneLoadOnly) {
    SceneLoading& overlay = Overlay();
    overlay.StartLoading();
    overlay.ShowCustomLoadingText("Downloading data...40%");
    // Long enough for the percentage to have moved, so a count that still wrote to the text would
    // show.
    world.RunFrames(60);
    EXPECT_EQ(Text(overlay), "Downloading data...40%") << "the percentage does not overwrite it";
    overlay.EndLoading();
    world.RunFrames(30);

    overlay.StartLoading();
    // StartLoading clears the flag; without that the old text would stay and the new load would
    // show no progress.
    EXPECT_FALSE(overlay.isCustomText);
    world.RunFrames(60);
    EXPECT_NE(Text(overlay), "0%") << "the next load counts again";
    EXPECT_EQ(Text(overlay), std::to_string(overlay.percent) + "%");
}

TEST_F(LoadingOverlayTest, EndingRaisesOnHideAndLogs) {
    SceneLoading& overlay = Overlay();
    int hides = 0;
    overlay.onHide.Subscribe([&] { ++hides; });
    eng::LogCapture log;
    overlay.StartLoading();
    overlay.EndLoading();
    // Raised inside EndLoading itself, before any tick: listeners hear of the hide when it begins,
    // not when the overlay has gone.
    EXPECT_EQ(hides, 1);
    EXPECT_TRUE(log.Contains("On hide sceneloading"));
    EXPECT_TRUE(overlay.bg->activeSelf()) << "still up during the hide animation";
}

TEST_F(LoadingOverlayTest, AStartDuringTheHideKeepsTheOverlayUp) {
    SceneLoading& overlay = Overlay();
    overlay.StartLoading();
    overlay.EndLoading();
    world.RunFrames(3);
    overlay.StartLoading();
    // Gives the hide begun by EndLoading time to run out. Unless the new start cancels it, it
    // would switch the overlay off in the middle of the second load.
    world.RunFrames(60);
    EXPECT_TRUE(overlay.bg->activeSelf());
}

TEST_F(LoadingOverlayTest, OneOverlayMadeFromItsResourceAndKeptAcrossLoads) {
    Enter(SC::SCENE_HOME);
    SceneLoading* overlay = SceneLoading::Instance();
    ASSERT_NE(overlay, nullptr);
    EXPECT_EQ(overlay->gameObject()->name(), SceneLoading::kResourceName);
    EXPECT_EQ(SceneLoading::Instance(), overlay);
    Enter(SC::SCENE_MODE_SELECT);
    EXPECT_EQ(SceneLoading::Instance(), overlay);
    // The true also counts inactive objects, so a hidden duplicate would be found.
    EXPECT_EQ(eng::FindObjectsOfType<SceneLoading>(true).size(), 1u);
}

TEST_F(LoadingOverlayTest, WithNothingRegisteredTheBuiltInsAreStillMade) {
    // Clears the registered resources before the first Instance() call, so both overlays have to
    // come from their built-in form.
    eng::Resources::Reset();
    SceneLoading* scene = SceneLoading::Instance();
    AlphaLoading* alpha = AlphaLoading::Instance();
    ASSERT_NE(scene, nullptr);
    ASSERT_NE(alpha, nullptr);
    EXPECT_EQ(scene->gameObject()->name(), SceneLoading::kResourceName);
    EXPECT_EQ(alpha->gameObject()->name(), AlphaLoading::kResourceName);
}

TEST_F(LoadingOverlayTest, ARegisteredResourceReplacesTheBuiltIn) {
    int made = 0;
    // Must be registered before the first Instance() call, as an overlay that exists is returned
    // without asking the template again. The object keeps the name the template gives it.
    ObjectTemplate::Register(SceneLoading::kResourceName, [&](eng::GameObject* parent) {
        ++made;
        eng::GameObject* go = eng::GameObject::Create("CustomLoading", parent);
        go->AddComponent<SceneLoading>();
        return go;
    });
    SceneLoading* overlay = SceneLoading::Instance();
    ASSERT_NE(overlay, nullptr);
    EXPECT_EQ(made, 1);
    EXPECT_EQ(overlay->gameObject()->name(), "CustomLoading");
    overlay->StartLoading();  // no parts of its own: nothing to show, nothing breaks
    overlay->EndLoading();
    world.RunFrames(30);
}

TEST_F(LoadingOverlayTest, AResourceWithoutTheOverlayGivesNoneAndSaysWhy) {
    ObjectTemplate::Register(SceneLoading::kResourceName,
                             [](eng::GameObject* parent) { return eng::GameObject::Create("Empty", parent); });
    eng::LogCapture log;
    // A null result is possible here, so a caller that registers its own resource has to put the
    // component on it. The logged error names the resource to look at.
    EXPECT_EQ(SceneLoading::Instance(), nullptr);
    EXPECT_TRUE(log.Contains(eng::LogLevel::Error, "SceneLoadingCanvas"));
}

// ---------------------------------------------------------------- fading overlay

class AlphaLoadingTest : public LoadingOverlayTest {
protected:
    float Alpha(AlphaLoading& overlay) { return overlay.bg->color().a; }
};

TEST_F(AlphaLoadingTest, FadesInThenOutAndIsDestroyedThenANewOneIsMade) {
    AlphaLoading* overlay = AlphaLoading::Instance();
    ASSERT_NE(overlay, nullptr);
    // The Ref turns false once its object is destroyed, which the raw pointer cannot tell.
    eng::Ref<AlphaLoading> first = overlay;
    overlay->StartLoading(0.5f);
    EXPECT_FLOAT_EQ(Alpha(*overlay), 0.f) << "transparent at once";
    // Taking a frame as 1/60 s, 15 frames are half of the 0.5 s fade, so alpha should be near 0.5;
    // the wide limits leave the curve open. After 35 frames the fade is over.
    world.RunFrames(15);
    EXPECT_GT(Alpha(*overlay), 0.2f);
    EXPECT_LT(Alpha(*overlay), 0.8f);
    world.RunFrames(20);
    EXPECT_FLOAT_EQ(Alpha(*overlay), 1.f);

    overlay->EndLoading(0.5f);
    EXPECT_EQ(overlay->percent, 100);
    world.RunFrames(15);
    ASSERT_TRUE(first);
    EXPECT_LT(Alpha(*first), 0.8f);
    world.RunFrames(25);
    EXPECT_FALSE(first) << "destroyed after the fade";

    AlphaLoading* next = AlphaLoading::Instance();
    ASSERT_NE(next, nullptr);
    EXPECT_FLOAT_EQ(Alpha(*next), 0.f);
}

TEST_F(AlphaLoadingTest, AStartWhileTheLastOneFadesOutGetsAFreshOverlay) {
    AlphaLoading* ending = AlphaLoading::Instance();
    ending->StartLoading(0.5f);
    world.RunFrames(40);
    ending->EndLoading(0.5f);
    // An overlay that is ending no longer counts as the instance. Handing it out again would give
    // the new load an overlay about to destroy itself.
    AlphaLoading* next = AlphaLoading::Instance();
    ASSERT_NE(next, nullptr);
    EXPECT_NE(next, ending);
    next->StartLoading(0.5f);
    world.RunFrames(60);
    ASSERT_TRUE(eng::Ref<AlphaLoading>(next));
    EXPECT_FLOAT_EQ(Alpha(*next), 1.f) << "the old one's end does not touch it";
    // The 60 frames outlast the old overlay's 0.5 s fade, so only the new one is left.
    EXPECT_EQ(eng::FindObjectsOfType<AlphaLoading>(true).size(), 1u);
}

TEST_F(AlphaLoadingTest, ASecondCopyRemovesItself) {
    AlphaLoading* overlay = AlphaLoading::Instance();
    eng::GameObject* copy = eng::GameObject::Create("copy");
    copy->AddComponent<AlphaLoading>();
    // True without a tick: the copy gives way while the component is being added, so Instance()
    // keeps its first owner.
    EXPECT_TRUE(copy->IsDestroyed());
    EXPECT_EQ(AlphaLoading::Instance(), overlay);
}

TEST_F(AlphaLoadingTest, AForgottenOverlayGivesUpAfterItsMaximumTime) {
    AlphaLoading* overlay = AlphaLoading::Instance();
    eng::Ref<AlphaLoading> held = overlay;
    overlay->maxTimeDestroy = 2;
    overlay->StartLoading(0.5f);
    // With scaled time at zero the limit can only run out on unscaled time. At 1/60 s a frame, 110
    // frames are about 1.8 s, under the limit of 2, and 170 are about 2.8 s, past it.
    eng::Time::setTimeScale(0.f);  // an advertisement holds the game
    world.RunFrames(110);
    EXPECT_TRUE(held);
    world.RunFrames(60);
    EXPECT_FALSE(held);
}

TEST_F(AlphaLoadingTest, KeepsCountingAndTakesCustomTexts) {
    AlphaLoading* overlay = AlphaLoading::Instance();
    overlay->StartLoading(0.2f);
    world.RunFrames(600);
    EXPECT_EQ(overlay->loadingText->text(), "99%");
    overlay->ShowCustomLoadingText("Please wait");
    // The count has already stopped at 99, yet the text could still be rewritten on a tick; these
    // frames show that it is not.
    world.RunFrames(5);
    EXPECT_EQ(overlay->loadingText->text(), "Please wait");
}

}  // namespace
}  // namespace bb::test
