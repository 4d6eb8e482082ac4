/*
 * Turns a backend reply into banner entries, and an entry back into JSON. ParseBannerReply sifts
 * out unusable replies, then json.get runs the from_json overloads, the list first and then entry
 * by entry, with Read taking the single fields. A type error thrown on the way ends in
 * ParseBannerReply as no list.
 */
#include "game/services/backend/BannerData.h"

namespace bb {
namespace {

// Leaves out untouched for a missing or null key, so a fresh entry keeps its empty text. A value
// that is not a string throws.
void Read(const nlohmann::json& j, const char* key, std::string& out) {
    auto it = j.find(key);
    if (it != j.end() && !it->is_null()) it->get_to(out);
}

}  // namespace

void to_json(nlohmann::json& j, const BannerData& b) {
    j = {{"gameId", b.gameId}, {"adsId", b.adsId},   {"url", b.url},  {"imageUrl", b.imageUrl},
         {"bgUrl", b.bgUrl},   {"text", b.text},     {"week", b.week}};
}

void from_json(const nlohmann::json& j, BannerData& b) {
    Read(j, "gameId", b.gameId);
    Read(j, "adsId", b.adsId);
    Read(j, "url", b.url);
    Read(j, "imageUrl", b.imageUrl);
    Read(j, "bgUrl", b.bgUrl);
    Read(j, "text", b.text);
    Read(j, "week", b.week);
}

void from_json(const nlohmann::json& j, BannerDataList& l) {
    auto it = j.find("list");
    if (it != j.end() && !it->is_null()) it->get_to(l.list);
}

std::optional<BannerDataList> ParseBannerReply(const std::string& reply) {
    if (reply.empty() || reply == "{}" || reply.find("No have function") != std::string::npos) return std::nullopt;
    const nlohmann::json json = nlohmann::json::parse(reply, nullptr, false);
    if (!json.is_object()) return std::nullopt;
    // Stricter than from_json, which accepts a null list: here that counts as none. {"list": []}
    // still gives a list, one with no entries.
    auto it = json.find("list");
    if (it == json.end() || !it->is_array()) return std::nullopt;
    // One bad field discards the whole reply: "week": 7 instead of "7" throws, and no entry is
    // kept.
    try {
        return json.get<BannerDataList>();
    } catch (const nlohmann::json::exception&) {
        return std::nullopt;
    }
}

}  // namespace bb
