#include "game/screens/popups/ExitGamePopup.h"

#include "engine/input/Input.h"
#include "engine/ui/input/KeyFocus.h"
#include "engine/ui/widgets/Selectable.h"

namespace bb {

void ExitGamePopup::Awake() {
    if (btnYes) yes_ = btnYes->onClick.SubscribeScoped([] {
        eng::Log::Info("ExitGamePopup :: quit");
        eng::Application::Quit();
    });
    if (btnNo) no_ = btnNo->onClick.SubscribeScoped([this] { Hide(); });
}

void ExitGamePopup::Update() {
    // Not over a panel that answers Escape itself, nor again as the question closes.
    if (eng::Input::backPressed() && !eng::KeyFocus::KeysTaken()) Show();
}

void ExitGamePopup::Show() {
    if (gShow) gShow->SetActive(true);
}

void ExitGamePopup::Hide() {
    if (gShow) gShow->SetActive(false);
}

}  // namespace bb
