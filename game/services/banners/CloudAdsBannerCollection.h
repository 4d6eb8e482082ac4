#pragma once
// The cross-promotion banner list as the banner endpoint sends it and as it is cached on the
// device (JSON, field names as below). Only the record lives here; choosing, expiring and
// showing banners belong to the banner system.
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace bb {

struct RawCloudAdsBanner {
    std::string id;
    std::string adsId;  // "home-banner", "home-fullscreen" or "support"
    std::string text;   // with backslash escapes, as sent
    std::string url;
    std::string bgUrl;
    std::string imageUrl;
    std::vector<std::string> gamePackageIds;

    bool operator==(const RawCloudAdsBanner&) const = default;
};

struct CloudAdsBannerCollection {
    std::vector<RawCloudAdsBanner> banners;
    std::vector<std::string> bannerOrders;  // banner ids in the preferred order
    std::string savedDate;                  // "MM/dd/yyyy HH:mm"
    // Made by the banner storage when nothing usable was cached; such a collection always
    // counts as expired so the list is fetched again. Not part of the JSON.
    bool fromEmptyCache = false;

    static CloudAdsBannerCollection Empty() {
        CloudAdsBannerCollection c;
        c.fromEmptyCache = true;
        return c;
    }

    bool operator==(const CloudAdsBannerCollection&) const = default;
};

// Missing fields read as empty; a field of the wrong JSON type throws nlohmann::json::exception.
void to_json(nlohmann::json& j, const RawCloudAdsBanner& b);
void from_json(const nlohmann::json& j, RawCloudAdsBanner& b);
void to_json(nlohmann::json& j, const CloudAdsBannerCollection& c);
void from_json(const nlohmann::json& j, CloudAdsBannerCollection& c);

}  // namespace bb
