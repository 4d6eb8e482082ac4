// The popup base (two places, ReShow's pause) and the rating prompt over a seeded generator:
// who is asked, the three question states and what each answer does.
#include <string>
#include <vector>

#include "KitFixture.h"
#include "game/screens/popups/PopupPanels.h"
#include "game/screens/popups/RatePopup.h"

namespace bb::test {
namespace {

// Checks the rating prompt through its position, its texts and the traces an answer leaves: the
// stored rated key, the opened store pages and the quit request. Showing and hiding move the panel
// between the two places below, and isShow has to agree with them. One pair of buttons serves
// every question, so what Yes and No do depends on which question was set up last. Moving from one
// question to the next goes through a pause of a fifth of a second, which the tests step over with
// RunFor.
constexpr glm::vec2 kShown{0.f, 0.f};
constexpr glm::vec2 kHidden{0.f, -1600.f};

class RatePromptTest : public KitWorldTest {
protected:
    // The base goes first because it provides the canvas the prompt is built on.
    void SetUp() override {
        KitWorldTest::SetUp();
        popup = PopupPanels::CreateRatePopup(canvas);
        Run(1);  // started: the first question is set up
    }

    glm::vec2 Place() const { return popup->rect->anchoredPosition(); }
    std::string YesText() const { return popup->btnYes->GetComponentInChildren<eng::Text>(true)->text(); }
    std::string NoText() const { return popup->btnNo->GetComponentInChildren<eng::Text>(true)->text(); }
    // Runs whatever handlers the current question left on the button, at once and without a frame.
    void Yes() { popup->btnYes->onClick.Invoke(); }
    void No() { popup->btnNo->onClick.Invoke(); }

    eng::Ref<RatePopup> popup;
};

TEST_F(RatePromptTest, JumpsBetweenItsTwoPlacesAtOnceAndStaysActiveWhenHidden) {
    EXPECT_FALSE(popup->isShow());
    EXPECT_EQ(Place(), kHidden);
    popup->gameObject()->SetActive(false);
    popup->showPopup();
    EXPECT_TRUE(popup->gameObject()->activeSelf()) << "showing turns an inactive panel on";
    EXPECT_EQ(Place(), kShown);
    EXPECT_TRUE(popup->isShow());
    // Hiding is only a move: the object stays active, so activeSelf cannot tell whether the prompt
    // is in view.
    popup->hidePopup();
    EXPECT_EQ(Place(), kHidden);
    EXPECT_FALSE(popup->isShow());
    EXPECT_TRUE(popup->gameObject()->activeSelf());
    popup->MoveGuiElement(12.f, -34.f);
    EXPECT_EQ(Place(), glm::vec2(12.f, -34.f));
}

TEST_F(RatePromptTest, ReShowHidesThenShowsAfterAFifthOfASecond) {
    popup->showPopup();
    // The routine runs up to its wait as soon as it is started, so the panel is already hidden
    // before any frame. The checks then sit on both sides of 0.2 s, at 0.15 and 0.22.
    popup->StartRoutine(popup->ReShow());
    EXPECT_EQ(Place(), kHidden);
    RunFor(0.15);
    EXPECT_FALSE(popup->isShow());
    RunFor(0.07);
    EXPECT_TRUE(popup->isShow());
    EXPECT_EQ(Place(), kShown);
}

TEST_F(RatePromptTest, RandomShowAsksAboutOneTimeInThreeUntilThePlayerRated) {
    eng::Random::Default().Seed(kSeed);
    // A second generator with the same seed predicts each answer. This holds only while RandomShow
    // draws exactly one Range(0, 3) per call from the default generator; an extra draw would put
    // the two out of step.
    eng::Random expected(kSeed);
    int asked = 0;
    constexpr int kCalls = 300;
    for (int i = 0; i < kCalls; ++i) {
        // A call that does not ask leaves the panel where it is, so each round has to start
        // hidden.
        popup->hidePopup();
        popup->RandomShow();
        const bool shouldAsk = expected.Range(0, 3) == 0;
        ASSERT_EQ(popup->isShow(), shouldAsk) << "call " << i;
        asked += shouldAsk ? 1 : 0;
    }
    // A third of 300 is 100; the bounds of 60 and 150 leave room for chance.
    EXPECT_GT(asked, kCalls / 5);
    EXPECT_LT(asked, kCalls / 2);

    eng::Prefs::SetInt(RatePopup::kRatedKey, 1);
    eng::LogCapture log;
    for (int i = 0; i < kCalls; ++i) {
        popup->hidePopup();
        popup->RandomShow();
        ASSERT_FALSE(popup->isShow()) << "never again once rated";
    }
    EXPECT_TRUE(log.Contains(" Is rate True"));
}

TEST_F(RatePromptTest, EachQuestionShowsItsTextsAndItsOwnAnswersOnly) {
    struct State {
        const char* name;
        // A pointer to the member function that sets up the question, so one loop can run all
        // three.
        void (RatePopup::*show)();
        std::string yes, no, status;
    };
    const State states[] = {
        {"like question", &RatePopup::ShowLikeQuestion, "Có chứ <3", "Ghét vãi", RatePopup::enjoy},
        {"store question", &RatePopup::ShowLike, "Ngay và luôn", "Biến !!!", RatePopup::like},
        {"unlike", &RatePopup::showUnlike, "Ok, sure", "No, thanks", RatePopup::dont_like},
    };
    for (const State& s : states) {
        (popup.get()->*s.show)();
        EXPECT_EQ(YesText(), s.yes) << s.name;
        EXPECT_EQ(NoText(), s.no) << s.name;
        EXPECT_EQ(popup->status->text(), s.status) << s.name;
    }
    // The loop compares the status with these same constants and would accept any wording; the
    // literals pin the text itself.
    EXPECT_EQ(RatePopup::enjoy, "Bạn yêu quí có thích trò chơi này hay cần thêm bài hát không?");
    EXPECT_EQ(RatePopup::like, "Hãy bình luận trên trang ứng dụng giúp mình nhé?");
    EXPECT_EQ(RatePopup::dont_like, "Méo thích thì thôi :))");
}

TEST_F(RatePromptTest, YesThenYesGoesToTheStoreOnceAndRemembersIt) {
    popup->ShowLikeQuestion();
    popup->showPopup();
    Yes();
    EXPECT_FALSE(popup->isShow()) << "hidden while it changes question";
    RunFor(0.22);
    EXPECT_TRUE(popup->isShow());
    EXPECT_EQ(popup->status->text(), RatePopup::like);

    Yes();
    EXPECT_FALSE(popup->isShow());
    EXPECT_EQ(eng::StoreReview::Local().openedPages(), std::vector<std::string>{AppConstants::STORE_LINK})
        << "the old answer (ShowLike) is gone: one store visit, no second question";
    EXPECT_EQ(eng::Prefs::GetInt(RatePopup::kRatedKey), 1);
    // Longer than the pause between questions, so a second question wrongly scheduled by this
    // answer would have appeared by now.
    RunFor(0.5);
    EXPECT_FALSE(popup->isShow());
}

TEST_F(RatePromptTest, NoToTheFirstQuestionHidesAndStoresNothing) {
    popup->showPopup();
    No();
    RunFor(0.5);
    EXPECT_FALSE(popup->isShow());
    // The key must be absent altogether, not merely 0: a refusal leaves no record.
    EXPECT_FALSE(eng::Prefs::HasKey(RatePopup::kRatedKey));
    EXPECT_TRUE(eng::StoreReview::Local().openedPages().empty());
}

TEST_F(RatePromptTest, RemindLaterQuitsOnlyFromTheMainSceneOnAndroid) {
    struct Case {
        const char* scene;
        bool android;
        bool quits;
    };
    // Android alone (Game) and the main scene alone (main without Android) are both not enough.
    // The case that quits comes last, since all four share one world and nothing here clears its
    // quit request.
    const Case cases[] = {{"Game", true, false}, {"Home", false, false}, {"main", false, false}, {"main", true, true}};
    // The flag is static and outlives the test, so its value is kept here and put back at the end.
    const bool wasAndroid = RatePopup::runsOnAndroid;
    for (const Case& c : cases) {
        world.RegisterScene(c.scene, [] {});
        world.LoadScene(c.scene);
        Run(5);
        ASSERT_EQ(world.activeScene().name, c.scene);
        // Each case builds its own prompt after the load, under a new object and not on the
        // fixture's canvas.
        RatePopup* prompt = PopupPanels::CreateRatePopup(eng::GameObject::Create("Canvas"));
        Run(1);
        RatePopup::runsOnAndroid = c.android;
        prompt->ShowLike();
        RunFor(0.3);
        prompt->RemindLater();
        EXPECT_FALSE(prompt->isShow()) << c.scene;
        EXPECT_EQ(world.quitRequested(), c.quits) << c.scene << " android " << c.android;
    }
    RatePopup::runsOnAndroid = wasAndroid;
}

}  // namespace
}  // namespace bb::test
