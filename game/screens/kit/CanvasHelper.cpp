/*
 * Fits each canvas's safe-area child to the screen's safe area and announces changes of
 * orientation and resolution. All instances share one RunState, and the first live one polls the
 * screen for the rest, so a change is announced once and not once per canvas. Awake registers the
 * instance, Start applies the area, and later changes reach every canvas through RefreshSafeAreas.
 */
#include "game/screens/kit/CanvasHelper.h"

#include <algorithm>

#include "engine/ui/layout/Canvas.h"
#include "engine/ui/layout/RectTransform.h"

namespace bb {
namespace {

bool IsLandscape(eng::DeviceOrientation o) {
    return o == eng::DeviceOrientation::LandscapeLeft || o == eng::DeviceOrientation::LandscapeRight;
}

}  // namespace

// A function-local static is created on first use, so it is ready whatever the order of static
// initialisation.
CanvasHelper::RunState& CanvasHelper::State() {
    static RunState state;
    return state;
}

void CanvasHelper::ResetRunState() {
    State() = RunState{};
    onOrientationChange.Clear();
    onResolutionChange.Clear();
}

void CanvasHelper::Awake() {
    RunState& s = State();
    // Instances of a world that went away read as gone.
    std::erase_if(s.instances, [](const eng::Ref<CanvasHelper>& h) { return !h; });
    s.instances.emplace_back(this);
    canvas = GetComponent<eng::Canvas>();
    rectTransform = eng::RectTransform::Of(gameObject());
    for (eng::Transform* child : transform().children()) {
        if (child->gameObject()->name() == kSafeAreaName) {
            safeArea = eng::RectTransform::Of(child->gameObject());
            break;
        }
    }
    // Only the first instance records the starting values. If a later canvas overwrote them, a
    // change not yet announced would be lost.
    if (!s.initialised) {
        s.initialised = true;
        s.lastOrientation = eng::Screen::orientation();
        s.lastResolution = eng::Screen::size();
        s.lastSafeArea = eng::Screen::safeArea();
        s.isLandscape = eng::Screen::isMobilePlatform() ? IsLandscape(s.lastOrientation)
                                                         : s.lastResolution.y < s.lastResolution.x;
    }
}

void CanvasHelper::Start() { ApplySafeArea(); }

void CanvasHelper::OnDestroy() {
    std::erase_if(State().instances, [this](const eng::Ref<CanvasHelper>& h) { return !h || h.get() == this; });
}

void CanvasHelper::ApplySafeArea() {
    if (!safeArea) return;
    glm::vec2 pixels(eng::Screen::size());
    if (canvas) pixels = canvas->size() * canvas->scaleFactor();
    // A canvas without a size would make the anchors below divide by zero.
    if (pixels.x <= 0.f || pixels.y <= 0.f) return;
    const eng::SafeArea area = eng::Screen::safeArea();
    // Anchors are fractions of the canvas. On a canvas 2000 pixels high, an area starting at y 100
    // and 1800 high gives 0.05 and 0.95.
    safeArea->SetAnchors(glm::vec2(area.x, area.y) / pixels,
                         glm::vec2(area.x + area.width, area.y + area.height) / pixels);
}

void CanvasHelper::Update() {
    RunState& s = State();
    std::erase_if(s.instances, [](const eng::Ref<CanvasHelper>& h) { return !h; });
    // When the first instance goes away, the next in the list takes over the polling.
    if (s.instances.empty() || s.instances.front().get() != this) return;
    if (eng::Screen::isMobilePlatform()) {
        if (eng::Screen::orientation() != s.lastOrientation) OnOrientationChanged();
        if (!(eng::Screen::safeArea() == s.lastSafeArea)) RefreshSafeAreas();
    } else if (eng::Screen::size() != s.lastResolution) {
        CheckResolution();
    }
}

void CanvasHelper::OnOrientationChanged() {
    RunState& s = State();
    // The state is updated before the event, so handlers already read the new values.
    s.lastOrientation = eng::Screen::orientation();
    s.lastResolution = eng::Screen::size();
    s.isLandscape = IsLandscape(s.lastOrientation);
    onOrientationChange.Invoke();
}

void CanvasHelper::CheckResolution() {
    RunState& s = State();
    const glm::ivec2 size = eng::Screen::size();
    if (size == s.lastResolution) return;
    s.lastResolution = size;
    s.isLandscape = size.y < size.x;
    onResolutionChange.Invoke();
}

void CanvasHelper::RefreshSafeAreas() {
    RunState& s = State();
    const eng::SafeArea area = eng::Screen::safeArea();
    if (area == s.lastSafeArea) return;
    s.lastSafeArea = area;
    // A handler may add or remove canvases: walk a copy.
    const std::vector<eng::Ref<CanvasHelper>> instances = s.instances;
    for (const auto& helper : instances)
        if (helper) helper->ApplySafeArea();
}

glm::vec2 CanvasHelper::GetCanvasSize() {
    for (const auto& helper : State().instances)
        if (helper && helper->rectTransform) return helper->rectTransform->rect().size();
    // With no usable canvas, the whole screen in pixels is the answer.
    return glm::vec2(eng::Screen::size());
}

glm::vec2 CanvasHelper::GetSafeAreaSize() {
    for (const auto& helper : State().instances)
        if (helper && helper->safeArea) return helper->safeArea->rect().size();
    return GetCanvasSize();
}

}  // namespace bb
