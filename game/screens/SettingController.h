#pragma once
// The player's settings, one key each in the key-value store, and the settings panel that
// changes them. Switches are stored as 1 or 0 and read as on when above 0; every change is
// saved to the store at once, so a kill right after a click loses nothing. The rest of the game
// reads the static properties; the panel (built by game/screens/settings/SettingsPanel) holds
// the check boxes and the two steppers.
#include <string>

#include "engine/core/Core.h"
#include "game/state/catalogue/GameMode.h"

namespace eng {
class Text;
}

namespace bb {

class CheckBoxAnimation;

class SettingController : public eng::Component {
public:
    // The ball mode's default steering factor, until a stored one.
    static constexpr float DEFAULT_SENSITIVITY = 2.7f;
    static constexpr float kMinSensitivity = 0.5f;
    static constexpr float kMaxSensitivity = 10.f;
    static constexpr float kSensitivityStep = 0.1f;
    static constexpr float kDelayStep = 50.f;  // milliseconds per press

    static bool isSfxOn();
    static void setSfxOn(bool on);
    static bool isBgMusicOn();
    static void setBgMusicOn(bool on);
    static bool isVibration();
    static void setVibration(bool on);
    static bool isDisplayOpNote();
    static void setDisplayOpNote(bool on);
    static bool IsShowRating();
    static void setShowRating(bool on);
    static bool IsShowCombo();
    static void setShowCombo(bool on);
    static bool IsShowNoteSplash();
    static void setShowNoteSplash(bool on);
    static bool isFlashLightEnable();
    static void setFlashLightEnable(bool on);
    static bool IsShowFPS();
    static void setShowFPS(bool on);
    static bool IsShowSongLength();
    static void setShowSongLength(bool on);
    static bool IsShowHUD();
    static void setShowHUD(bool on);
    static bool IsGunSFXOn();
    static void setGunSFXOn(bool on);
    static float timeNoteDelay();  // milliseconds
    static void setTimeNoteDelay(float ms);
    static float PlayerSensitivity();
    static void setPlayerSensitivity(float sensitivity);
    static NoteDirection CurrentNoteDirection();
    static void setCurrentNoteDirection(NoteDirection direction);

    // What the battle HUD reads: each piece also needs the HUD switch.
    static bool IsShowRatingStatus() { return IsShowRating() && IsShowHUD(); }
    static bool IsShowComboStatus() { return IsShowCombo() && IsShowHUD(); }
    static bool IsShowFPSStatus() { return IsShowFPS() && IsShowHUD(); }
    static bool IsShowSongLengthStatus() { return IsShowSongLength() && IsShowHUD(); }

    // The haptics service on or off from the vibration switch; at the start of a run.
    static void ApplySetting();

    // The texts: "{0}ms" of the delay, the sensitivity as it is stored (one decimal).
    static std::string DelayTimeText(float ms);
    static std::string SensitivityText(float sensitivity);

    // ------------------------------------------------------------------ the panel
    eng::Ref<eng::Text> txtDelayTime;
    eng::Ref<CheckBoxAnimation> settingSFX, settingMusic, settingVibration, settingOpponentNote, settingShowRating,
        settingShowCombo, settingShowNoteSplash, settingShowFlashLight, settingShowFPS, settingShowSongLength,
        settingShowHUD, settingGunSFX;
    eng::Ref<eng::Text> txtSkyStepPlayerSensitivity;
    // The note direction row's own words (the direction has no check box).
    eng::Ref<eng::Text> txtNoteDirection;

    void RefreshPanel();

    // The click handlers: each stores the new value and does its side effect; a check box
    // flips itself.
    void OnSfxClick();
    void OnBgMusicClick();
    void OnVibrationClick();
    void OnDisPlayOpNoteClick();
    void OnShowRatingClick();
    void OnShowComboClick();
    void OnShowNoteSplashClick();
    void OnShowFlashLightClick();
    void OnShowFPSClick();
    void OnShowSongLengthClick();
    void OnShowHUDClick();
    void OnGunSFXClick();
    void OnAddDelayTime();
    void OnMinusDelayTime();
    void OnAddSkyStepePlayerSensitivity();
    void OnMinusSkyStepPlayerSensitivity();
    void OnNoteDirectionClick();

    static const char* NoteDirectionText(NoteDirection direction);

protected:
    void Start() override;

private:
    void ShowDelayTime();
    void ShowSensitivity();
    void ShowNoteDirection();
};

}  // namespace bb
