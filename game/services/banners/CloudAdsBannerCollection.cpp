/*
 * Maps the banner list to and from JSON, where the collection's overloads rely on those of the
 * single banner for the elements of "banners". Reading tolerates absent keys, while writing puts
 * out the full set of keys it handles.
 */
#include "game/services/banners/CloudAdsBannerCollection.h"

namespace bb {
namespace {

// A missing or null key leaves out unchanged, so the struct's default stands. A value of the wrong
// type makes get_to throw, which AdsBannerClient::GetBanners catches.
template <class T>
void ReadIfPresent(const nlohmann::json& j, const char* key, T& out) {
    auto it = j.find(key);
    if (it != j.end() && !it->is_null()) it->get_to(out);
}

}  // namespace

void to_json(nlohmann::json& j, const RawCloudAdsBanner& b) {
    j = nlohmann::json{{"id", b.id},         {"adsId", b.adsId},       {"text", b.text},
                       {"url", b.url},       {"bgUrl", b.bgUrl},       {"imageUrl", b.imageUrl},
                       {"gamePackageIds", b.gamePackageIds}};
}

void from_json(const nlohmann::json& j, RawCloudAdsBanner& b) {
    ReadIfPresent(j, "id", b.id);
    ReadIfPresent(j, "adsId", b.adsId);
    ReadIfPresent(j, "text", b.text);
    ReadIfPresent(j, "url", b.url);
    ReadIfPresent(j, "bgUrl", b.bgUrl);
    ReadIfPresent(j, "imageUrl", b.imageUrl);
    ReadIfPresent(j, "gamePackageIds", b.gamePackageIds);
}

// fromEmptyCache, which Expired reads, is not written, so it does not survive a round trip.
void to_json(nlohmann::json& j, const CloudAdsBannerCollection& c) {
    j = nlohmann::json{{"banners", c.banners}, {"bannerOrders", c.bannerOrders}, {"savedDate", c.savedDate}};
}

void from_json(const nlohmann::json& j, CloudAdsBannerCollection& c) {
    ReadIfPresent(j, "banners", c.banners);
    ReadIfPresent(j, "bannerOrders", c.bannerOrders);
    ReadIfPresent(j, "savedDate", c.savedDate);
}

}  // namespace bb
