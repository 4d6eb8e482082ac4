// Touches: per-frame phases from injected and SDL events, finger ids, and focus loss.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "InputTestUtil.h"
#include "engine/core/base/Log.h"

namespace eng::testing {
namespace {

using P = TouchPhase;

// One InjectTouch call. The finger number reaches the touch list unchanged, unlike an SDL finger
// id, which is mapped to a small one.
struct Injection {
    int finger;
    TouchPhase phase;
    glm::vec2 position;
};

// One row of the table. The length of `frames` sets how many ticks run; `before` may be shorter,
// and the ticks past its end get no input. An empty inner list in `frames` expects no touches at
// all.
struct TouchCase {
    const char* name;
    std::vector<std::vector<Injection>> before;  // before[i] arrives ahead of frame i
    std::vector<std::vector<std::string>> frames;
};

// Each string reads id, phase, position, then the delta since the previous frame. A finger shows
// one phase a frame, so whatever cannot share a frame moves to the next: in
// TapWithDriftInsideOneFrame the first frame shows Began at (0,0), and the move to (4,0) and the
// lift at (6,1) fold into one Ended with d(6,1). Two taps in one frame therefore take four frames
// to play out, and a fifth shows the list empty.
const TouchCase kTouchCases[] = {
    {"HeldMovedAndLifted",
     {{{1, P::Began, {10, 20}}},
      {},
      {{1, P::Moved, {15, 25}}},
      {{1, P::Moved, {16, 25}}, {1, P::Moved, {18, 30}}},
      {{1, P::Ended, {18, 30}}}},
     {{"1 Began (10,20) d(0,0)"},
      {"1 Stationary (10,20) d(0,0)"},
      {"1 Moved (15,25) d(5,5)"},
      {"1 Moved (18,30) d(3,5)"},  // moves of one frame add up
      {"1 Ended (18,30) d(0,0)"},
      {}}},
    {"TapInsideOneFrame",
     {{{3, P::Began, {5, 6}}, {3, P::Ended, {5, 6}}}},
     {{"3 Began (5,6) d(0,0)"}, {"3 Ended (5,6) d(0,0)"}, {}}},
    {"TapWithDriftInsideOneFrame",
     {{{0, P::Began, {0, 0}}, {0, P::Moved, {4, 0}}, {0, P::Ended, {6, 1}}}},
     {{"0 Began (0,0) d(0,0)"}, {"0 Ended (6,1) d(6,1)"}, {}}},
    {"TwoTapsOfOneFingerInsideOneFrame",
     {{{0, P::Began, {1, 1}}, {0, P::Ended, {1, 1}}, {0, P::Began, {9, 9}}, {0, P::Ended, {9, 9}}}},
     {{"0 Began (1,1) d(0,0)"},
      {"0 Ended (1,1) d(0,0)"},
      {"0 Began (9,9) d(0,0)"},
      {"0 Ended (9,9) d(0,0)"},
      {}}},
    {"LiftAndPressAgainInsideOneFrame",
     {{{2, P::Began, {1, 1}}}, {{2, P::Ended, {1, 1}}, {2, P::Began, {7, 7}}}},
     {{"2 Began (1,1) d(0,0)"}, {"2 Ended (1,1) d(0,0)"}, {"2 Began (7,7) d(0,0)"}}},
    {"TwoFingersKeepTheOrderTheyBegan",
     {{{2, P::Began, {1, 2}}, {1, P::Began, {3, 4}}}, {{2, P::Ended, {1, 2}}}},
     {{"2 Began (1,2) d(0,0)", "1 Began (3,4) d(0,0)"},
      {"2 Ended (1,2) d(0,0)", "1 Stationary (3,4) d(0,0)"},
      {"1 Stationary (3,4) d(0,0)"}}},
    {"MovedAwayAndBackIsStationary",
     {{{1, P::Began, {10, 10}}}, {{1, P::Moved, {15, 10}}, {1, P::Moved, {10, 10}}}},
     {{"1 Began (10,10) d(0,0)"}, {"1 Stationary (10,10) d(0,0)"}}},
    {"CanceledIsReportedOnce",
     {{{4, P::Began, {1, 1}}}, {{4, P::Canceled, {2, 1}}}},
     {{"4 Began (1,1) d(0,0)"}, {"4 Canceled (2,1) d(1,0)"}, {}}},
    {"StraysForFingersNotDownAreIgnored",
     {{{5, P::Moved, {1, 1}}, {6, P::Ended, {1, 1}}, {7, P::Canceled, {1, 1}}, {8, P::Stationary, {1, 1}}}},
     {{}, {}}},
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// TouchCase; without it a failure would dump the raw bytes of the struct.
void PrintTo(const TouchCase& c, std::ostream* os) { *os << c.name; }

class TouchTable : public InputTest, public ::testing::WithParamInterface<TouchCase> {};

TEST_P(TouchTable, FramesReportThePhases) {
    const TouchCase& c = GetParam();
    for (size_t frame = 0; frame < c.frames.size(); ++frame) {
        // HeldMovedAndLifted has five input lists and six frames: its sixth tick runs without
        // input and must find the ended touch gone.
        if (frame < c.before.size())
            for (const Injection& i : c.before[frame]) Input::InjectTouch(i.finger, i.phase, i.position);
        // Injecting comes before the tick because events only show up in the frame that begins
        // after them.
        world.Tick();
        EXPECT_EQ(CurrentTouches(), c.frames[frame]) << "frame " << frame;
        EXPECT_EQ(Input::touchCount(), static_cast<int>(c.frames[frame].size()));
    }
}

// The row names become part of the test names, so they must be unique and hold only letters,
// digits and underscores.
INSTANTIATE_TEST_SUITE_P(Input, TouchTable, ::testing::ValuesIn(kTouchCases),
                         [](const auto& tp) { return std::string(tp.param.name); });

TEST_F(InputTest, EventsWaitForTheNextFrame) {
    Input::InjectTouch(1, P::Began, {1, 1});
    EXPECT_EQ(Input::touchCount(), 0) << "nothing before the frame begins";
    world.Tick();
    // This lift arrives after the frame began, so the list checked below still has to show Began.
    Input::InjectTouch(1, P::Ended, {1, 1});
    EXPECT_EQ(CurrentTouches(), (std::vector<std::string>{"1 Began (1,1) d(0,0)"}));
    // GetTouch takes a place in the list, not a finger id: index 0 holds finger 1.
    EXPECT_EQ(Input::GetTouch(0).fingerId, 1);
}

// A frame keeps a bounded list of the fingers it changed: presses beyond it wait their turn,
// none is lost or reported twice.
TEST_F(InputTest, MoreFingersThanAFrameListsBeginOverTheNextFrames) {
    constexpr int kFingers = 70;
    for (int id = 0; id < kFingers; ++id) Input::InjectTouch(id, P::Began, {1, 1});
    std::vector<int> began;
    // Four frames must be enough for all 70 presses to come through.
    for (int frame = 0; frame < 4; ++frame) {
        world.Tick();
        // Fingers that began in an earlier frame are listed again with another phase, so only
        // Began is collected; an id reported twice would make the list longer than 70.
        for (const Touch& t : Input::touches())
            if (t.phase == P::Began) began.push_back(t.fingerId);
    }
    // Stops the test here on a wrong size, because the loop below indexes `began` up to 69.
    ASSERT_EQ(static_cast<int>(began.size()), kFingers);
    for (int id = 0; id < kFingers; ++id) EXPECT_EQ(began[static_cast<std::size_t>(id)], id) << "in arrival order";
    // The limit is on changes per frame, not on fingers held: all 70 are listed in the end.
    EXPECT_EQ(Input::touchCount(), kFingers);
}

TEST_F(InputTest, GetTouchOutsideTheListGivesAnEndedStrangerAndSaysSo) {
    LogCapture log;
    Input::InjectTouch(1, P::Began, {1, 1});
    world.Tick();
    // With one touch listed only index 0 is valid; these are below it, just past the end and far
    // past it.
    for (int index : {-1, 1, 50}) {
        const Touch& t = Input::GetTouch(index);
        EXPECT_EQ(t.fingerId, -1) << index;
        EXPECT_EQ(t.phase, P::Canceled) << index;
    }
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "GetTouch"));
}

// ---------------------------------------------------------------- real touches

TEST_F(InputTest, RealTouchesScaleToTheScreenWithYUp) {
    // SDL gives positions as fractions of the window with y down. The expected values follow from
    // an 800 by 600 screen: (0.25, 0.25) is (200,450), and (0.5, 0.75) is 0.5 * 800 = 400 and (1 -
    // 0.75) * 600 = 150, hence d(200,-300).
    Input::HandleSdlEvent(FingerEvent(SDL_FINGERDOWN, 9001, 0.25f, 0.25f));
    world.Tick();
    Input::HandleSdlEvent(FingerEvent(SDL_FINGERMOTION, 9001, 0.5f, 0.75f));
    world.Tick();
    EXPECT_EQ(CurrentTouches(), (std::vector<std::string>{"0 Moved (400,150) d(200,-300)"}));
    Input::HandleSdlEvent(FingerEvent(SDL_FINGERUP, 9001, 0.5f, 0.75f));
    world.Tick();
    EXPECT_EQ(CurrentTouches(), (std::vector<std::string>{"0 Ended (400,150) d(0,0)"}));
}

TEST_F(InputTest, RealFingersTakeTheLowestFreeId) {
    // SDL's own ids are large and arbitrary; the game sees 0, 1, 2 like on a phone.
    Input::HandleSdlEvent(FingerEvent(SDL_FINGERDOWN, 70, 0.1f, 0.5f));
    Input::HandleSdlEvent(FingerEvent(SDL_FINGERDOWN, 71, 0.2f, 0.5f));
    // A finger of another device draws its id from the same pool, so it becomes 2.
    Input::HandleSdlEvent(FingerEvent(SDL_FINGERDOWN, 5, 0.3f, 0.5f, /*device=*/2));
    world.Tick();
    EXPECT_EQ(CurrentTouches(), (std::vector<std::string>{"0 Began (80,300) d(0,0)",
                                                          "1 Began (160,300) d(0,0)",
                                                          "2 Began (240,300) d(0,0)"}));

    Input::HandleSdlEvent(FingerEvent(SDL_FINGERUP, 70, 0.1f, 0.5f));
    world.Tick();
    // The ended finger is still listed, yet its id is free for a finger landing now.
    Input::HandleSdlEvent(FingerEvent(SDL_FINGERDOWN, 72, 0.4f, 0.5f));
    world.Tick();
    // The list is ordered by when touches began, not by id, so the reused id 0 comes last.
    EXPECT_EQ(CurrentTouches(), (std::vector<std::string>{"1 Stationary (160,300) d(0,0)",
                                                          "2 Stationary (240,300) d(0,0)",
                                                          "0 Began (320,300) d(0,0)"}));
}

TEST_F(InputTest, AnIdIsNotReusedBeforeItsTouchHasEnded) {
    Input::HandleSdlEvent(FingerEvent(SDL_FINGERDOWN, 70, 0.1f, 0.5f));
    Input::HandleSdlEvent(FingerEvent(SDL_FINGERUP, 70, 0.1f, 0.5f));
    // Finger 70 has lifted, but its Ended is not reported until the second tick, so id 0 is still
    // taken and 71 gets 1. Sharing the id would mix two touches under one number.
    Input::HandleSdlEvent(FingerEvent(SDL_FINGERDOWN, 71, 0.2f, 0.5f));
    world.Tick();
    EXPECT_EQ(CurrentTouches(),
              (std::vector<std::string>{"0 Began (80,300) d(0,0)", "1 Began (160,300) d(0,0)"}));
    world.Tick();
    EXPECT_EQ(CurrentTouches(),
              (std::vector<std::string>{"0 Ended (80,300) d(0,0)", "1 Stationary (160,300) d(0,0)"}));
}

TEST_F(InputTest, SyntheticTouchesFromTheMouseAreIgnored) {
    // SDL can also report mouse presses as finger events under this device id. The mouse already
    // makes a touch of its own, so taking these too would count one click twice.
    Input::HandleSdlEvent(FingerEvent(SDL_FINGERDOWN, 1, 0.5f, 0.5f, SDL_MOUSE_TOUCHID));
    world.Tick();
    EXPECT_EQ(Input::touchCount(), 0);
}

TEST_F(InputTest, UnknownRealFingersAreIgnored) {
    Input::HandleSdlEvent(FingerEvent(SDL_FINGERMOTION, 40, 0.5f, 0.5f));
    Input::HandleSdlEvent(FingerEvent(SDL_FINGERUP, 41, 0.5f, 0.5f));
    world.Tick();
    EXPECT_EQ(Input::touchCount(), 0);
}

// ---------------------------------------------------------------- focus loss

TEST_F(InputTest, FocusLossCancelsTouchesAndReleasesKeysAndButtons) {
    Input::SetLaneKeyPoint(1, {300, 40});
    Input::InjectTouch(1, P::Began, {10, 10});
    Input::HandleSdlEvent(FingerEvent(SDL_FINGERDOWN, 500, 0.5f, 0.5f));
    Input::InjectPointer(true, {50, 60});
    Input::InjectKey(SDLK_f, true);
    Input::InjectKey(SDLK_a, true);
    world.Tick();
    // One touch from each source: the injected finger 1, the SDL finger as 0, the mouse as 100 and
    // F as 201, the key of lane 1. A makes no touch.
    ASSERT_EQ(Input::touchCount(), 4);

    Input::HandleSdlEvent(FocusLostEvent());
    world.Tick();
    EXPECT_EQ(CurrentTouches(), (std::vector<std::string>{"1 Canceled (10,10) d(0,0)",
                                                          "0 Canceled (400,300) d(0,0)",
                                                          "100 Canceled (50,60) d(0,0)",
                                                          "201 Canceled (300,40) d(0,0)"}));
    // A has no touch to cancel, yet it must be released like F, or it would stay held while the
    // window is away.
    for (Key key : {SDLK_f, SDLK_a}) {
        EXPECT_TRUE(Input::GetKeyUp(key)) << key;
        EXPECT_FALSE(Input::GetKey(key)) << key;
    }
    EXPECT_TRUE(Input::GetMouseButtonUp(0));
    EXPECT_FALSE(Input::GetMouseButton(0));

    // The releases that come after focus returns find nothing held.
    Input::HandleSdlEvent(FingerEvent(SDL_FINGERUP, 500, 0.5f, 0.5f));
    // SDL's y runs down, so 540 on a screen 600 high is the same point as the pointer's y of 60.
    Input::HandleSdlEvent(MouseButtonEvent(SDL_MOUSEBUTTONUP, SDL_BUTTON_LEFT, 50, 540));
    Input::HandleSdlEvent(KeyEvent(SDL_KEYUP, SDLK_f));
    Input::HandleSdlEvent(KeyEvent(SDL_KEYUP, SDLK_a));
    world.Tick();
    EXPECT_EQ(Input::touchCount(), 0);
    // The key went up in the frame of the focus loss; a late SDL release must not report it a
    // second time.
    EXPECT_FALSE(Input::GetKeyUp(SDLK_f));
    EXPECT_FALSE(Input::GetKeyUp(SDLK_a));
    EXPECT_FALSE(Input::GetMouseButtonUp(0));

    // Fingers start again from id 0.
    Input::HandleSdlEvent(FingerEvent(SDL_FINGERDOWN, 501, 0.5f, 0.5f));
    world.Tick();
    EXPECT_EQ(CurrentTouches(), (std::vector<std::string>{"0 Began (400,300) d(0,0)"}));
}

TEST_F(InputTest, FocusLossRightAfterPressesStillShowsThePressesFirst) {
    Input::SetLaneKeyPoint(0, {100, 40});
    Input::InjectTouch(3, P::Began, {10, 10});
    Input::InjectKey(SDLK_d, true);
    // The loss reaches the queue in the same frame as the presses. The cancels wait one frame, so
    // the game sees a Began before each Canceled and a key down before its key up.
    Input::HandleSdlEvent(FocusLostEvent());
    world.Tick();
    EXPECT_EQ(CurrentTouches(),
              (std::vector<std::string>{"3 Began (10,10) d(0,0)", "200 Began (100,40) d(0,0)"}));
    EXPECT_TRUE(Input::GetKeyDown(SDLK_d));
    world.Tick();
    EXPECT_EQ(CurrentTouches(),
              (std::vector<std::string>{"3 Canceled (10,10) d(0,0)", "200 Canceled (100,40) d(0,0)"}));
    EXPECT_TRUE(Input::GetKeyUp(SDLK_d));
    world.Tick();
    EXPECT_EQ(Input::touchCount(), 0);
    EXPECT_FALSE(Input::GetKey(SDLK_d));
}

TEST_F(InputTest, FocusLossAlsoCancelsAPressStillWaitingItsTurn) {
    // Lift and press again inside one frame, then focus goes: the second press must not stick.
    Input::InjectTouch(2, P::Began, {1, 1});
    world.Tick();
    Input::InjectTouch(2, P::Ended, {1, 1});
    Input::InjectTouch(2, P::Began, {5, 5});
    // The loss arrives while the press at (5,5) is still queued behind the lift. The ticks then
    // give Ended, Began, Canceled and an empty list, one a frame.
    Input::HandleSdlEvent(FocusLostEvent());
    std::vector<std::vector<std::string>> seen;
    for (int i = 0; i < 4; ++i) {
        world.Tick();
        seen.push_back(CurrentTouches());
    }
    EXPECT_EQ(seen, (std::vector<std::vector<std::string>>{{"2 Ended (1,1) d(0,0)"},
                                                           {"2 Began (5,5) d(0,0)"},
                                                           {"2 Canceled (5,5) d(0,0)"},
                                                           {}}));
}

}  // namespace
}  // namespace eng::testing
