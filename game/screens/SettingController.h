#pragma once
// The player's settings, one key each in the key-value store. Switches are stored as 1 or 0
// and read as on when above 0. The settings panel itself comes with the menus; the rest of the
// game reads the static properties here.
namespace bb {

class SettingController {
public:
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

    // What the battle HUD reads: each piece also needs the HUD switch.
    static bool IsShowRatingStatus() { return IsShowRating() && IsShowHUD(); }
    static bool IsShowComboStatus() { return IsShowCombo() && IsShowHUD(); }
    static bool IsShowFPSStatus() { return IsShowFPS() && IsShowHUD(); }
    static bool IsShowSongLengthStatus() { return IsShowSongLength() && IsShowHUD(); }
};

}  // namespace bb
