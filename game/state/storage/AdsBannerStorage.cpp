/*
 * Remembers which ad banners were clicked and caches the banner list as JSON text in one saved
 * entry. A cache that is missing or cannot be read comes back as the empty collection, so callers
 * get a usable value either way.
 */
#include "game/state/storage/AdsBannerStorage.h"

namespace bb {
namespace {

const std::string kClickedKey = "BannerClickedKey_";
constexpr const char* kCacheKey = "AdsBannersCacheKey";

}  // namespace

void AdsBannerStorage::SetBannerClicked(const std::string& id) { Save(kClickedKey + id, 1); }

bool AdsBannerStorage::IsBannerClicked(const std::string& id) { return Load(kClickedKey + id, 0) > 0; }

CloudAdsBannerCollection AdsBannerStorage::LoadBannerCollection() {
    const std::string text = Load<std::string>(kCacheKey, "");
    if (text.empty()) return CloudAdsBannerCollection::Empty();
    // A damaged cache only costs a fresh download.
    nlohmann::json j = nlohmann::json::parse(text, nullptr, false);
    // With exceptions turned off, parse reports bad text as a discarded value; valid JSON of
    // another shape, such as [], stops here too.
    if (j.is_discarded() || !j.is_object()) {
        eng::Log::Warning("AdsBannerStorage :: cached banners are not readable, ignoring them");
        return CloudAdsBannerCollection::Empty();
    }
    try {
        // An object can still hold missing or mistyped fields, which surface as an exception from
        // the conversion.
        return j.get<CloudAdsBannerCollection>();
    } catch (const nlohmann::json::exception& e) {
        eng::Log::Warning(std::string("AdsBannerStorage :: cached banners are not readable, ignoring them :: ") +
                          e.what());
        return CloudAdsBannerCollection::Empty();
    }
}

void AdsBannerStorage::SaveBannerCollection(const CloudAdsBannerCollection& collection) {
    // The replace handler substitutes invalid UTF-8, where the default one would throw.
    Save(kCacheKey, nlohmann::json(collection).dump(-1, ' ', false, nlohmann::json::error_handler_t::replace));
}

}  // namespace bb
