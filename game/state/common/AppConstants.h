#pragma once
// Every tuning value and fixed text of the game in one place. The fields are static and
// writable: the remote configuration overwrites many of them at start (first from the values
// cached at the last run, later from the service), and the tutorial flips one. Read a field at
// the moment you need it and never keep a copy.
//
// The quoted name after a field is its remote key, where it has one. Integer switches mean
// "on" when above 0 unless the comment says otherwise.
#include <array>
#include <string>

#include "engine/render/image/Color.h"

namespace bb {

// base + sign * offset per colour channel, clamped to 0..1, alpha 1.
constexpr eng::Color OffsetColor(const eng::Color& base, const eng::Color& offset, float sign) {
    auto clamp01 = [](float v) { return v < 0.f ? 0.f : (v > 1.f ? 1.f : v); };
    // x, y, z rather than r, g, b: only the member a vector was built through may be read at compile time.
    return {clamp01(base.x + sign * offset.x), clamp01(base.y + sign * offset.y), clamp01(base.z + sign * offset.z),
            1.f};
}

namespace app_constants_detail {
inline constexpr eng::Color kMainColor{160 / 255.f, 221 / 255.f, 1.f, 1.f};
inline constexpr eng::Color kColorOffset{140 / 255.f, 70 / 255.f, 110 / 255.f, 1.f};
inline constexpr eng::Color kBrightColor = OffsetColor(kMainColor, kColorOffset, +1.f);
inline constexpr eng::Color kDarkColor = OffsetColor(kMainColor, kColorOffset, -1.f);
}  // namespace app_constants_detail

class AppConstants {
public:
    AppConstants() = delete;

    using UnlockTable3 = std::array<std::array<int, 2>, 3>;
    using UnlockTable2 = std::array<std::array<int, 2>, 2>;

    // --- Catalogue, unlocks and start-up ---------------------------------------------------
    static inline int MAX_WEEK = 100000;                    // "MAXWSIGAME": highest story week offered
    static inline int WEEK_ORDER = 123456789;               // "SDWEEKSRT": digit d = week d - 1
    static inline int SONG_LIST_SETUP_VERSION = 16;         // version of the one-time unlock set-up
    static inline int DEFAULT_SONG_DATA_VERSION = 5;        // default "song_data_version", "list_song_version"
    static inline int ADS_TO_UNLOCK_SONG = 3;               // "NATUSONG": ad price when no table row applies
    // Rows (threshold, price): the first row whose threshold exceeds the songs already unlocked by ads.
    static inline UnlockTable3 ADS_TO_UNLOCK_TABLE = {{{1, 1}, {1, 2}, {99999, 3}}};
    static inline int STARS_TO_UNLOCK_SONG = 3;             // "NSTUSONG"
    // Rows (threshold, stars), looked up like the ads table.
    static inline UnlockTable2 STARS_TO_UNLOCK_TABLE = {{{1, 1}, {99999, 3}}};
    static inline int LAST_SONGS_UNLOCK_CAP = 2;            // length of the stored last-unlocked list
    static inline int SONG_UNLOCK_BY_PLAY = 0;              // "CUSWPSM"
    static inline int DEFAULT_DIFFICULTY = 1;               // "DGDMODE": a DifficultMode value
    static inline int DEFAULT_NOTE_DIRECTION_SETTING = 0;   // default of "currentNoteDirection"
    static inline int CHECK_NETWORK_BEFORE_PLAY = 0;        // exactly 1: check the connection first
    static inline int FIRST_LAUNCH_TO_GAME = 1;             // "IGTSGIFT": exactly 1: first launch goes to the game
    static inline int SHOW_CHARACTER_SELECT = 1;            // "ISSHCHSELEC"
    static inline std::string DEFAULT_GUN_ID = "gun-1";     // gun while none is stored
    // The store's app-details address followed by the app identifier.
    static inline std::string STORE_LINK = "https://store.beatbout.example/app/details?id=game.beatbout";

    // --- Mode unlocks: story weeks to clear ------------------------------------------------
    static inline int TWO_PLAYER_UNLOCK_WEEK = 5;  // "TFMUW"
    static inline int NOTE_UP_UNLOCK_WEEK = 3;     // "NUMUW"
    static inline int CHALLENGE_UNLOCK_WEEK = 7;   // "CHMUW"
    static inline int SKY_STEP_UNLOCK_WEEK = 7;    // "THMUW"
    static inline int SHOOTING_UNLOCK_WEEK = 9;    // "SGMUW"

    // --- Battle geometry and timing --------------------------------------------------------
    static inline float NOTE_SIZE = 1.6f;                     // "DBSIZE": world units; hold lengths count in these
    static inline float BASE_NOTE_SPEED = 6.25f;              // "DBSPEED": units per second
    static inline float TWO_PLAYER_BASE_NOTE_SPEED = 5.f;     // "TFDBSPEED"
    static inline float MAX_JUDGE_WINDOW = 2.f;               // "MAXMTTAREA"
    static inline float TOUCH_LINE_TOLERANCE = 1.5f;          // "OBOXT"
    static inline float TAP_LINE_Y = -2.9f;                   // "LINEPOSY"
    static inline float PERFECT_LINE_OFFSET = 3.8f;           // "PLINEPOSY"
    static inline float TWO_PLAYER_LINE_OFFSET = 4.2f;        // "TFLINEPY"
    static inline float SHOOTING_TAP_LINE_Y = -2.2f;
    static inline float MUSIC_TIME_OFFSET = 0.05f;            // "DTPMUSIC": seconds
    static inline float NOTE_TIME_OFFSET = 0.175f;            // "DTCDEF": seconds
    static inline float OPPONENT_NOTE_MIN_GAP = 0.5f;         // "MINTSOAMN": seconds
    static inline float NOTE_MERGE_GAP = 0.01f;               // "TIMEB2NCI": seconds
    static inline int MAX_HOLD_LENGTH = 3;                    // "MAXHLNC": note units
    static inline float CAMERA_FOCUS_MIN_INTERVAL = 1.f;      // "MINTCF": seconds
    static inline float CAMERA_FOCUS_MIN_GAP = 1.f;           // "MINDCF": world units
    static inline float TWO_PLAYER_FOCUS_MIN_INTERVAL = 0.5f; // "TFMINTCF"
    static inline float TWO_PLAYER_FOCUS_MIN_GAP = 0.5f;      // "TFMINDCF"
    static inline int FOCUS_CHANGE_BEATS = 4;                 // "NUMBCFCHAR"
    static inline float MIN_CAMERA_ASPECT = 0.6f;             // camera size = 3.2 / min(aspect, this)
    static inline int OPPONENT_NOTES_IN_TUTORIAL = 1;         // "ISOPNINTU"; the tutorial also writes it
    static inline int SHOW_CHARACTERS = 1;                    // "ISSHOWCHAR"
    static inline int CUSTOM_SONG_NOTE_STEP = 16;             // "CTSBTCHPL"

    // --- Health, boosts and revival --------------------------------------------------------
    static inline int DEFAULT_MAX_HEALTH = 30;                // "MAXHEL"
    static inline int HEALTH_GAIN_FACTOR = 1;                 // "HINSAM"
    static inline int HEALTH_LOSS_FACTOR = 2;                 // "HDCSAM"
    static inline float HEALTH_BOOST_RATE = 2.f;
    static inline float SLOW_DOWN_RATE = 0.8f;
    static inline float SPEED_UP_RATE = 2.f;
    static inline int MAX_REVIVALS = 2;                       // "NUMREVIVAL"
    static inline int LAUNCHES_WITH_FREE_REVIVAL = 3;         // "TIMEPGFR"
    static inline int FREE_REVIVAL_SECONDS = 10;              // "TIMEPSFR"
    static inline float REVIVAL_NO_DAMAGE_SECONDS = 3.f;      // "TIMEUDAR"
    static inline float REVIVAL_REWIND_SECONDS = 2.f;         // "TIMEMRBAR"
    static inline int REVIVAL_DIALOG_TYPE = 1;                // "REPLDLGTYPE": 0 = automatic revival screen

    // --- Scores ----------------------------------------------------------------------------
    static inline int DEFAULT_SCORE_STAR_1 = 10;
    static inline int DEFAULT_SCORE_STAR_2 = 20;
    static inline int DEFAULT_SCORE_STAR_3 = 1000;
    static inline float STAR_1_NOTE_RATIO = 0.25f;
    static inline float STAR_2_NOTE_RATIO = 0.5f;
    static inline float STAR_3_NOTE_RATIO = 1.0f;
    static inline int TWO_PLAYER_SCORE_SCALE = 200;
    static inline int TWO_PLAYER_HEALTH_BASE = 50;

    // --- Advertising and services ----------------------------------------------------------
    static inline int LAUNCHES_BEFORE_SCENE_ADS = 2;          // "TPGSCSA"
    static inline int SONGS_BEFORE_INTERSTITIAL = 0;          // "NTPGCSADS"
    static inline int INTERSTITIAL_INTERVAL = 5;              // "TBTAVIDEO": seconds
    static inline int INTERSTITIAL_INTERVAL_NOT_MAIN = 60;    // "TBTAVIDEO2": seconds
    static inline int SONGS_BEFORE_BANNER_IN_GAME = 20;       // "NUMLVSBING"
    static inline int BANNER_IN_GAME = 0;                     // "ISBINGAME"
    static inline int APP_OPEN_AD_GAP = 10;                   // "TBNAAAOA": seconds
    static inline int APP_OPEN_WAIT_SECONDS = 5;              // "TIMEWLAOA"
    static inline int APP_OPEN_MAX_PER_RUN = 1;               // "NTSAOD"
    static inline int SHOW_PROMO_BANNERS = 1;                 // "ISSHADSPU"
    static inline int USE_OLD_BANNER = 0;                     // "UNAB"
    static inline int BANNER_FROM_CONFIG_SERVICE = 0;         // "ISGBANNERFU"
    static inline int CALL_API = 0;                           // "ISCLLAPI"
    static inline int USE_BACKUP_SERVER = 0;                  // "ISUSEBSER"
    static inline std::string NOTICE_COUNTRIES = "CN";        // "COUNTRYNCA": comma-separated codes

    // --- Interface colours -----------------------------------------------------------------
    static inline eng::Color MAIN_COLOR = app_constants_detail::kMainColor;           // "maColor"
    static inline eng::Color DISABLED_COLOR{107 / 255.f, 107 / 255.f, 107 / 255.f, 1.f};  // "disColor"
    static inline eng::Color BUTTON_COLOR{0.f, 0.f, 0.f, 1.f};                         // "buColor"
    static inline eng::Color COLOR_OFFSET = app_constants_detail::kColorOffset;
    // Main colour plus and minus the offset, each channel kept inside 0..1 (the sum
    // passes 1 in every channel, which no colour can show). Opaque.
    static inline eng::Color BRIGHT_COLOR = app_constants_detail::kBrightColor;  // "brColor"
    static inline eng::Color DARK_COLOR = app_constants_detail::kDarkColor;      // "daColor"

    // --- Remote values nothing reads yet (kept so the configuration has a place for them) --
    static inline int RATE_PROMPT_VALUE = 2;     // "NTPGCSRATE"
    static inline int MIN_BEAT_VALUE = 16;       // "MNBGEN"
    static inline float MTSMN_VALUE = 0.035f;    // "MTSMN"
    static inline float MTMNCL_VALUE = 0.08f;    // "MTMNCL"

    // Developer build switch; never changes while the game runs.
    static constexpr bool IS_TEST_MODE = false;

    // Every field back to the value it had when the program started. The game never needs
    // this (values only move forward during a run); tests that change constants call it.
    static void ResetToDefaults();
};

}  // namespace bb
