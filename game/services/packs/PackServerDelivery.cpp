/*
 * Connects the game's pack interface to the engine's pack service. Retrieving a pack wraps the
 * service's download in a request that translates its states and errors, and a completed download
 * yields a bundle over the unpacked folder. That folder is a resource search root from the
 * bundle's construction until it is unloaded or destroyed. The service is built once, on first
 * use, so the server setting must be in place by then. The mobile-data question reports its answer
 * to the waiting caller and, on "yes", to the service as well.
 */
#include "game/services/packs/PackServerDelivery.h"

#include <cstdlib>
#include <system_error>

#include "engine/core/scene/Resources.h"
#include "engine/storage/FileIO.h"
#include "engine/storage/Prefs.h"
#include "game/battle/stage/content/MapData.h"
#include "game/battle/stage/content/StageContent.h"
#include "game/state/ui/CommonPopup.h"
#include "game/state/ui/SceneLoading.h"

namespace bb {
namespace fs = std::filesystem;

namespace {

AssetPackStatus StatusOf(eng::PackState state) {
    switch (state) {
        case eng::PackState::Pending: return AssetPackStatus::Pending;
        case eng::PackState::Downloading: return AssetPackStatus::Downloading;
        case eng::PackState::WaitingForWifi: return AssetPackStatus::WaitingForWifi;
        case eng::PackState::Completed: return AssetPackStatus::Completed;
        case eng::PackState::Failed: return AssetPackStatus::Failed;
    }
    // A state outside the list counts as Failed.
    return AssetPackStatus::Failed;
}

AssetDeliveryErrorCode ErrorOf(eng::PackError error) {
    switch (error) {
        case eng::PackError::None: return AssetDeliveryErrorCode::NoError;
        case eng::PackError::NetworkError: return AssetDeliveryErrorCode::NetworkError;
        case eng::PackError::PackUnavailable: return AssetDeliveryErrorCode::PackUnavailable;
        case eng::PackError::BadPack: return AssetDeliveryErrorCode::InvalidPack;
        case eng::PackError::InsufficientStorage: return AssetDeliveryErrorCode::InsufficientStorage;
        case eng::PackError::Cancelled: return AssetDeliveryErrorCode::Canceled;
    }
    return AssetDeliveryErrorCode::InternalError;
}

class ServerRequest : public IAssetPackRequest {
public:
    explicit ServerRequest(std::shared_ptr<eng::AssetPackDownload> download) : download_(std::move(download)) {}
    bool IsDone() const override { return download_->isDone(); }
    AssetDeliveryErrorCode Error() const override { return ErrorOf(download_->error()); }
    float DownloadProgress() const override { return download_->progress(); }
    AssetPackStatus Status() const override { return StatusOf(download_->state()); }
    // Null until the download has completed. The bundle is then made once and kept, because
    // constructing one adds the folder to the search roots; repeated calls share it.
    std::shared_ptr<IAssetPackBundle> AssetBundle() const override {
        if (download_->state() != eng::PackState::Completed) return nullptr;
        if (!bundle_) bundle_ = std::make_shared<PackFolderBundle>(download_->folder());
        return bundle_;
    }
    void Cancel() override { download_->Cancel(); }

private:
    std::shared_ptr<eng::AssetPackDownload> download_;
    mutable std::shared_ptr<PackFolderBundle> bundle_;
};

}  // namespace

// ---------------------------------------------------------------- the bundle

PackFolderBundle::PackFolderBundle(fs::path folder) : folder_(std::move(folder)) {
    eng::Resources::AddSearchRoot(folder_);
}

PackFolderBundle::~PackFolderBundle() {
    // Covers a bundle dropped without Unload. The flag keeps the search root from being removed
    // twice.
    if (loaded_) eng::Resources::RemoveSearchRoot(folder_);
}

std::shared_ptr<MapData> PackFolderBundle::LoadMap(const std::string& name) {
    // The name becomes part of a file path, so it is checked before the path is built. An unloaded
    // bundle gives no more stages, even if its files are still on disk.
    if (!loaded_ || !StageContent::IsSafeResourceId(name)) return nullptr;
    // Only the pack's own stage files: a built-in stage of that name is not the pack's.
    std::error_code ec;
    const fs::path file = folder_ / "maps" / (name + ".json");
    // symlink_status does not follow links, so a link in place of the stage file is refused, like
    // a missing file or a folder. Passing `ec` makes a failed lookup a null result instead of an
    // exception.
    if (!fs::is_regular_file(fs::symlink_status(file, ec))) return nullptr;
    std::optional<std::string> text = eng::ReadFile(file);
    return text ? MapData::FromJson(*text, "maps/" + name) : nullptr;
}

void PackFolderBundle::Unload(bool unloadAllLoadedObjects) {
    if (!loaded_) return;
    loaded_ = false;
    eng::Resources::RemoveSearchRoot(folder_);
    // Singers, skins and clips cached from the pack go with it (what something still holds stays).
    if (unloadAllLoadedObjects) eng::Resources::ReleaseUnused();
}

// ---------------------------------------------------------------- the delivery

PackServerDelivery::PackServerDelivery(eng::AssetPackService::Settings settings)
    : settings_(std::make_unique<eng::AssetPackService::Settings>(std::move(settings))) {}

std::string PackServerDelivery::ServerUrlSetting() {
    if (!serverUrlForRun.empty()) return serverUrlForRun;
    // A variable that is set but empty counts as unset, and the stored text is used.
    if (const char* env = std::getenv(kServerEnv); env && *env) return env;
    return eng::Prefs::GetString(kServerKey, "");
}

bool PackServerDelivery::IsLoopbackUrl(const std::string& url) {
    // A user name before the host ("http://127.0.0.1:1@elsewhere/") would send it elsewhere.
    const std::string authority = url.substr(0, url.find_first_of("/?#", 7));
    if (authority.find('@') != std::string::npos) return false;
    for (const char* prefix : {"http://127.0.0.1", "http://localhost", "http://[::1]"}) {
        const std::string p = prefix;
        if (url.compare(0, p.size(), p) == 0 && (url.size() == p.size() || url[p.size()] == ':' || url[p.size()] == '/'))
            return true;
    }
    return false;
}

eng::AssetPackService& PackServerDelivery::Service() {
    if (!service_) {
        eng::AssetPackService::Settings settings;
        // Settings given to the constructor replace the stored ones entirely; the server setting
        // is read only without them.
        if (settings_) settings = *settings_;
        else settings.serverUrl = ServerUrlSetting();
        // A loopback server switches plain http on; for other hosts the flag stays as the settings
        // had it.
        settings.allowHttp = settings.allowHttp || IsLoopbackUrl(settings.serverUrl);
        service_ = std::make_shared<eng::AssetPackService>(std::move(settings));
    }
    return *service_;
}

std::shared_ptr<IAssetPackRequest> PackServerDelivery::RetrieveAssetBundleAsync(const std::string& packName) {
    eng::AssetPackService& service = Service();
    // Passed on at each retrieval, so a changed `network` takes effect with the next pack.
    service.SetNetwork(network);
    return std::make_shared<ServerRequest>(service.Retrieve(packName));
}

std::shared_ptr<eng::AsyncOperation> PackServerDelivery::ShowCellularDataConfirmation() {
    auto answer = std::make_shared<CellularDataConfirmation>();
    // Uses the message box already present, else makes one on the loading overlay.
    CommonPopup* popup = CommonPopup::ins.get();
    if (!popup) {
        SceneLoading* overlay = SceneLoading::Instance();
        popup = overlay ? CommonPopup::Create(overlay->gameObject()) : nullptr;
    }
    if (!popup) {
        // Nobody to ask: the download does not use mobile data.
        answer->answered = true;
        // `allowed` is still false, so a caller such as DownloadPack reads this as "no" and
        // cancels.
        return answer;
    }
    // Makes sure service_ exists before a weak pointer is taken from it.
    Service();
    std::weak_ptr<eng::AssetPackService> service = service_;
    // The buttons hold weak pointers, so an open box keeps neither the answer nor the service
    // alive. A press after the waiting routine has gone just hides the box.
    std::weak_ptr<CellularDataConfirmation> weak = answer;
    eng::Ref<CommonPopup> box(popup);
    popup->Show(
        kConfirmTitle, kConfirmText, "Yes",
        [weak, service, box] {
            if (CommonPopup* p = box.get()) p->Hide();
            // An answer already given stands: a "yes" after a "no" does not allow mobile data.
            if (auto a = weak.lock(); a && !a->answered) {
                a->answered = a->allowed = true;
                if (auto s = service.lock()) s->AllowCellular();
            }
        },
        "No",
        [weak, box] {
            if (CommonPopup* p = box.get()) p->Hide();
            // Only marks the question as answered. The cancelling is left to whoever waits for it
            // and finds `allowed` false.
            if (auto a = weak.lock()) a->answered = true;
        },
        false);
    return answer;
}

}  // namespace bb
