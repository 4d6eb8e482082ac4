/*
 * Runs one check per notice: Awake starts Check, which waits for the remote values, claims current
 * and sends the banner command; OnReply stores the list and looks for this app's entry; SetData
 * builds the panel; OnClick opens the link and reports the click. The reply and the click come
 * through callbacks that hold a weak handle, so they do nothing once the notice is destroyed.
 * current and listBanner are static and shared between notices.
 */
#include "game/services/backend/FrcUpdt.h"

#include "engine/sdk/platform/LinkOpener.h"
#include "engine/ui/UI.h"
#include "game/services/analytics/AnalyticsHub.h"
#include "game/services/backend/RemoteConfig.h"
#include "game/services/backend/GSHelper.h"
#include "game/services/banners/ServiceSettings.h"
#include "game/state/common/AppConstants.h"
#include "game/state/scene/GameStatic.h"

namespace bb {

void FrcUpdt::Awake() { StartRoutine(Check()); }

eng::Routine FrcUpdt::Check() {
    // The online switch is a remote value: a screen entered before the values came waits for
    // them a while.
    auto valuesIn = [] {
        RemoteConfig* config = RemoteConfig::ins.get();
        // With no RemoteConfig there is nothing to wait for, so the values count as in.
        return !config || config->isLoad;
    };
    // At 60 frames a second, 600 frames are ten seconds; after that the check goes on with the
    // CALL_API value at hand.
    for (int i = 0; i < kValuesWaitFrames && !valuesIn(); ++i) co_await eng::WaitFrame{};
    // Read after the wait so that a remote CALL_API counts. A live notice in current makes a
    // second one stop here, before it sends a request.
    if (AppConstants::CALL_API <= 0 || current) co_return;
    current = eng::Ref<FrcUpdt>(this);
    appId = std::string(ServiceSettings::kGamePackageId) + ".Android";
    eng::Ref<FrcUpdt> self(this);
    // Its own settings and never the backup server: the notice always asks the backend.
    StartRoutine(GSRestAPI::Request(
        settings, false, GSHelper::BannerCommand(appId, adsId),
        [self](const std::string& reply) {
            if (FrcUpdt* notice = self.get()) notice->OnReply(reply);
        },
        nullptr, GSHelper::kBackupObject));
    co_return;
}

void FrcUpdt::OnReply(const std::string& reply) {
    std::optional<BannerDataList> list = ParseBannerReply(reply);
    if (!list) return;
    listBanner = list->list;
    // A notice whose object went inactive while the request ran keeps the list but builds no
    // panel.
    if (!gameObject()->activeInHierarchy()) return;
    for (const BannerData& data : listBanner) {
        // Both ids must match exactly, and the first match ends the search, so a later duplicate
        // is ignored.
        if (data.gameId == appId && data.adsId == kAdsId) {
            SetData(data);
            return;
        }
    }
}

void FrcUpdt::SetData(const BannerData& data) {
    eng::Log::Info("Force update " + nlohmann::json(data).dump());
    entry = data;
    eng::GameObject* root = gameObject();
    eng::RectTransform::Of(root);
    auto* scaler = root->AddComponent<eng::CanvasScaler>();
    scaler->uiScaleMode = eng::CanvasScaler::ScaleMode::ScaleWithScreenSize;
    root->AddComponent<eng::Canvas>()->sortingOrder = kSortingOrder;

    eng::GameObject* panel = eng::GameObject::Create("Panel", root);
    eng::RectTransform* panelRect = eng::RectTransform::Of(panel);
    panelRect->SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
    panelRect->setSizeDelta({2000.f, 2000.f});
    auto* black = panel->AddComponent<eng::Image>();
    black->setColor({0.f, 0.f, 0.f, 1.f});
    auto* button = panel->AddComponent<eng::Button>();
    button->targetGraphic = black;
    eng::Ref<FrcUpdt> self(this);
    button->onClick.Subscribe([self] {
        if (FrcUpdt* notice = self.get()) notice->OnClick();
    });

    eng::GameObject* label = eng::GameObject::Create("Text", panel);
    eng::RectTransform* labelRect = eng::RectTransform::Of(label);
    labelRect->SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
    labelRect->setSizeDelta({500.f, 100.f});
    auto* text = label->AddComponent<eng::Text>();
    text->setText(kMessage);
    text->setFontSize(36);
    text->alignment = eng::TextAnchor::MiddleCenter;
    // The label takes no touches itself, so those on the words land on the panel, which holds the
    // button.
    text->raycastTarget = false;
    isShown = true;
}

void FrcUpdt::OnClick() {
    if (!entry) return;
    // The link comes from the backend's reply, so its scheme is tested before it is opened. The
    // click is reported below either way.
    if (eng::LinkOpener::IsOpenable(entry->url)) {
        if (GameStatic::openUrl) GameStatic::openUrl(entry->url);
    } else {
        eng::Log::Warning("FrcUpdt :: the update link is not http or https");
    }
    AnalyticsHub::Instance().BannerEvents().OnBannerClicked(entry->adsId);
}

}  // namespace bb
