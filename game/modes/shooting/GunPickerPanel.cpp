/*
 * Builds the gun picker's objects in code, wires its buttons and returns its controller. The
 * controller sits on the panel itself and is handed the objects it works with, while the button
 * that opens it goes into the top bar, outside the panel, so it stays usable while the panel is
 * inactive. Clicks reach the controller through a shared reference rather than a bare pointer.
 */
#include "game/modes/shooting/GunPickerPanel.h"

#include <string>

#include "engine/core/Core.h"
#include "engine/ui/UI.h"
#include "game/modes/shooting/SelectGunController.h"
#include "game/modes/shooting/weapons/WeaponPanel.h"
#include "game/modes/shooting/weapons/WeaponSelect.h"
#include "game/state/ui/UiHelper.h"

namespace bb {

namespace {

const eng::Color kShade{0.f, 0.f, 0.f, 0.65f};
const eng::Color kBox{0.13f, 0.1f, 0.22f, 0.97f};
const eng::Color kStage{0.24f, 0.19f, 0.4f, 1.f};
const eng::Color kPage{0.48f, 0.36f, 0.8f, 1.f};
const eng::Color kWatch{0.22f, 0.7f, 0.38f, 1.f};
const eng::Color kClose{0.95f, 0.45f, 0.2f, 1.f};

eng::Button* MakeButton(eng::GameObject* parent, const std::string& name, const std::string& label, glm::vec2 anchor,
                        glm::vec2 position, glm::vec2 size, const eng::Color& colour, int fontSize) {
    return UiHelper::Button(parent, name, label, anchor, position, size, colour, fontSize);
}

// The handler keeps a Ref and looks the controller up at each click; when that gives null, the
// click does nothing.
template <class F>
void OnClick(eng::Button* button, eng::Ref<SelectGunController> picker, F f) {
    button->onClick.Subscribe([picker, f] {
        if (SelectGunController* p = picker.get()) f(*p);
    });
}

}  // namespace

SelectGunController* GunPickerPanel::Build(eng::GameObject& canvas, eng::GameObject& topBar) {
    eng::GameObject* panel = UiHelper::Stretched(&canvas, "GunPicker");
    UiHelper::Stretched(panel, "Shade")->AddComponent<eng::Image>()->setColor(kShade);
    // Anchors are fractions of the parent and positions are offsets from them: {0.5, 0.5} with no
    // offset is the middle of the panel, while the title's {0.5, 1} with -60 lies 60 below the
    // box's top edge.
    eng::GameObject* box = UiHelper::Place(panel, "Box", {0.5f, 0.5f}, {0.f, 0.f}, {560.f, 860.f})->gameObject();
    box->AddComponent<eng::Image>()->setColor(kBox);
    UiHelper::Label(UiHelper::Place(box, "Title", {0.5f, 1.f}, {0.f, -60.f}, {500.f, 70.f})->gameObject(), "Text",
                    "GUNS", 48)
        ->bold = true;
    eng::GameObject* stage = UiHelper::Place(box, "Stage", {0.5f, 0.5f}, {0.f, 100.f}, {300.f, 420.f})->gameObject();
    stage->AddComponent<eng::Image>()->setColor(kStage);
    // The models' area is smaller than the stage, 220 by 380 inside 300 by 420, which leaves a
    // margin of 40 at each side and 20 above and below.
    eng::GameObject* container = UiHelper::Place(stage, "Models", {0.5f, 0.5f}, {0.f, 0.f}, {220.f, 380.f})->gameObject();

    auto* picker = panel->AddComponent<SelectGunController>();
    picker->panel = panel;
    picker->container = container;
    eng::Text* guide = UiHelper::Label(UiHelper::Place(box, "Guide", {0.5f, 0.f}, {0.f, 250.f}, {520.f, 60.f})->gameObject(),
                                       "Text", SelectGunController::kSelectedText, 28);
    picker->guideText = guide;
    // Three rows are measured up from the box's bottom edge: weapons at 60, this button at 160 and
    // the guide line at 250. Moving one means checking its neighbours.
    eng::Button* watch = MakeButton(box, "BtnSelectGun", "Watch ad", {0.5f, 0.f}, {0.f, 160.f}, {300.f, 90.f}, kWatch, 36);
    picker->btnSelectGun = watch->gameObject();
    // The arrows share the stage's offset of 100 and stand 215 to either side of the middle, so
    // they have to move with the stage.
    eng::Button* prev = MakeButton(box, "Prev", "◀", {0.5f, 0.5f}, {-215.f, 100.f}, {90.f, 120.f}, kPage, 44);
    eng::Button* next = MakeButton(box, "Next", "▶", {0.5f, 0.5f}, {215.f, 100.f}, {90.f, 120.f}, kPage, 44);
    eng::Button* close = MakeButton(box, "Close", "✕", {1.f, 1.f}, {-50.f, -50.f}, {76.f, 76.f}, kClose, 38);
    eng::Button* weapons = MakeButton(box, "Weapons", "WEAPONS", {0.5f, 0.f}, {0.f, 60.f}, {300.f, 76.f}, kPage, 30);
    // Built on the canvas, not under this panel, so switching the gun picker off does not switch
    // the weapon picker off with it. Its handler is written out because OnClick only serves
    // SelectGunController.
    eng::Ref<WeaponSelect> weaponPicker(WeaponPanel::Build(canvas));
    weapons->onClick.Subscribe([weaponPicker] {
        if (WeaponSelect* w = weaponPicker.get()) w->Open();
    });
    eng::Button* open = MakeButton(&topBar, "Guns", "GUNS", {1.f, 0.5f}, {-90.f, 0.f}, {150.f, 90.f}, kPage, 30);

    eng::Ref<SelectGunController> self(picker);
    OnClick(watch, self, [](SelectGunController& p) { p.SelectGun(); });
    OnClick(prev, self, [](SelectGunController& p) { p.PrevGun(); });
    OnClick(next, self, [](SelectGunController& p) { p.NextGun(); });
    OnClick(close, self, [](SelectGunController& p) { p.Hide(); });
    OnClick(open, self, [](SelectGunController& p) { p.Show(); });
    // Done last, once everything is built and wired; the list starts with the picker closed.
    panel->SetActive(false);
    return picker;
}

}  // namespace bb
