/*
 * Keeps the player's settings in eng::Prefs and runs the panel that changes them. Getters read the
 * store on each call and setters save at once, so no second copy of a value here can go stale.
 * RefreshPanel brings the checkboxes and texts in line with the store. A click handler reads the
 * old value, stores the new one, and then updates its text or tells the sound or haptics service
 * where one is concerned.
 */
#include "game/screens/SettingController.h"

#include <algorithm>
#include <charconv>
#include <cmath>

#include "engine/sdk/platform/Haptics.h"
#include "engine/storage/Prefs.h"
#include "engine/ui/text/Text.h"
#include "game/music/sound/AudioManager2.h"
#include "game/screens/settings/CheckBoxAnimation.h"
#include "game/state/common/AppConstants.h"

namespace bb {

namespace {

// A switch that was never stored reads as on; a stored 0 or a negative number is off.
bool Switch(const char* key) { return eng::Prefs::GetInt(key, 1) > 0; }

// Every change reaches the file at once: a kill right after a click keeps it.
void SetSwitch(const char* key, bool on) {
    eng::Prefs::SetInt(key, on ? 1 : 0);
    eng::Prefs::Save();
}

void SetNumber(const char* key, float value) {
    eng::Prefs::SetFloat(key, value);
    eng::Prefs::Save();
}

// A number from the store that is not a number (a damaged file) reads as the default.
float Number(const char* key, float def) {
    // Catches NaN and both infinities, which would otherwise spread through every later step of
    // the value.
    const float value = eng::Prefs::GetFloat(key, def);
    return std::isfinite(value) ? value : def;
}

// The shortest text that reads back as the same float, whatever the C locale.
std::string FloatText(float value) {
    char buffer[32];
    // to_chars writes no terminating zero, so the string is built from the range up to end. The
    // shortest form of a float fits easily in 32 characters.
    auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, value);
    if (ec != std::errc()) return "0";
    return std::string(buffer, end);
}

// Takes a double so the sum is rounded before it is narrowed: 0.79999999 becomes 0.8 and prints as
// "0.8". Halves go away from zero, so 1.25 gives 1.3.
float RoundToTenth(double value) { return static_cast<float>(std::round(value * 10.0) / 10.0); }

}  // namespace

// Defines one getter and setter pair on one key, so both sides use the same spelling.
#define BB_SETTING_SWITCH(getter, setter, key) \
    bool SettingController::getter() { return Switch(key); } \
    void SettingController::setter(bool on) { SetSwitch(key, on); }

// The keys are saved data, mixed spelling included: after a rename the player's choice would no
// longer be found and the switch would read as on.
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

float SettingController::timeNoteDelay() { return Number("timeNoteDelay", 0.f); }
// Stored as given, with no limits; a negative delay is kept too.
void SettingController::setTimeNoteDelay(float ms) { SetNumber("timeNoteDelay", ms); }

float SettingController::PlayerSensitivity() { return Number("player_sensitivity", DEFAULT_SENSITIVITY); }
void SettingController::setPlayerSensitivity(float sensitivity) { SetNumber("player_sensitivity", sensitivity); }

NoteDirection SettingController::CurrentNoteDirection() {
    const int stored = eng::Prefs::GetInt("currentNoteDirection", AppConstants::DEFAULT_NOTE_DIRECTION_SETTING);
    // Only 1 means DOWN_TO_UP; any other stored number, even an unknown one, reads as UP_TO_DOWN.
    return stored == 1 ? NoteDirection::DOWN_TO_UP : NoteDirection::UP_TO_DOWN;
}

void SettingController::setCurrentNoteDirection(NoteDirection direction) {
    // Stores the enum's own number, which the getter compares with 1, so DOWN_TO_UP has to keep
    // that value.
    eng::Prefs::SetInt("currentNoteDirection", static_cast<int>(direction));
    eng::Prefs::Save();
}

// Haptics has an enabled state of its own, so the stored switch must be handed over to it;
// OnVibrationClick does the same after a change.
void SettingController::ApplySetting() { eng::Haptics::Instance().SetEnabled(isVibration()); }

std::string SettingController::DelayTimeText(float ms) { return FloatText(ms) + "ms"; }

std::string SettingController::SensitivityText(float sensitivity) { return FloatText(sensitivity); }

const char* SettingController::NoteDirectionText(NoteDirection direction) {
    return direction == NoteDirection::DOWN_TO_UP ? "Notes rise" : "Notes fall";
}

// ---------------------------------------------------------------- the panel

void SettingController::Start() { RefreshPanel(); }

void SettingController::RefreshPanel() {
    // Pairs each checkbox with its stored state. The references are members, so pointers to them
    // stay valid for this local table.
    const std::pair<const eng::Ref<CheckBoxAnimation>*, bool> boxes[] = {
        {&settingSFX, isSfxOn()},
        {&settingMusic, isBgMusicOn()},
        {&settingVibration, isVibration()},
        {&settingOpponentNote, isDisplayOpNote()},
        {&settingShowRating, IsShowRating()},
        {&settingShowCombo, IsShowCombo()},
        {&settingShowNoteSplash, IsShowNoteSplash()},
        {&settingShowFlashLight, isFlashLightEnable()},
        {&settingShowFPS, IsShowFPS()},
        {&settingShowSongLength, IsShowSongLength()},
        {&settingShowHUD, IsShowHUD()},
        {&settingGunSFX, IsGunSFXOn()},
    };
    // A checkbox that is not set is skipped, so a panel may have only some of them.
    for (const auto& [box, on] : boxes)
        if (CheckBoxAnimation* checkBox = box->get()) checkBox->Init(on);
    ShowDelayTime();
    ShowSensitivity();
    ShowNoteDirection();
}

void SettingController::OnSfxClick() {
    const bool on = !isSfxOn();
    setSfxOn(on);
    // Without a sound service the choice is still stored, as the setter ran first.
    if (AudioManager2* sound = AudioManager2::Instance()) sound->EffectOn(on);
    eng::Prefs::Save();  // the volume the sound service stored with it
}

void SettingController::OnBgMusicClick() {
    const bool on = !isBgMusicOn();
    setBgMusicOn(on);
    if (AudioManager2* sound = AudioManager2::Instance()) sound->MusicOn(on);
    eng::Prefs::Save();
}

void SettingController::OnVibrationClick() {
    const bool on = !isVibration();
    setVibration(on);
    eng::Haptics::Instance().SetEnabled(on);
}

// This and the handlers down to OnGunSFXClick only flip the stored switch; no service is told, so
// the change counts from the next read of the getter.
void SettingController::OnDisPlayOpNoteClick() { setDisplayOpNote(!isDisplayOpNote()); }
void SettingController::OnShowRatingClick() { setShowRating(!IsShowRating()); }
void SettingController::OnShowComboClick() { setShowCombo(!IsShowCombo()); }
void SettingController::OnShowNoteSplashClick() { setShowNoteSplash(!IsShowNoteSplash()); }
void SettingController::OnShowFlashLightClick() { setFlashLightEnable(!isFlashLightEnable()); }
void SettingController::OnShowFPSClick() { setShowFPS(!IsShowFPS()); }
void SettingController::OnShowSongLengthClick() { setShowSongLength(!IsShowSongLength()); }
void SettingController::OnShowHUDClick() { setShowHUD(!IsShowHUD()); }
void SettingController::OnGunSFXClick() { setGunSFXOn(!IsGunSFXOn()); }

// Steps without a limit in this direction, as OnMinusDelayTime does in the other, so the value can
// pass through zero.
void SettingController::OnAddDelayTime() {
    setTimeNoteDelay(timeNoteDelay() + kDelayStep);
    ShowDelayTime();
}

void SettingController::OnMinusDelayTime() {
    setTimeNoteDelay(timeNoteDelay() - kDelayStep);
    ShowDelayTime();
}

void SettingController::OnAddSkyStepePlayerSensitivity() {
    const double old = PlayerSensitivity();
    // Limited before rounding, and only at the top; the minus handler guards the bottom. The
    // rounding keeps repeated steps from piling up float error, and the cast gives std::min two
    // arguments of one type.
    setPlayerSensitivity(RoundToTenth(std::min(old + kSensitivityStep, static_cast<double>(kMaxSensitivity))));
    ShowSensitivity();
}

void SettingController::OnMinusSkyStepPlayerSensitivity() {
    const double old = PlayerSensitivity();
    setPlayerSensitivity(RoundToTenth(std::max(old - kSensitivityStep, static_cast<double>(kMinSensitivity))));
    ShowSensitivity();
}

void SettingController::OnNoteDirectionClick() {
    const bool wasUp = CurrentNoteDirection() == NoteDirection::DOWN_TO_UP;
    setCurrentNoteDirection(wasUp ? NoteDirection::UP_TO_DOWN : NoteDirection::DOWN_TO_UP);
    ShowNoteDirection();
}

// Reads the value back from the store, so the text shows what was really kept.
void SettingController::ShowDelayTime() {
    if (txtDelayTime) txtDelayTime->setText(DelayTimeText(timeNoteDelay()));
}

void SettingController::ShowSensitivity() {
    if (txtSkyStepPlayerSensitivity) txtSkyStepPlayerSensitivity->setText(SensitivityText(PlayerSensitivity()));
}

void SettingController::ShowNoteDirection() {
    if (txtNoteDirection) txtNoteDirection->setText(NoteDirectionText(CurrentNoteDirection()));
}

}  // namespace bb
