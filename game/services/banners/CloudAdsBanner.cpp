/*
 * Turns raw list entries into typed banners and chooses the one to show for a kind. GetBanner
 * calls All, which sends each entry through ToBanner and so through KindOf and Unescape, then
 * drops those of another kind or already clicked according to the given storage. Expired judges
 * the list's age from savedDate by way of ParseSavedDate. GetBanner does not consult it, so a
 * caller that cares about age has to ask separately.
 */
#include "game/services/banners/CloudAdsBanner.h"

#include <cstdio>
#include <ctime>

#include "engine/core/base/Log.h"
#include "game/state/storage/IAdsBannerStorage.h"

namespace bb {

bool CloudAdsBanner::Available(IAdsBannerStorage& storage) const { return !storage.IsBannerClicked(Id); }

nlohmann::json CloudAdsBanner::ToJson() const {
    return {{"Id", Id},           {"AdsId", AdsId},     {"Content", Content},
            {"GameUrl", GameUrl}, {"BackgroundUrl", BackgroundUrl}, {"IconUrl", IconUrl}};
}

namespace cloudbanners {
namespace {

int HexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

std::optional<unsigned> ReadHex4(std::string_view text, std::size_t at) {
    // All four digits must lie inside the text. "00e9" gives 14 * 16 + 9 = 233, while a shorter or
    // non-hex run gives nullopt.
    if (at + 4 > text.size()) return std::nullopt;
    unsigned value = 0;
    for (std::size_t i = at; i < at + 4; ++i) {
        const int digit = HexValue(text[i]);
        if (digit < 0) return std::nullopt;
        value = value * 16 + static_cast<unsigned>(digit);
    }
    return value;
}

// The first byte tells the length and each later byte carries six bits: 0x20AC becomes E2 82 AC.
// Unescape replaces lone surrogates beforehand, so none is encoded here.
void AppendUtf8(std::string& out, unsigned cp) {
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        out += static_cast<char>(0xC0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        out += static_cast<char>(0xE0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (cp >> 18));
        out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
}

}  // namespace

std::optional<CloudAdsBannerKind> KindOf(std::string_view adsId) {
    if (adsId == "home-banner") return CloudAdsBannerKind::HomeAdsBanner;
    if (adsId == "home-fullscreen") return CloudAdsBannerKind::HomeFullScreenAdsBanner;
    if (adsId == "support") return CloudAdsBannerKind::SupportAdsBanner;
    return std::nullopt;
}

std::optional<CloudAdsBanner> ToBanner(const RawCloudAdsBanner& raw, std::string* error) {
    const std::optional<CloudAdsBannerKind> kind = KindOf(raw.adsId);
    if (!kind) {
        if (error) *error = "Banner " + raw.id + " has incorrect ads id: " + raw.adsId;
        return std::nullopt;
    }
    CloudAdsBanner banner;
    banner.kind = *kind;
    banner.Id = raw.id;
    banner.AdsId = raw.adsId;
    banner.BackgroundUrl = raw.bgUrl;
    // Only the text is unescaped; the ids and addresses are copied as they came.
    banner.Content = Unescape(raw.text);
    banner.IconUrl = raw.imageUrl;
    banner.GameUrl = raw.url;
    return banner;
}

std::string Unescape(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        // A backslash at the very end has nothing to escape and is copied like any other
        // character.
        if (text[i] != '\\' || i + 1 >= text.size()) {
            out += text[i];
            continue;
        }
        const char next = text[i + 1];
        // Each continue belongs to the for loop. A known escape skips its second character with
        // its own ++i, and only 'u' leaves the switch for the code below.
        switch (next) {
            case 'n': out += '\n'; ++i; continue;
            case 't': out += '\t'; ++i; continue;
            case 'r': out += '\r'; ++i; continue;
            case 'b': out += '\b'; ++i; continue;
            case 'f': out += '\f'; ++i; continue;
            case '"': out += '"'; ++i; continue;
            case '\'': out += '\''; ++i; continue;
            case '\\': out += '\\'; ++i; continue;
            case '/': out += '/'; ++i; continue;
            case 'u': break;
            // Just the backslash is written; the next round copies the character after it, so "\q"
            // stays "\q".
            default: out += text[i]; continue;
        }
        std::optional<unsigned> cp = ReadHex4(text, i + 2);
        if (!cp) {
            out += text[i];
            continue;
        }
        // Six characters make up one escape: the backslash, the u and four digits. A surrogate
        // pair takes twelve.
        std::size_t consumed = 6;
        if (*cp >= 0xD800 && *cp <= 0xDBFF && i + 7 < text.size() && text[i + 6] == '\\' && text[i + 7] == 'u') {
            // If the second escape is not a low surrogate, only the first is consumed and the
            // second is decoded by itself in the next round.
            if (std::optional<unsigned> low = ReadHex4(text, i + 8); low && *low >= 0xDC00 && *low <= 0xDFFF) {
                // Each half gives ten bits: D83D and DE00 make 0x10000 + (0x3D << 10) + 0x200 =
                // 0x1F600.
                cp = 0x10000 + ((*cp - 0xD800) << 10) + (*low - 0xDC00);
                consumed = 12;
            }
        }
        // A lone surrogate is no character: the replacement character stands in.
        if (*cp >= 0xD800 && *cp <= 0xDFFF) cp = 0xFFFD;
        AppendUtf8(out, *cp);
        // One less than consumed, because the loop's ++i adds the last step.
        i += consumed - 1;
    }
    return out;
}

std::vector<CloudAdsBanner> All(const CloudAdsBannerCollection& collection) {
    std::vector<CloudAdsBanner> out;
    for (const RawCloudAdsBanner& raw : collection.banners) {
        std::string error;
        // A bad entry costs only itself; the rest of the list is still converted.
        if (std::optional<CloudAdsBanner> banner = ToBanner(raw, &error)) out.push_back(std::move(*banner));
        else eng::Log::Warning(error);
    }
    return out;
}

std::optional<std::chrono::system_clock::time_point> ParseSavedDate(const std::string& text) {
    int month = 0, day = 0, year = 0, hour = 0, minute = 0;
    char tail = 0;
    // Exactly five fields must be read. Text after the minutes fills tail, makes the count six and
    // is refused.
    if (std::sscanf(text.c_str(), "%2d/%2d/%4d %2d:%2d%c", &month, &day, &year, &hour, &minute, &tail) != 5)
        return std::nullopt;
    // The checks for negative hours and minutes are needed because %2d also accepts a sign, as in
    // "-5".
    if (month < 1 || month > 12 || day < 1 || day > 31 || year < 1970 || hour > 23 || minute > 59 || hour < 0 ||
        minute < 0)
        return std::nullopt;
    std::tm tm{};
    tm.tm_year = year - 1900;
    tm.tm_mon = month - 1;
    tm.tm_mday = day;
    tm.tm_hour = hour;
    tm.tm_min = minute;
    // Lets mktime work out whether daylight saving applies on that date.
    tm.tm_isdst = -1;
    const std::time_t t = std::mktime(&tm);
    // mktime rolls an impossible day into the next month, day 31 of month 2 becoming day 2 or 3 of
    // month 3, so the changed tm_mday gives it away.
    if (t == static_cast<std::time_t>(-1) || tm.tm_mday != day) return std::nullopt;  // 02/31 and the like
    return std::chrono::system_clock::from_time_t(t);
}

bool Expired(const CloudAdsBannerCollection& collection, std::chrono::system_clock::time_point now) {
    if (collection.fromEmptyCache) return true;
    const std::optional<std::chrono::system_clock::time_point> saved = ParseSavedDate(collection.savedDate);
    if (!saved) return true;
    // Exactly 24 hours already counts as expired.
    return now - *saved >= std::chrono::hours(24);
}

CloudAdsBanner GetBanner(const CloudAdsBannerCollection& collection, CloudAdsBannerKind kind,
                         IAdsBannerStorage& storage) {
    std::vector<CloudAdsBanner> candidates;
    for (CloudAdsBanner& banner : All(collection))
        if (banner.kind == kind && banner.Available(storage)) candidates.push_back(std::move(banner));
    // The order list drives the outer loop: with bannerOrders b, a and candidates a, b the result
    // is b. Ids that match no candidate are passed over.
    for (const std::string& id : collection.bannerOrders)
        for (const CloudAdsBanner& banner : candidates)
            if (banner.Id == id) return banner;
    if (!candidates.empty()) return candidates.front();
    // The default banner has kind Empty, which callers can test with IsEmpty.
    return {};
}

}  // namespace cloudbanners
}  // namespace bb
