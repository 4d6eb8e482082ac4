#pragma once
// Keeps a canvas's "SafeArea" child on the screen's safe area and tells the interface when the
// screen turns (a phone) or changes size (a desktop window). The first live instance watches
// the screen for all of them.
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/Core.h"
#include "engine/core/base/Event.h"
#include "engine/core/scene/Screen.h"

namespace eng {
class Canvas;
class RectTransform;
}  // namespace eng

namespace bb {

class CanvasHelper : public eng::Component {
public:
    static constexpr const char* kSafeAreaName = "SafeArea";

    static inline eng::Event<> onOrientationChange;
    static inline eng::Event<> onResolutionChange;
    static bool isLandscape() { return State().isLandscape; }

    eng::Ref<eng::Canvas> canvas;
    eng::Ref<eng::RectTransform> rectTransform;
    eng::Ref<eng::RectTransform> safeArea;

    // The "SafeArea" child's anchors become the safe area over the canvas's pixel size.
    void ApplySafeArea();

    // The first instance's rectangle; the first "SafeArea" child's, else the canvas's.
    static glm::vec2 GetCanvasSize();
    static glm::vec2 GetSafeAreaSize();

    // Forgets what the run recorded and the handlers: a fresh start (tests).
    static void ResetRunState();

protected:
    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    struct RunState {
        std::vector<eng::Ref<CanvasHelper>> instances;
        eng::DeviceOrientation lastOrientation = eng::DeviceOrientation::Portrait;
        glm::ivec2 lastResolution{0, 0};
        eng::SafeArea lastSafeArea{};
        bool initialised = false;
        bool isLandscape = false;
    };
    static RunState& State();
    static void OnOrientationChanged();
    static void CheckResolution();
    static void RefreshSafeAreas();
};

}  // namespace bb
