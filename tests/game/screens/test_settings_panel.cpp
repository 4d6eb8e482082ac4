// The settings panel worked like a player would: its switches, its two steppers and the note
// direction, each change on the file at once, and the handlers' side effects.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <optional>
#include <string>

#include "SettingsFixture.h"
#include "game/music/sound/AudioManager2.h"
#include "game/screens/kit/ImageAnimate.h"
#include "game/screens/settings/CheckBoxAnimation.h"

namespace bb {
namespace {

using test::SettingsTest;

// One switch of the panel seen from four sides: its object, its stored key, its static getter and
// the panel's reference to its check box. The tests set these against each other, so a key paired
// with another row's getter fails: the click writes 0 under the key while the getter still answers
// true.
struct SwitchRowCase {
    const char* row;  // the row's object in the panel's box
    const char* key;
    bool (*read)();
    // A pointer to member, so the table can be built before there is a panel; a test binds it with
    // panel->*row.box.
    eng::Ref<CheckBoxAnimation> SettingController::*box;
};

// The keys are the stored names and follow no single style ("isSfxOn" beside "is_show_rating"), so
// copy a key exactly when adding a row. The row name also becomes the test's name, which must be
// unique and made of letters, digits and underscores.
const SwitchRowCase kSwitchRows[] = {
    {"SettingSFX", "isSfxOn", &SettingController::isSfxOn, &SettingController::settingSFX},
    {"SettingMusic", "isBgMusicOn", &SettingController::isBgMusicOn, &SettingController::settingMusic},
    {"SettingVibration", "isVibration", &SettingController::isVibration, &SettingController::settingVibration},
    {"SettingOpponentNote", "isDisplayOpNote", &SettingController::isDisplayOpNote,
     &SettingController::settingOpponentNote},
    {"SettingShowRating", "is_show_rating", &SettingController::IsShowRating, &SettingController::settingShowRating},
    {"SettingShowCombo", "is_show_combo", &SettingController::IsShowCombo, &SettingController::settingShowCombo},
    {"SettingShowNoteSplash", "is_show_note_splash", &SettingController::IsShowNoteSplash,
     &SettingController::settingShowNoteSplash},
    {"SettingShowFlashLight", "IsFlashLightEnable", &SettingController::isFlashLightEnable,
     &SettingController::settingShowFlashLight},
    {"SettingShowFPS", "is_show_fps", &SettingController::IsShowFPS, &SettingController::settingShowFPS},
    {"SettingShowSongLength", "is_show_song_length", &SettingController::IsShowSongLength,
     &SettingController::settingShowSongLength},
    {"SettingShowHUD", "is_show_hud", &SettingController::IsShowHUD, &SettingController::settingShowHUD},
    {"SettingGunSFX", "isGunSFXOn", &SettingController::IsGunSFXOn, &SettingController::settingGunSFX},
};

// The check box shows the state: its picture of that state is up, the other one down.
void ExpectBoxShows(const CheckBoxAnimation* box, bool on, const std::string& what) {
    // An ASSERT leaves this helper only: a null box is reported without being dereferenced, and
    // the calling test goes on.
    ASSERT_NE(box, nullptr) << what;
    EXPECT_EQ(box->isEnable, on) << what;
    EXPECT_EQ(box->enable->gameObject()->activeSelf(), on) << what;
    EXPECT_EQ(box->disable->gameObject()->activeSelf(), !on) << what;
}

// The test stores nothing before it opens the panel, so each getter has to come up with its own
// default.
TEST_F(SettingsTest, AFreshInstallShowsEverySwitchOnAndTheDefaultNumbers) {
    SettingController* panel = OpenPanel();
    for (const SwitchRowCase& row : kSwitchRows) {
        EXPECT_TRUE(row.read()) << row.key;
        ExpectBoxShows((panel->*row.box).get(), true, row.row);
        // Compares the objects themselves, so a reference wired to a neighbouring row's box fails
        // even though both boxes show on.
        EXPECT_EQ(Part(panel, std::string(row.row) + "/CheckBox"), (panel->*row.box)->gameObject()) << row.row;
    }
    EXPECT_EQ(panel->txtDelayTime->text(), "0ms");
    EXPECT_EQ(panel->txtSkyStepPlayerSensitivity->text(), "2.7");
    EXPECT_EQ(panel->txtNoteDirection->text(), "Notes fall");
    EXPECT_EQ(SettingController::CurrentNoteDirection(), NoteDirection::UP_TO_DOWN);
}

class SwitchRowTest : public SettingsTest, public ::testing::WithParamInterface<SwitchRowCase> {};

// Starts from the default, on, so the first click has to store 0 and the second 1. The stored
// number, the getter and the pictures are checked separately, since one can be right while another
// lags behind.
TEST_P(SwitchRowTest, AClickStoresTheOtherValueOnTheFileAtOnce) {
    const SwitchRowCase& row = GetParam();
    SettingController* panel = OpenPanel();
    eng::GameObject* checkBox = Part(panel, std::string(row.row) + "/CheckBox");

    Click(checkBox);
    EXPECT_EQ(SavedInt(row.key), 0) << "a kill right after the click keeps it";
    EXPECT_FALSE(row.read());
    ExpectBoxShows((panel->*row.box).get(), false, "after one click");

    Click(checkBox);
    EXPECT_EQ(SavedInt(row.key), 1);
    EXPECT_TRUE(row.read());
    ExpectBoxShows((panel->*row.box).get(), true, "after two clicks");
}

// On is wider than the number 1. With 2 stored, a getter that tested for 1 would show the switch
// off, and a flip computed as 1 - value would store -1 instead of 0.
TEST_P(SwitchRowTest, AStoredTwoReadsOnAndTheNextClickStoresZero) {
    const SwitchRowCase& row = GetParam();
    // Stored before the panel opens, so that opening is what has to pick the value up.
    eng::Prefs::SetInt(row.key, 2);
    SettingController* panel = OpenPanel();
    EXPECT_TRUE(row.read());
    ExpectBoxShows((panel->*row.box).get(), true, "stored 2");
    Click(Part(panel, std::string(row.row) + "/CheckBox"));
    EXPECT_EQ(SavedInt(row.key), 0);
}

// Runs both tests above for each of the twelve rows, 24 in all, with names ending in the row, such
// as "/SettingSFX".
INSTANTIATE_TEST_SUITE_P(Rows, SwitchRowTest, ::testing::ValuesIn(kSwitchRows),
                         [](const auto& tp) { return std::string(tp.param.row); });

TEST_F(SettingsTest, AReopenedPanelShowsWhatChangedElsewhere) {
    SettingController* panel = OpenPanel();
    CloseSettingsPanel(panel);
    // Changed through the static setters while the panel is closed, so nothing tells the panel; it
    // has to read the values again when it opens.
    SettingController::setShowCombo(false);
    SettingController::setTimeNoteDelay(-150.f);
    EXPECT_EQ(OpenPanel(), panel) << "the scene's own panel, not a second one";
    ExpectBoxShows(panel->settingShowCombo.get(), false, "combo");
    EXPECT_EQ(panel->txtDelayTime->text(), "-150ms");
}

// ---------------------------------------------------------------- the steppers

struct StepperCase {
    // Ends the test's name, so it must be unique and free of spaces and dashes.
    const char* name;
    // Picks the buttons, and also which of the panel's two texts is compared.
    const char* row;
    const char* key;
    std::optional<float> stored;  // before the panel opens; none: a fresh install
    // Each press adds one step to the value the press before it left: -10 from a delay of 0 is ten
    // steps of 50 down, -500.
    int presses;                  // of plus when above 0, of minus when below
    float expected;
    const char* text;
};

class StepperTest : public SettingsTest, public ::testing::WithParamInterface<StepperCase> {};

// The stored float and the text are compared once, after the last press. The float gets a small
// tolerance because tenths have no exact binary form; the text has to match to the letter.
TEST_P(StepperTest, EachPressStepsSavesAndShowsTheValue) {
    const StepperCase& c = GetParam();
    if (c.stored) eng::Prefs::SetFloat(c.key, *c.stored);
    SettingController* panel = OpenPanel();
    // The sign of the count chooses the button and its absolute value the number of clicks.
    eng::GameObject* button = Part(panel, std::string(c.row) + (c.presses > 0 ? "/BtnPlus" : "/BtnMinus"));
    for (int i = 0; i < std::abs(c.presses); ++i) Click(button);
    EXPECT_FLOAT_EQ(SavedFloat(c.key), c.expected);
    // Any row not called "DelayTime" is read from the sensitivity text, so a third stepper would
    // need its own branch here.
    const bool isDelay = std::string(c.row) == "DelayTime";
    const eng::Ref<eng::Text>& text = isDelay ? panel->txtDelayTime : panel->txtSkyStepPlayerSensitivity;
    EXPECT_EQ(text->text(), c.text);
}

// NaN compares false with every bound, so a plain range check would let it through, and any step
// added to it stays NaN. The getters have to replace it before stepping.
const float kNaN = std::numeric_limits<float>::quiet_NaN();

INSTANTIATE_TEST_SUITE_P(
    Steps, StepperTest,
    ::testing::Values(
        StepperCase{"DelayTenMinus", "DelayTime", "timeNoteDelay", std::nullopt, -10, -500.f, "-500ms"},
        StepperCase{"DelayThreePlus", "DelayTime", "timeNoteDelay", std::nullopt, 3, 150.f, "150ms"},
        StepperCase{"DelayNoUpperBound", "DelayTime", "timeNoteDelay", 20000.f, 1, 20050.f, "20050ms"},
        StepperCase{"DelayFromAFraction", "DelayTime", "timeNoteDelay", 12.5f, -1, -37.5f, "-37.5ms"},
        StepperCase{"DelayDamagedReadsZero", "DelayTime", "timeNoteDelay", kNaN, 1, 50.f, "50ms"},
        StepperCase{"SensitivityPlus", "SkyStepPlayerSensitivity", "player_sensitivity", std::nullopt, 1, 2.8f, "2.8"},
        StepperCase{"SensitivityMinusThree", "SkyStepPlayerSensitivity", "player_sensitivity", std::nullopt, -3,
                    2.4f, "2.4"},
        StepperCase{"SensitivityUpToTen", "SkyStepPlayerSensitivity", "player_sensitivity", 9.95f, 1, 10.f, "10"},
        StepperCase{"SensitivityStaysAtTen", "SkyStepPlayerSensitivity", "player_sensitivity", 10.f, 2, 10.f, "10"},
        StepperCase{"SensitivityDownToHalf", "SkyStepPlayerSensitivity", "player_sensitivity", 0.55f, -1, 0.5f,
                    "0.5"},
        StepperCase{"SensitivityStaysAtHalf", "SkyStepPlayerSensitivity", "player_sensitivity", 0.5f, -2, 0.5f,
                    "0.5"},
        StepperCase{"SensitivityRoundsToOneDecimal", "SkyStepPlayerSensitivity", "player_sensitivity", 1.04f, 1,
                    1.1f, "1.1"},
        StepperCase{"SensitivityDamagedReadsDefault", "SkyStepPlayerSensitivity", "player_sensitivity", kNaN, 1,
                    2.8f, "2.8"}),
    [](const auto& tp) { return std::string(tp.param.name); });

// ---------------------------------------------------------------- side effects

TEST_F(SettingsTest, TheSoundSwitchesSetTheSoundServiceVolumesAndSaveThem) {
    SettingController* panel = OpenPanel();
    struct Case {
        const char* row;
        const char* volumeKey;
        float (*volume)();
        // The level expected once the switch is on again; effects and music each have their own
        // default.
        float onVolume;
    } cases[] = {
        {"SettingSFX", AudioPrefKeys::SFX_VOLUME_KEY, &AudioManager2::sfxVolume, AudioManager2::DEFAULT_VOLUME_VALUE},
        {"SettingMusic", AudioPrefKeys::MUSIC_VOLUME_KEY, &AudioManager2::musicVolume,
         AudioManager2::DEFAULT_MUSIC_VALUE},
    };
    // Two clicks per row leave its switch on again, so the second case starts with both sounds on.
    for (const Case& c : cases) {
        Click(Part(panel, std::string(c.row) + "/CheckBox"));
        // Off means a volume of 0, both in the running service and in its own stored key, which is
        // separate from the switch's key.
        EXPECT_FLOAT_EQ(c.volume(), 0.f) << c.row;
        EXPECT_FLOAT_EQ(SavedFloat(c.volumeKey), 0.f) << c.row;
        Click(Part(panel, std::string(c.row) + "/CheckBox"));
        EXPECT_FLOAT_EQ(c.volume(), c.onVolume) << c.row;
        EXPECT_FLOAT_EQ(SavedFloat(c.volumeKey), c.onVolume) << c.row;
    }
}

// Reads the haptics service itself rather than the stored switch: the click has to reach it
// without a restart.
TEST_F(SettingsTest, TheVibrationSwitchTurnsTheHapticsOffAndOn) {
    SettingController* panel = OpenPanel();
    Click(Part(panel, "SettingVibration/CheckBox"));
    EXPECT_FALSE(eng::Haptics::Local().IsEnabled());
    Click(Part(panel, "SettingVibration/CheckBox"));
    EXPECT_TRUE(eng::Haptics::Local().IsEnabled());
}

TEST_F(SettingsTest, TheNoteDirectionFlipsBetweenTheTwoAndIsSaved) {
    SettingController* panel = OpenPanel();
    eng::GameObject* button = Part(panel, "NoteDirection/BtnNoteDirection");
    Click(button);
    EXPECT_EQ(SettingController::CurrentNoteDirection(), NoteDirection::DOWN_TO_UP);
    // The stored form of the direction: 1 for DOWN_TO_UP, 0 for UP_TO_DOWN.
    EXPECT_EQ(SavedInt("currentNoteDirection"), 1);
    EXPECT_EQ(panel->txtNoteDirection->text(), "Notes rise");
    Click(button);
    EXPECT_EQ(SavedInt("currentNoteDirection"), 0);
    EXPECT_EQ(panel->txtNoteDirection->text(), "Notes fall");

    // Anything but the upward value reads as the ordinary direction, and the click goes up.
    eng::Prefs::SetInt("currentNoteDirection", 7);
    // The 7 was written past the open panel, so the panel has to be told to read it again.
    panel->RefreshPanel();
    EXPECT_EQ(panel->txtNoteDirection->text(), "Notes fall");
    // 7 counts as falling, so the flip has to store 1; one computed as 1 - value would store -6.
    Click(button);
    EXPECT_EQ(SavedInt("currentNoteDirection"), 1);
}

// Each piece has two getters: the Status one also asks whether the HUD is on, the plain one
// answers for the piece's own switch alone.
TEST_F(SettingsTest, TurningTheHudOffHidesItsPiecesButKeepsTheirOwnSwitches) {
    SettingController* panel = OpenPanel();
    Click(Part(panel, "SettingShowHUD/CheckBox"));
    // The four own switches are on by default, so a false here can only come from the HUD switch.
    for (bool (*status)() : {&SettingController::IsShowRatingStatus, &SettingController::IsShowComboStatus,
                             &SettingController::IsShowFPSStatus, &SettingController::IsShowSongLengthStatus})
        EXPECT_FALSE(status());
    for (bool (*own)() : {&SettingController::IsShowRating, &SettingController::IsShowCombo,
                          &SettingController::IsShowFPS, &SettingController::IsShowSongLength})
        EXPECT_TRUE(own());
    // With the HUD back on, the rating shows again without its own switch being touched.
    Click(Part(panel, "SettingShowHUD/CheckBox"));
    EXPECT_TRUE(SettingController::IsShowRatingStatus());
}

// Calls ApplySetting without opening a panel. Above zero turns the haptics on, zero and below turn
// them off, and a missing key counts as on.
TEST_F(SettingsTest, ApplySettingPutsTheStoredVibrationOnTheHaptics) {
    struct Case {
        std::optional<int> stored;
        bool enabled;
    } cases[] = {{std::nullopt, true}, {0, false}, {1, true}, {2, true}, {-1, false}};
    for (const Case& c : cases) {
        // The cases share one store, so a case without a value has to delete the key or it would
        // inherit the number of the case before it.
        if (c.stored) eng::Prefs::SetInt("isVibration", *c.stored);
        else eng::Prefs::DeleteKey("isVibration");
        // Set to the opposite first, so the check passes only if ApplySetting really sets the
        // haptics. In the failure text 99 stands for no stored value.
        eng::Haptics::Local().SetEnabled(!c.enabled);
        SettingController::ApplySetting();
        EXPECT_EQ(eng::Haptics::Local().IsEnabled(), c.enabled) << (c.stored ? *c.stored : 99);
    }
}

}  // namespace
}  // namespace bb
