// The kit's small helpers: delayed and guarded actions, the menu holder, and the store link.
#include "KitFixture.h"
#include "engine/render/animation/Animator.h"
#include "game/screens/kit/CommonUtil.h"
#include "game/screens/kit/UIManager.h"
#include "game/screens/kit/UiUtil.h"

namespace bb::test {
namespace {

class Host : public eng::Component {};

using KitSmallTest = KitWorldTest;

TEST_F(KitSmallTest, DelayedActionsRunOnceAtTheirFrameAndEmptyOnesAreSkipped) {
    Host* host = eng::GameObject::Create("host")->AddComponent<Host>();
    int frame = 0, seconds = 0;
    host->StartRoutine(CommonUtil::DelayOneFrame([&] { ++frame; }));
    host->StartRoutine(CommonUtil::DelaySeconds(0.5f, [&] { ++seconds; }));
    host->StartRoutine(CommonUtil::DelaySeconds(0.1f, nullptr));
    EXPECT_EQ(frame, 0);
    Run(1);
    EXPECT_EQ(frame, 1);
    Run(28);
    EXPECT_EQ(seconds, 0);
    Run(3);
    EXPECT_EQ(seconds, 1);
    Run(60);
    EXPECT_EQ(frame + seconds, 2);
    CommonUtil::InvokeSafe(nullptr);  // nothing to run, nothing thrown
}

TEST_F(KitSmallTest, ClosingTheMenuBringsTheGameInterfaceBack) {
    UIManager* ui = UIManager::Instance();
    ASSERT_TRUE(ui);
    eng::GameObject* gameUI = eng::GameObject::Create("gameUI");
    gameUI->SetActive(false);
    ui->gameUI = gameUI;
    ui->CloseMenu();  // no menu animator: the rest still happens
    EXPECT_TRUE(gameUI->activeSelf());
}

TEST_F(KitSmallTest, OpenStoreOpensTheAppsStorePage) {
    UiUtil::OpenStore();
    EXPECT_EQ(eng::StoreReview::Local().openedPages(), std::vector<std::string>{AppConstants::STORE_LINK});
}

}  // namespace
}  // namespace bb::test
