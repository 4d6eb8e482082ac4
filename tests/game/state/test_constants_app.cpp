/*
 * Checks the start values of the fields in AppConstants, the arithmetic behind its two derived
 * colours, and the reset that puts changed fields back. The fields are static and writable, so a
 * write in one test would still be there in the next; the fixture resets them around each test.
 * Defaults are held in tables that pair a field's current value with a literal, and a loop
 * compares the rows and names the field that differs. Colours go through a second table, written
 * in 255ths and compared with a small tolerance.
 */
#include <gtest/gtest.h>

#include <string>
#include <variant>

#include "game/state/common/AppConstants.h"

namespace bb {
namespace {

using Value = std::variant<int, float, std::string>;

// Comparing two variants compares the held type first and the value second. A field that turned
// from int to float would fail its row even with the same number: 2 and 2.f are not equal here.
struct DefaultCase {
    const char* field;
    // A copy taken while the table is built, so a later write to the field does not change the
    // row.
    Value actual;
    Value expected;
};

class AppConstantsTest : public ::testing::Test {
protected:
    // The reset on entry covers a change left behind by a test outside this fixture; the one on
    // exit keeps this fixture's own writes from reaching others that run later in the same
    // program.
    void SetUp() override { AppConstants::ResetToDefaults(); }
    void TearDown() override { AppConstants::ResetToDefaults(); }
};

// SetUp has already run the reset, so the values read here are those in force after
// ResetToDefaults.
TEST_F(AppConstantsTest, FieldsStartAtTheirDefaults) {
    using A = AppConstants;
    // Floats in this table are compared exactly, without tolerance, so each expected literal must
    // round to the same float as the field. A field is covered only once it has a row, and a
    // default changed on purpose needs its row changed too.
    const DefaultCase cases[] = {
        {"MAX_WEEK", A::MAX_WEEK, 100000},
        {"WEEK_ORDER", A::WEEK_ORDER, 123456789},
        {"SONG_LIST_SETUP_VERSION", A::SONG_LIST_SETUP_VERSION, 16},
        {"DEFAULT_SONG_DATA_VERSION", A::DEFAULT_SONG_DATA_VERSION, 5},
        {"ADS_TO_UNLOCK_SONG", A::ADS_TO_UNLOCK_SONG, 3},
        {"STARS_TO_UNLOCK_SONG", A::STARS_TO_UNLOCK_SONG, 3},
        {"LAST_SONGS_UNLOCK_CAP", A::LAST_SONGS_UNLOCK_CAP, 2},
        {"SONG_UNLOCK_BY_PLAY", A::SONG_UNLOCK_BY_PLAY, 0},
        {"DEFAULT_DIFFICULTY", A::DEFAULT_DIFFICULTY, 1},
        {"DEFAULT_NOTE_DIRECTION_SETTING", A::DEFAULT_NOTE_DIRECTION_SETTING, 0},
        {"CHECK_NETWORK_BEFORE_PLAY", A::CHECK_NETWORK_BEFORE_PLAY, 0},
        {"FIRST_LAUNCH_TO_GAME", A::FIRST_LAUNCH_TO_GAME, 1},
        {"SHOW_CHARACTER_SELECT", A::SHOW_CHARACTER_SELECT, 1},
        {"DEFAULT_GUN_ID", A::DEFAULT_GUN_ID, std::string("gun-1")},
        {"TWO_PLAYER_UNLOCK_WEEK", A::TWO_PLAYER_UNLOCK_WEEK, 5},
        {"NOTE_UP_UNLOCK_WEEK", A::NOTE_UP_UNLOCK_WEEK, 3},
        {"CHALLENGE_UNLOCK_WEEK", A::CHALLENGE_UNLOCK_WEEK, 7},
        {"SKY_STEP_UNLOCK_WEEK", A::SKY_STEP_UNLOCK_WEEK, 7},
        {"SHOOTING_UNLOCK_WEEK", A::SHOOTING_UNLOCK_WEEK, 9},
        {"NOTE_SIZE", A::NOTE_SIZE, 1.6f},
        {"BASE_NOTE_SPEED", A::BASE_NOTE_SPEED, 6.25f},
        {"TWO_PLAYER_BASE_NOTE_SPEED", A::TWO_PLAYER_BASE_NOTE_SPEED, 5.f},
        {"MAX_JUDGE_WINDOW", A::MAX_JUDGE_WINDOW, 2.f},
        {"TOUCH_LINE_TOLERANCE", A::TOUCH_LINE_TOLERANCE, 1.5f},
        {"TAP_LINE_Y", A::TAP_LINE_Y, -2.9f},
        {"PERFECT_LINE_OFFSET", A::PERFECT_LINE_OFFSET, 3.8f},
        {"TWO_PLAYER_LINE_OFFSET", A::TWO_PLAYER_LINE_OFFSET, 4.2f},
        {"SHOOTING_TAP_LINE_Y", A::SHOOTING_TAP_LINE_Y, -2.2f},
        {"MUSIC_TIME_OFFSET", A::MUSIC_TIME_OFFSET, 0.05f},
        {"NOTE_TIME_OFFSET", A::NOTE_TIME_OFFSET, 0.175f},
        {"OPPONENT_NOTE_MIN_GAP", A::OPPONENT_NOTE_MIN_GAP, 0.5f},
        {"NOTE_MERGE_GAP", A::NOTE_MERGE_GAP, 0.01f},
        {"MAX_HOLD_LENGTH", A::MAX_HOLD_LENGTH, 3},
        {"CAMERA_FOCUS_MIN_INTERVAL", A::CAMERA_FOCUS_MIN_INTERVAL, 1.f},
        {"CAMERA_FOCUS_MIN_GAP", A::CAMERA_FOCUS_MIN_GAP, 1.f},
        {"TWO_PLAYER_FOCUS_MIN_INTERVAL", A::TWO_PLAYER_FOCUS_MIN_INTERVAL, 0.5f},
        {"TWO_PLAYER_FOCUS_MIN_GAP", A::TWO_PLAYER_FOCUS_MIN_GAP, 0.5f},
        {"FOCUS_CHANGE_BEATS", A::FOCUS_CHANGE_BEATS, 4},
        {"MIN_CAMERA_ASPECT", A::MIN_CAMERA_ASPECT, 0.6f},
        {"OPPONENT_NOTES_IN_TUTORIAL", A::OPPONENT_NOTES_IN_TUTORIAL, 1},
        {"SHOW_CHARACTERS", A::SHOW_CHARACTERS, 1},
        {"CUSTOM_SONG_NOTE_STEP", A::CUSTOM_SONG_NOTE_STEP, 16},
        {"DEFAULT_MAX_HEALTH", A::DEFAULT_MAX_HEALTH, 30},
        {"HEALTH_GAIN_FACTOR", A::HEALTH_GAIN_FACTOR, 1},
        {"HEALTH_LOSS_FACTOR", A::HEALTH_LOSS_FACTOR, 2},
        {"HEALTH_BOOST_RATE", A::HEALTH_BOOST_RATE, 2.f},
        {"SLOW_DOWN_RATE", A::SLOW_DOWN_RATE, 0.8f},
        {"SPEED_UP_RATE", A::SPEED_UP_RATE, 2.f},
        {"MAX_REVIVALS", A::MAX_REVIVALS, 2},
        {"LAUNCHES_WITH_FREE_REVIVAL", A::LAUNCHES_WITH_FREE_REVIVAL, 3},
        {"FREE_REVIVAL_SECONDS", A::FREE_REVIVAL_SECONDS, 10},
        {"REVIVAL_NO_DAMAGE_SECONDS", A::REVIVAL_NO_DAMAGE_SECONDS, 3.f},
        {"REVIVAL_REWIND_SECONDS", A::REVIVAL_REWIND_SECONDS, 2.f},
        {"REVIVAL_DIALOG_TYPE", A::REVIVAL_DIALOG_TYPE, 1},
        {"DEFAULT_SCORE_STAR_1", A::DEFAULT_SCORE_STAR_1, 10},
        {"DEFAULT_SCORE_STAR_2", A::DEFAULT_SCORE_STAR_2, 20},
        {"DEFAULT_SCORE_STAR_3", A::DEFAULT_SCORE_STAR_3, 1000},
        {"STAR_1_NOTE_RATIO", A::STAR_1_NOTE_RATIO, 0.25f},
        {"STAR_2_NOTE_RATIO", A::STAR_2_NOTE_RATIO, 0.5f},
        {"STAR_3_NOTE_RATIO", A::STAR_3_NOTE_RATIO, 1.f},
        {"TWO_PLAYER_SCORE_SCALE", A::TWO_PLAYER_SCORE_SCALE, 200},
        {"TWO_PLAYER_HEALTH_BASE", A::TWO_PLAYER_HEALTH_BASE, 50},
        {"LAUNCHES_BEFORE_SCENE_ADS", A::LAUNCHES_BEFORE_SCENE_ADS, 2},
        {"SONGS_BEFORE_INTERSTITIAL", A::SONGS_BEFORE_INTERSTITIAL, 0},
        {"INTERSTITIAL_INTERVAL", A::INTERSTITIAL_INTERVAL, 5},
        {"INTERSTITIAL_INTERVAL_NOT_MAIN", A::INTERSTITIAL_INTERVAL_NOT_MAIN, 60},
        {"SONGS_BEFORE_BANNER_IN_GAME", A::SONGS_BEFORE_BANNER_IN_GAME, 20},
        {"BANNER_IN_GAME", A::BANNER_IN_GAME, 0},
        {"APP_OPEN_AD_GAP", A::APP_OPEN_AD_GAP, 10},
        {"APP_OPEN_WAIT_SECONDS", A::APP_OPEN_WAIT_SECONDS, 5},
        {"APP_OPEN_MAX_PER_RUN", A::APP_OPEN_MAX_PER_RUN, 1},
        {"SHOW_PROMO_BANNERS", A::SHOW_PROMO_BANNERS, 1},
        {"USE_OLD_BANNER", A::USE_OLD_BANNER, 0},
        {"BANNER_FROM_CONFIG_SERVICE", A::BANNER_FROM_CONFIG_SERVICE, 0},
        {"CALL_API", A::CALL_API, 0},
        {"USE_BACKUP_SERVER", A::USE_BACKUP_SERVER, 0},
        {"NOTICE_COUNTRIES", A::NOTICE_COUNTRIES, std::string("CN")},
        {"RATE_PROMPT_VALUE", A::RATE_PROMPT_VALUE, 2},
        {"MIN_BEAT_VALUE", A::MIN_BEAT_VALUE, 16},
        {"MTSMN_VALUE", A::MTSMN_VALUE, 0.035f},
        {"MTMNCL_VALUE", A::MTMNCL_VALUE, 0.08f},
    };
    // EXPECT rather than ASSERT lets the loop go on after a mismatch, so one run lists each field
    // that differs.
    for (const DefaultCase& c : cases) {
        EXPECT_EQ(c.actual, c.expected) << c.field;
    }
    EXPECT_FALSE(A::IS_TEST_MODE);
}

// Each table is compared as a whole, so the order of its rows matters as well as their numbers.
TEST_F(AppConstantsTest, UnlockTablesHoldTheirRows) {
    const AppConstants::UnlockTable3 ads = {{{1, 1}, {1, 2}, {99999, 3}}};
    const AppConstants::UnlockTable2 stars = {{{1, 1}, {99999, 3}}};
    EXPECT_EQ(AppConstants::ADS_TO_UNLOCK_TABLE, ads);
    EXPECT_EQ(AppConstants::STARS_TO_UNLOCK_TABLE, stars);
}

// Both members have the same type but different scales: actual has channels from 0 to 1, expected
// holds 0 to 255 and is no usable colour until it is divided.
struct ColourCase {
    const char* field;
    eng::Color actual;
    eng::Color expected;  // 255ths
};

TEST_F(AppConstantsTest, ColoursStartAtTheirDefaults) {
    using A = AppConstants;
    // DARK_COLOR is (160 - 140, 221 - 70, 255 - 110) = (20, 151, 145). Its alpha does not follow
    // that sum: 255 - 255 would give 0, yet the colour stays opaque at 255.
    const ColourCase cases[] = {
        {"MAIN_COLOR", A::MAIN_COLOR, {160, 221, 255, 255}},
        {"DISABLED_COLOR", A::DISABLED_COLOR, {107, 107, 107, 255}},
        {"BUTTON_COLOR", A::BUTTON_COLOR, {0, 0, 0, 255}},
        {"COLOR_OFFSET", A::COLOR_OFFSET, {140, 70, 110, 255}},
        // main + offset is (300, 291, 365): every channel held at full.
        {"BRIGHT_COLOR", A::BRIGHT_COLOR, {255, 255, 255, 255}},
        // main - offset stays inside the range on its own.
        {"DARK_COLOR", A::DARK_COLOR, {20, 151, 145, 255}},
    };
    for (const ColourCase& c : cases) {
        // The tolerance is for the derived colours: subtracting two rounded fractions such as
        // 160/255 and 140/255 need not give exactly the float nearest to 20/255.
        for (int i = 0; i < 4; ++i)
            EXPECT_NEAR(c.actual[i], c.expected[i] / 255.f, 1e-6f) << c.field << " channel " << i;
    }
}

TEST_F(AppConstantsTest, OffsetColourKeepsEveryChannelInRange) {
    // Chosen so that each direction leaves the range once: red goes up to 1.1 and is held at 1,
    // green goes down to -0.15 and is held at 0. Blue stays inside both ways, at 0.7 and 0.3, and
    // shows the plain sum.
    const eng::Color base{0.9f, 0.05f, 0.5f, 0.3f};
    const eng::Color offset{0.2f, 0.2f, 0.2f, 0.9f};
    const eng::Color up = OffsetColor(base, offset, +1.f);
    const eng::Color down = OffsetColor(base, offset, -1.f);
    EXPECT_FLOAT_EQ(up.r, 1.f);
    EXPECT_FLOAT_EQ(up.g, 0.25f);
    EXPECT_FLOAT_EQ(up.b, 0.7f);
    EXPECT_FLOAT_EQ(down.r, 0.7f);
    EXPECT_FLOAT_EQ(down.g, 0.f);
    EXPECT_FLOAT_EQ(down.b, 0.3f);
    EXPECT_FLOAT_EQ(up.a, 1.f);  // opaque whatever the inputs say
    // This is the telling alpha check. Going up, 0.3 + 0.9 would be held at 1 anyway; going down,
    // 0.3 - 0.9 would be held at 0, so a result of 1 means alpha is set and not computed.
    EXPECT_FLOAT_EQ(down.a, 1.f);
    for (const eng::Color& c : {AppConstants::BRIGHT_COLOR, AppConstants::DARK_COLOR})
        for (int i = 0; i < 4; ++i) {
            EXPECT_GE(c[i], 0.f);
            EXPECT_LE(c[i], 1.f);
        }
}

// Writes one field of each kind: int, float, string, colour and table.
TEST_F(AppConstantsTest, FieldsAreWritableAndResetRestoresTheStartValues) {
    AppConstants::WEEK_ORDER = 213;
    AppConstants::NOTE_TIME_OFFSET = 0.3f;
    AppConstants::NOTICE_COUNTRIES = "VN,TH";
    AppConstants::MAIN_COLOR = eng::Colors::Red;
    // The second number of the last row, which starts as 3.
    AppConstants::ADS_TO_UNLOCK_TABLE[2][1] = 7;
    // Shows that the write took effect, since otherwise the checks after the reset would prove
    // nothing.
    EXPECT_EQ(AppConstants::WEEK_ORDER, 213);

    AppConstants::ResetToDefaults();
    EXPECT_EQ(AppConstants::WEEK_ORDER, 123456789);
    EXPECT_FLOAT_EQ(AppConstants::NOTE_TIME_OFFSET, 0.175f);
    EXPECT_EQ(AppConstants::NOTICE_COUNTRIES, "CN");
    // The red channel is enough to tell the two colours apart: the default is 160/255, about
    // 0.627, against a full red of 1.
    EXPECT_FLOAT_EQ(AppConstants::MAIN_COLOR.r, 160 / 255.f);
    EXPECT_EQ(AppConstants::ADS_TO_UNLOCK_TABLE[2][1], 3);
}

}  // namespace
}  // namespace bb
