/*
 * Fills the shared static fields of AppConstants from texts, in two passes that both go through
 * Apply: one in Awake, one in Update when the service is ready. Apply runs LoadNewConfig over the
 * Keys table and then tells the listeners. For each key GetRemoteString chooses between stored and
 * service text, and the parsers above it turn that into a number or colour, or into none when it
 * is malformed. Code that reads a field before the second pass sees the value of the first.
 */
#include "game/services/backend/RemoteConfig.h"

#include <array>
#include <cctype>
#include <charconv>
#include <cmath>
#include <type_traits>
#include <utility>

#include "engine/sdk/analytics/Analytics.h"
#include "engine/sdk/analytics/RemoteValues.h"
#include "engine/storage/Prefs.h"
#include "game/services/banners/ServiceSettings.h"
#include "game/state/common/AppConstants.h"

namespace bb {

namespace {

using AC = AppConstants;

// Returns a view into the same characters, so the result must not outlive the text passed in. The
// blanks are listed by hand, which keeps the locale out of it.
std::string_view Trimmed(std::string_view text) {
    auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v'; };
    while (!text.empty() && blank(text.front())) text.remove_prefix(1);
    while (!text.empty() && blank(text.back())) text.remove_suffix(1);
    return text;
}

// from_chars takes no '+'; a second sign after it is still refused.
std::string_view WithoutPlus(std::string_view text) {
    // "+5" becomes "5". "+-5" and a lone "+" keep their plus, which from_chars then refuses.
    if (text.size() > 1 && text.front() == '+' && text[1] != '-' && text[1] != '+') text.remove_prefix(1);
    return text;
}

std::optional<int> ParseInt(std::string_view text) {
    text = WithoutPlus(Trimmed(text));
    int value = 0;
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, value);
    // The whole text must be used up: " 12 " gives 12, "12.5" stops at the point and gives none,
    // and a number too large for int sets ec.
    if (text.empty() || ec != std::errc() || ptr != end) return std::nullopt;
    return value;
}

// The same on every device: never the locale's decimal comma.
std::optional<float> ParseFloat(std::string_view text) {
    text = WithoutPlus(Trimmed(text));
    float value = 0.f;
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, value, std::chars_format::general);
    // The general format takes "0.5" as well as "1e3", which is 1000. from_chars also accepts
    // "inf" and "nan", so the last test keeps those out of the constants.
    if (text.empty() || ec != std::errc() || ptr != end || !std::isfinite(value)) return std::nullopt;
    return value;
}

// Gives -1 for a character that is no hex digit; callers must test for it before they calculate
// with the result.
int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

struct NamedColor {
    const char* name;
    unsigned rgb;
};
// Names must be in lower case, because ParseColor lowers the text before comparing. The value
// packs red, green and blue from the high byte down: orange, 0xFFA500, is 255, 165 and 0.
constexpr std::array<NamedColor, 23> kNamedColors{{
    {"red", 0xFF0000},     {"cyan", 0x00FFFF},   {"blue", 0x0000FF},    {"darkblue", 0x0000A0},
    {"lightblue", 0xADD8E6}, {"purple", 0x800080}, {"yellow", 0xFFFF00}, {"lime", 0x00FF00},
    {"fuchsia", 0xFF00FF}, {"white", 0xFFFFFF},  {"silver", 0xC0C0C0},  {"grey", 0x808080},
    {"gray", 0x808080},    {"black", 0x000000},  {"orange", 0xFFA500},  {"brown", 0xA52A2A},
    {"maroon", 0x800000},  {"green", 0x008000},  {"olive", 0x808000},   {"navy", 0x000080},
    {"teal", 0x008080},    {"aqua", 0x00FFFF},   {"magenta", 0xFF00FF},
}};

// "#rgb", "#rgba", "#rrggbb", "#rrggbbaa" or a basic colour name.
std::optional<eng::Color> ParseColor(std::string_view text) {
    // Colour text is not trimmed as numbers are, so "red" is found but " red" gives none.
    if (text.empty()) return std::nullopt;
    if (text.front() != '#') {
        std::string lower(text);
        // tolower is undefined for negative values, which a plain char can hold for non-ASCII
        // text, hence the cast through unsigned char.
        for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        for (const NamedColor& n : kNamedColors)
            if (lower == n.name)
                return eng::Color{((n.rgb >> 16) & 0xFF) / 255.f, ((n.rgb >> 8) & 0xFF) / 255.f, (n.rgb & 0xFF) / 255.f,
                                  1.f};
        return std::nullopt;
    }
    text.remove_prefix(1);
    const std::size_t n = text.size();
    if (n != 3 && n != 4 && n != 6 && n != 8) return std::nullopt;
    const bool shortForm = n <= 4;
    // Alpha starts at 1 and keeps that value when the text has only three or six digits.
    float channel[4] = {1.f, 1.f, 1.f, 1.f};
    // One round per channel: the short form has one digit each, so "#rgba" takes four rounds, and
    // the long form two, so "#rrggbb" takes three.
    for (std::size_t i = 0; i < (shortForm ? n : n / 2); ++i) {
        int v = 0;
        if (shortForm) {
            const int d = HexDigit(text[i]);
            if (d < 0) return std::nullopt;
            // Times 17 repeats the digit: "#f80" gives 255, 136 and 0, the same as "#ff8800".
            v = d * 17;
        } else {
            const int hi = HexDigit(text[2 * i]), lo = HexDigit(text[2 * i + 1]);
            if (hi < 0 || lo < 0) return std::nullopt;
            v = hi * 16 + lo;
        }
        channel[i] = v / 255.f;
    }
    return eng::Color{channel[0], channel[1], channel[2], channel[3]};
}

// to_chars writes the shortest text that reads back as the same float, with a point in any locale:
// 0.1f becomes "0.1". A failed conversion gives an empty text.
std::string FloatText(float value) {
    char buffer[32];
    auto [ptr, ec] = std::to_chars(buffer, buffer + sizeof buffer, value);
    return ec == std::errc() ? std::string(buffer, ptr) : std::string();
}

}  // namespace

// Constructor and destructor are defined here because the header only forward-declares the types
// its unique_ptr members own, and deleting those needs the complete types.
RemoteConfig::RemoteConfig() = default;
RemoteConfig::~RemoteConfig() = default;

RemoteConfig* RemoteConfig::GetOrCreate() {
    // ins is filled by Awake, not here, so this finds a copy placed by a scene just as well as one
    // made by an earlier call.
    if (ins) return ins.get();
    return eng::GameObject::Create("RemoteConfig")->AddComponent<RemoteConfig>();
}

const std::vector<RemoteConfig::Entry>& RemoteConfig::Keys() {
    // Built once, on first use. Each entry points at a static field, and the field's type picks
    // the variant alternative and with it the parser used in LoadNewConfig. The key is also the
    // name the text is stored under in Prefs, so renaming one leaves the old stored text unread.
    // Keep new keys within MAX_KEY_LENGTH.
    static const std::vector<Entry> keys = {
        {"maColor", &AC::MAIN_COLOR},
        {"disColor", &AC::DISABLED_COLOR},
        {"brColor", &AC::BRIGHT_COLOR},
        {"buColor", &AC::BUTTON_COLOR},
        {"daColor", &AC::DARK_COLOR},
        {"NATUSONG", &AC::ADS_TO_UNLOCK_SONG},
        {"NSTUSONG", &AC::STARS_TO_UNLOCK_SONG},
        {"NTPGCSADS", &AC::SONGS_BEFORE_INTERSTITIAL},
        {"TBTAVIDEO", &AC::INTERSTITIAL_INTERVAL},
        {"TBTAVIDEO2", &AC::INTERSTITIAL_INTERVAL_NOT_MAIN},
        {"NTPGCSRATE", &AC::RATE_PROMPT_VALUE},
        {"MNBGEN", &AC::MIN_BEAT_VALUE},
        {"TPGSCSA", &AC::LAUNCHES_BEFORE_SCENE_ADS},
        {"MAXHEL", &AC::DEFAULT_MAX_HEALTH},
        {"MAXHLNC", &AC::MAX_HOLD_LENGTH},
        {"HINSAM", &AC::HEALTH_GAIN_FACTOR},
        {"HDCSAM", &AC::HEALTH_LOSS_FACTOR},
        {"ISOPNINTU", &AC::OPPONENT_NOTES_IN_TUTORIAL},
        {"ISSHADSPU", &AC::SHOW_PROMO_BANNERS},
        {"ISSHOWCHAR", &AC::SHOW_CHARACTERS},
        {"ISBINGAME", &AC::BANNER_IN_GAME},
        {"ISUSEBSER", &AC::USE_BACKUP_SERVER},
        {"NUMBCFCHAR", &AC::FOCUS_CHANGE_BEATS},
        {"MAXWSIGAME", &AC::MAX_WEEK},
        {"ISSHCHSELEC", &AC::SHOW_CHARACTER_SELECT},
        {"ISCLLAPI", &AC::CALL_API},
        {"SDWEEKSRT", &AC::WEEK_ORDER},
        {"CTSBTCHPL", &AC::CUSTOM_SONG_NOTE_STEP},
        {"NUMLVSBING", &AC::SONGS_BEFORE_BANNER_IN_GAME},
        {"NUMREVIVAL", &AC::MAX_REVIVALS},
        {"REPLDLGTYPE", &AC::REVIVAL_DIALOG_TYPE},
        {"ISGBANNERFU", &AC::BANNER_FROM_CONFIG_SERVICE},
        {"DGDMODE", &AC::DEFAULT_DIFFICULTY},
        {"DBSPEED", &AC::BASE_NOTE_SPEED},
        {"DBSIZE", &AC::NOTE_SIZE},
        {"DTPMUSIC", &AC::MUSIC_TIME_OFFSET},
        {"DTCDEF", &AC::NOTE_TIME_OFFSET},
        {"MINTCF", &AC::CAMERA_FOCUS_MIN_INTERVAL},
        {"MINDCF", &AC::CAMERA_FOCUS_MIN_GAP},
        {"OBOXT", &AC::TOUCH_LINE_TOLERANCE},
        {"LINEPOSY", &AC::TAP_LINE_Y},
        {"PLINEPOSY", &AC::PERFECT_LINE_OFFSET},
        {"MINTSOAMN", &AC::OPPONENT_NOTE_MIN_GAP},
        {"MAXMTTAREA", &AC::MAX_JUDGE_WINDOW},
        {"TIMEPGFR", &AC::LAUNCHES_WITH_FREE_REVIVAL},
        {"TIMEPSFR", &AC::FREE_REVIVAL_SECONDS},
        {"TIMEUDAR", &AC::REVIVAL_NO_DAMAGE_SECONDS},
        {"TIMEMRBAR", &AC::REVIVAL_REWIND_SECONDS},
        {"COUNTRYNCA", &AC::NOTICE_COUNTRIES},
        {"TBNAAAOA", &AC::APP_OPEN_AD_GAP},
        {"TIMEWLAOA", &AC::APP_OPEN_WAIT_SECONDS},
        {"TIMEB2NCI", &AC::NOTE_MERGE_GAP},
        {"CUSWPSM", &AC::SONG_UNLOCK_BY_PLAY},
        {"UNAB", &AC::USE_OLD_BANNER},
        {"TFDBSPEED", &AC::TWO_PLAYER_BASE_NOTE_SPEED},
        {"TFLINEPY", &AC::TWO_PLAYER_LINE_OFFSET},
        {"TFMINTCF", &AC::TWO_PLAYER_FOCUS_MIN_INTERVAL},
        {"TFMINDCF", &AC::TWO_PLAYER_FOCUS_MIN_GAP},
        {"TFMUW", &AC::TWO_PLAYER_UNLOCK_WEEK},
        {"NUMUW", &AC::NOTE_UP_UNLOCK_WEEK},
        {"CHMUW", &AC::CHALLENGE_UNLOCK_WEEK},
        {"IGTSGIFT", &AC::FIRST_LAUNCH_TO_GAME},
        {"NTSAOD", &AC::APP_OPEN_MAX_PER_RUN},
        {"MTSMN", &AC::MTSMN_VALUE},
        {"MTMNCL", &AC::MTMNCL_VALUE},
        {"THMUW", &AC::SKY_STEP_UNLOCK_WEEK},
        {"SGMUW", &AC::SHOOTING_UNLOCK_WEEK},
    };
    return keys;
}

std::string RemoteConfig::GetRemoteString(std::string_view key) { return GetRemoteString(key, ""); }

std::string RemoteConfig::GetRemoteString(std::string_view key, std::string_view def) {
    // A key of 13 or more characters is only logged; the lookup still goes on with it.
    if (key.size() > MAX_KEY_LENGTH) eng::Log::Error("ERROR : KEY IS NOT ALLOW THAN 12");
    std::string text = eng::Prefs::GetString(key, def);
    eng::IAnalytics& service = eng::Analytics::Instance();
    // Until the service is ready nothing is written, so the texts of the last run stay as they
    // were.
    if (!service.RemoteValuesReady()) return text;
    // The default is stored too: a key removed from the service clears its copy for next time.
    text = service.GetRemoteValue(key, def);
    eng::Prefs::SetString(key, text);
    return text;
}

int RemoteConfig::GetRemoteInt(std::string_view key, int def) {
    // The text is asked for with an empty default, which parses to none and so yields def. Say a
    // field is compiled as 3 and "5" is stored: waking sets 5. If the service no longer has the
    // key, the second pass stores an empty text and the field stays 5 for this run, while the next
    // run starts from 3.
    return ParseInt(GetRemoteString(key)).value_or(def);
}

float RemoteConfig::GetRemoteFloat(std::string_view key, float def) {
    std::optional<float> value = ParseFloat(GetRemoteString(key));
    if (!value) return def;
    // Logged only for a value that parsed, so a key without such a line left its field as it was.
    eng::Log::Info(std::string(key) + " = " + FloatText(*value));
    return *value;
}

eng::Color RemoteConfig::GetRemoteColor(std::string_view key, const eng::Color& def) {
    return ParseColor(GetRemoteString(key)).value_or(def);
}

void RemoteConfig::LoadNewConfig() {
    for (const Entry& e : Keys()) {
        std::visit(
            [&](auto* field) {
                using T = std::remove_pointer_t<decltype(field)>;
                // The field's current value is the default, so a failed parse writes the same
                // value back. Only the text branch hands that value on to GetRemoteString, where
                // it may be stored; the other three keep it to themselves.
                if constexpr (std::is_same_v<T, int>) *field = GetRemoteInt(e.key, *field);
                else if constexpr (std::is_same_v<T, float>) *field = GetRemoteFloat(e.key, *field);
                else if constexpr (std::is_same_v<T, eng::Color>) *field = GetRemoteColor(e.key, *field);
                else *field = GetRemoteString(e.key, *field);
            },
            e.field);
    }
}

void RemoteConfig::Awake() {
    // A later copy leaves before Apply, so it neither reloads the constants nor starts a second
    // fetch. Its whole object goes, along with other components on it.
    if (ins && ins.get() != this) {
        eng::Object::Destroy(gameObject());
        return;
    }
    ins = this;
    eng::DontDestroyOnLoad(gameObject());
    // Applied before the fetch starts, so the game has the stored values while the request is on
    // its way.
    Apply();
    // Only the built-in service takes its values from our document; another brings its own.
    if (auto* local = dynamic_cast<eng::LocalAnalytics*>(&eng::Analytics::Instance())) {
        fetch_ = std::make_unique<eng::RemoteValuesFetch>(*local);
        fetch_->Start(eng::RemoteValuesFetch::ConfiguredUrl());
    }
}

eng::RemoteConfigService& RemoteConfig::ConfigService() {
    // The address is read on the first call only; a setting changed after that has no effect on
    // this instance.
    if (!configService_)
        configService_ = std::make_unique<eng::RemoteConfigService>(
            ServiceSettings::Get("configServiceUrl", "BEATBOUT_CONFIG_SERVICE_URL"));
    return *configService_;
}

void RemoteConfig::Update() {
    if (isLoad || !eng::Analytics::Instance().RemoteValuesReady()) return;
    // Set before Apply, so a listener sees isLoad true in this pass and false in the one from
    // Awake, and can tell the two apart.
    isLoad = true;
    Apply();
    // The texts just stored are the next run's first values, even if this one ends badly.
    eng::Prefs::Save();
    // Nothing is polled after the one load.
    setEnabled(false);
}

void RemoteConfig::Apply() {
    // Fields first, event second: a listener reads AppConstants and must find the new values
    // there.
    LoadNewConfig();
    onRemoteConfigLoad.Invoke();
}

}  // namespace bb
