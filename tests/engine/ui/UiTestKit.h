#pragma once
// A fresh world with one canvas, and small helpers to build rects and feed touches.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Core.h"
#include "engine/core/scene/Screen.h"
#include "engine/input/Input.h"
#include "engine/ui/UI.h"

namespace uitest {

using namespace eng;

class UiTest : public ::testing::Test {
protected:
    // 800 x 600 pixels, one pixel per canvas unit unless a test scales it.
    UiTest() : savedScreen_(Screen::size()) {
        Screen::SetSize(800, 600);
        canvasObject = GameObject::Create("Canvas");
        scaler = canvasObject->AddComponent<CanvasScaler>();
        canvas = canvasObject->AddComponent<Canvas>();
    }

    ~UiTest() override { Screen::SetSize(savedScreen_.x, savedScreen_.y); }

    // A rect under `parent` placed by its centre in the parent's space measured from the
    // parent's bottom-left corner (anchors together at bottom-left, centred pivot).
    GameObject* Box(const std::string& name, GameObject* parent, glm::vec2 centre, glm::vec2 size) {
        GameObject* go = GameObject::Create(name, parent);
        RectTransform* rt = RectTransform::Of(go);
        rt->SetAnchors({0.f, 0.f}, {0.f, 0.f});
        rt->setPivot({0.5f, 0.5f});
        rt->setAnchoredPosition(centre);
        rt->setSizeDelta(size);
        return go;
    }
    Image* ImageBox(const std::string& name, GameObject* parent, glm::vec2 centre, glm::vec2 size) {
        return Box(name, parent, centre, size)->AddComponent<Image>();
    }
    Button* ButtonBox(const std::string& name, GameObject* parent, glm::vec2 centre, glm::vec2 size) {
        GameObject* go = Box(name, parent, centre, size);
        go->AddComponent<Image>();
        return go->AddComponent<Button>();
    }

    void Touch(TouchPhase phase, glm::vec2 p, int finger = 0) {
        Input::InjectTouch(finger, phase, p);
        world.Tick();
    }
    void Tap(glm::vec2 p, int finger = 0) {
        Touch(TouchPhase::Began, p, finger);
        Touch(TouchPhase::Ended, p, finger);
    }
    // Presses at `from`, moves in `steps` frames to `to` and lets go there.
    void Drag(glm::vec2 from, glm::vec2 to, int steps = 5, int finger = 0) {
        Touch(TouchPhase::Began, from, finger);
        for (int i = 1; i <= steps; ++i)
            Touch(TouchPhase::Moved, from + (to - from) * (static_cast<float>(i) / static_cast<float>(steps)), finger);
        Touch(TouchPhase::Ended, to, finger);
    }

    DrawList Draw() {
        DrawList list;
        canvas->CollectScreenDraws(list);
        return list;
    }
    static std::vector<std::string> Labels(const DrawList& list) {
        std::vector<std::string> out;
        for (const auto& c : list.commands()) out.push_back(c.label);
        return out;
    }
    static const DrawCommand* Find(const DrawList& list, const std::string& label) {
        for (const auto& c : list.commands())
            if (c.label == label) return &c;
        return nullptr;
    }

    glm::ivec2 savedScreen_;
    World world;
    GameObject* canvasObject = nullptr;
    CanvasScaler* scaler = nullptr;
    Canvas* canvas = nullptr;
};

inline void ExpectNear(glm::vec2 actual, glm::vec2 expected, float tolerance = 1e-3f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
}

}  // namespace uitest
