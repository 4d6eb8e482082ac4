#pragma once
// A cross-promotion banner widget placed on a screen (the home full-screen banner, the song
// result, the week picker). The first widget allowed to fetch asks the game backend for the
// banner list once a run; every widget then shows the entry meant for this app and its `id`,
// once. The same list gives the week banners: remote weeks this app does not have, which the
// week picker shows after its own. A click opens the entry's link and counts it on the public
// hit counter under the date of the time service.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/Core.h"
#include "game/services/backend/BannerData.h"

namespace eng {
class RawImage;
class Text;
}  // namespace eng

namespace bb {

class RemoteConfig;

class BannerAds : public eng::Component {
public:
    static constexpr const char* kHomeFullscreen = "home-fullscreen";
    static constexpr const char* kTimeZone = "Europe/Amsterdam";

    std::string id;                   // compared with the entries' "adsId"
    eng::Ref<eng::GameObject> gShow;  // the banner itself, shown only with an entry
    std::string url;                  // the shown entry's link
    eng::Ref<eng::RawImage> image, imageBg;
    eng::Ref<eng::Text> text;
    bool isLoadFromServer = false;  // this widget may start the list request
    std::string appId;
    bool isShown = false;

    // Shows the widget; the banner part stays hidden while no entry is there for `id`.
    void Show();

    // A remote week the week picker advertises after the local weeks.
    struct WeekBanner {
        std::string adsId;
        std::string week;  // the week's title
        std::string link;
        nlohmann::json ToJson() const { return {{"adsId", adsId}, {"week", week}, {"link", link}}; }
    };
    // The remote weeks in order; empty until the banner list came.
    static inline std::vector<std::shared_ptr<WeekBanner>> listWeekBanner;
    static inline std::optional<std::vector<BannerData>> listBanner;
    static inline bool isRequested = false;
    static inline bool isFullscreenShown = false;
    std::shared_ptr<WeekBanner> data;  // the entry shown by SetData

    void SetData(std::shared_ptr<WeekBanner> banner);
    void SetData(const BannerData& entry);
    void OnClick();
    void Close();

    // --- the rules, for the widget and its tests
    // The entry for widget `widgetId` of app `app`: its own, else a week's "result-" entry, else
    // one for every app ("Android").
    static std::optional<BannerData> FindEntry(const std::vector<BannerData>& list, const std::string& app,
                                               const std::string& widgetId);
    // Entries of Android apps naming a week this app lacks, the first of each week, in order.
    static std::vector<std::shared_ptr<WeekBanner>> WeekBanners(const std::vector<BannerData>& list,
                                                                const std::vector<std::string>& localWeeks);
    // "/hit/larkspin/<id>-<year>-<month>-<day>", numbers without leading zeros.
    static std::string HitPath(const std::string& widgetId, int year, int month, int day);
    // The date in a time service reply ({"year","month","day"}); nullopt when it does not read.
    struct Date {
        int year = 0, month = 0, day = 0;
    };
    static std::optional<Date> ParseDate(const std::string& reply);
    // Pictures only over https; plain http from this machine while the services are local.
    static bool IsImageUrlAllowed(const std::string& imageUrl);

    // Forgets the run's list, week banners and flags (a new run).
    static void ResetRun();

protected:
    void Start() override;
    void Update() override;

private:
    bool TryStart();
    // The list in the remote-configuration service's "banner" value.
    static void ReadConfigList(RemoteConfig& config);
    void Download(const std::string& imageUrl, const std::string& name, bool background);
    static eng::Routine CountClick(std::string widgetId);
    bool isTrying_ = false;  // started, waiting for the remote values
};

}  // namespace bb
