// The other popups and kit pieces: the country notice, the quit question of the back key, the
// warning panel, the show/hide group, the canvas helper's screen events and safe area, and the
// scaler's choice of width or height.
#include <string>
#include <vector>

#include "KitFixture.h"
#include "engine/input/Input.h"
#include "game/screens/kit/CanvasScaleMatchModifier.h"
#include "game/screens/kit/ObjectDisplayController.h"
#include "game/screens/popups/ExitGamePopup.h"
#include "game/screens/popups/NoticeContactAdmin.h"
#include "game/screens/popups/PopupPanels.h"
#include "game/screens/popups/SomethingWentWrong.h"

namespace bb::test {
namespace {

// Drives the popups and canvas pieces through a stepped world and checks what is active, which
// events fire and which anchors result. This class stands in for the country look-up: it answers
// with a fixed result inside the call itself, so a test needs no waiting for a reply. Buttons are
// pressed by invoking onClick directly, which acts at once, while injected keys and screen changes
// need frames to be noticed. Screen size, platform, the notice's country list and the look-up are
// reached through static calls, so a test sets them before it creates the object that reads them.
class FixedCountry : public IGeoCountry {
public:
    FixedCountry(bool ok, std::string code) : ok_(ok), code_(std::move(code)) {}
    void GetCurrentGeoCountry(Callback callback) override {
        ++asked;
        callback(ok_, code_);
    }
    // Counts the look-ups, so a notice that asked again on its second frame would be caught.
    int asked = 0;

private:
    bool ok_;
    std::string code_;
};

using PopupPanelsTest = KitWorldTest;

TEST_F(PopupPanelsTest, TheNoticeShowsOnlyForAnExactListedCodeFromASuccessfulLookUp) {
    struct Case {
        const char* list;
        bool success;
        const char* code;
        bool shown;
    };
    // The misses each break one rule: vn differs in case, the failed look-up carries a listed
    // code, C is merely the start of CN, and the space in the last list belongs to its entry, so
    // VN does not equal it.
    const Case cases[] = {
        {"CN,VN", true, "VN", true},   {"CN,VN", true, "CN", true}, {"CN,VN", true, "vn", false},
        {"CN,VN", false, "VN", false}, {"CN", true, "C", false},    {"CN, VN", true, "VN", false},
    };
    for (const Case& c : cases) {
        AppConstants::NOTICE_COUNTRIES = c.list;
        FixedCountry lookup(c.success, c.code);
        // The look-up is a local of this pass and is handed over by pointer, so it has to be
        // withdrawn before the pass ends.
        GeoCountry::Use(&lookup);
        NoticeContactAdmin* notice = PopupPanels::CreateNoticeContactAdmin(canvas);
        EXPECT_FALSE(notice->bg->activeSelf());
        Run(2);
        EXPECT_EQ(lookup.asked, 1) << "asked once per start";
        EXPECT_EQ(notice->bg->activeSelf(), c.shown) << c.list << " / " << c.code << " / " << c.success;
        // The notice goes first and a frame runs before the look-up is withdrawn, so neither
        // reaches into the next case.
        eng::Object::Destroy(notice->gameObject());
        Run(1);
        GeoCountry::Use(nullptr);
    }
}

// With no look-up installed the answer still comes inside the call, as a failure with the code
// unknown.
TEST_F(PopupPanelsTest, UntilTheLookUpExistsTheCountryIsUnknownAndTheNoticeStaysHidden) {
    bool answered = false;
    GeoCountry::GetCurrentGeoCountry([&](bool success, const std::string& code) {
        answered = true;
        EXPECT_FALSE(success);
        EXPECT_EQ(code, "unknown");
    });
    EXPECT_TRUE(answered);
    // Listing that very code shows that the failure flag, not a missing match, keeps the notice
    // hidden.
    AppConstants::NOTICE_COUNTRIES = "unknown";
    NoticeContactAdmin* notice = PopupPanels::CreateNoticeContactAdmin(canvas);
    Run(2);
    EXPECT_FALSE(notice->bg->activeSelf());
}

TEST_F(PopupPanelsTest, EscapeAsksToQuitNoClosesTheQuestionYesQuits) {
    ExitGamePopup* popup = PopupPanels::CreateExitGamePopup(canvas);
    Run(2);
    EXPECT_FALSE(popup->gShow->activeSelf());
    // The key is held for one frame and released for the next, so the popup sees a complete press.
    eng::Input::InjectKey(SDLK_ESCAPE, true);
    Run(1);
    eng::Input::InjectKey(SDLK_ESCAPE, false);
    Run(1);
    EXPECT_TRUE(popup->gShow->activeSelf());
    popup->btnNo->onClick.Invoke();
    EXPECT_FALSE(popup->gShow->activeSelf());
    EXPECT_FALSE(world.quitRequested());
    // No has closed the question, so it is opened again directly, without the key, before Yes is
    // tried.
    popup->Show();
    popup->btnYes->onClick.Invoke();
    EXPECT_TRUE(world.quitRequested());
}

TEST_F(PopupPanelsTest, TheWarningShowsItsTextUntilClosed) {
    SomethingWentWrong* panel = PopupPanels::CreateSomethingWentWrong(canvas);
    EXPECT_FALSE(panel->gameObject()->activeSelf());
    panel->ShowWarning("No song here yet");
    EXPECT_TRUE(panel->gameObject()->activeSelf());
    EXPECT_EQ(panel->txtContent->text(), "No song here yet");
    Run(1);
    // The close button is found by searching the panel's children, so it must stay the first
    // Button there.
    panel->gameObject()->GetComponentInChildren<eng::Button>()->onClick.Invoke();
    EXPECT_FALSE(panel->gameObject()->activeSelf());
}

TEST_F(PopupPanelsTest, ObjectDisplayControllerSwitchesBothListsOppositeWays) {
    eng::GameObject* group = eng::GameObject::Create("group");
    auto* display = group->AddComponent<ObjectDisplayController>();
    eng::GameObject* with = eng::GameObject::Create("with");
    eng::GameObject* against = eng::GameObject::Create("against");
    eng::GameObject* gone = eng::GameObject::Create("gone");
    display->listObjectsEnable = {with, gone};
    display->listObjectsDisable = {against};
    // Destroyed while still in the list: Hide and Show have to pass over a dead entry and still
    // switch the others.
    eng::Object::Destroy(gone);
    display->Hide();
    EXPECT_FALSE(group->activeSelf());
    EXPECT_FALSE(with->activeSelf());
    EXPECT_TRUE(against->activeSelf());
    // Hide has turned off the group that carries this component, so Show must work when called on
    // an inactive object.
    display->Show();
    EXPECT_TRUE(group->activeSelf());
    EXPECT_TRUE(with->activeSelf());
    EXPECT_FALSE(against->activeSelf());
}

TEST_F(PopupPanelsTest, TheScalerFollowsTheHeightOnScreensWiderThanTheReference) {
    struct Case {
        int width, height;
        float match;
    };
    // A match of 0 follows the width and 1 the height. The last two cases are both upright, yet
    // 640/1138 is about 0.56 and gives 0 while 768/1024 is 0.75 and gives 1: the reference shape
    // decides, not upright against lying.
    const Case cases[] = {{2400, 1080, 1.f}, {1080, 2400, 0.f}, {1280, 720, 1.f}, {640, 1138, 0.f}, {768, 1024, 1.f}};
    for (const Case& c : cases) {
        eng::Screen::SetSize(c.width, c.height);
        // Created after the size is set, because the choice is already made when CreateCanvas
        // returns; no frame runs before the check.
        eng::GameObject* go = PopupPanels::CreateCanvas("Popups", 1);
        EXPECT_EQ(go->GetComponent<eng::CanvasScaler>()->matchWidthOrHeight, c.match) << c.width << "x" << c.height;
        eng::Object::Destroy(go);
    }
    // The choice is made again only for a new width.
    eng::Screen::SetSize(1080, 2400);
    eng::GameObject* go = PopupPanels::CreateCanvas("Popups", 1);
    auto* modifier = go->GetComponent<CanvasScaleMatchModifier>();
    // 0.5 is neither of the two possible answers, so it survives only if Apply leaves the scaler
    // alone. At the same width of 1080 it stays; at 2400 it is replaced by 1.
    go->GetComponent<eng::CanvasScaler>()->matchWidthOrHeight = 0.5f;
    modifier->Apply();
    EXPECT_EQ(go->GetComponent<eng::CanvasScaler>()->matchWidthOrHeight, 0.5f);
    eng::Screen::SetSize(2400, 1080);
    modifier->Apply();
    EXPECT_EQ(go->GetComponent<eng::CanvasScaler>()->matchWidthOrHeight, 1.f);
}

class CanvasHelperTest : public KitWorldTest {
protected:
    void SetUp() override {
        KitWorldTest::SetUp();
        // The events are static and the handlers capture this fixture, so the subscriptions are
        // held as members and end with it.
        orientationSub = CanvasHelper::onOrientationChange.SubscribeScoped([this] { ++orientationEvents; });
        resolutionSub = CanvasHelper::onResolutionChange.SubscribeScoped([this] { ++resolutionEvents; });
    }
    eng::RectTransform* SafeAreaOf(eng::GameObject* c) { return eng::RectTransform::Of(PopupPanels::SafeArea(c)); }

    int orientationEvents = 0, resolutionEvents = 0;
    // Declared after the counters, so they are destroyed before the counters their handlers write
    // to.
    eng::ScopedSubscription orientationSub, resolutionSub;
};

TEST_F(CanvasHelperTest, OnADesktopASizeChangeIsReportedOnceAndSetsTheShape) {
    // Set before the canvases exist, so that it counts as the starting size and not as a change.
    eng::Screen::SetSize(720, 1280);
    PopupPanels::CreateCanvas("A", 0);
    PopupPanels::CreateCanvas("B", 0);  // a second canvas must not report it twice
    Run(2);
    EXPECT_EQ(resolutionEvents, 0);
    EXPECT_FALSE(CanvasHelper::isLandscape());
    eng::Screen::SetSize(1600, 900);
    Run(3);
    EXPECT_EQ(resolutionEvents, 1);
    EXPECT_TRUE(CanvasHelper::isLandscape());
    eng::Screen::SetOrientation(eng::DeviceOrientation::LandscapeLeft);
    Run(2);
    EXPECT_EQ(orientationEvents, 0) << "a desktop has no orientation to follow";
}

TEST_F(CanvasHelperTest, OnAPhoneItFollowsTheOrientationAndKeepsTheSafeArea) {
    // The platform decides which event is followed: here the orientation is reported and the size
    // change is not, the reverse of the desktop test.
    eng::Screen::SetMobilePlatform(true);
    eng::Screen::SetSize(1000, 2000);
    eng::Screen::SetSafeArea({0.f, 100.f, 1000.f, 1800.f});
    eng::GameObject* a = PopupPanels::CreateCanvas("A", 0);
    eng::GameObject* b = PopupPanels::CreateCanvas("B", 0);
    Run(1);
    // The safe area is x, y, width, height in pixels, and the anchors are its edges as fractions
    // of the screen: 100 / 2000 = 0.05 at the low end and (100 + 1800) / 2000 = 0.95 at the high
    // end.
    EXPECT_EQ(SafeAreaOf(a)->anchorMin(), glm::vec2(0.f, 0.05f));
    EXPECT_EQ(SafeAreaOf(a)->anchorMax(), glm::vec2(1.f, 0.95f));

    // A notch on the left once the phone lies down: every canvas follows.
    eng::Screen::SetSize(2000, 1000);
    // Size, orientation and safe area all change before the next frame, so the canvases see one
    // finished rotation: a single event, and a left edge of 100 / 2000 = 0.05.
    eng::Screen::SetOrientation(eng::DeviceOrientation::LandscapeRight);
    eng::Screen::SetSafeArea({100.f, 0.f, 1900.f, 1000.f});
    Run(2);
    EXPECT_EQ(orientationEvents, 1);
    EXPECT_EQ(resolutionEvents, 0);
    EXPECT_TRUE(CanvasHelper::isLandscape());
    for (eng::GameObject* c : {a, b}) {
        EXPECT_EQ(SafeAreaOf(c)->anchorMin(), glm::vec2(0.05f, 0.f)) << c->name();
        EXPECT_EQ(SafeAreaOf(c)->anchorMax(), glm::vec2(1.f, 1.f)) << c->name();
    }
    // The safe width is 1900 of 2000 pixels, or 0.95. Both sizes come from CanvasHelper, so the
    // ratio is compared and not the pixels, with a small tolerance for float rounding.
    EXPECT_NEAR(CanvasHelper::GetSafeAreaSize().x, CanvasHelper::GetCanvasSize().x * 0.95f, 1e-3f);
}

}  // namespace
}  // namespace bb::test

namespace bb::test {
namespace {

// The return value tells whether the name is a known popup: settings is refused and exit accepted.
// The request is made before any scene is loaded and takes effect with the first one.
TEST_F(PopupPanelsTest, APreviewPopupComesUpOverTheFirstSceneOnlyAndStaysAcrossLoads) {
    EXPECT_FALSE(PopupPanels::ShowOnFirstScene(world, "settings"));
    ASSERT_TRUE(PopupPanels::ShowOnFirstScene(world, "exit"));
    world.RegisterScene("First", [] {});
    world.RegisterScene("Second", [] {});
    world.LoadScene("First");
    Run(5);
    ASSERT_EQ(world.activeScene().name, "First");
    std::vector<ExitGamePopup*> popups = eng::FindObjectsOfType<ExitGamePopup>();
    // Must stop the test when it fails, since front() on an empty vector is undefined.
    ASSERT_EQ(popups.size(), 1u);
    EXPECT_TRUE(popups.front()->gShow->activeSelf()) << "shown at once";

    world.LoadScene("Second");
    Run(5);
    ASSERT_EQ(world.activeScene().name, "Second");
    EXPECT_EQ(eng::FindObjectsOfType<ExitGamePopup>().size(), 1u) << "kept, and not built again";
}

}  // namespace
}  // namespace bb::test
