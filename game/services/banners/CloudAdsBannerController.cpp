/*
 * Waits for the remote configuration, then makes one attempt to fill up to three banner slots.
 * Update polls until the configuration is loaded and hands over to Begin, which takes the list
 * from storage or asks the client for a new one. Both sources end in OnGotBannersSuccessfully,
 * which picks one banner per kind, prepares the matching slot and sends one view report. From then
 * on a slot works alone: it loads its pictures in Start and handles its own click. The controller
 * owns the client and slots borrow it as a raw pointer, so a slot must not use it after the
 * controller is gone.
 */
#include "game/services/banners/CloudAdsBannerController.h"

#include "engine/sdk/platform/LinkOpener.h"
#include "engine/ui/text/Text.h"
#include "game/services/analytics/AnalyticsHub.h"
#include "game/services/backend/RemoteConfig.h"
#include "game/services/banners/AdsBannerClient.h"
#include "game/services/banners/ServiceSettings.h"
#include "game/services/net/ImageLoader.h"
#include "game/services/web/ApplicationClient.h"
#include "game/state/common/AppConstants.h"
#include "game/state/common/CommonExtensions.h"
#include "game/state/scene/GameStatic.h"
#include "game/state/storage/StorageServices.h"

namespace bb {

// ---------------------------------------------------------------- one slot

void CloudAdsBannerItemController::Show(const CloudAdsBanner& shown) {
    eng::Log::Info("SHOW Banner: " + shown.ToJson().dump());
    // The copy is stored before the object is activated, because Start takes its picture urls from
    // this member and not from the argument.
    banner = shown;
    if (content) content->setText(banner.Content);
    gameObject()->SetActive(true);
}

void CloudAdsBannerItemController::Start() {
    // Pictures only over https; plain http only for a server on this machine.
    auto load = [this](ImageLoader* loader, const std::string& url) {
        // Skipping an empty url here leaves the picture element as it is; LoadFromUrlWithoutCache
        // would log an error and hide it.
        if (!loader || url.empty()) return;
        // Both conditions must hold, so a plain http picture on another host stays refused even
        // when allowHttp is true. The flag is set before the load starts because the loader's
        // request copies it.
        loader->allowHttp = allowHttp && ServiceSettings::IsLoopbackUrl(url);
        loader->LoadFromUrlWithoutCache(url);
    };
    load(iconLoader.get(), banner.IconUrl);
    if (banner.HasBackground()) load(backgroundLoader.get(), banner.BackgroundUrl);
}

// Handles a click in a fixed order: remember it, report it, open the link, send analytics. An
// empty banner means the slot was never filled, and nothing happens.
void CloudAdsBannerItemController::OnClick() {
    if (banner.IsEmpty()) return;
    // Stored first, so the click is remembered even when there is no client or the link is
    // refused.
    StorageServices::Instance().GetAdsBannerStorage().SetBannerClicked(banner.Id);
    if (client) client->SendBannerClicked({banner.Id, ServiceSettings::kGamePackageId});
    // The link comes from the banner list, so it is checked before it reaches the openUrl hook,
    // which may itself be unset. A refused link only logs the banner id; the analytics event below
    // is sent either way.
    if (eng::LinkOpener::IsOpenable(banner.GameUrl)) {
        if (GameStatic::openUrl) GameStatic::openUrl(banner.GameUrl);
    } else {
        eng::Log::Warning("CloudAdsBanner :: banner " + banner.Id + " has a link that is not http or https");
    }
    AnalyticsHub::Instance().BannerEvents().OnBannerClicked(banner.AdsId);
}

// ---------------------------------------------------------------- the screen's banners

CloudAdsBannerController::CloudAdsBannerController() = default;
// Defined here and not in the header, where IAdsBannerClient is only declared: the unique_ptr
// needs the complete type to delete it.
CloudAdsBannerController::~CloudAdsBannerController() = default;

// Null until Begin has created a client, and it stays null when promotion banners are switched off
// or no endpoint is set.
IAdsBannerClient* CloudAdsBannerController::client() const { return client_.get(); }

void CloudAdsBannerController::Update() {
    if (isStarted) return;
    RemoteConfig* config = RemoteConfig::ins.get();
    if (!config || !config->isLoad) return;
    Begin();
}

void CloudAdsBannerController::Begin() {
    // Set before the exits below, so a switched-off or unconfigured controller does not try again
    // on each frame.
    isStarted = true;
    // All three switches must agree: values of 0, 1 and 1 in this order go on, while 1, 1 and 1
    // stop because the old banner is in use.
    if (AppConstants::USE_OLD_BANNER >= 1 || AppConstants::SHOW_PROMO_BANNERS <= 0 || AppConstants::CALL_API <= 0)
        return;
    // Prefers the ApplicationClient component and falls back to this one. The casts give both
    // branches the same pointer type, which the conditional needs.
    eng::Component* host = ApplicationClient::Instance ? static_cast<eng::Component*>(ApplicationClient::Instance.get())
                                                       : static_cast<eng::Component*>(this);
    std::unique_ptr<AdsBannerClient> client = AdsBannerClient::FromSettings(host);
    if (!client) {
        eng::Log::Info("CloudAdsBannerController :: no banner endpoint set, promotion banners off");
        return;
    }
    // Read before the move on the next line, which leaves the local pointer null.
    allowHttp_ = client->AllowsHttp();
    client_ = std::move(client);

    IAdsBannerStorage& storage = StorageServices::Instance().GetAdsBannerStorage();
    const CloudAdsBannerCollection cached = storage.LoadBannerCollection();
    // A list that is still valid is used without a request and is not saved again, so its
    // savedDate does not move forward with each use.
    if (!cloudbanners::Expired(cached)) {
        eng::Log::Info("LOAD BANNER FROM CACHE: " + nlohmann::json(cached).dump());
        OnGotBannersSuccessfully(cached);
        return;
    }
    // The reply may arrive after this controller is gone, so the callback holds a Ref and tests it
    // instead of using a bare this. The list is saved in either case, ready for the next
    // controller.
    eng::Ref<CloudAdsBannerController> self(this);
    client_->GetBanners(
        [self](const CloudAdsBannerCollection& fresh) {
            CloudAdsBannerCollection collection = fresh;
            // Stamped before the list is shown and saved, so the stored copy has a date when the
            // endpoint sent none.
            if (collection.savedDate.empty()) collection.savedDate = CommonExtensions::ToDateText(std::chrono::system_clock::now());
            if (CloudAdsBannerController* controller = self.get()) controller->OnGotBannersSuccessfully(collection);
            StorageServices::Instance().GetAdsBannerStorage().SaveBannerCollection(collection);
        },
        [](const WebRequestError& error) { eng::Log::Error("Could not get banner :: " + error.Message); });
}

void CloudAdsBannerController::OnGotBannersSuccessfully(const CloudAdsBannerCollection& collection) {
    eng::Log::Info(nlohmann::json(collection).dump());
    IAdsBannerStorage& storage = StorageServices::Instance().GetAdsBannerStorage();
    // The order here must match the slots array below, since the loop pairs banner and slot by
    // index.
    const CloudAdsBanner chosen[] = {
        cloudbanners::GetBanner(collection, CloudAdsBannerKind::HomeFullScreenAdsBanner, storage),
        cloudbanners::GetBanner(collection, CloudAdsBannerKind::HomeAdsBanner, storage),
        cloudbanners::GetBanner(collection, CloudAdsBannerKind::SupportAdsBanner, storage)};
    CloudAdsBannerItemController* slots[] = {fullScreenAdsBanner.get(), homeAdsBanner.get(), supportAdsBanner.get()};
    std::string ids;
    for (int i = 0; i < 3; ++i) {
        if (chosen[i].IsEmpty()) continue;
        if (CloudAdsBannerItemController* slot = slots[i]) {
            // The client and the http flag go in before Show, because activating the slot lets
            // Start run, and Start reads the flag.
            slot->client = client_.get();
            slot->allowHttp = allowHttp_;
            slot->Show(chosen[i]);
        }
        // Ids are joined with commas and empty choices leave no gap: "a", none and "c" become
        // "a,c".
        if (!ids.empty()) ids += ",";
        ids += chosen[i].Id;
    }
    if (!ids.empty() && client_) client_->SendBannersViewed({ids, ServiceSettings::kGamePackageId});
}

}  // namespace bb
