#include "game/screens/SettingController.h"

#include "engine/storage/Prefs.h"

namespace bb {

namespace {

bool Switch(const char* key) { return eng::Prefs::GetInt(key, 1) > 0; }
void SetSwitch(const char* key, bool on) { eng::Prefs::SetInt(key, on ? 1 : 0); }

}  // namespace

#define BB_SETTING_SWITCH(getter, setter, key) \
    bool SettingController::getter() { return Switch(key); } \
    void SettingController::setter(bool on) { SetSwitch(key, on); }

BB_SETTING_SWITCH(isSfxOn, setSfxOn, "isSfxOn")
BB_SETTING_SWITCH(isBgMusicOn, setBgMusicOn, "isBgMusicOn")
BB_SETTING_SWITCH(isVibration, setVibration, "isVibration")
BB_SETTING_SWITCH(isDisplayOpNote, setDisplayOpNote, "isDisplayOpNote")
BB_SETTING_SWITCH(IsShowRating, setShowRating, "is_show_rating")
BB_SETTING_SWITCH(IsShowCombo, setShowCombo, "is_show_combo")
BB_SETTING_SWITCH(IsShowNoteSplash, setShowNoteSplash, "is_show_note_splash")
BB_SETTING_SWITCH(isFlashLightEnable, setFlashLightEnable, "IsFlashLightEnable")
BB_SETTING_SWITCH(IsShowFPS, setShowFPS, "is_show_fps")
BB_SETTING_SWITCH(IsShowSongLength, setShowSongLength, "is_show_song_length")
BB_SETTING_SWITCH(IsShowHUD, setShowHUD, "is_show_hud")
BB_SETTING_SWITCH(IsGunSFXOn, setGunSFXOn, "isGunSFXOn")

#undef BB_SETTING_SWITCH

float SettingController::timeNoteDelay() { return eng::Prefs::GetFloat("timeNoteDelay", 0.f); }
void SettingController::setTimeNoteDelay(float ms) { eng::Prefs::SetFloat("timeNoteDelay", ms); }

}  // namespace bb
