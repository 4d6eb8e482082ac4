/*
 * Composes banner commands and sends them through the shared GSRestAPI component, making that
 * component when none is alive. The reply text goes through ParseBannerReply, so a callback hears
 * either a list or none and cannot tell a failed request from a reply without a list.
 */
#include "game/services/backend/GSHelper.h"

#include "game/services/backend/GSRestAPI.h"
#include "game/state/common/AppConstants.h"

namespace bb {

std::string GSHelper::BannerCommand(const std::string& gameId, const std::string& adsId) {
    // An ordered object writes its keys in the order they were added, not sorted by name.
    nlohmann::ordered_json json = GetRequestBaseData();
    json["get_banner_ads"] = 1;
    json["gameId"] = gameId;
    json["adsId"] = adsId;
    return json.dump();
}

void GSHelper::RQGetAdsData(const std::string& gameId, const std::string& adsId,
                            std::function<void(std::optional<BannerDataList>)> callback) {
    if (AppConstants::CALL_API <= 0) return;
    GSRestAPI* rest = GSRestAPI::Instance.get();
    if (!rest) {
        // It registers itself as it wakes; this request goes unanswered.
        eng::GameObject* host = eng::GameObject::Create("GSRestAPI");
        host->AddComponent<GSRestAPI>();
        eng::DontDestroyOnLoad(host);
        if (callback) callback(std::nullopt);
        return;
    }
    // Set before each request, so a change of the remote switch takes effect with the next one.
    rest->isUseBackupServer = AppConstants::USE_BACKUP_SERVER > 0;
    rest->GetRequest(
        BannerCommand(gameId, adsId),
        [gameId, adsId, callback](const std::string& reply) {
            eng::Log::Info("Banner + " + gameId + " - " + adsId + " : " + reply);
            if (callback) callback(ParseBannerReply(reply));
        },
        [callback] {
            if (callback) callback(std::nullopt);
        },
        kBackupObject);
}

}  // namespace bb
