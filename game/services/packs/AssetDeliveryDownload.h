#pragma once
// Fetches the asset pack of a song that is not built into the game (one pack per story week,
// named by the song's weekId) and keeps it until the next pack is asked for. Callers start
// LoadPack, wait while isDone is false showing statusText on the loading overlay, then test
// HasLoadedMap.
//
// The delivery service itself sits behind IAssetPackDelivery: the program installs the pack
// server's (PackServerDelivery, in WireGame). A world that installs none gets a stand-in that
// hands every pack over at once, empty.
#include <functional>
#include <memory>
#include <string>

#include "engine/core/Core.h"
#include "game/state/scene/Singleton.h"
#include "game/state/catalogue/Song.h"

namespace bb {

class MapData;  // a stage

// A loaded pack: named stage templates.
class IAssetPackBundle {
public:
    virtual ~IAssetPackBundle() = default;
    // The stage template of that name, or null.
    virtual std::shared_ptr<MapData> LoadMap(const std::string& name) = 0;
    // Frees the pack, and with `unloadAllLoadedObjects` whatever was loaded from it.
    virtual void Unload(bool unloadAllLoadedObjects) = 0;
};

enum class AssetPackStatus { Pending, Downloading, WaitingForWifi, Completed, Failed };
enum class AssetDeliveryErrorCode {
    NoError = 0,
    NetworkError,
    InsufficientStorage,
    PackUnavailable,
    InternalError,
    InvalidPack,  // the archive did not match its listing or broke the unpacking rules
    Canceled,     // the player refused the download over mobile data
};
const char* ToString(AssetDeliveryErrorCode code);

// One retrieval of a pack, advanced by the delivery service.
class IAssetPackRequest {
public:
    virtual ~IAssetPackRequest() = default;
    virtual bool IsDone() const = 0;
    virtual AssetDeliveryErrorCode Error() const = 0;
    virtual float DownloadProgress() const = 0;  // 0..1
    virtual AssetPackStatus Status() const = 0;
    virtual std::shared_ptr<IAssetPackBundle> AssetBundle() const = 0;
    // Stops the retrieval; it ends as done with an error.
    virtual void Cancel() {}
};

// The answer of the mobile-data question, once done.
class CellularDataConfirmation : public eng::AsyncOperation {
public:
    bool isDone() const override { return answered; }
    bool answered = false;
    bool allowed = false;
};

class IAssetPackDelivery {
public:
    virtual ~IAssetPackDelivery() = default;
    virtual std::shared_ptr<IAssetPackRequest> RetrieveAssetBundleAsync(const std::string& packName) = 0;
    // Asks the player whether the download may use mobile data; done when answered. A
    // CellularDataConfirmation says the answer; "no" cancels the retrieval.
    virtual std::shared_ptr<eng::AsyncOperation> ShowCellularDataConfirmation() = 0;
};

class AssetDeliveryDownload : public Singleton<AssetDeliveryDownload> {
public:
    using Callback = std::function<void()>;

    // The delivery service in use; null goes back to the built-in stand-in.
    static void SetDelivery(std::shared_ptr<IAssetPackDelivery> delivery);
    static IAssetPackDelivery& Delivery();

    // The last download has ended, with or without success.
    bool isDone = true;
    std::shared_ptr<IAssetPackBundle> assetBundle;
    // Week of the kept pack; empty while a download runs and after a failure.
    std::string weekId;
    // "Downloading data...{0}%" while a download runs.
    std::string statusText;

    // Starts fetching the pack of the song's week; returns at once. A kept pack is unloaded
    // first, even when it is the same week.
    void LoadPack(const SongPtr& song, Callback successCallback = nullptr, Callback failCallback = nullptr);
    bool HasLoadedMap() const { return assetBundle != nullptr; }
    std::shared_ptr<MapData> LoadMap(const std::string& name) const;

    static std::string StatusText(float progress);

protected:
    void OnDestroy() override;

private:
    eng::Routine DownloadPack(SongPtr song, Callback successCallback, Callback failCallback);

    std::shared_ptr<IAssetPackRequest> packRequest_;
    std::shared_ptr<eng::AsyncOperation> userConfirmationOperation_;
    eng::RoutineHandle download_;
};

}  // namespace bb
