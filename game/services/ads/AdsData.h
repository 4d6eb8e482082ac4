#pragma once
// The advertising configuration: the primary network's application and ad-unit ids, the
// second network's game id and placement names. Read once from the built-in resource
// "AndroidAdsData" (JSON, every field a text); a missing resource or field keeps its default.
#include <memory>
#include <string>
#include <string_view>

namespace bb {

class AdsData {
public:
    static constexpr const char* kResourceName = "AndroidAdsData";

    // The configuration, read on first use and kept (`ins`).
    static std::shared_ptr<AdsData> Load();
    static inline std::shared_ptr<AdsData> ins;

    // Fields from JSON text; unknown keys are ignored, a value that is not a text keeps the
    // default. False (and the defaults kept) when the text is not a JSON object.
    bool ReadJson(std::string_view text);

    std::string VELTO_ADS_ID;  // the game's id on the second network; sent with its ad events
    std::string pelta_id;
    std::string pelta_banner_id;
    std::string pelta_full_video_id;
    std::string pelta_reward_video_id;
    std::string pelta_reward_full_id;
    std::string pelta_app_open_ad_id;
    std::string velto_full_video_id = "video";
    std::string velto_full_reward_id = "rewardedVideo";
};

}  // namespace bb
