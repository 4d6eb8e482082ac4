#pragma once
// Builds the game backend's commands. The banner list: {"get_banner_ads": 1, "gameId", "adsId"},
// read from the backup server's "ads_master.json" while USE_BACKUP_SERVER is on.
#include <functional>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "game/services/backend/BannerData.h"
#include "game/state/scene/Singleton.h"

namespace bb {

class GSHelper : public Singleton<GSHelper> {
public:
    static constexpr const char* kBackupObject = "ads_master.json";

    static nlohmann::ordered_json GetRequestBaseData() { return nlohmann::ordered_json::object(); }
    static std::string BannerCommand(const std::string& gameId, const std::string& adsId);

    // Nothing at all while CALL_API is 0. Without a backend component one is made and the
    // callback hears none at once; otherwise it hears the list, or none for a failure or a
    // reply without one.
    void RQGetAdsData(const std::string& gameId, const std::string& adsId,
                      std::function<void(std::optional<BannerDataList>)> callback);
};

}  // namespace bb
