#pragma once
// One entry of the game backend's banner list, and the list. Missing fields read as empty; a
// field of the wrong type throws nlohmann::json::exception.
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace bb {

struct BannerData {
    std::string gameId;  // package identifier + ".Android", or "Android" for every app
    std::string adsId;   // the widget or kind it is meant for
    std::string url, imageUrl, bgUrl, text, week;
    bool operator==(const BannerData&) const = default;
};

struct BannerDataList {
    std::vector<BannerData> list;
};

void to_json(nlohmann::json& j, const BannerData& b);
void from_json(const nlohmann::json& j, BannerData& b);
void from_json(const nlohmann::json& j, BannerDataList& l);

// The list in a backend reply; none for an empty reply, "{}", one containing "No have function",
// one that does not parse, or one without a "list" array.
std::optional<BannerDataList> ParseBannerReply(const std::string& reply);

}  // namespace bb
