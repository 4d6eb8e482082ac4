#include "game/screens/settings/SettingsPanel.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>
#include <string>

#include "engine/core/Core.h"
#include "engine/render/image/Texture.h"
#include "engine/ui/input/KeyFocus.h"
#include "engine/ui/UI.h"
#include "game/screens/SettingController.h"
#include "game/screens/kit/ButtonController.h"
#include "game/screens/kit/ImageAnimate.h"
#include "game/screens/settings/CheckBoxAnimation.h"
#include "game/state/ui/UiHelper.h"

namespace bb {
namespace {

// Canvas units of a 720 x 1280 reference: the box fits an upright phone and a landscape window.
constexpr float kBoxWidth = 660.f;
constexpr float kRowHeight = 62.f;
constexpr float kRowWidth = 600.f;
constexpr float kTitleBand = 110.f;
constexpr float kCloseBand = 120.f;
constexpr int kRowCount = 15;
constexpr int kLabelSize = 28;

constexpr int kSwitchWidth = 96;
constexpr int kSwitchHeight = 48;
constexpr int kSwitchFrames = 6;
constexpr float kSwitchFrameSeconds = 0.03f;

const eng::Color kShade{0.f, 0.f, 0.f, 0.7f};
const eng::Color kBox{0.13f, 0.1f, 0.22f, 0.98f};
const eng::Color kRowTint{1.f, 1.f, 1.f, 0.05f};
const eng::Color kStepColour{0.42f, 0.32f, 0.62f, 1.f};
const eng::Color kCloseColour{0.95f, 0.45f, 0.2f, 1.f};

eng::GameObject* Place(eng::GameObject* parent, const std::string& name, glm::vec2 anchor, glm::vec2 position,
                       glm::vec2 size) {
    return UiHelper::Place(parent, name, anchor, position, size)->gameObject();
}

// Every button of the panel clicks and, with vibration on, buzzes.
eng::Button* MakeButton(eng::GameObject* parent, const std::string& name, const std::string& text, glm::vec2 anchor,
                        glm::vec2 position, glm::vec2 size, const eng::Color& colour, int fontSize,
                        eng::Text** label = nullptr) {
    eng::Button* button = UiHelper::Button(parent, name, text, anchor, position, size, colour, fontSize, label);
    button->gameObject()->AddComponent<ButtonController>();
    return button;
}

template <class T> void OnClick(eng::Button* button, T* target, void (T::*handler)()) {
    eng::Ref<T> ref(target);
    button->onClick.Subscribe([ref, handler] {
        if (T* t = ref.get()) (t->*handler)();
    });
}

// A row of the box, counted from the top: its name on the left, its control on the right.
eng::GameObject* Row(eng::GameObject* box, int index, const std::string& name, const std::string& caption) {
    const float y = -kTitleBand - kRowHeight * (static_cast<float>(index) + 0.5f);
    eng::GameObject* row = Place(box, name, {0.5f, 1.f}, {0.f, y}, {kRowWidth, kRowHeight - 6.f});
    if (index % 2 == 0) {
        auto* tint = row->AddComponent<eng::Image>();
        tint->setColor(kRowTint);
        tint->raycastTarget = false;
    }
    eng::GameObject* labelRect = Place(row, "Caption", {0.f, 0.5f}, {200.f, 0.f}, {380.f, kRowHeight});
    UiHelper::Label(labelRect, "Text", caption, kLabelSize, eng::TextAnchor::MiddleLeft);
    return row;
}

// One of the two pictures of a check box: an animation that settles on its last sprite.
ImageAnimate* SwitchPicture(eng::GameObject* box, const char* name,
                            const std::vector<std::shared_ptr<eng::Sprite>>& sprites) {
    eng::GameObject* go = UiHelper::Stretched(box, name);
    auto* image = go->AddComponent<eng::Image>();
    image->raycastTarget = false;
    auto* animate = go->AddComponent<ImageAnimate>();
    animate->image = image;  // set now: the box shows its state before the animation starts
    animate->spriteList = sprites;
    animate->timeChange = kSwitchFrameSeconds;
    animate->isLoop = false;
    animate->autoPlay = false;
    animate->UpdateSprite(static_cast<int>(sprites.size()) - 1);
    return animate;
}

struct SwitchRow {
    const char* name;
    const char* caption;
    eng::Ref<CheckBoxAnimation> SettingController::*box;
    void (SettingController::*click)();
};

// The order of the panel and of RefreshPanel.
const SwitchRow kSwitchRows[] = {
    {"SettingSFX", "Sound effects", &SettingController::settingSFX, &SettingController::OnSfxClick},
    {"SettingMusic", "Music", &SettingController::settingMusic, &SettingController::OnBgMusicClick},
    {"SettingVibration", "Vibration", &SettingController::settingVibration, &SettingController::OnVibrationClick},
    {"SettingOpponentNote", "Opponent's notes", &SettingController::settingOpponentNote,
     &SettingController::OnDisPlayOpNoteClick},
    {"SettingShowRating", "Rating text", &SettingController::settingShowRating, &SettingController::OnShowRatingClick},
    {"SettingShowCombo", "Combo", &SettingController::settingShowCombo, &SettingController::OnShowComboClick},
    {"SettingShowNoteSplash", "Note splash", &SettingController::settingShowNoteSplash,
     &SettingController::OnShowNoteSplashClick},
    {"SettingShowFlashLight", "Flash lights", &SettingController::settingShowFlashLight,
     &SettingController::OnShowFlashLightClick},
    {"SettingShowFPS", "Frame rate", &SettingController::settingShowFPS, &SettingController::OnShowFPSClick},
    {"SettingShowSongLength", "Song length", &SettingController::settingShowSongLength,
     &SettingController::OnShowSongLengthClick},
    {"SettingShowHUD", "Score and health", &SettingController::settingShowHUD, &SettingController::OnShowHUDClick},
    {"SettingGunSFX", "Gun sound", &SettingController::settingGunSFX, &SettingController::OnGunSFXClick},
};

// A check box at the right of a row; a click flips the box and runs the setting's handler.
CheckBoxAnimation* CheckBox(eng::GameObject* row, SettingController* controller,
                            void (SettingController::*click)(), const std::vector<std::shared_ptr<eng::Sprite>>& on,
                            const std::vector<std::shared_ptr<eng::Sprite>>& off) {
    eng::GameObject* go = Place(row, "CheckBox", {1.f, 0.5f}, {-kSwitchWidth / 2.f - 8.f, 0.f},
                                {static_cast<float>(kSwitchWidth), static_cast<float>(kSwitchHeight)});
    auto* hit = go->AddComponent<eng::Image>();
    hit->setColor({1.f, 1.f, 1.f, 0.f});  // catches the pointer; the pictures draw the box
    auto* button = go->AddComponent<eng::Button>();
    go->AddComponent<ButtonController>();
    auto* box = go->AddComponent<CheckBoxAnimation>();
    box->enable = SwitchPicture(go, "Enable", on);
    box->disable = SwitchPicture(go, "Disable", off);
    box->Init(true);
    OnClick(button, box, &CheckBoxAnimation::Toggle);
    OnClick(button, controller, click);
    return box;
}

// "-" value "+" at the right of a row.
eng::Text* Stepper(eng::GameObject* row, SettingController* controller, void (SettingController::*minus)(),
                   void (SettingController::*plus)()) {
    OnClick(MakeButton(row, "BtnMinus", "-", {1.f, 0.5f}, {-230.f, 0.f}, {60.f, 50.f}, kStepColour, 34), controller,
            minus);
    OnClick(MakeButton(row, "BtnPlus", "+", {1.f, 0.5f}, {-38.f, 0.f}, {60.f, 50.f}, kStepColour, 34), controller,
            plus);
    eng::GameObject* value = Place(row, "Value", {1.f, 0.5f}, {-134.f, 0.f}, {130.f, kRowHeight});
    eng::Text* text = UiHelper::Label(value, "Text", "", kLabelSize);
    text->bold = true;
    return text;
}

std::uint8_t Channel(float from, float to, float t) {
    return static_cast<std::uint8_t>(std::lround(255.f * (from + (to - from) * t)));
}

// One sprite of a check box: the knob at `t` (0 left, 1 right) over a track of that share of green.
std::shared_ptr<eng::Sprite> SwitchSprite(float t, const std::string& name) {
    const int w = kSwitchWidth;
    const int h = kSwitchHeight;
    const float r = h / 2.f;
    const float knobR = r - 5.f;
    const float knobX = r + (static_cast<float>(w) - 2.f * r) * t;
    const std::uint8_t track[3] = {Channel(0.42f, 0.22f, t), Channel(0.42f, 0.74f, t), Channel(0.48f, 0.38f, t)};
    std::vector<std::uint8_t> rgba(static_cast<std::size_t>(w * h * 4), 0);
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            const float px = static_cast<float>(x) + 0.5f;
            const float py = static_cast<float>(y) + 0.5f;
            // The pill: distance to the segment between the two end circles' centres.
            const float cx = std::clamp(px, r, static_cast<float>(w) - r);
            const float dTrack = std::hypot(px - cx, py - r);
            const float trackAlpha = std::clamp(r - dTrack + 0.5f, 0.f, 1.f);
            const float dKnob = std::hypot(px - knobX, py - r);
            const float knobAlpha = std::clamp(knobR - dKnob + 0.5f, 0.f, 1.f);
            std::uint8_t* p = &rgba[static_cast<std::size_t>((y * w + x) * 4)];
            for (int c = 0; c < 3; ++c)
                p[c] = static_cast<std::uint8_t>(std::lround(track[c] * (1.f - knobAlpha) + 255.f * knobAlpha));
            p[3] = static_cast<std::uint8_t>(std::lround(255.f * std::max(trackAlpha, knobAlpha)));
        }
    }
    auto texture = eng::Texture::FromPixels(w, h, std::move(rgba), name);
    return eng::Sprite::Create(texture, {0, 0, w, h}, {0.5f, 0.5f}, 100.f, name);
}

}  // namespace

std::vector<std::shared_ptr<eng::Sprite>> SwitchSprites(bool on) {
    // Drawn once per process: every settings panel, on every scene, shows the same frames.
    auto draw = [](bool turningOn) {
        std::vector<std::shared_ptr<eng::Sprite>> sprites;
        for (int i = 0; i < kSwitchFrames; ++i) {
            const float step = static_cast<float>(i) / static_cast<float>(kSwitchFrames - 1);
            const float t = turningOn ? step : 1.f - step;
            sprites.push_back(
                SwitchSprite(t, std::string(turningOn ? "switch-on-" : "switch-off-") + std::to_string(i)));
        }
        return sprites;
    };
    static const std::vector<std::shared_ptr<eng::Sprite>> kOn = draw(true);
    static const std::vector<std::shared_ptr<eng::Sprite>> kOff = draw(false);
    return on ? kOn : kOff;
}

SettingsPanelParts BuildSettingsPanel(eng::GameObject* canvas) {
    eng::GameObject* panel = UiHelper::Stretched(canvas, "SettingsPanel");
    // Built asleep: the controller starts, and fills the panel, when it is first shown.
    panel->SetActive(false);
    eng::GameObject* shade = UiHelper::Stretched(panel, "Shade");
    shade->AddComponent<eng::Image>()->setColor(kShade);  // catches the pointer: nothing behind reacts
    const float boxHeight = kTitleBand + kRowHeight * kRowCount + kCloseBand;
    eng::GameObject* box = Place(panel, "Box", {0.5f, 0.5f}, {0.f, 0.f}, {kBoxWidth, boxHeight});
    box->AddComponent<eng::Image>()->setColor(kBox);
    eng::GameObject* title = Place(box, "Title", {0.5f, 1.f}, {0.f, -kTitleBand / 2.f}, {kRowWidth, 80.f});
    UiHelper::Label(title, "Text", "Settings", 52)->bold = true;

    // The controller goes on last, so the pictures it sets up are all in place when it starts.
    auto* controller = panel->AddComponent<SettingController>();
    const auto on = SwitchSprites(true);
    const auto off = SwitchSprites(false);
    int index = 0;
    for (const SwitchRow& row : kSwitchRows) {
        eng::GameObject* go = Row(box, index++, row.name, row.caption);
        controller->*row.box = CheckBox(go, controller, row.click, on, off);
    }
    controller->txtDelayTime = Stepper(Row(box, index++, "DelayTime", "Note delay"), controller,
                                       &SettingController::OnMinusDelayTime, &SettingController::OnAddDelayTime);
    controller->txtSkyStepPlayerSensitivity =
        Stepper(Row(box, index++, "SkyStepPlayerSensitivity", "Ball sensitivity"), controller,
                &SettingController::OnMinusSkyStepPlayerSensitivity,
                &SettingController::OnAddSkyStepePlayerSensitivity);
    eng::GameObject* direction = Row(box, index++, "NoteDirection", "Note direction");
    eng::Text* directionText = nullptr;
    OnClick(MakeButton(direction, "BtnNoteDirection", "", {1.f, 0.5f}, {-134.f, 0.f}, {252.f, 50.f}, kStepColour, 26,
                       &directionText),
            controller, &SettingController::OnNoteDirectionClick);
    controller->txtNoteDirection = directionText;

    eng::Button* close = MakeButton(box, "BtnClose", "Close", {0.5f, 0.f}, {0.f, kCloseBand / 2.f}, {260.f, 80.f},
                                    kCloseColour, 34);
    eng::Ref<SettingController> self(controller);
    close->onClick.Subscribe([self] { CloseSettingsPanel(self.get()); });
    // The keys walk the rows top to bottom and Escape closes. No button is Enter's before the
    // player moves: a stray Enter changes no setting.
    auto* focus = panel->AddComponent<eng::KeyFocus>();
    for (eng::Button* button : box->GetComponentsInChildren<eng::Button>(true)) focus->Add(button);
    focus->AddBack(close);
    return {controller, close};
}

SettingController* OpenSettingsPanel() {
    SettingController* panel = eng::FindObjectOfType<SettingController>(true);
    if (!panel) {
        eng::GameObject* canvas = eng::GameObject::Create("SettingsCanvas");
        auto* scaler = canvas->AddComponent<eng::CanvasScaler>();
        scaler->uiScaleMode = eng::CanvasScaler::ScaleMode::ScaleWithScreenSize;
        scaler->referenceResolution = {720.f, 1280.f};
        scaler->matchWidthOrHeight = 1.f;
        canvas->AddComponent<eng::Canvas>()->sortingOrder = 100;  // over the menu it opens from
        panel = BuildSettingsPanel(canvas).controller;
    }
    panel->gameObject()->SetActive(true);
    // What may have changed since it was last shown.
    panel->RefreshPanel();
    return panel;
}

void CloseSettingsPanel(SettingController* panel) {
    if (panel) panel->gameObject()->SetActive(false);
}

}  // namespace bb
