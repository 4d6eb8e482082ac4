/*
 * Keeps at most one asset pack and fetches the next one in a routine. LoadPack drops the old pack
 * and any running download, then starts DownloadPack, which polls the service's request once a
 * frame and refreshes statusText. At the end it either stores the bundle with its week and calls
 * the success callback, or calls the failure callback with both left empty. The service comes from
 * Delivery(), which falls back to a built-in one whose requests are finished from the start.
 */
#include "game/services/packs/AssetDeliveryDownload.h"

#include <cmath>
#include <mutex>

namespace bb {
namespace {

// Every stage still ships with the game, so a pack holds nothing yet.
class EmptyPackBundle : public IAssetPackBundle {
public:
    std::shared_ptr<MapData> LoadMap(const std::string& /*name*/) override { return nullptr; }
    void Unload(bool /*unloadAllLoadedObjects*/) override {}
};

// Carries a real but empty bundle, so the download counts as a success: HasLoadedMap is true while
// LoadMap still gives null.
class FinishedPackRequest : public IAssetPackRequest {
public:
    bool IsDone() const override { return true; }
    AssetDeliveryErrorCode Error() const override { return AssetDeliveryErrorCode::NoError; }
    float DownloadProgress() const override { return 1.f; }
    AssetPackStatus Status() const override { return AssetPackStatus::Completed; }
    std::shared_ptr<IAssetPackBundle> AssetBundle() const override { return bundle_; }

private:
    std::shared_ptr<IAssetPackBundle> bundle_ = std::make_shared<EmptyPackBundle>();
};

class BuiltInPackDelivery : public IAssetPackDelivery {
public:
    std::shared_ptr<IAssetPackRequest> RetrieveAssetBundleAsync(const std::string& /*packName*/) override {
        return std::make_shared<FinishedPackRequest>();
    }
    // Its requests start as Completed and never report WaitingForWifi, so DownloadPack has no
    // question to ask.
    std::shared_ptr<eng::AsyncOperation> ShowCellularDataConfirmation() override { return nullptr; }
};

std::mutex g_deliveryMutex;
std::shared_ptr<IAssetPackDelivery> g_delivery;

}  // namespace

const char* ToString(AssetDeliveryErrorCode code) {
    switch (code) {
        case AssetDeliveryErrorCode::NoError: return "NoError";
        case AssetDeliveryErrorCode::NetworkError: return "NetworkError";
        case AssetDeliveryErrorCode::InsufficientStorage: return "InsufficientStorage";
        case AssetDeliveryErrorCode::PackUnavailable: return "PackUnavailable";
        case AssetDeliveryErrorCode::InternalError: return "InternalError";
        case AssetDeliveryErrorCode::InvalidPack: return "InvalidPack";
        case AssetDeliveryErrorCode::Canceled: return "Canceled";
    }
    // Reached only by a value outside the enumerators, since every listed one returns above.
    return "InternalError";
}

void AssetDeliveryDownload::SetDelivery(std::shared_ptr<IAssetPackDelivery> delivery) {
    std::lock_guard lock(g_deliveryMutex);
    g_delivery = std::move(delivery);
}

IAssetPackDelivery& AssetDeliveryDownload::Delivery() {
    static BuiltInPackDelivery builtIn;
    // The lock covers the choice of service only. The reference shares no ownership, so an
    // installed service has to stay in place while a caller uses it.
    std::lock_guard lock(g_deliveryMutex);
    if (g_delivery) return *g_delivery;
    return builtIn;
}

std::string AssetDeliveryDownload::StatusText(float progress) {
    // Whole percent: 0.12345 shows 12.
    const int percent = static_cast<int>(std::floor(static_cast<double>(progress) * 10000.0)) / 100;
    return "Downloading data..." + std::to_string(percent) + "%";
}

void AssetDeliveryDownload::LoadPack(const SongPtr& song, Callback successCallback, Callback failCallback) {
    isDone = false;
    weekId.clear();
    if (assetBundle) {
        // Unloaded explicitly because someone else may still share the bundle, in which case
        // reset() alone would not free it.
        assetBundle->Unload(true);
        assetBundle.reset();
    }
    // A routine left running could store its older pack over the new one. Neither callback of the
    // stopped download runs.
    if (download_.running()) StopRoutine(download_);
    if (!song) {
        eng::Log::Error("Couldn't load pack : no song");
        isDone = true;
        if (failCallback) failCallback();
        return;
    }
    download_ = StartRoutine(DownloadPack(song, std::move(successCallback), std::move(failCallback)));
}

// The song and callbacks are taken by value, so they live in the routine's frame across its waits.
eng::Routine AssetDeliveryDownload::DownloadPack(SongPtr song, Callback successCallback, Callback failCallback) {
    packRequest_ = Delivery().RetrieveAssetBundleAsync(song->weekId);
    // A null request skips the loop and ends as InternalError below.
    while (packRequest_ && !packRequest_->IsDone()) {
        statusText = StatusText(packRequest_->DownloadProgress());
        if (packRequest_->Status() == AssetPackStatus::WaitingForWifi) {
            // "Yes" lets the service go on; "no" ends the download as failed, so the caller
            // tells the player instead of waiting for a Wi-Fi that may never come.
            userConfirmationOperation_ = Delivery().ShowCellularDataConfirmation();
            if (userConfirmationOperation_) co_await eng::WaitFor(userConfirmationOperation_);
            // Null when there was no operation or it is of another type; the download then simply
            // goes on being polled. Only an explicit "no" cancels, and the loop keeps running
            // until the request reports itself done.
            auto answer = std::dynamic_pointer_cast<CellularDataConfirmation>(userConfirmationOperation_);
            userConfirmationOperation_.reset();
            if (answer && !answer->allowed && packRequest_) packRequest_->Cancel();
        }
        co_await eng::WaitFrame{};
    }
    isDone = true;
    const AssetDeliveryErrorCode error =
        packRequest_ ? packRequest_->Error() : AssetDeliveryErrorCode::InternalError;
    std::shared_ptr<IAssetPackBundle> bundle = packRequest_ ? packRequest_->AssetBundle() : nullptr;
    packRequest_.reset();
    // A request without an error but also without a bundle fails too, and is logged as
    // InternalError.
    if (error != AssetDeliveryErrorCode::NoError || !bundle) {
        eng::Log::Error("Couldn't load pack " + song->weekId + " : " +
                        ToString(error == AssetDeliveryErrorCode::NoError ? AssetDeliveryErrorCode::InternalError
                                                                          : error));
        if (failCallback) failCallback();
        co_return;
    }
    // Bundle and week are stored before the callback, which can therefore call LoadMap at once.
    assetBundle = std::move(bundle);
    weekId = song->weekId;
    if (successCallback) successCallback();
    eng::Log::Info("All asset packs loaded");
}

std::shared_ptr<MapData> AssetDeliveryDownload::LoadMap(const std::string& name) const {
    return assetBundle ? assetBundle->LoadMap(name) : nullptr;
}

void AssetDeliveryDownload::OnDestroy() {
    if (assetBundle) assetBundle->Unload(true);
    assetBundle.reset();
    Singleton<AssetDeliveryDownload>::OnDestroy();
}

}  // namespace bb
