/*
 * Start finds the button and ties its click to an effect, looked up by clip name at each click.
 */
#include "game/music/sound/ButtonSound.h"

#include "game/music/sound/AudioManager2.h"

namespace bb {

const char* ClipName(ButtonSoundType type) {
    switch (type) {
        case ButtonSoundType::se_bt: return "se_bt";
        case ButtonSoundType::se_bt_ok: return "se_bt_ok";
        case ButtonSoundType::se_bt_cancel: return "se_bt_cancel";
    }
    // Reached only by a value outside the enum, such as one cast from an int.
    return "se_bt";
}

void ButtonSound::Start() {
    if (!button) button = GetComponent<eng::Button>();
    if (!button) {
        eng::Log::Warning("ButtonSound :: no button on '" + gameObject()->name() + "'");
        return;
    }
    // The subscription is a member, so the captured this does not outlive the component.
    click_ = button->onClick.SubscribeScoped([this] {
        if (AudioManager2* sound = AudioManager2::Instance()) sound->PlaySFX(ClipName(buttonType), "", -1.f);
    });
}

}  // namespace bb
