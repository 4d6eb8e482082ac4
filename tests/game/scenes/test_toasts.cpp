// Toasts: shown on the scene's holder from the manager's pool, rising and coming back for
// reuse, on unscaled time; and what happens to one still rising when its scene goes.
#include <gtest/gtest.h>

#include "SceneTestSupport.h"

namespace bb::test {
namespace {

using SC = SceneController;

// Shows toasts through the one ToastManager and follows their height, their completion callback
// and the manager's toastPool. A toast is in use while it rises and becomes free when it finishes,
// after which the next showToast takes it again. SetUp enters a scene first because showToast
// needs that scene's ToastHolder as parent. The manager and its pool outlive a scene change, while
// toasts on the old holder do not.
class ToastTest : public SceneWorldTest {
protected:
    void SetUp() override {
        SceneWorldTest::SetUp();
        Enter(SC::SCENE_MODE_SELECT);
    }
    ToastManager& Toasts() { return *ToastManager::Instance(); }
    static float Y(const Toast& toast) { return toast.rect->anchoredPosition().y; }
    // Frames to the end of a rise and a little more.
    static constexpr int kRiseFrames = static_cast<int>(Toast::kRiseSeconds * 60) + 5;
};

TEST_F(ToastTest, RisesFromItsStartForTwoAndAHalfSecondsThenReturnsToThePool) {
    int completed = 0;
    Toasts().showToast("Unlock song success!", 0, [&] { ++completed; });
    std::vector<Toast*> shown = eng::FindObjectsOfType<Toast>();
    ASSERT_EQ(shown.size(), 1u);
    Toast& toast = *shown.front();
    EXPECT_EQ(toast.infoText, "Unlock song success!");
    EXPECT_EQ(toast.text->text(), "Unlock song success!");
    EXPECT_EQ(toast.gameObject()->transform().parent(), &ToastHolder::Instance->transform());
    EXPECT_FLOAT_EQ(Y(toast), -400.f);

    world.RunFrames(75);
    EXPECT_GT(Y(toast), -400.f);
    // The rise runs from -400 to -350, so -375 is the halfway height; a linear rise would be just
    // there after 75 frames.
    EXPECT_GT(Y(toast), -375.f) << "eased out: more than half the way at half the time";
    EXPECT_EQ(completed, 0);
    // A 2.5 s rise takes 150 frames and kRiseFrames is 155, so this runs the remaining 80.
    world.RunFrames(kRiseFrames - 75);
    EXPECT_FLOAT_EQ(Y(toast), -350.f);
    EXPECT_EQ(completed, 1);
    EXPECT_FALSE(toast.gameObject()->activeSelf());
    EXPECT_TRUE(Toasts().toastPool.inUseObjects.empty());
    EXPECT_EQ(Toasts().toastPool.freeObjects.size(), 1u);
}

TEST_F(ToastTest, TheBackdropFitsTheTextAfterTwoPhysicsSteps) {
    Toasts().showToast("No ads! Please try again later!");
    Toast& toast = *eng::FindObjectsOfType<Toast>().front();
    world.RunFrames(4);
    const glm::vec2 size = toast.rect->sizeDelta();
    // The padding is added once to the whole width and once to the whole height, not to each side.
    EXPECT_FLOAT_EQ(size.x, toast.text->preferredWidth() + Toast::kPadding);
    EXPECT_FLOAT_EQ(size.y, toast.text->preferredHeight() + Toast::kPadding);
}

TEST_F(ToastTest, TwoInTheSameFrameUseTwoObjectsAndTheSecondIsOnTop) {
    Toasts().showToast("first");
    Toasts().showToast("second");
    // A reference to the live list, in the order the toasts were shown; the size is asserted
    // before it is indexed.
    const auto& inUse = Toasts().toastPool.inUseObjects;
    ASSERT_EQ(inUse.size(), 2u);
    Toast* first = inUse[0]->GetComponent<Toast>();
    Toast* second = inUse[1]->GetComponent<Toast>();
    EXPECT_EQ(first->infoText, "first");
    EXPECT_EQ(second->infoText, "second");
    // Siblings with a higher index are drawn later, and so over the earlier ones.
    EXPECT_GT(second->gameObject()->transform().GetSiblingIndex(), first->gameObject()->transform().GetSiblingIndex());
    world.RunFrames(30);
    // Both have to move: starting the second rise must not stop the first.
    EXPECT_GT(Y(*first), -400.f);
    EXPECT_GT(Y(*second), -400.f);
}

TEST_F(ToastTest, AFinishedToastIsReusedInsteadOfMakingAnother) {
    Toasts().showToast("once");
    eng::GameObject* made = Toasts().toastPool.inUseObjects.front().get();
    world.RunFrames(kRiseFrames);
    // Counted after the first toast has finished, so any object made for the second one would
    // raise the number.
    const size_t objects = world.objectCount();
    Toasts().showToast("twice");
    EXPECT_EQ(world.objectCount(), objects);
    ASSERT_EQ(Toasts().toastPool.inUseObjects.size(), 1u);
    EXPECT_EQ(Toasts().toastPool.inUseObjects.front().get(), made);
    EXPECT_TRUE(made->activeSelf());
    // The last rise ended at -350, so reuse has to put the toast back at its start height.
    EXPECT_FLOAT_EQ(Y(*made->GetComponent<Toast>()), -400.f) << "starts its rise again";
}

TEST_F(ToastTest, APausedGameStillSeesItsToastsFinish) {
    eng::Time::setTimeScale(0.f);
    int completed = 0;
    Toasts().showToast("paused", 0, [&] { ++completed; });
    world.RunFrames(kRiseFrames);
    EXPECT_EQ(completed, 1);
    EXPECT_TRUE(Toasts().toastPool.inUseObjects.empty());
}

TEST_F(ToastTest, AToastRisingAtASceneChangeLeavesNoDeadEntryBehind) {
    Toasts().showToast("rising");
    world.RunFrames(30);
    Enter(SC::SCENE_LEVEL_SELECT);  // the toast goes with the old canvas, mid-rise

    Toasts().showToast("on the new screen");
    SceneObjectPool& pool = Toasts().toastPool;
    // The pool still held the toast that died with the old scene. A size of 1 shows that entry was
    // dropped and not kept beside the new one.
    ASSERT_EQ(pool.inUseObjects.size(), 1u);
    // Checked before the entry is dereferenced below; a dead reference would test false here.
    ASSERT_TRUE(pool.inUseObjects.front());
    EXPECT_EQ(pool.inUseObjects.front()->GetComponent<Toast>()->infoText, "on the new screen");
    EXPECT_EQ(pool.inUseObjects.front()->transform().parent(), &ToastHolder::Instance->transform());
    world.RunFrames(kRiseFrames);
    EXPECT_TRUE(pool.inUseObjects.empty());
    EXPECT_EQ(pool.freeObjects.size(), 1u);
}

TEST_F(ToastTest, WithoutAHolderNothingIsShownAndTheErrorSaysSo) {
    // Takes away the parent that showToast needs, while the manager itself stays.
    eng::Object::Destroy(ToastHolder::Instance.get());
    eng::LogCapture log;
    int completed = 0;
    Toasts().showToast("lost", 0, [&] { ++completed; });
    EXPECT_TRUE(log.Contains(eng::LogLevel::Error, "Can not find toast holder. Please add one"));
    EXPECT_TRUE(eng::FindObjectsOfType<Toast>().empty());
    // Runs a whole rise so that a late callback would be noticed: a toast that was not shown must
    // not report completion.
    world.RunFrames(kRiseFrames);
    EXPECT_EQ(completed, 0);
}

TEST_F(ToastTest, TheManagerIsKeptAcrossScenes) {
    ToastManager* manager = &Toasts();
    Enter(SC::SCENE_HOME);
    // The same pointer after the change means the manager was carried over and not made anew for
    // the second scene.
    EXPECT_EQ(ToastManager::Instance(), manager);
}

}  // namespace
}  // namespace bb::test
