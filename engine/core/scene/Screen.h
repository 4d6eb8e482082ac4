#pragma once
// The size of the drawing surface in pixels. Screen coordinates everywhere in the engine have
// their origin at the bottom-left corner, y up; only the SDL layer flips them.
#include <glm/glm.hpp>

namespace eng {

struct SafeArea {
    float x = 0, y = 0, width = 0, height = 0;  // pixels, bottom-left origin
    bool operator==(const SafeArea&) const = default;
};

// How a phone is held; a desktop window is always Portrait here (its size tells the shape).
enum class DeviceOrientation { Portrait, PortraitUpsideDown, LandscapeLeft, LandscapeRight };

class Screen {
public:
    static int width() { return size().x; }
    static int height() { return size().y; }
    static glm::ivec2 size() { return State().size; }
    static float aspect() { return height() > 0 ? static_cast<float>(width()) / static_cast<float>(height()) : 1.f; }
    static float dpi() { return State().dpi; }
    // The whole screen unless a platform reports a notch or rounded corners.
    static SafeArea safeArea() {
        const auto& s = State();
        return s.hasSafeArea ? s.safeArea
                             : SafeArea{0, 0, static_cast<float>(s.size.x), static_cast<float>(s.size.y)};
    }

    static DeviceOrientation orientation() { return State().orientation; }
    // A phone or tablet: held in an orientation, maybe with a notch.
    static bool isMobilePlatform() { return State().mobile; }

    // Set by the window or the headless set-up, and by tests.
    static void SetSize(int w, int h) { State().size = {w > 0 ? w : 1, h > 0 ? h : 1}; }
    static void SetDpi(float dpi) { State().dpi = dpi; }
    static void SetSafeArea(const SafeArea& area) {
        State().safeArea = area;
        State().hasSafeArea = true;
    }
    // Back to the whole screen.
    static void ClearSafeArea() { State().hasSafeArea = false; }
    static void SetOrientation(DeviceOrientation orientation) { State().orientation = orientation; }
    static void SetMobilePlatform(bool mobile) { State().mobile = mobile; }

private:
    struct Data {
        glm::ivec2 size{1280, 720};
        float dpi = 96.f;
        SafeArea safeArea;
        bool hasSafeArea = false;
        DeviceOrientation orientation = DeviceOrientation::Portrait;
#if defined(__ANDROID__)
        bool mobile = true;
#else
        bool mobile = false;
#endif
    };
    static Data& State() {
        static Data data;
        return data;
    }
};

}  // namespace eng
