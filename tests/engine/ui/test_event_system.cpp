/*
 * Sends touches, mouse input and lane keys through the world and checks which object receives
 * them. It first tests which target is picked at a point, then clicks, the answer game code gets
 * about a touch, the order of handler calls, and button tints. Clicks and events are collected in
 * vectors, so whole sequences are compared and not just final states. Injected input is acted on
 * when the world ticks, so several fingers injected before one tick share a frame.
 */
#include <functional>
#include <string>
#include <vector>

#include "UiTestKit.h"

namespace uitest {
namespace {

// Records every pointer event it gets, tagged with its object's name.
class Recorder : public Component,
                 public IPointerEnterHandler,
                 public IPointerExitHandler,
                 public IPointerDownHandler,
                 public IPointerUpHandler,
                 public IPointerClickHandler,
                 public IBeginDragHandler,
                 public IDragHandler,
                 public IEndDragHandler,
                 public IScrollHandler {
public:
    // Only borrows the vector: the test owns it, and it has to exist whenever an event arrives.
    explicit Recorder(std::vector<std::string>* log) : log_(log) {}
    void OnPointerEnter(PointerEventData&) override { Note("enter"); }
    void OnPointerExit(PointerEventData&) override { Note("exit"); }
    void OnPointerDown(PointerEventData&) override { Note("down"); }
    void OnPointerUp(PointerEventData&) override { Note("up"); }
    void OnPointerClick(PointerEventData&) override { Note("click"); }
    void OnBeginDrag(PointerEventData&) override { Note("begin-drag"); }
    void OnDrag(PointerEventData&) override { Note("drag"); }
    void OnEndDrag(PointerEventData&) override { Note("end-drag"); }
    // The wheel amount is cut to a whole number: -2 is logged as scroll -2, and 0.5 would be
    // logged as scroll 0.
    void OnScroll(PointerEventData& e) override { Note("scroll " + std::to_string(static_cast<int>(e.scrollDelta.y))); }

private:
    void Note(const std::string& what) { log_->push_back(gameObject()->name() + " " + what); }
    std::vector<std::string>* log_;
};

// ---------------------------------------------------------------- hit-testing order

struct HitCase {
    // Also used as the name of the generated test, so it must be unique in the table and hold only
    // letters, digits and underscores.
    const char* name;
    // Runs after the scene is built and before the raycast. It gets the fixture as a UiTest, so a
    // case that needs the helpers HitOrder makes public has to cast it.
    std::function<void(UiTest&, Canvas* second)> arrange;
    const char* expected;  // the object hit at (100, 100), or "" for none
};

// Makes some protected parts of UiTest public, because the lambdas in the table are not members
// and could not reach them otherwise.
class HitOrder : public UiTest, public ::testing::WithParamInterface<HitCase> {
public:
    using UiTest::ButtonBox;
    using UiTest::ImageBox;
    GameObject* canvasRoot() const { return canvasObject; }
};

TEST_P(HitOrder, TopmostTargetUnderThePoint) {
    // Two overlapping buttons on the first canvas ("a" drawn first, "b" over it), and a second
    // canvas with a button "c" over the same point.
    ButtonBox("a", canvasObject, {100.f, 100.f}, {100.f, 100.f});
    // a spans x 50..150 and b 70..170, so both contain the tested point and only their order
    // decides between them.
    ButtonBox("b", canvasObject, {120.f, 100.f}, {100.f, 100.f});
    GameObject* other = GameObject::Create("Canvas2");
    Canvas* second = other->AddComponent<Canvas>();
    ButtonBox("c", other, {100.f, 100.f}, {60.f, 60.f});
    second->setEnabled(false);  // cases turn it on
    GetParam().arrange(*this, second);
    // There is no tick after arrange, so the raycast has to see its changes at once.
    RaycastResult hit = EventSystem::Get().Raycast({100.f, 100.f});
    const std::string name = hit ? hit.gameObject()->name() : "";
    EXPECT_EQ(name, GetParam().expected);
    // The shortcut must agree with the raycast: true exactly when something was hit.
    EXPECT_EQ(EventSystem::IsPointerOverUI({100.f, 100.f}), !name.empty());
}

// The table is built before the tests run, when no scene exists yet. Its lambdas therefore look
// objects up by name when they are called.
GameObject* Named(const char* n) { return GameObject::Find(n); }

// A row runs as a test of its own with a fresh world, so what one lambda changes can't reach the
// next.
INSTANTIATE_TEST_SUITE_P(
    Table, HitOrder,
    ::testing::Values(
        HitCase{"later_sibling_on_top", [](UiTest&, Canvas*) {}, "b"},
        HitCase{"sibling_order_changed", [](UiTest&, Canvas*) { Named("a")->transform().SetAsLastSibling(); }, "a"},
        HitCase{"raycast_target_off_lets_through",
                [](UiTest&, Canvas*) { Named("b")->GetComponent<Image>()->raycastTarget = false; }, "a"},
        HitCase{"inactive_is_not_hit", [](UiTest&, Canvas*) { Named("b")->SetActive(false); }, "a"},
        HitCase{"child_over_parent",
                [](UiTest& fx, Canvas*) {
                    // b has its bottom-left corner at (70, 50), so the icon's centre falls exactly
                    // on (100, 100).
                    static_cast<HitOrder&>(fx).ImageBox("b.icon", Named("b"), {30.f, 50.f}, {20.f, 20.f});
                },
                "b.icon"},
        HitCase{"group_not_blocking_lets_through",
                [](UiTest&, Canvas*) { Named("b")->AddComponent<CanvasGroup>()->blocksRaycasts = false; }, "a"},
        HitCase{"clear_group_still_blocks",
                [](UiTest&, Canvas*) { Named("b")->AddComponent<CanvasGroup>()->alpha = 0.f; }, "b"},
        HitCase{"mask_clips_hits",
                [](UiTest& fx, Canvas*) {
                    // "b" moves under a small mask that leaves (100, 100) outside.
                    auto& h = static_cast<HitOrder&>(fx);
                    GameObject* mask = h.ImageBox("mask", h.canvasRoot(), {200.f, 200.f}, {50.f, 50.f})->gameObject();
                    mask->AddComponent<RectMask2D>();
                    mask->GetComponent<Image>()->raycastTarget = false;
                    Named("b")->transform().SetParent(&mask->transform(), false);
                    // Measured from the mask's corner at (175, 175), this puts b's centre at (95,
                    // 75). Its rect still covers (100, 100), so only the mask, 175..225 both ways,
                    // keeps it from being hit.
                    RectTransform::Of(Named("b"))->setAnchoredPosition({-80.f, -100.f});
                },
                "a"},
        HitCase{"higher_canvas_first",
                [](UiTest&, Canvas* second) {
                    second->setEnabled(true);
                    // The higher sorting order puts the whole second canvas, and so c, in front of
                    // both buttons of the first.
                    second->sortingOrder = 1;
                },
                "c"},
        HitCase{"lower_canvas_after",
                [](UiTest&, Canvas* second) {
                    second->setEnabled(true);
                    // Created later but sorted lower, the second canvas is behind, so b hides c
                    // although c covers the point too.
                    second->sortingOrder = -1;
                },
                "b"},
        HitCase{"equal_order_later_canvas_first", [](UiTest&, Canvas* second) { second->setEnabled(true); }, "c"},
        HitCase{"nothing_there",
                [](UiTest&, Canvas*) {
                    Named("a")->SetActive(false);
                    Named("b")->SetActive(false);
                },
                ""}),
    [](const auto& tp) { return std::string(tp.param.name); });

// Overlays shown while a scene loads, hidden, then shown again mid-play (a dialogue, a pause
// panel) join the hit list without regrowing it: the touch handling of such a frame allocates
// nothing.
TEST_F(UiTest, CanvasesSwitchedOnAgainReuseTheHitList) {
    std::vector<Canvas*> later;
    for (int i = 0; i < 6; ++i) later.push_back(GameObject::Create("Overlay" + std::to_string(i))->AddComponent<Canvas>());
    // While enabled, the six overlays made the list grow to its full length. Switching them off
    // leaves only the fixture's canvas in it, as the size check confirms.
    for (Canvas* c : later) c->setEnabled(false);
    const std::vector<Canvas*>& list = EventSystem::Get().canvases();
    ASSERT_EQ(list.size(), 1u);
    // The buffer's address while the list is short. If enabling the overlays forced a larger
    // buffer, data() would change and the last check would fail; the same address means the
    // earlier capacity was kept.
    Canvas* const* const storage = list.data();
    for (Canvas* c : later) c->setEnabled(true);
    EXPECT_EQ(EventSystem::Get().canvases().size(), 7u);
    EXPECT_EQ(EventSystem::Get().canvases().data(), storage);
}

// ---------------------------------------------------------------- clicks

class ClickTest : public UiTest {
protected:
    // left covers x 50..150 and right 250..350, both at y 50..150, so a tap hits one at most. Both
    // write to one vector, which keeps the order of clicks across the buttons.
    ClickTest() {
        left = ButtonBox("left", canvasObject, {100.f, 100.f}, {100.f, 100.f});
        right = ButtonBox("right", canvasObject, {300.f, 100.f}, {100.f, 100.f});
        left->onClick.Subscribe([this] { clicks.push_back("left"); });
        right->onClick.Subscribe([this] { clicks.push_back("right"); });
    }
    Button* left = nullptr;
    Button* right = nullptr;
    std::vector<std::string> clicks;
};

TEST_F(ClickTest, ClickNeedsDownAndUpOnTheSameButton) {
    Tap({100.f, 100.f});
    EXPECT_EQ(clicks, std::vector<std::string>{"left"});

    // Pressed on one, let go on the other: neither is clicked.
    Touch(TouchPhase::Began, {100.f, 100.f});
    Touch(TouchPhase::Moved, {300.f, 100.f});
    Touch(TouchPhase::Ended, {300.f, 100.f});
    // Still the single click from the tap at the start.
    EXPECT_EQ(clicks.size(), 1u);

    // Pressed on nothing, let go on a button.
    Touch(TouchPhase::Began, {600.f, 500.f});
    Touch(TouchPhase::Ended, {300.f, 100.f});
    EXPECT_EQ(clicks.size(), 1u);

    // Out and back in before letting go still clicks.
    Touch(TouchPhase::Began, {300.f, 100.f});
    Touch(TouchPhase::Moved, {600.f, 500.f});
    Touch(TouchPhase::Moved, {310.f, 100.f});
    // What counts for a button is where the touch ends, however far it went in between. The panel
    // with drag handlers further down gets no click after a long move.
    Touch(TouchPhase::Ended, {310.f, 100.f});
    EXPECT_EQ(clicks, (std::vector<std::string>{"left", "right"}));

    // A canceled touch clicks nothing.
    Touch(TouchPhase::Began, {100.f, 100.f});
    Touch(TouchPhase::Canceled, {100.f, 100.f});
    EXPECT_EQ(clicks.size(), 2u);
}

TEST_F(ClickTest, TwoFingersClickTwoButtons) {
    Touch(TouchPhase::Began, {100.f, 100.f}, 0);
    Touch(TouchPhase::Began, {300.f, 100.f}, 1);
    // The second finger lifts first, so right is clicked first. The fingers must not share one
    // pressed object, or one of the clicks would be lost.
    Touch(TouchPhase::Ended, {300.f, 100.f}, 1);
    Touch(TouchPhase::Ended, {100.f, 100.f}, 0);
    EXPECT_EQ(clicks, (std::vector<std::string>{"right", "left"}));
}

TEST_F(ClickTest, ClickOnAChildReachesTheButton) {
    // The label is centred on (100, 100) and lies over the button, so it is what the tap hits, and
    // the click has to climb to its parent.
    ImageBox("label", left->gameObject(), {50.f, 50.f}, {40.f, 20.f});
    Tap({100.f, 100.f});
    EXPECT_EQ(clicks, std::vector<std::string>{"left"});
}

TEST_F(ClickTest, MouseClicksToo) {
    Input::InjectPointer(true, {300.f, 100.f});
    world.Tick();
    Input::InjectPointer(false, {300.f, 100.f});
    world.Tick();
    EXPECT_EQ(clicks, std::vector<std::string>{"right"});
}

TEST_F(ClickTest, NotInteractableIsNotClicked) {
    left->setInteractable(false);
    Tap({100.f, 100.f});
    // A group can take interactability away as well, here from the button's own object.
    right->gameObject()->AddComponent<CanvasGroup>()->interactable = false;
    Tap({300.f, 100.f});
    EXPECT_TRUE(clicks.empty());
    left->setInteractable(true);
    // The earlier blocked tap must leave nothing behind: this one gives exactly one click.
    Tap({100.f, 100.f});
    EXPECT_EQ(clicks, std::vector<std::string>{"left"});
}

TEST_F(ClickTest, LaneKeyFingersNeverPressButtons) {
    // The lane point is right in the middle of left, so a normal touch there would press it. The
    // key's finger must be ignored by the interface despite its position.
    Input::SetLaneKeyPoint(0, {100.f, 100.f});
    Input::InjectKey(SDLK_d, true);
    world.Tick();
    EXPECT_FALSE(EventSystem::IsTouchOverUI(Input::kLaneKeyFingerId));
    Input::InjectKey(SDLK_d, false);
    world.Tick();
    EXPECT_TRUE(clicks.empty());
}

TEST_F(ClickTest, TouchOverUiTellsGameCodeWhichTouchesTheButtonsEat) {
    // Game code in Update asks about each touch of the frame.
    struct Probe : Component {
        // Has to be set before the first tick, since Update writes through it without a check.
        std::vector<std::pair<int, bool>>* seen = nullptr;
        void Update() override {
            // Asks in the very frame a touch begins, so the answer must already hold then. One
            // frame late, game code would act on a touch that belongs to a button.
            for (const auto& t : Input::touches()) seen->emplace_back(t.fingerId, EventSystem::IsTouchOverUI(t.fingerId));
        }
    };
    std::vector<std::pair<int, bool>> seen;
    GameObject::Create("probe")->AddComponent<Probe>()->seen = &seen;

    // Injected directly and not through Touch(), which ticks after each call: here both touches
    // must begin in the same frame.
    Input::InjectTouch(0, TouchPhase::Began, {100.f, 100.f});  // on a button
    Input::InjectTouch(1, TouchPhase::Began, {600.f, 500.f});  // on the highway
    world.Tick();
    EXPECT_EQ(seen, (std::vector<std::pair<int, bool>>{{0, true}, {1, false}}));

    // A touch that began on a button stays the interface's as it slides off, to its end.
    seen.clear();
    Input::InjectTouch(0, TouchPhase::Moved, {600.f, 400.f});
    // The reverse holds too: finger 1 began off the interface and stays the game's, even on top of
    // left.
    Input::InjectTouch(1, TouchPhase::Moved, {100.f, 100.f});
    world.Tick();
    Input::InjectTouch(0, TouchPhase::Ended, {600.f, 400.f});
    world.Tick();
    // Two frames with two touches each. Finger 1 gets no new input in the second, but it is still
    // down and is listed again.
    EXPECT_EQ(seen, (std::vector<std::pair<int, bool>>{{0, true}, {1, false}, {0, true}, {1, false}}));
}

// ---------------------------------------------------------------- event order

TEST_F(UiTest, DeliversEventsToTheNearestHandler) {
    std::vector<std::string> log;
    GameObject* panel = Box("panel", canvasObject, {200.f, 200.f}, {200.f, 200.f});  // 100..300
    panel->AddComponent<Image>();
    panel->AddComponent<Recorder>(&log);
    ImageBox("icon", panel, {100.f, 100.f}, {50.f, 50.f});  // the hit object, without handlers

    Tap({200.f, 200.f});
    // A touch has no hover before or after contact, so enter comes just before down, and exit
    // closes the sequence.
    EXPECT_EQ(log, (std::vector<std::string>{"panel enter", "panel down", "panel up", "panel click", "panel exit"}));

    // A drag ends without a click, even back over the pressed object.
    log.clear();
    // Three steps of 20 pixels: the first passes the drag threshold and raises begin-drag and drag
    // together, the next two one drag each. 260 is still inside the panel, so exit waits for the
    // release.
    Drag({200.f, 200.f}, {260.f, 200.f}, 3);
    EXPECT_EQ(log, (std::vector<std::string>{"panel enter", "panel down", "panel begin-drag", "panel drag",
                                             "panel drag", "panel drag", "panel up", "panel end-drag",
                                             "panel exit"}));

    // Off every target the pointer leaves.
    log.clear();
    // A single step leaves the panel, so exit comes before the drag events. These still go to the
    // pressed panel, and no second exit follows the release.
    Drag({200.f, 200.f}, {500.f, 200.f}, 1);
    EXPECT_EQ(log, (std::vector<std::string>{"panel enter", "panel down", "panel exit", "panel begin-drag",
                                             "panel drag", "panel up", "panel end-drag"}));
}

TEST_F(UiTest, SmallMovesStayClicksAndDragsStartPastTheThreshold) {
    std::vector<std::string> log;
    GameObject* panel = Box("panel", canvasObject, {200.f, 200.f}, {200.f, 200.f});
    panel->AddComponent<Recorder>(&log);
    panel->AddComponent<Image>();
    // Two steps of 2.5 pixels end 5 pixels from the press, which is still within the threshold.
    Drag({200.f, 200.f}, {205.f, 200.f}, 2);
    EXPECT_EQ(std::count(log.begin(), log.end(), "panel click"), 1);
    EXPECT_EQ(std::count(log.begin(), log.end(), "panel begin-drag"), 0);
}

TEST_F(UiTest, MouseHoverEntersAndWheelScrolls) {
    std::vector<std::string> log;
    GameObject* panel = Box("panel", canvasObject, {200.f, 200.f}, {200.f, 200.f});
    panel->AddComponent<Image>();
    panel->AddComponent<Recorder>(&log);
    Input::InjectPointerMove({200.f, 200.f});
    world.Tick();
    // The scroll carries no position of its own; it goes to the object under the pointer, placed
    // there by the move before.
    Input::InjectScroll({0.f, -2.f});
    world.Tick();
    Input::InjectPointerMove({700.f, 500.f});
    world.Tick();
    EXPECT_EQ(log, (std::vector<std::string>{"panel enter", "panel scroll -2", "panel exit"}));
}

TEST_F(UiTest, ButtonTintFollowsHoverAndPress) {
    Button* b = ButtonBox("b", canvasObject, {100.f, 100.f}, {100.f, 100.f});
    // Without a fade one tick completes a tint, so the colours can be compared exactly.
    b->colors.fadeDuration = 0.f;
    Image* img = b->GetComponent<Image>();
    world.Tick();
    EXPECT_EQ(img->tint(), b->colors.normalColor);
    Input::InjectPointerMove({100.f, 100.f});
    world.Tick();
    EXPECT_EQ(b->currentState(), SelectionState::Highlighted);
    EXPECT_EQ(img->tint(), b->colors.highlightedColor);
    Input::InjectPointer(true, {100.f, 100.f});
    world.Tick();
    EXPECT_EQ(img->tint(), b->colors.pressedColor);
    Input::InjectPointer(false, {100.f, 100.f});
    world.Tick();
    // The mouse is still over the button after the release, so the tint returns to highlighted and
    // not to normal.
    EXPECT_EQ(img->tint(), b->colors.highlightedColor);
    b->setInteractable(false);
    world.Tick();
    // The pointer has not left, so this also shows that disabled wins over highlighted.
    EXPECT_EQ(img->tint(), b->colors.disabledColor);
}

TEST_F(UiTest, TintFadesOverItsDuration) {
    Button* b = ButtonBox("b", canvasObject, {100.f, 100.f}, {100.f, 100.f});
    b->colors.fadeDuration = 0.1f;
    b->colors.pressedColor = {0.f, 0.f, 0.f, 1.f};
    Image* img = b->GetComponent<Image>();
    Touch(TouchPhase::Began, {100.f, 100.f});
    // Touch() has run one tick, which must be shorter than the 0.1 seconds of the fade for red to
    // be caught on its way down to 0.
    const float early = img->tint().r;
    EXPECT_GT(early, 0.f);
    EXPECT_LT(early, 1.f);
    // Together with the first tick these must last the whole fade. The finger stays down, so the
    // tint settles on the pressed colour.
    for (int i = 0; i < 10; ++i) world.Tick();
    EXPECT_EQ(img->tint(), b->colors.pressedColor);
}

}  // namespace
}  // namespace uitest
