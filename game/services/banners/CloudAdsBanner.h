#pragma once
// The cross-promotion banners as the game uses them: typed from the raw list, expired after a
// day, chosen per kind by the list's preferred order, never again once clicked on this device.
#include <chrono>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "game/services/banners/CloudAdsBannerCollection.h"

namespace bb {

class IAdsBannerStorage;

enum class CloudAdsBannerKind { Empty, HomeAdsBanner, HomeFullScreenAdsBanner, SupportAdsBanner };

struct CloudAdsBanner {
    CloudAdsBannerKind kind = CloudAdsBannerKind::Empty;
    std::string Id, AdsId, Content, GameUrl, BackgroundUrl, IconUrl;

    bool IsEmpty() const { return kind == CloudAdsBannerKind::Empty; }
    bool HasBackground() const { return !BackgroundUrl.empty(); }
    bool Available(IAdsBannerStorage& storage) const;
    nlohmann::json ToJson() const;
};

namespace cloudbanners {

// The kind of an "adsId"; nullopt for any other value.
std::optional<CloudAdsBannerKind> KindOf(std::string_view adsId);
// The typed banner; nullopt with `error` set for an unknown kind.
std::optional<CloudAdsBanner> ToBanner(const RawCloudAdsBanner& raw, std::string* error = nullptr);
// Backslash escapes (\n \t \r \" \\ \/ \b \f \uXXXX, surrogate pairs too) replaced by their
// characters; a broken escape stays as written.
std::string Unescape(std::string_view text);
// The typed banners in list order; unknown kinds are left out with a warning.
std::vector<CloudAdsBanner> All(const CloudAdsBannerCollection& collection);
// A day old or more, or a date that is missing or cannot be read.
bool Expired(const CloudAdsBannerCollection& collection,
             std::chrono::system_clock::time_point now = std::chrono::system_clock::now());
// The banner of `kind` to show: the first available one named by "bannerOrders", else the first
// available one; an empty banner when none is.
CloudAdsBanner GetBanner(const CloudAdsBannerCollection& collection, CloudAdsBannerKind kind,
                         IAdsBannerStorage& storage);
// "MM/dd/yyyy HH:mm" in local time; nullopt when the text is not such a date.
std::optional<std::chrono::system_clock::time_point> ParseSavedDate(const std::string& text);

}  // namespace cloudbanners
}  // namespace bb
