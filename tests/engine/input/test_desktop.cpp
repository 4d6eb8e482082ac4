// Desktop input: the mouse as finger 100, lane keys as fingers, keys and buttons over frames,
// text, the back key and the wheel.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <tuple>
#include <vector>

#include "InputTestUtil.h"
#include "engine/core/base/Log.h"

namespace eng::testing {
namespace {

using Lines = std::vector<std::string>;

// ---------------------------------------------------------------- mouse

TEST_F(InputTest, MousePrimaryButtonIsFinger100WithYFlipped) {
    // SDL counts y from the top and Input from the bottom, so on the 600 high screen 40 becomes
    // 600 - 40 = 560.
    Input::HandleSdlEvent(MouseMotionEvent(30, 40));
    world.Tick();
    EXPECT_EQ(Input::mousePosition(), glm::vec2(30, 560));
    EXPECT_EQ(Input::touchCount(), 0) << "moving without the button is no touch";

    Input::HandleSdlEvent(MouseButtonEvent(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 100, 50));
    world.Tick();
    EXPECT_EQ(CurrentTouches(), Lines{"100 Began (100,550) d(0,0)"});
    EXPECT_TRUE(Input::GetMouseButtonDown(0));
    EXPECT_TRUE(Input::GetMouseButton(0));
    EXPECT_EQ(Input::mousePosition(), glm::vec2(100, 550));

    // The step is measured after the flip: y goes from 550 to 540, so moving down the window gives
    // a delta of (20,-10).
    Input::HandleSdlEvent(MouseMotionEvent(120, 60));
    world.Tick();
    EXPECT_EQ(CurrentTouches(), Lines{"100 Moved (120,540) d(20,-10)"});
    EXPECT_FALSE(Input::GetMouseButtonDown(0));
    EXPECT_TRUE(Input::GetMouseButton(0));

    Input::HandleSdlEvent(MouseButtonEvent(SDL_MOUSEBUTTONUP, SDL_BUTTON_LEFT, 120, 60));
    world.Tick();
    EXPECT_EQ(CurrentTouches(), Lines{"100 Ended (120,540) d(0,0)"});
    EXPECT_TRUE(Input::GetMouseButtonUp(0));
    EXPECT_FALSE(Input::GetMouseButton(0));
    // An ended touch is reported for one frame and is gone in the next.
    world.Tick();
    EXPECT_EQ(Input::touchCount(), 0);
}

TEST_F(InputTest, InjectedPointerIsTheSameFinger) {
    // Injected positions are already in Input's bottom-up space and are not flipped. The move
    // arrives in the same frame as the press, so the touch first shows Began at (10,20) and the
    // move waits for the next frame as Moved, while mousePosition is at (12,20) at once.
    Input::InjectPointer(true, {10, 20});
    Input::InjectPointerMove({12, 20});
    world.Tick();
    EXPECT_EQ(CurrentTouches(), Lines{"100 Began (10,20) d(0,0)"});
    EXPECT_EQ(Input::mousePosition(), glm::vec2(12, 20));
    world.Tick();
    EXPECT_EQ(CurrentTouches(), Lines{"100 Moved (12,20) d(2,0)"});
    Input::InjectPointer(false, {12, 20});
    world.Tick();
    EXPECT_EQ(CurrentTouches(), Lines{"100 Ended (12,20) d(0,0)"});
}

TEST_F(InputTest, OtherButtonsAreNoTouch) {
    // The two numberings differ: SDL has middle as 2 and right as 3, Input has right as 1 and
    // middle as 2.
    struct {
        Uint8 sdlButton;
        int button;
    } const cases[] = {{SDL_BUTTON_RIGHT, 1}, {SDL_BUTTON_MIDDLE, 2}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.button);
        Input::HandleSdlEvent(MouseButtonEvent(SDL_MOUSEBUTTONDOWN, c.sdlButton, 5, 5));
        world.Tick();
        EXPECT_TRUE(Input::GetMouseButtonDown(c.button));
        EXPECT_FALSE(Input::GetMouseButtonDown(0));
        EXPECT_EQ(Input::touchCount(), 0);
        Input::HandleSdlEvent(MouseButtonEvent(SDL_MOUSEBUTTONUP, c.sdlButton, 5, 5));
        world.Tick();
        EXPECT_TRUE(Input::GetMouseButtonUp(c.button));
    }
    // Indexes outside 0 to 2 answer false.
    for (int button : {-1, 3, 99}) {
        EXPECT_FALSE(Input::GetMouseButtonDown(button));
        EXPECT_FALSE(Input::GetMouseButton(button));
        EXPECT_FALSE(Input::GetMouseButtonUp(button));
    }
}

TEST_F(InputTest, SyntheticMouseEventsFromTouchesAreIgnored) {
    // A real move first, so that the position has a known value, (30,560), which the events marked
    // SDL_TOUCH_MOUSEID must leave alone. SDL makes those from finger events, and counting them
    // would report one finger twice.
    Input::HandleSdlEvent(MouseMotionEvent(30, 40));
    Input::HandleSdlEvent(MouseButtonEvent(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 200, 200, SDL_TOUCH_MOUSEID));
    Input::HandleSdlEvent(MouseMotionEvent(250, 250, SDL_TOUCH_MOUSEID));
    world.Tick();
    EXPECT_EQ(Input::touchCount(), 0);
    EXPECT_FALSE(Input::GetMouseButton(0));
    EXPECT_EQ(Input::mousePosition(), glm::vec2(30, 560));
}

TEST_F(InputTest, ScrollAddsUpWithinAFrameOnly) {
    Input::InjectScroll({0, 1});
    Input::InjectScroll({0.5f, 2});
    SDL_Event wheel = Blank(SDL_MOUSEWHEEL);
    // The integer y stays 0 from Blank, so the expected sum also shows that preciseY is the field
    // being read. Flipped, this 1 counts as -1: 1 + 2 - 1 = 2 for y, and 0 + 0.5 = 0.5 for x.
    wheel.wheel.preciseY = 1;
    wheel.wheel.direction = SDL_MOUSEWHEEL_FLIPPED;  // natural scrolling: SDL reports it inverted
    Input::HandleSdlEvent(wheel);
    world.Tick();
    EXPECT_EQ(Input::mouseScrollDelta(), glm::vec2(0.5f, 2));
    world.Tick();
    EXPECT_EQ(Input::mouseScrollDelta(), glm::vec2(0, 0));
}

// ---------------------------------------------------------------- lane keys

struct LaneKeyCase {
    Key key;
    // 200 + lane for D F J K and 210 + lane for the arrows, so the two keys of a lane never share
    // a finger.
    int fingerId;
    glm::vec2 point;  // of its lane, below
};

TEST_F(InputTest, EachLaneKeyIsAFingerOnItsLanePoint) {
    const glm::vec2 points[] = {{100, 40}, {200, 40}, {300, 40}, {400, 40}};
    const LaneKeyCase cases[] = {
        {SDLK_d, 200, points[0]},    {SDLK_f, 201, points[1]},    {SDLK_j, 202, points[2]},
        {SDLK_k, 203, points[3]},    {SDLK_LEFT, 210, points[0]}, {SDLK_DOWN, 211, points[1]},
        {SDLK_UP, 212, points[2]},   {SDLK_RIGHT, 213, points[3]},
    };
    // The points array needs an entry for each lane up to kLaneCount.
    for (int lane = 0; lane < Input::kLaneCount; ++lane) Input::SetLaneKeyPoint(lane, points[lane]);
    for (const LaneKeyCase& c : cases) {
        SCOPED_TRACE(SDL_GetKeyName(c.key));
        const Touch expected{c.fingerId, TouchPhase::Began, c.point, glm::vec2{0.f}};
        Input::HandleSdlEvent(KeyEvent(SDL_KEYDOWN, c.key));
        world.Tick();
        EXPECT_EQ(CurrentTouches(), Lines{Describe(expected)});
        EXPECT_TRUE(Input::GetKeyDown(c.key)) << "the key is still a key";

        Input::HandleSdlEvent(KeyEvent(SDL_KEYDOWN, c.key, /*repeat=*/1));
        world.Tick();
        Touch held = expected;
        held.phase = TouchPhase::Stationary;
        EXPECT_EQ(CurrentTouches(), Lines{Describe(held)}) << "key repeat is no new press";
        EXPECT_FALSE(Input::GetKeyDown(c.key));

        Input::HandleSdlEvent(KeyEvent(SDL_KEYUP, c.key));
        world.Tick();
        Touch ended = expected;
        ended.phase = TouchPhase::Ended;
        EXPECT_EQ(CurrentTouches(), Lines{Describe(ended)});
        // Lets the ended finger leave the list, so the next key starts from an empty one.
        world.Tick();
        EXPECT_EQ(Input::touchCount(), 0);
    }
}

TEST_F(InputTest, LaneKeysWithoutAPointAreOnlyKeys) {
    // Lane 2 alone has a point, so of the three keys below J makes a touch, while D and Left, both
    // lane 0, are seen as keys.
    Input::SetLaneKeyPoint(2, {300, 40});
    Input::InjectKey(SDLK_d, true);
    Input::InjectKey(SDLK_LEFT, true);
    Input::InjectKey(SDLK_j, true);
    world.Tick();
    EXPECT_EQ(CurrentTouches(), Lines{"202 Began (300,40) d(0,0)"});
    EXPECT_TRUE(Input::GetKeyDown(SDLK_d));
    EXPECT_TRUE(Input::GetKeyDown(SDLK_LEFT));

    // Clearing the points leaves a finger that is already down in place: J stays Stationary, and
    // K, pressed afterwards, adds no touch.
    Input::ClearLaneKeyPoints();
    Input::InjectKey(SDLK_k, true);
    world.Tick();
    EXPECT_EQ(CurrentTouches(), Lines{"202 Stationary (300,40) d(0,0)"});
}

// A key whose up never came (it went to another window) presses again on its next down: the
// old finger lifts and a new one goes down, instead of the lane staying dead.
TEST_F(InputTest, ALaneKeyDownAgainAfterALostUpPressesAgain) {
    Input::SetLaneKeyPoint(1, {200, 40});
    Input::HandleSdlEvent(KeyEvent(SDL_KEYDOWN, SDLK_f));
    world.Tick();
    world.Tick();
    ASSERT_EQ(CurrentTouches(), Lines{"201 Stationary (200,40) d(0,0)"});
    // A finger has one phase per frame, so the new press takes two: Ended in the first, Began in
    // the second.
    Input::HandleSdlEvent(KeyEvent(SDL_KEYDOWN, SDLK_f));  // no up in between, and no repeat
    world.Tick();
    EXPECT_EQ(CurrentTouches(), Lines{"201 Ended (200,40) d(0,0)"});
    world.Tick();
    EXPECT_EQ(CurrentTouches(), Lines{"201 Began (200,40) d(0,0)"}) << "the second press was swallowed";
    Input::HandleSdlEvent(KeyEvent(SDL_KEYUP, SDLK_f));
    world.Tick();
    EXPECT_EQ(CurrentTouches(), Lines{"201 Ended (200,40) d(0,0)"});
    world.Tick();
    EXPECT_EQ(Input::touchCount(), 0);
}

TEST_F(InputTest, BothKeysOfOneLaneAreSeparateFingers) {
    Input::SetLaneKeyPoint(0, {100, 40});
    Input::InjectKey(SDLK_d, true);
    world.Tick();
    Input::InjectKey(SDLK_LEFT, true);
    world.Tick();
    EXPECT_EQ(CurrentTouches(),
              (Lines{"200 Stationary (100,40) d(0,0)", "210 Began (100,40) d(0,0)"}));
    // Letting go of one key ends its own finger; the other stays down on the same point.
    Input::InjectKey(SDLK_d, false);
    world.Tick();
    EXPECT_EQ(CurrentTouches(), (Lines{"200 Ended (100,40) d(0,0)", "210 Stationary (100,40) d(0,0)"}));
    world.Tick();
    EXPECT_EQ(CurrentTouches(), Lines{"210 Stationary (100,40) d(0,0)"});
}

// Two players on one keyboard: the arrows press their own points, D F J K the shared ones,
// and clearing the arrows' points gives them the shared ones back.
TEST_F(InputTest, ArrowKeysPressTheirOwnPointsWhenGivenAndTheSharedOnesAfterAClear) {
    Input::SetLaneKeyPoint(1, {200, 40});
    Input::SetArrowKeyPoint(1, {200, 600});
    Input::InjectKey(SDLK_f, true);
    Input::InjectKey(SDLK_DOWN, true);
    world.Tick();
    EXPECT_EQ(CurrentTouches(), (Lines{"201 Began (200,40) d(0,0)", "211 Began (200,600) d(0,0)"}));
    Input::InjectKey(SDLK_f, false);
    Input::InjectKey(SDLK_DOWN, false);
    // The first tick reports the fingers as Ended and the second drops them, so the next list
    // holds new presses alone.
    world.Tick();
    world.Tick();

    Input::ClearArrowKeyPoints();
    // Down belongs to lane 1. With its own point (200,600) gone it falls back to the shared
    // (200,40).
    Input::InjectKey(SDLK_DOWN, true);
    world.Tick();
    EXPECT_EQ(CurrentTouches(), Lines{"211 Began (200,40) d(0,0)"});
    Input::InjectKey(SDLK_DOWN, false);
    world.Tick();
    world.Tick();

    Input::SetArrowKeyPoint(2, {300, 600});
    Input::ClearLaneKeyPoints();  // clears the arrows' own points too
    Input::InjectKey(SDLK_UP, true);
    world.Tick();
    EXPECT_EQ(Input::touchCount(), 0);
}

TEST_F(InputTest, ALaneFingerEndsWhereItBeganEvenIfThePointChanges) {
    Input::SetLaneKeyPoint(3, {400, 40});
    Input::InjectKey(SDLK_k, true);
    world.Tick();
    // The finger took its point when it began, so neither the new point nor the clear below moves
    // it or stops it from ending at (400,40).
    Input::SetLaneKeyPoint(3, {450, 90});
    world.Tick();
    EXPECT_EQ(CurrentTouches(), Lines{"203 Stationary (400,40) d(0,0)"});
    Input::ClearLaneKeyPoints();
    Input::InjectKey(SDLK_k, false);
    world.Tick();
    EXPECT_EQ(CurrentTouches(), Lines{"203 Ended (400,40) d(0,0)"}) << "no finger stays stuck";
}

TEST_F(InputTest, ALaneKeyTappedInsideOneFrameIsStillAHit) {
    Input::SetLaneKeyPoint(1, {200, 40});
    // Down and up both arrive before the tick. The release is held back one frame, so the touch
    // still shows Began before Ended and a quick tap is not lost.
    Input::HandleSdlEvent(KeyEvent(SDL_KEYDOWN, SDLK_DOWN));
    Input::HandleSdlEvent(KeyEvent(SDL_KEYUP, SDLK_DOWN));
    world.Tick();
    EXPECT_EQ(CurrentTouches(), Lines{"211 Began (200,40) d(0,0)"});
    world.Tick();
    EXPECT_EQ(CurrentTouches(), Lines{"211 Ended (200,40) d(0,0)"});
}

TEST_F(InputTest, LanePointOutsideTheLanesIsRefused) {
    LogCapture log;
    // With four lanes the valid indexes are 0 to 3, so these two are the nearest ones outside.
    // They log a warning and set nothing, which is why D below makes no touch.
    Input::SetLaneKeyPoint(4, {1, 1});
    Input::SetLaneKeyPoint(-1, {1, 1});
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "lane"));
    Input::InjectKey(SDLK_d, true);
    world.Tick();
    EXPECT_EQ(Input::touchCount(), 0);
}

// ---------------------------------------------------------------- keys and buttons over frames

enum class Device { Key, PrimaryButton };

struct PressCase {
    const char* name;
    // May be shorter than frames; the frames past its end run with no new input.
    std::vector<std::vector<bool>> before;  // presses (true) and releases before each frame
    // Its length sets how many frames the test runs.
    std::vector<std::string> frames;        // "down", "held", "up" seen in each frame
};

// A key or button changes state at most once per frame and later changes wait. In
// ReleaseAndPressInsideOneFrame the button is held after frame 0, the release shows as "up" in
// frame 1, and the press that came with it shows as "down held" in frame 2.
const PressCase kPressCases[] = {
    {"PressHoldRelease", {{true}, {}, {false}, {}}, {"down held", "held", "up", ""}},
    {"TapInsideOneFrame", {{true, false}}, {"down held", "up", ""}},
    {"SecondPressWhileHeldIsIgnored", {{true, true}, {false}}, {"down held", "up", ""}},
    {"ReleaseWithoutPressIsIgnored", {{false}}, {""}},
    {"ReleaseAndPressInsideOneFrame", {{true}, {false, true}, {}}, {"down held", "up", "down held"}},
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// PressCase. Failures then show the name of the case instead of its raw bytes.
void PrintTo(const PressCase& c, std::ostream* os) { *os << c.name; }

class PressTable : public InputTest,
                   public ::testing::WithParamInterface<std::tuple<PressCase, Device>> {};

TEST_P(PressTable, FramesSeeEachChange) {
    const auto& [c, device] = GetParam();
    // Not a lane key, so the test is about key state alone.
    constexpr Key kKey = SDLK_a;
    for (size_t frame = 0; frame < c.frames.size(); ++frame) {
        if (frame < c.before.size()) {
            for (bool down : c.before[frame]) {
                if (device == Device::Key)
                    Input::InjectKey(kKey, down);
                else
                    Input::InjectPointer(down, {1, 1});
            }
        }
        world.Tick();
        const bool isDown = device == Device::Key ? Input::GetKeyDown(kKey) : Input::GetMouseButtonDown(0);
        const bool isHeld = device == Device::Key ? Input::GetKey(kKey) : Input::GetMouseButton(0);
        const bool isUp = device == Device::Key ? Input::GetKeyUp(kKey) : Input::GetMouseButtonUp(0);
        // Words are added in the fixed order down, held, up with a space between, so a first frame
        // reads "down held" and a frame with nothing set reads as the empty string.
        std::string seen;
        for (auto [on, word] : {std::pair{isDown, "down"}, {isHeld, "held"}, {isUp, "up"}})
            if (on) seen += seen.empty() ? word : std::string(" ") + word;
        EXPECT_EQ(seen, c.frames[frame]) << "frame " << frame;
    }
}

// Five cases on two devices make ten tests, with names such as TapInsideOneFrame_Key. GoogleTest
// wants these names unique and made of letters, digits and underscores, so the case names have to
// be too.
INSTANTIATE_TEST_SUITE_P(Input, PressTable,
                         ::testing::Combine(::testing::ValuesIn(kPressCases),
                                            ::testing::Values(Device::Key, Device::PrimaryButton)),
                         [](const auto& tp) {
                             return std::string(std::get<0>(tp.param).name) +
                                    (std::get<1>(tp.param) == Device::Key ? "_Key" : "_Button");
                         });

TEST_F(InputTest, KeysAreTrackedApart) {
    Input::HandleSdlEvent(KeyEvent(SDL_KEYDOWN, SDLK_a));
    world.Tick();
    // One key goes down in the same frame as another comes up; each change must show on its own
    // key.
    Input::HandleSdlEvent(KeyEvent(SDL_KEYDOWN, SDLK_b));
    Input::HandleSdlEvent(KeyEvent(SDL_KEYUP, SDLK_a));
    world.Tick();
    EXPECT_TRUE(Input::GetKeyUp(SDLK_a));
    EXPECT_FALSE(Input::GetKey(SDLK_a));
    EXPECT_TRUE(Input::GetKeyDown(SDLK_b));
    EXPECT_TRUE(Input::GetKey(SDLK_b));
    EXPECT_FALSE(Input::GetKey(SDLK_c));
}

// ---------------------------------------------------------------- text and back

TEST_F(InputTest, TextTypedInAFrameIsThatFramesString) {
    // Injected text and SDL text go into one string in the order they arrive: "xin " and then
    // "chào".
    Input::InjectText("xin ");
    SDL_Event text = Blank(SDL_TEXTINPUT);
    // Copying at most size - 1 bytes leaves the last byte at the 0 that Blank wrote, so the text
    // is terminated whatever its length.
    std::strncpy(text.text.text, "chào", sizeof text.text.text - 1);
    Input::HandleSdlEvent(text);
    world.Tick();
    EXPECT_EQ(Input::inputString(), "xin chào");
    world.Tick();
    EXPECT_EQ(Input::inputString(), "");
}

TEST_F(InputTest, BackIsPressedOnlyInTheFrameItWentDown) {
    // Escape and the Android back key both count as back. Each round ends with a key up, so the
    // next starts with nothing held.
    for (Key back : {SDLK_ESCAPE, SDLK_AC_BACK}) {
        SCOPED_TRACE(SDL_GetKeyName(back));
        Input::HandleSdlEvent(KeyEvent(SDL_KEYDOWN, back));
        world.Tick();
        EXPECT_TRUE(Input::backPressed());
        Input::HandleSdlEvent(KeyEvent(SDL_KEYDOWN, back, /*repeat=*/1));
        world.Tick();
        EXPECT_FALSE(Input::backPressed()) << "held or repeating is not another press";
        Input::HandleSdlEvent(KeyEvent(SDL_KEYUP, back));
        world.Tick();
        EXPECT_FALSE(Input::backPressed());
    }
    // Backspace sounds close to the back key but is a different one.
    Input::InjectKey(SDLK_BACKSPACE, true);
    world.Tick();
    EXPECT_FALSE(Input::backPressed());
}

TEST_F(InputTest, EachWorldHasItsOwnInput) {
    Input::InjectKey(SDLK_a, true);
    Input::SetLaneKeyPoint(0, {1, 1});
    world.Tick();
    {
        // While this world lives, Input works on its state: the A held in the outer world is not
        // seen, and D makes no touch because lane 0 has a point in the outer world only. Once it
        // is destroyed, Input reads the outer world again and A is still held.
        World other;
        Input::InjectKey(SDLK_d, true);
        other.Tick();
        EXPECT_FALSE(Input::GetKey(SDLK_a));
        EXPECT_EQ(Input::touchCount(), 0) << "lane points belong to their world";
    }
    EXPECT_TRUE(Input::GetKey(SDLK_a));
}

}  // namespace
}  // namespace eng::testing
