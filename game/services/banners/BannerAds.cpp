/*
 * Runs a banner widget from its start to the counted click. Start arms a wait, and Update repeats
 * TryStart until the remote values are loaded; the first widget entitled to ask then sends the
 * list request. The reply lands in the static listBanner, which the Update of each widget polls
 * until it can pick its entry, show gShow and download the pictures. listWeekBanner, isRequested
 * and isFullscreenShown are shared by the widgets in the same way and last until ResetRun.
 */
#include "game/services/banners/BannerAds.h"

#include <algorithm>
#include <cctype>
#include <ctime>

#include "engine/net/HttpClient.h"
#include "engine/sdk/platform/LinkOpener.h"
#include "engine/sdk/analytics/RemoteValues.h"
#include "engine/ui/widgets/Image.h"
#include "engine/ui/text/Text.h"
#include "game/services/ads/AdsManager.h"
#include "game/services/analytics/AnalyticsHub.h"
#include "game/services/backend/RemoteConfig.h"
#include "game/services/backend/GSHelper.h"
#include "game/services/backend/GSRestAPI.h"
#include "game/services/banners/ServiceSettings.h"
#include "game/services/net/ImageDownloader.h"
#include "game/services/web/ApplicationClient.h"
#include "game/state/common/AppConstants.h"
#include "game/state/scene/GameStatic.h"
#include "game/state/catalogue/LevelController.h"

namespace bb {
namespace {

// The unsigned char parameter matters: std::tolower is undefined for negative values, which a
// plain char above 0x7F can be.
std::string Lower(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
    return text;
}

// One GET through the game's transport; the reply, or nullopt for a failure or a non-2xx status.
struct GetResult {
    bool arrived = false;
    eng::net::HttpResponse reply;
};

// Caller and callback share the result, so the reply still has a place to land when the caller
// drops its copy, as CountClick does with the hit itself.
std::shared_ptr<GetResult> SendGet(const std::string& address) {
    auto result = std::make_shared<GetResult>();
    eng::net::HttpRequest request;
    request.url = address;
    request.allowHttp = ServiceSettings::IsLoopbackUrl(address);
    request.timeoutSeconds = 10.0;
    eng::net::HttpClient::Default().Send(request, [result](eng::net::HttpResponse reply) {
        result->reply = std::move(reply);
        // Set after the reply is stored, because CountClick reads the reply as soon as it finds
        // this flag true.
        result->arrived = true;
    });
    return result;
}

}  // namespace

// Only the shared state is cleared. A living widget keeps its own isShown, so one that has already
// chosen does not choose again.
void BannerAds::ResetRun() {
    listWeekBanner.clear();
    listBanner.reset();
    isRequested = false;
    isFullscreenShown = false;
}

void BannerAds::Show() {
    gameObject()->SetActive(true);
    if (gShow) gShow->SetActive(false);
}

void BannerAds::SetData(std::shared_ptr<WeekBanner> banner) {
    data = std::move(banner);
    // A null banner keeps the previous url, yet still blocks the list's choice through isShown.
    if (data) url = data->link;
    isShown = true;  // the week picker chose its entry: the list's own choice stays out
}

// Makes one pass per rank instead of a single pass, so an exact match late in the list beats a
// weaker match near its start.
std::optional<BannerData> BannerAds::FindEntry(const std::vector<BannerData>& list, const std::string& app,
                                               const std::string& widgetId) {
    for (const BannerData& e : list)
        if (e.gameId == app && e.adsId == widgetId) return e;
    // The week match ignores case on both sides: widget "Result-Intro" finds an entry whose week
    // is "intro". The other two passes compare exactly.
    const std::string lowerId = Lower(widgetId);
    for (const BannerData& e : list)
        if (Lower("result-" + e.week) == lowerId) return e;
    for (const BannerData& e : list)
        if (e.gameId == "Android" && e.adsId == widgetId) return e;
    return std::nullopt;
}

std::vector<std::shared_ptr<BannerAds::WeekBanner>> BannerAds::WeekBanners(const std::vector<BannerData>& list,
                                                                           const std::vector<std::string>& localWeeks) {
    std::vector<std::shared_ptr<WeekBanner>> out;
    for (const BannerData& e : list) {
        // The substring test accepts both the general "Android" and ids of the form
        // "<package>.Android".
        if (e.week.empty() || Lower(e.gameId).find("android") == std::string::npos) continue;
        if (std::find(localWeeks.begin(), localWeeks.end(), e.week) != localWeeks.end()) continue;
        // With local weeks {A} and listed weeks A, B, B, C, the result is B, C, and B takes its
        // link from the earlier of its two entries.
        const bool seen = std::any_of(out.begin(), out.end(), [&](const auto& w) { return w->week == e.week; });
        if (seen) continue;
        auto banner = std::make_shared<WeekBanner>();
        banner->adsId = e.adsId;
        banner->week = e.week;
        banner->link = e.url;
        out.push_back(std::move(banner));
    }
    return out;
}

std::string BannerAds::HitPath(const std::string& widgetId, int year, int month, int day) {
    return "/hit/larkspin/" + widgetId + "-" + std::to_string(year) + "-" + std::to_string(month) + "-" +
           std::to_string(day);
}

std::optional<BannerAds::Date> BannerAds::ParseDate(const std::string& reply) {
    // With exceptions off, broken JSON gives a discarded value, which is not an object and so ends
    // in the same nullopt as a wrong shape.
    const nlohmann::json json = nlohmann::json::parse(reply, nullptr, false);
    if (!json.is_object()) return std::nullopt;
    Date date;
    // Each row holds a key, its target and its inclusive range. The range is tested on the long
    // long before narrowing, so a huge number cannot wrap into a valid one. A quoted number or a
    // fraction is refused as well.
    for (auto [key, out, low, high] : {std::tuple{"year", &date.year, 1970, 9999}, std::tuple{"month", &date.month, 1, 12},
                                       std::tuple{"day", &date.day, 1, 31}}) {
        auto it = json.find(key);
        if (it == json.end() || !it->is_number_integer()) return std::nullopt;
        const long long value = it->get<long long>();
        if (value < low || value > high) return std::nullopt;
        *out = static_cast<int>(value);
    }
    return date;
}

bool BannerAds::IsImageUrlAllowed(const std::string& imageUrl) {
    return ImageDownloader::IsFetchAllowed(imageUrl);
}

void BannerAds::Start() { isTrying_ = true; }

// The widget's start waits for the remote values: they say whether this widget system is on.
bool BannerAds::TryStart() {
    RemoteConfig* config = RemoteConfig::ins.get();
    // False leaves isTrying_ set, so Update asks again on its next call.
    if (!config || !config->isLoad) return false;
    isTrying_ = false;
    // True means that the wait is over, not that a request was sent: a widget that may not fetch
    // still goes on to poll listBanner for a list another widget asked for.
    if (AppConstants::USE_OLD_BANNER == 0 || !isLoadFromServer || AppConstants::SHOW_PROMO_BANNERS <= 0) return true;
    appId = std::string(ServiceSettings::kGamePackageId) + ".Android";
    if (!isRequested && AppConstants::BANNER_FROM_CONFIG_SERVICE > 0 && AppConstants::CALL_API > 0) {
        eng::RemoteConfigService& service = config->ConfigService();
        eng::Ref<RemoteConfig> ref(config);
        // Subscribed before FetchConfigs is called, so that a quick completion is not missed. The
        // handler tests ref since the config may be gone when it runs.
        service.FetchCompleted.Subscribe([ref](const eng::RemoteConfigService::ConfigResponse& response) {
            using Origin = eng::RemoteConfigService::ConfigOrigin;
            switch (response.requestOrigin) {
            case Origin::Remote:
                // Only freshly fetched values fill the list. After a cached or default result
                // listBanner stays as it was, and the widgets keep waiting if it was unset.
                if (RemoteConfig* owner = ref.get()) ReadConfigList(*owner);
                break;
            case Origin::Cached:
                eng::Log::Info("No settings loaded this session; using cached values from a previous session.");
                break;
            case Origin::Default:
                eng::Log::Info("No settings loaded this session; using default values.");
                break;
            }
        });
        service.SetEnvironmentID(ServiceSettings::Get("configEnvironment", "BEATBOUT_CONFIG_ENVIRONMENT"));
        service.FetchConfigs(nlohmann::json::object(), {{"appId", appId}});
    } else if (!isRequested) {
        // The backend's host first, so that the request is sent rather than answered with none.
        if (!GSRestAPI::Instance) {
            eng::GameObject* host = eng::GameObject::Create("GSRestAPI");
            host->AddComponent<GSRestAPI>();
            eng::DontDestroyOnLoad(host);
        }
        // The request carries the id of whichever widget came first, but the reply serves them
        // all. A nullopt reply leaves listBanner untouched.
        GSHelper::Instance()->RQGetAdsData(appId, id, [](std::optional<BannerDataList> list) {
            if (list) listBanner = list->list;
        });
    }
    // Set when the request goes out, not when the reply comes, so widgets starting in between do
    // not send a second one. A failed request is therefore not repeated before ResetRun.
    isRequested = true;
    return true;
}

void BannerAds::ReadConfigList(RemoteConfig& config) {
    const std::string json = config.ConfigService().GetJson("banner", "{}");
    eng::Log::Info("Ads json velto " + json);
    // Text that does not parse keeps the list held before.
    if (std::optional<BannerDataList> list = ParseBannerReply(json)) listBanner = list->list;
}

void BannerAds::Update() {
    if (isTrying_ && !TryStart()) return;
    if (isShown || !listBanner) return;
    // Set before the search, so a widget without an entry does not search again on each Update.
    isShown = true;
    std::vector<std::string> localWeeks;
    // Without a LevelController the local list is empty and no week is filtered out as already
    // present.
    if (LevelController* level = LevelController::ins.get()) localWeeks = level->GetListWeekName();
    listWeekBanner = WeekBanners(*listBanner, localWeeks);
    // TryStart returns before setting appId when this widget may not fetch, but FindEntry needs it
    // all the same.
    if (appId.empty()) appId = std::string(ServiceSettings::kGamePackageId) + ".Android";
    const std::optional<BannerData> entry = FindEntry(*listBanner, appId, id);
    if (!entry) {
        if (gShow) gShow->SetActive(false);
        return;
    }
    if (id == kHomeFullscreen) {
        // The flag is static, so the full-screen banner appears once a run; a later one leaves
        // here before gShow is activated.
        if (isFullscreenShown) return;
        // The ad banner makes way for the full-screen one until Close brings it back.
        if (AdsManager* ads = AdsManager::ins.get()) ads->hideBannerView(true);
        isFullscreenShown = true;
    }
    if (gShow) gShow->SetActive(true);
    SetData(*entry);
}

void BannerAds::SetData(const BannerData& entry) {
    url = entry.url;
    if (!entry.imageUrl.empty()) Download(entry.imageUrl, id, false);
    // The suffix keeps the two pictures apart: widget "support" stores its background as
    // "supportbg".
    if (!entry.bgUrl.empty()) Download(entry.bgUrl, id + "bg", true);
    if (text) text->setText(entry.text);
    isShown = true;
}

void BannerAds::Download(const std::string& imageUrl, const std::string& name, bool background) {
    if (!IsImageUrlAllowed(imageUrl)) {
        eng::Log::Warning("BannerAds :: picture refused: only https pictures are fetched");
        return;
    }
    // The download can finish after the widget is destroyed, so the callback holds a Ref and tests
    // it instead of using this.
    eng::Ref<BannerAds> self(this);
    ImageDownloader::download(
        imageUrl, name, ImageDownloader::FileType::image,
        [self, name, background](bool ok) {
            BannerAds* widget = self.get();
            if (!ok || !widget) return;
            eng::RawImage* target = background ? widget->imageBg.get() : widget->image.get();
            if (!target) return;
            // The picture's object is activated only once the picture has loaded, so a failed
            // download does not bring up an empty frame.
            if (ImageDownloader::loadImage(target, name)) target->gameObject()->SetActive(true);
        },
        false);
}

// The click is reported and passed to CountClick even when the link is refused or no openUrl
// handler is set.
void BannerAds::OnClick() {
    if (eng::LinkOpener::IsOpenable(url)) {
        if (GameStatic::openUrl) GameStatic::openUrl(url);
    } else {
        eng::Log::Warning("BannerAds :: the banner's link is not http or https");
    }
    AnalyticsHub::Instance().BannerEvents().OnBannerClicked(id);
    // The count outlives the widget: it runs on the web clients' host when there is one.
    eng::Component* host = ApplicationClient::Instance ? static_cast<eng::Component*>(ApplicationClient::Instance.get())
                                                       : static_cast<eng::Component*>(this);
    host->StartRoutine(CountClick(id));
}

void BannerAds::Close() {
    // Undoes the hideBannerView call in Update, for the full-screen widget alone.
    if (isShown && id == kHomeFullscreen)
        if (AdsManager* ads = AdsManager::ins.get()) ads->showBannerView(false);
    if (gShow) gShow->SetActive(false);
}

// The id is taken by value so that the coroutine owns it: the widget it came from may be gone when
// the routine resumes.
eng::Routine BannerAds::CountClick(std::string widgetId) {
    const std::string counter = ServiceSettings::Get("hitCounterUrl", "BEATBOUT_HIT_COUNTER_URL");
    // With no counter configured there is nothing to date, so the time service is not asked
    // either.
    if (counter.empty()) co_return;
    const std::string timeService = ServiceSettings::Get("timeServiceUrl", "BEATBOUT_TIME_SERVICE_URL");
    std::optional<Date> date;
    if (!timeService.empty()) {
        std::shared_ptr<GetResult> reply =
            SendGet(timeService + "/api/Time/current/zone?timeZone=" + std::string("Europe%2FAmsterdam"));
        // The condition holds its own share of the result, which keeps the polled flag alive
        // during the wait.
        auto arrived = [reply] { return reply->arrived; };
        co_await eng::WaitUntil{arrived};
        if (reply->reply.ok()) date = ParseDate(reply->reply.body);
    }
    // The device's local date stands in when no time service is set, its request fails or its
    // reply does not read.
    if (!date) {
        const std::time_t now = std::time(nullptr);
        std::tm local{};
        localtime_r(&now, &local);
        // tm_year counts from 1900 and tm_mon from 0, so 100 and 0 become 2000 and 1.
        date = Date{local.tm_year + 1900, local.tm_mon + 1, local.tm_mday};
    }
    // Not waited for.
    SendGet(counter + HitPath(widgetId, date->year, date->month, date->day));
}

}  // namespace bb
