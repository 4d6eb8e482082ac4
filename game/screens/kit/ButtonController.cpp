/*
 * Gives a button its click feedback by subscribing to the click event when the component starts.
 */
#include "game/screens/kit/ButtonController.h"

#include "engine/sdk/platform/Haptics.h"
#include "engine/ui/widgets/Selectable.h"
#include "game/music/sound/AudioManager2.h"
#include "game/screens/SettingController.h"

namespace bb {

void ButtonController::Start() {
    button = GetComponent<eng::Button>();
    if (!button) {
        eng::Log::Warning("ButtonController :: no button on '" + gameObject()->name() + "'");
        return;
    }
    // The subscription lives in click_, so it ends with this component. The vibration setting is
    // read on each click, so a change applies at once.
    click_ = button->onClick.SubscribeScoped([] {
        if (AudioManager2* sound = AudioManager2::Instance()) sound->PlaySFX(kClickSound, "", -1.f);
        if (SettingController::isVibration()) eng::Haptics::Instance().Impact(eng::HapticImpact::Medium);
    });
}

}  // namespace bb
