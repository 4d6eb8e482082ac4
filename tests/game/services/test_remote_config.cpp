// The remote configuration: every key lands in its field, texts parse the same under any
// locale, the stored texts apply at wake and the service's once it is ready, and the level
// state rebuilds after each application.
#include <gtest/gtest.h>

#include <charconv>
#include <cmath>
#include <set>
#include <string>
#include <variant>
#include <vector>

#include "RemoteConfigFixture.h"
#include "engine/core/base/Log.h"

namespace bb::test {
namespace {

using AC = AppConstants;
using Field = std::variant<int*, float*, eng::Color*, std::string*>;

// The key table as the game's tuning sheet lists it, written out on its own.
struct KeyField {
    const char* key;
    // Points at the static field itself; the type of the pointer decides how a text is made for
    // the key and how its value is shown.
    Field field;
};
// The order counts as well as the pairs: the first test compares it with RemoteConfig::Keys(), so
// a new key needs its row at the same position in both tables.
const KeyField kKeyFields[] = {
    {"maColor", &AC::MAIN_COLOR}, {"disColor", &AC::DISABLED_COLOR}, {"brColor", &AC::BRIGHT_COLOR},
    {"buColor", &AC::BUTTON_COLOR}, {"daColor", &AC::DARK_COLOR}, {"NATUSONG", &AC::ADS_TO_UNLOCK_SONG},
    {"NSTUSONG", &AC::STARS_TO_UNLOCK_SONG}, {"NTPGCSADS", &AC::SONGS_BEFORE_INTERSTITIAL},
    {"TBTAVIDEO", &AC::INTERSTITIAL_INTERVAL}, {"TBTAVIDEO2", &AC::INTERSTITIAL_INTERVAL_NOT_MAIN},
    {"NTPGCSRATE", &AC::RATE_PROMPT_VALUE}, {"MNBGEN", &AC::MIN_BEAT_VALUE},
    {"TPGSCSA", &AC::LAUNCHES_BEFORE_SCENE_ADS}, {"MAXHEL", &AC::DEFAULT_MAX_HEALTH},
    {"MAXHLNC", &AC::MAX_HOLD_LENGTH}, {"HINSAM", &AC::HEALTH_GAIN_FACTOR}, {"HDCSAM", &AC::HEALTH_LOSS_FACTOR},
    {"ISOPNINTU", &AC::OPPONENT_NOTES_IN_TUTORIAL}, {"ISSHADSPU", &AC::SHOW_PROMO_BANNERS},
    {"ISSHOWCHAR", &AC::SHOW_CHARACTERS}, {"ISBINGAME", &AC::BANNER_IN_GAME},
    {"ISUSEBSER", &AC::USE_BACKUP_SERVER}, {"NUMBCFCHAR", &AC::FOCUS_CHANGE_BEATS}, {"MAXWSIGAME", &AC::MAX_WEEK},
    {"ISSHCHSELEC", &AC::SHOW_CHARACTER_SELECT}, {"ISCLLAPI", &AC::CALL_API}, {"SDWEEKSRT", &AC::WEEK_ORDER},
    {"CTSBTCHPL", &AC::CUSTOM_SONG_NOTE_STEP}, {"NUMLVSBING", &AC::SONGS_BEFORE_BANNER_IN_GAME},
    {"NUMREVIVAL", &AC::MAX_REVIVALS}, {"REPLDLGTYPE", &AC::REVIVAL_DIALOG_TYPE},
    {"ISGBANNERFU", &AC::BANNER_FROM_CONFIG_SERVICE}, {"DGDMODE", &AC::DEFAULT_DIFFICULTY},
    {"DBSPEED", &AC::BASE_NOTE_SPEED}, {"DBSIZE", &AC::NOTE_SIZE}, {"DTPMUSIC", &AC::MUSIC_TIME_OFFSET},
    {"DTCDEF", &AC::NOTE_TIME_OFFSET}, {"MINTCF", &AC::CAMERA_FOCUS_MIN_INTERVAL},
    {"MINDCF", &AC::CAMERA_FOCUS_MIN_GAP}, {"OBOXT", &AC::TOUCH_LINE_TOLERANCE}, {"LINEPOSY", &AC::TAP_LINE_Y},
    {"PLINEPOSY", &AC::PERFECT_LINE_OFFSET}, {"MINTSOAMN", &AC::OPPONENT_NOTE_MIN_GAP},
    {"MAXMTTAREA", &AC::MAX_JUDGE_WINDOW}, {"TIMEPGFR", &AC::LAUNCHES_WITH_FREE_REVIVAL},
    {"TIMEPSFR", &AC::FREE_REVIVAL_SECONDS}, {"TIMEUDAR", &AC::REVIVAL_NO_DAMAGE_SECONDS},
    {"TIMEMRBAR", &AC::REVIVAL_REWIND_SECONDS}, {"COUNTRYNCA", &AC::NOTICE_COUNTRIES},
    {"TBNAAAOA", &AC::APP_OPEN_AD_GAP}, {"TIMEWLAOA", &AC::APP_OPEN_WAIT_SECONDS},
    {"TIMEB2NCI", &AC::NOTE_MERGE_GAP}, {"CUSWPSM", &AC::SONG_UNLOCK_BY_PLAY}, {"UNAB", &AC::USE_OLD_BANNER},
    {"TFDBSPEED", &AC::TWO_PLAYER_BASE_NOTE_SPEED}, {"TFLINEPY", &AC::TWO_PLAYER_LINE_OFFSET},
    {"TFMINTCF", &AC::TWO_PLAYER_FOCUS_MIN_INTERVAL}, {"TFMINDCF", &AC::TWO_PLAYER_FOCUS_MIN_GAP},
    {"TFMUW", &AC::TWO_PLAYER_UNLOCK_WEEK}, {"NUMUW", &AC::NOTE_UP_UNLOCK_WEEK},
    {"CHMUW", &AC::CHALLENGE_UNLOCK_WEEK}, {"IGTSGIFT", &AC::FIRST_LAUNCH_TO_GAME},
    {"NTSAOD", &AC::APP_OPEN_MAX_PER_RUN}, {"MTSMN", &AC::MTSMN_VALUE}, {"MTMNCL", &AC::MTMNCL_VALUE},
    {"THMUW", &AC::SKY_STEP_UNLOCK_WEEK}, {"SGMUW", &AC::SHOOTING_UNLOCK_WEEK},
};

// to_chars writes the shortest text that reads back as the same float and ignores the locale, so
// 6.25 gives "6.25" and 10 gives "10" even under the German one. It adds no terminator, which is
// why the string ends at ptr.
std::string FloatText(float v) {
    char buffer[32];
    auto [ptr, ec] = std::to_chars(buffer, buffer + sizeof buffer, v);
    return std::string(buffer, ptr);
}

// The field's value as text: ints and floats as written, colours as "#RRGGBB[AA]".
std::string FieldText(const char* key) {
    // A key outside the table falls through to a marker text that equals no expected value, so a
    // misspelt key in a case fails visibly.
    for (const KeyField& kf : kKeyFields) {
        if (std::string(kf.key) != key) continue;
        struct Show {
            std::string operator()(int* v) const { return std::to_string(*v); }
            std::string operator()(float* v) const { return FloatText(*v); }
            std::string operator()(eng::Color* v) const { return eng::ToHtmlColor(*v); }
            std::string operator()(std::string* v) const { return *v; }
        };
        return std::visit(Show{}, kf.field);
    }
    return "<no such key>";
}

// A distinct, valid text for every key of the table.
std::string DistinctText(std::size_t i, const Field& field) {
    struct Make {
        std::size_t i;
        // The row number makes each text unique, so a key wired to a neighbour's field is caught.
        // NATUSONG, at index 5, gets "1005".
        std::string operator()(int*) const { return std::to_string(1000 + i); }
        // A quarter is exact in binary, so the float prints again just as it was written: index 33
        // gives "33.25".
        std::string operator()(float*) const { return std::to_string(i) + ".25"; }
        std::string operator()(eng::Color*) const {
            // Room for the "#", six digits and the terminator. The index fills the red byte, so
            // index 1 gives "#011020"; it has to stay below 256 to keep to two digits.
            char hex[8];
            std::snprintf(hex, sizeof hex, "#%02X%02X%02X", static_cast<unsigned>(i), 0x10, 0x20);
            return hex;
        }
        std::string operator()(std::string*) const { return "C" + std::to_string(i); }
    };
    return std::visit(Make{i}, field);
}

TEST_F(RemoteConfigTest, EveryKeySetsItsOwnFieldInTableOrder) {
    std::vector<std::string> expectedOrder;
    // All the texts are stored before the single load, so a field written by two keys, or by the
    // wrong one, ends up with a value that does not match.
    for (std::size_t i = 0; i < std::size(kKeyFields); ++i) {
        store.SetString(kKeyFields[i].key, DistinctText(i, kKeyFields[i].field));
        expectedOrder.push_back(kKeyFields[i].key);
    }
    std::vector<std::string> order;
    for (const RemoteConfig::Entry& e : RemoteConfig::Keys()) order.push_back(e.key);
    EXPECT_EQ(order, expectedOrder);

    // Opened before the load, because it has to be listening when the messages are written.
    eng::LogCapture log;
    RemoteConfig::LoadNewConfig();
    for (std::size_t i = 0; i < std::size(kKeyFields); ++i)
        EXPECT_EQ(FieldText(kKeyFields[i].key), DistinctText(i, kKeyFields[i].field)) << kKeyFields[i].key;
    EXPECT_FALSE(log.Contains(eng::LogLevel::Error, "KEY IS NOT ALLOW")) << "every key fits in 12 characters";
}

struct ParseCase {
    const char* key;
    const char* stored;  // nullptr: nothing stored
    std::string field;   // after the load, from the compiled defaults
};

// stof follows the locale, so its reading of "1,5" as 1.5 proves that the comma is in force. That
// DBSPEED then refuses the same text and accepts "7.5" shows that the loader does not depend on
// it.
TEST_F(RemoteConfigTest, StoredTextsParseTheSameUnderACommaDecimalLocale) {
    ASSERT_TRUE(UseCommaDecimalLocale()) << "no German locale (the setup installs the locales package)";
    ASSERT_FLOAT_EQ(std::stof("1,5"), 1.5f) << "the locale must really write decimals with a comma";
    // A result of 3, 6.25 or #A0DDFF is the compiled default and means that the text was refused.
    // 99999999999 does not fit an int and 1e99 does not fit a float, so both keep the default
    // instead of being cut to the limit. In the short colours each digit is doubled: #00f8 becomes
    // 00, 00, FF, 88. A switch takes integers, so "true" leaves it at 0.
    const ParseCase cases[] = {
        // integers: blanks and a sign allowed, nothing else
        {"NATUSONG", "7", "7"}, {"NATUSONG", " -4 ", "-4"}, {"NATUSONG", "+12", "12"},
        {"NATUSONG", "abc", "3"}, {"NATUSONG", "12abc", "3"}, {"NATUSONG", "", "3"}, {"NATUSONG", nullptr, "3"},
        {"NATUSONG", "1.5", "3"}, {"NATUSONG", "99999999999", "3"}, {"NATUSONG", "+-1", "3"},
        // floats: a point, whatever the locale says; a comma is not a number
        {"DBSPEED", "7.5", "7.5"}, {"DBSPEED", " 2.25\n", "2.25"}, {"DBSPEED", "-0.5", "-0.5"},
        {"DBSPEED", "1e1", "10"}, {"DBSPEED", "1,5", "6.25"}, {"DBSPEED", "nan", "6.25"},
        {"DBSPEED", "inf", "6.25"}, {"DBSPEED", "1e99", "6.25"}, {"DBSPEED", "", "6.25"}, {"DBSPEED", "x", "6.25"},
        // switches are integers: above 0 is on
        {"ISBINGAME", "1", "1"}, {"ISBINGAME", "0", "0"}, {"ISBINGAME", "true", "0"},
        // colours: "#" with 3, 4, 6 or 8 digits, or a basic name
        {"maColor", "#FF0000", "#FF0000"}, {"maColor", "#ff000080", "#FF000080"}, {"maColor", "#0f0", "#00FF00"},
        {"maColor", "#00f8", "#0000FF88"}, {"maColor", "red", "#FF0000"}, {"maColor", "Lime", "#00FF00"},
        {"maColor", "ff0000", "#A0DDFF"}, {"maColor", "#12345", "#A0DDFF"}, {"maColor", "#gg0000", "#A0DDFF"},
        {"maColor", "rose", "#A0DDFF"}, {"maColor", "", "#A0DDFF"},
        // text: as read; nothing stored keeps the field
        {"COUNTRYNCA", "VN,TH", "VN,TH"}, {"COUNTRYNCA", nullptr, "CN"},
    };
    for (const ParseCase& c : cases) {
        // Fields and store are both reset, since a refused text keeps what the field held and
        // would otherwise show the value of the case before.
        AppConstants::ResetToDefaults();
        store.DeleteAll();
        // A null leaves the key absent, which is a different case from storing an empty text.
        if (c.stored) store.SetString(c.key, c.stored);
        RemoteConfig::LoadNewConfig();
        EXPECT_EQ(FieldText(c.key), c.field) << c.key << " = '" << (c.stored ? c.stored : "<none>") << "'";
    }
}

// Just the keys that have a stored text write a line; DBSPEED, which has none, is the
// counter-check.
TEST_F(RemoteConfigTest, AFloatKeyLogsItsValue) {
    store.SetString("OBOXT", "2.5");
    eng::LogCapture log;
    RemoteConfig::LoadNewConfig();
    EXPECT_TRUE(log.Contains(eng::LogLevel::Info, "OBOXT = 2.5"));
    EXPECT_FALSE(log.Contains("DBSPEED = ")) << "nothing stored, nothing applied";
}

TEST_F(RemoteConfigTest, ALongKeyIsReportedAndStillRead) {
    // Thirteen characters, one more than allowed. The error is logged but the lookup goes on and
    // returns the stored text.
    store.SetString("ABCDEFGHIJKLM", "x");
    eng::LogCapture log;
    EXPECT_EQ(RemoteConfig::GetRemoteString("ABCDEFGHIJKLM"), "x");
    EXPECT_TRUE(log.Contains(eng::LogLevel::Error, "ERROR : KEY IS NOT ALLOW THAN 12"));
}

// --- The two applications -------------------------------------------------------------------

TEST_F(RemoteConfigTest, StoredTextsApplyAtWakeAndTheServiceOnceItIsReady) {
    store.SetString("TBTAVIDEO", "30");
    store.SetString("NATUSONG", "9");
    // The service holds these values from the start but is not marked ready, so they must not
    // reach the fields yet.
    sdk.SetRemoteValues({{"TBTAVIDEO", "45"}, {"NTPGCSADS", "abc"}});
    RemoteConfig* config = MakeConfig();
    int heard = 0;
    // Subscribed after the component woke, so the counter sees the service's application and not
    // the one from the stored texts.
    config->onRemoteConfigLoad.Subscribe([&] { ++heard; });
    EXPECT_EQ(AC::INTERSTITIAL_INTERVAL, 30) << "the last run's text, at once";
    EXPECT_EQ(AC::ADS_TO_UNLOCK_SONG, 9);
    EXPECT_FALSE(config->isLoad);

    for (int i = 0; i < 10; ++i) world.Tick(1.0 / 60.0);
    EXPECT_EQ(AC::INTERSTITIAL_INTERVAL, 30) << "the service is not ready: no second application";
    EXPECT_EQ(heard, 0);

    sdk.SetRemoteValuesReady(true);
    // One frame is enough for the component to notice that the service is ready and to apply,
    // store and announce the values.
    world.Tick(1.0 / 60.0);
    EXPECT_TRUE(config->isLoad);
    EXPECT_EQ(heard, 1);
    EXPECT_EQ(AC::INTERSTITIAL_INTERVAL, 45);
    EXPECT_EQ(store.GetString("TBTAVIDEO"), "45") << "kept for the next run";
    // Gone from the service: the field keeps what the stored text set; the copy is cleared.
    EXPECT_EQ(AC::ADS_TO_UNLOCK_SONG, 9);
    // The key stays with an empty text. An empty text does not parse as an integer, so the next
    // run falls back to the compiled default.
    EXPECT_TRUE(store.HasKey("NATUSONG"));
    EXPECT_EQ(store.GetString("NATUSONG", "<absent>"), "");
    // Unparsable: the field stays, the text is stored as it came.
    EXPECT_EQ(AC::SONGS_BEFORE_INTERSTITIAL, 0);
    EXPECT_EQ(store.GetString("NTPGCSADS"), "abc");
    EXPECT_EQ(store.GetString("COUNTRYNCA"), "CN") << "a text key stores its default, the field's value";

    // A change after the application is ignored, which keeps the tuning steady for the rest of the
    // run.
    sdk.SetRemoteValue("TBTAVIDEO", "60");
    for (int i = 0; i < 5; ++i) world.Tick(1.0 / 60.0);
    EXPECT_EQ(AC::INTERSTITIAL_INTERVAL, 45) << "applied once per run";
    EXPECT_EQ(heard, 1);
}

TEST_F(RemoteConfigTest, ALaterCopyRemovesItselfAndTheFirstStaysForTheRun) {
    RemoteConfig* first = MakeConfig();
    eng::GameObject* secondObject = eng::GameObject::Create("config2");
    secondObject->AddComponent<RemoteConfig>();
    // Gives the second component a frame to remove itself before the first is checked.
    world.Tick(1.0 / 60.0);
    EXPECT_EQ(RemoteConfig::ins.get(), first);
    EXPECT_EQ(RemoteConfig::GetOrCreate(), first);
    int heard = 0;
    first->onRemoteConfigLoad.Subscribe([&] { ++heard; });
    sdk.SetRemoteValuesReady(true);
    world.Tick(1.0 / 60.0);
    EXPECT_EQ(heard, 1) << "one application, by the kept copy";
}

// --- The level state ------------------------------------------------------------------------

TEST_F(RemoteConfigTest, TheLevelStateRebuildsItsListAndDifficultyAfterEachApplication) {
    // DGDMODE is the number of a mode: "2" gives hard here and "0" from the service gives easy
    // below.
    store.SetString("DGDMODE", "2");
    MakeConfig();
    LevelController* level = MakeLevel(MakeCatalogue({{.id = "t", .week = 0}, {.id = "a1", .week = 1}, {.id = "b1", .week = 2}}));
    EXPECT_EQ(level->gameDifficultMode, DifficultMode::hard) << "the stored value, at the level state's wake";
    // Without a stored week order the songs keep the order of the catalogue.
    EXPECT_EQ(Ids(level->listSong), (std::vector<std::string>{"t", "a1", "b1"}));

    // "321" turns the weeks round: week 2 comes first, then week 1, then week 0, so b1, a1, t. The
    // level state learns of it through the load event, in the same tick that applies the values.
    sdk.SetRemoteValues({{"SDWEEKSRT", "321"}, {"DGDMODE", "0"}});
    sdk.SetRemoteValuesReady(true);
    world.Tick(1.0 / 60.0);
    EXPECT_EQ(Ids(level->listSong), (std::vector<std::string>{"b1", "a1", "t"}));
    EXPECT_EQ(level->gameDifficultMode, DifficultMode::easy);
}

TEST_F(RemoteConfigTest, ALevelStateGoneBeforeTheLoadIsNotCalled) {
    RemoteConfig* config = MakeConfig();
    LevelController* level = MakeLevel(MakeCatalogue({{.id = "t", .week = 0}}));
    // The destruction takes effect in the tick that follows, and the level state has to drop its
    // subscription by then, before the service becomes ready.
    eng::Object::Destroy(level->gameObject());
    world.Tick(1.0 / 60.0);
    sdk.SetRemoteValuesReady(true);
    world.Tick(1.0 / 60.0);  // would touch the freed level state if it still listened
    EXPECT_TRUE(config->isLoad);
    // Checks the subscription itself, since a call into freed memory need not fail visibly.
    EXPECT_FALSE(config->onRemoteConfigLoad.HasListeners());
}

}  // namespace
}  // namespace bb::test
