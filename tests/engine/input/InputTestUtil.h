/*
 * Lets a test feed Input with SDL events and compare a whole frame of touches as lines of text.
 * The event builders all start from Blank and fill in the fields a test cares about; the test
 * hands the event to Input, ticks the world, and reads the result through CurrentTouches. The
 * fixture fixes the screen height at 600, which the expected y values depend on.
 */
#pragma once
// Helpers for the input tests: SDL events built by hand, touch lists as readable text, and a
// fixture with a fresh world on an 800 x 600 screen.
#include <gtest/gtest.h>

#include <cstring>
#include <sstream>
#include <string>
#include <vector>

#include "engine/core/scene/Screen.h"
#include "engine/core/scene/World.h"
#include "engine/input/Input.h"

namespace eng::testing {

inline const char* PhaseName(TouchPhase phase) {
    switch (phase) {
        case TouchPhase::Began: return "Began";
        case TouchPhase::Moved: return "Moved";
        case TouchPhase::Stationary: return "Stationary";
        case TouchPhase::Ended: return "Ended";
        case TouchPhase::Canceled: return "Canceled";
    }
    // Reached for a value outside the enumerators. With no default case, a compiler can warn when
    // a new phase has no name here.
    return "?";
}

// "id Phase (x,y) d(dx,dy)", so a failing frame reads as a whole.
inline std::string Describe(const Touch& t) {
    std::ostringstream out;
    // Default stream formatting writes a whole float without a decimal point, 550.f as "550", and
    // the expected strings in the tests rely on that.
    out << t.fingerId << ' ' << PhaseName(t.phase) << " (" << t.position.x << ',' << t.position.y
        << ") d(" << t.deltaPosition.x << ',' << t.deltaPosition.y << ')';
    return out.str();
}

// Keeps the order of the touches, so comparing two lists checks order and count as well.
inline std::vector<std::string> Describe(const std::vector<Touch>& touches) {
    std::vector<std::string> out;
    for (const Touch& t : touches) out.push_back(Describe(t));
    return out;
}

inline std::vector<std::string> CurrentTouches() { return Describe(Input::touches()); }

// SDL_Event is a union, so all of its bytes are cleared and fields a builder leaves alone read as
// 0.
inline SDL_Event Blank(Uint32 type) {
    SDL_Event e;
    std::memset(&e, 0, sizeof e);
    e.type = type;
    return e;
}

// SDL gives finger positions as fractions of the window from 0 to 1, unlike the mouse builders
// below, which take pixels.
inline SDL_Event FingerEvent(Uint32 type, SDL_FingerID finger, float x, float y,
                             SDL_TouchID device = 1) {
    SDL_Event e = Blank(type);
    e.tfinger.touchId = device;
    e.tfinger.fingerId = finger;
    e.tfinger.x = x;
    e.tfinger.y = y;
    return e;
}

inline SDL_Event MouseButtonEvent(Uint32 type, Uint8 button, int x, int y, Uint32 which = 0) {
    SDL_Event e = Blank(type);
    e.button.which = which;
    e.button.button = button;
    e.button.x = x;
    e.button.y = y;
    return e;
}

inline SDL_Event MouseMotionEvent(int x, int y, Uint32 which = 0) {
    SDL_Event e = Blank(SDL_MOUSEMOTION);
    e.motion.which = which;
    e.motion.x = x;
    e.motion.y = y;
    return e;
}

inline SDL_Event KeyEvent(Uint32 type, SDL_Keycode key, Uint8 repeat = 0) {
    SDL_Event e = Blank(type);
    e.key.keysym.sym = key;
    e.key.repeat = repeat;
    e.key.state = type == SDL_KEYDOWN ? SDL_PRESSED : SDL_RELEASED;
    return e;
}

inline SDL_Event FocusLostEvent() {
    SDL_Event e = Blank(SDL_WINDOWEVENT);
    e.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
    return e;
}

class InputTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The size is shared by all tests in the process, so it is saved before the change and put
        // back in TearDown.
        savedSize_ = Screen::size();
        Screen::SetSize(800, 600);
    }
    void TearDown() override { Screen::SetSize(savedSize_.x, savedSize_.y); }

    World world;

private:
    glm::ivec2 savedSize_{0};
};

}  // namespace eng::testing
