#include "game/screens/settings/Setting.h"

#include "engine/storage/Prefs.h"
#include "game/music/sound/SoundManager.h"

namespace bb {

void Setting::Awake() {
    isOn = eng::Prefs::GetInt(settingName, 1) > 0;
    ShowState();
}

void Setting::ChangeSetting() {
    isOn = !isOn;
    ShowState();
    eng::Prefs::SetInt(settingName, isOn ? 1 : 0);
    eng::Prefs::Save();
    // Any other row is a plain switch: it must not mute the music.
    if (settingName == SoundManager::SOUND_KEY)
        if (SoundManager* sound = SoundManager::Instance()) sound->Sounds(isOn);
}

void Setting::ShowState() {
    if (on) on->SetActive(isOn);
    if (off) off->SetActive(!isOn);
}

}  // namespace bb
