/*
 * Builds the settings button in code and later finds it again by its path. The names "Box",
 * "ButtonSettings" and "SettingsPanel" link the two functions and must stay in step. Opening goes
 * through the buttons' own click events, so it runs the same handlers as a tap.
 */
#include "game/battle/panels/PauseSettings.h"

#include "engine/ui/input/KeyFocus.h"
#include "engine/ui/UI.h"
#include "game/battle/hud/GameUI.h"
#include "game/screens/SettingController.h"
#include "game/screens/kit/ButtonController.h"
#include "game/screens/settings/SettingsPanel.h"
#include "game/state/ui/UiHelper.h"

namespace bb {

// Without a pause panel or its "Box" child nothing is added. Each call places another button and
// another key entry, so it belongs once after each build of the panels.
void AddPauseSettings(GameUI& ui, float y) {
    eng::GameObject* pausePanel = ui.gPausePanel.get();
    eng::Transform* boxTransform = pausePanel ? pausePanel->transform().Find("Box") : nullptr;
    if (!boxTransform) return;
    eng::GameObject* pauseBox = boxTransform->gameObject();
    eng::GameObject* go = UiHelper::Place(pauseBox, "ButtonSettings", {0.5f, 0.5f}, {0.f, y}, {320.f, 92.f})->gameObject();
    auto* face = go->AddComponent<eng::Image>();
    face->setColor({0.42f, 0.32f, 0.62f, 1.f});
    auto* button = go->AddComponent<eng::Button>();
    button->targetGraphic = face;
    go->AddComponent<ButtonController>();
    UiHelper::Label(go, "Label", "Settings", 40)->bold = true;

    // Over the pause panel and inside it: playing on hides it with the pause panel.
    SettingsPanelParts settings = BuildSettingsPanel(pausePanel);
    eng::Ref<SettingController> panel(settings.controller);
    button->onClick.Subscribe([panel] {
        if (SettingController* p = panel.get()) {
            p->gameObject()->SetActive(true);
            p->RefreshPanel();
        }
    });
    // The pause panel's keys: Enter plays on, Escape goes home, the arrows reach the settings.
    auto* focus = pausePanel->GetComponent<eng::KeyFocus>();
    if (!focus) focus = pausePanel->AddComponent<eng::KeyFocus>();
    focus->AddMain(ui.buttonPausePlay.get());
    focus->AddBack(ui.buttonPauseHome.get());
    focus->Add(button);
    // Escape closes the settings, not the paused song.
    ui.panelKeys.push_back({settings.controller->gameObject(), GameUI::PanelKeyKind::Back, {settings.closeButton}});
}

bool OpenPauseSettings(GameUI& ui) {
    eng::GameObject* pausePanel = ui.gPausePanel.get();
    if (!pausePanel) return false;
    eng::Transform* settings = pausePanel->transform().Find("SettingsPanel");
    eng::Transform* button = pausePanel->transform().Find("Box/ButtonSettings");
    if (!settings || !button) return false;
    // A pause panel that is already open is left alone; pressing the pause button again is not
    // needed to reach the settings.
    if (!pausePanel->activeSelf()) {
        eng::Button* pause = ui.buttonPause.get();
        if (!pause || !pause->gameObject()->activeInHierarchy()) return false;
        pause->onClick.Invoke();
    }
    // The click may have had no effect, so the panel's own state decides whether to go on.
    if (!pausePanel->activeSelf()) return false;
    if (auto* press = button->gameObject()->GetComponent<eng::Button>()) press->onClick.Invoke();
    return settings->gameObject()->activeInHierarchy();
}

}  // namespace bb
