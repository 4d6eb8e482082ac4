/*
 * Loads the ad unit ids from a JSON resource once and shares the result through ins. Load starts
 * from the built-in defaults and ReadJson replaces those fields for which the file has a string.
 */
#include "game/services/ads/AdsData.h"

#include <nlohmann/json.hpp>

#include "engine/core/base/Log.h"
#include "engine/core/scene/Resources.h"

namespace bb {

std::shared_ptr<AdsData> AdsData::Load() {
    if (ins) return ins;
    auto data = std::make_shared<AdsData>();
    if (auto text = eng::Resources::LoadText(kResourceName)) {
        if (!data->ReadJson(*text))
            eng::Log::Warning(std::string("AdsData :: ") + kResourceName + " is not a JSON object, using defaults");
    }
    // Kept even when the resource is missing or malformed, so later calls return the defaults
    // without reading again.
    ins = data;
    return ins;
}

bool AdsData::ReadJson(std::string_view text) {
    // With exceptions turned off, malformed text gives a discarded value, which is tested next.
    nlohmann::json root = nlohmann::json::parse(text, nullptr, false);
    if (root.is_discarded() || !root.is_object()) return false;
    auto read = [&root](const char* key, std::string& field) {
        auto it = root.find(key);
        // A missing key or a value of another type leaves the default in place: a number under
        // "pelta_id" is ignored.
        if (it != root.end() && it->is_string()) field = it->get<std::string>();
    };
    read("VELTO_ADS_ID", VELTO_ADS_ID);
    read("pelta_id", pelta_id);
    read("pelta_banner_id", pelta_banner_id);
    read("pelta_full_video_id", pelta_full_video_id);
    read("pelta_reward_video_id", pelta_reward_video_id);
    read("pelta_reward_full_id", pelta_reward_full_id);
    read("pelta_app_open_ad_id", pelta_app_open_ad_id);
    read("velto_full_video_id", velto_full_video_id);
    read("velto_full_reward_id", velto_full_reward_id);
    return true;
}

}  // namespace bb
