#pragma once
// The asset-pack delivery service: packs are archives on a pack server, listed in its
// "manifest.json" ({"packs": {"<name>": {"file": "<name>.tar.gz", "size": N, "sha256": "<hex>"}}}).
// A retrieval fetches the manifest, downloads the archive with progress, checks its size and
// digest, unpacks it into a temporary folder under <data folder>/packs and renames it into
// place only when whole, so a broken download never replaces a good pack. Main thread; the
// transfers run on the HTTP client's thread.
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/sdk/packs/PackArchive.h"

namespace eng::net {
class HttpTransport;
}

namespace eng {

enum class PackState { Pending, Downloading, WaitingForWifi, Completed, Failed };
enum class PackError { None, NetworkError, PackUnavailable, BadPack, InsufficientStorage, Cancelled };
const char* ToString(PackError error);

// The network the device is on. There is no mobile network on a desktop: tests and the
// --pack-cellular flag say which one to act as.
enum class NetworkKind { Wifi, Cellular, Offline };

class AssetPackService;

class AssetPackDownload {
public:
    const std::string& packName() const { return name_; }
    PackState state() const { return state_; }
    bool isDone() const { return state_ == PackState::Completed || state_ == PackState::Failed; }
    PackError error() const { return error_; }
    const std::string& errorText() const { return errorText_; }
    float progress() const { return progress_; }  // 0..1
    // The unpacked pack; set once Completed.
    const std::filesystem::path& folder() const { return folder_; }
    // Stops the transfer and fails the retrieval with Cancelled; nothing is kept.
    void Cancel();

private:
    friend class AssetPackService;
    std::string name_;
    PackState state_ = PackState::Pending;
    PackError error_ = PackError::None;
    std::string errorText_;
    float progress_ = 0.f;
    std::filesystem::path folder_;
    unsigned long transfer_ = 0;
    std::weak_ptr<AssetPackService*> service_;
};

class AssetPackService {
public:
    struct Settings {
        std::string serverUrl;        // "https://host/packs"; empty: no pack server, every pack fails
        bool allowHttp = false;       // plain http (a local pack server)
        double stallSeconds = 15.0;   // no byte for this long fails the download
        double timeoutSeconds = 600.0;
        std::size_t maxManifestBytes = 256u << 10;
        std::size_t maxPackBytes = 64u << 20;
        PackLimits limits;
        std::filesystem::path packsFolder;  // empty: <data folder>/packs
    };

    explicit AssetPackService(Settings settings, net::HttpTransport* transport = nullptr);
    ~AssetPackService();
    AssetPackService(const AssetPackService&) = delete;
    AssetPackService& operator=(const AssetPackService&) = delete;

    const Settings& settings() const { return settings_; }
    std::filesystem::path PacksFolder() const;

    std::shared_ptr<AssetPackDownload> Retrieve(const std::string& packName);

    NetworkKind network() const { return network_; }
    void SetNetwork(NetworkKind kind);
    // The player allowed downloads over mobile data: retrievals waiting for Wi-Fi go on.
    void AllowCellular();
    bool cellularAllowed() const { return cellularAllowed_; }

private:
    friend class AssetPackDownload;
    net::HttpTransport& Transport();
    void Start(const std::shared_ptr<AssetPackDownload>& download);
    void OnManifest(const std::shared_ptr<AssetPackDownload>& download, const std::string& body);
    void OnArchive(const std::shared_ptr<AssetPackDownload>& download, const std::string& body,
                   const std::string& sha256, std::size_t size);
    void Fail(AssetPackDownload& download, PackError error, const std::string& why);
    void Cancel(AssetPackDownload& download);
    std::string Url(const std::string& file) const;
    std::filesystem::path TempFolder(const std::string& what, const std::string& name);

    Settings settings_;
    net::HttpTransport* transport_;
    NetworkKind network_ = NetworkKind::Wifi;
    bool cellularAllowed_ = false;
    std::vector<std::weak_ptr<AssetPackDownload>> waiting_;
    // Downloads hold a weak handle to this, so a late Cancel after the service is gone is safe.
    std::shared_ptr<AssetPackService*> self_;
    unsigned counter_ = 0;
};

}  // namespace eng
