#include "game/state/common/AppConstants.h"

#include <tuple>

namespace bb {
namespace {

// Every writable field, once. Adding a field to the class means adding it here too, or
// ResetToDefaults leaves it as it is.
constexpr auto Fields() {
    // The members are static, so these are ordinary object pointers that need no AppConstants
    // instance, and their addresses are known at compile time, which lets the function be
    // constexpr. A tuple is used because the types differ: int, float, std::string, arrays and
    // colours. IS_TEST_MODE cannot be listed, since it is constant and WriteAll could not assign
    // to it.
    return std::make_tuple(
        &AppConstants::MAX_WEEK,
        &AppConstants::WEEK_ORDER,
        &AppConstants::SONG_LIST_SETUP_VERSION,
        &AppConstants::DEFAULT_SONG_DATA_VERSION,
        &AppConstants::ADS_TO_UNLOCK_SONG,
        &AppConstants::ADS_TO_UNLOCK_TABLE,
        &AppConstants::STARS_TO_UNLOCK_SONG,
        &AppConstants::STARS_TO_UNLOCK_TABLE,
        &AppConstants::LAST_SONGS_UNLOCK_CAP,
        &AppConstants::SONG_UNLOCK_BY_PLAY,
        &AppConstants::DEFAULT_DIFFICULTY,
        &AppConstants::DEFAULT_NOTE_DIRECTION_SETTING,
        &AppConstants::CHECK_NETWORK_BEFORE_PLAY,
        &AppConstants::FIRST_LAUNCH_TO_GAME,
        &AppConstants::SHOW_CHARACTER_SELECT,
        &AppConstants::DEFAULT_GUN_ID,
        &AppConstants::STORE_LINK,
        &AppConstants::TWO_PLAYER_UNLOCK_WEEK,
        &AppConstants::NOTE_UP_UNLOCK_WEEK,
        &AppConstants::CHALLENGE_UNLOCK_WEEK,
        &AppConstants::SKY_STEP_UNLOCK_WEEK,
        &AppConstants::SHOOTING_UNLOCK_WEEK,
        &AppConstants::NOTE_SIZE,
        &AppConstants::BASE_NOTE_SPEED,
        &AppConstants::TWO_PLAYER_BASE_NOTE_SPEED,
        &AppConstants::MAX_JUDGE_WINDOW,
        &AppConstants::TOUCH_LINE_TOLERANCE,
        &AppConstants::TAP_LINE_Y,
        &AppConstants::PERFECT_LINE_OFFSET,
        &AppConstants::TWO_PLAYER_LINE_OFFSET,
        &AppConstants::SHOOTING_TAP_LINE_Y,
        &AppConstants::MUSIC_TIME_OFFSET,
        &AppConstants::NOTE_TIME_OFFSET,
        &AppConstants::OPPONENT_NOTE_MIN_GAP,
        &AppConstants::NOTE_MERGE_GAP,
        &AppConstants::MAX_HOLD_LENGTH,
        &AppConstants::CAMERA_FOCUS_MIN_INTERVAL,
        &AppConstants::CAMERA_FOCUS_MIN_GAP,
        &AppConstants::TWO_PLAYER_FOCUS_MIN_INTERVAL,
        &AppConstants::TWO_PLAYER_FOCUS_MIN_GAP,
        &AppConstants::FOCUS_CHANGE_BEATS,
        &AppConstants::MIN_CAMERA_ASPECT,
        &AppConstants::OPPONENT_NOTES_IN_TUTORIAL,
        &AppConstants::SHOW_CHARACTERS,
        &AppConstants::CUSTOM_SONG_NOTE_STEP,
        &AppConstants::DEFAULT_MAX_HEALTH,
        &AppConstants::HEALTH_GAIN_FACTOR,
        &AppConstants::HEALTH_LOSS_FACTOR,
        &AppConstants::HEALTH_BOOST_RATE,
        &AppConstants::SLOW_DOWN_RATE,
        &AppConstants::SPEED_UP_RATE,
        &AppConstants::MAX_REVIVALS,
        &AppConstants::LAUNCHES_WITH_FREE_REVIVAL,
        &AppConstants::FREE_REVIVAL_SECONDS,
        &AppConstants::REVIVAL_NO_DAMAGE_SECONDS,
        &AppConstants::REVIVAL_REWIND_SECONDS,
        &AppConstants::REVIVAL_DIALOG_TYPE,
        &AppConstants::DEFAULT_SCORE_STAR_1,
        &AppConstants::DEFAULT_SCORE_STAR_2,
        &AppConstants::DEFAULT_SCORE_STAR_3,
        &AppConstants::STAR_1_NOTE_RATIO,
        &AppConstants::STAR_2_NOTE_RATIO,
        &AppConstants::STAR_3_NOTE_RATIO,
        &AppConstants::TWO_PLAYER_SCORE_SCALE,
        &AppConstants::TWO_PLAYER_HEALTH_BASE,
        &AppConstants::LAUNCHES_BEFORE_SCENE_ADS,
        &AppConstants::SONGS_BEFORE_INTERSTITIAL,
        &AppConstants::INTERSTITIAL_INTERVAL,
        &AppConstants::INTERSTITIAL_INTERVAL_NOT_MAIN,
        &AppConstants::SONGS_BEFORE_BANNER_IN_GAME,
        &AppConstants::BANNER_IN_GAME,
        &AppConstants::APP_OPEN_AD_GAP,
        &AppConstants::APP_OPEN_WAIT_SECONDS,
        &AppConstants::APP_OPEN_MAX_PER_RUN,
        &AppConstants::SHOW_PROMO_BANNERS,
        &AppConstants::USE_OLD_BANNER,
        &AppConstants::BANNER_FROM_CONFIG_SERVICE,
        &AppConstants::CALL_API,
        &AppConstants::USE_BACKUP_SERVER,
        &AppConstants::NOTICE_COUNTRIES,
        &AppConstants::MAIN_COLOR,
        &AppConstants::DISABLED_COLOR,
        &AppConstants::BUTTON_COLOR,
        &AppConstants::COLOR_OFFSET,
        &AppConstants::BRIGHT_COLOR,
        &AppConstants::DARK_COLOR,
        &AppConstants::RATE_PROMPT_VALUE,
        &AppConstants::MIN_BEAT_VALUE,
        &AppConstants::MTSMN_VALUE,
        &AppConstants::MTMNCL_VALUE);
}

// make_tuple stores copies, including those of the strings and arrays. A tuple of references, as
// std::tie builds, would follow later writes to the fields and leave nothing to restore.
template <class Tuple, size_t... I>
auto ReadAll(const Tuple& fields, std::index_sequence<I...>) {
    return std::make_tuple(*std::get<I>(fields)...);
}

// The comma fold expands to one assignment per index, from left to right; index 0, for example,
// writes the saved 100000 back to MAX_WEEK.
template <class Tuple, class Values, size_t... I>
void WriteAll(const Tuple& fields, const Values& values, std::index_sequence<I...>) {
    ((*std::get<I>(fields) = std::get<I>(values)), ...);
}

// The count comes from the type that Fields returns, so a new field in the list needs no change
// here.
constexpr auto kIndices = std::make_index_sequence<std::tuple_size_v<decltype(Fields())>>{};

// Taken during start-up, after the fields got their initial values (they are defined earlier
// in this file through the header) and before any game code ran.
const auto kStartValues = ReadAll(Fields(), kIndices);

}  // namespace

// Overwrites values that the remote configuration or the tutorial has set: a MAX_WEEK changed to
// 12 goes back to 100000. The fields keep their addresses, but a copy of a value taken earlier is
// not updated. The snapshot is const, so repeated calls give the same result.
void AppConstants::ResetToDefaults() { WriteAll(Fields(), kStartValues, kIndices); }

}  // namespace bb
