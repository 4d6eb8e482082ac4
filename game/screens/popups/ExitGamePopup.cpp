#include "game/screens/popups/ExitGamePopup.h"

#include "engine/input/Input.h"
#include "engine/ui/Selectable.h"

namespace bb {

void ExitGamePopup::Awake() {
    if (btnYes) yes_ = btnYes->onClick.SubscribeScoped([] {
        eng::Log::Info("ExitGamePopup :: quit");
        eng::Application::Quit();
    });
    if (btnNo) no_ = btnNo->onClick.SubscribeScoped([this] { Hide(); });
}

void ExitGamePopup::Update() {
    if (eng::Input::backPressed()) Show();
}

void ExitGamePopup::Show() {
    if (gShow) gShow->SetActive(true);
}

void ExitGamePopup::Hide() {
    if (gShow) gShow->SetActive(false);
}

}  // namespace bb
