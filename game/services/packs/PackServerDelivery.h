#pragma once
// The asset-pack delivery the program uses: packs fetched from the pack server
// (eng::AssetPackService), unpacked under <data folder>/packs/<week id>, and loaded from there.
// While a pack is loaded its folder is searched after the built-in content, so its stage finds
// the pack's own singers, note skins, charts and audio.
//
// The server is a setting: the app's --pack-server flag for a run, else the environment
// variable BEATBOUT_PACK_SERVER, else the stored text "pack_server_url". None set: every
// pack fails, and the player is told to try again. Plain http is taken for loopback hosts only.
#include <filesystem>
#include <memory>
#include <string>

#include "engine/sdk/packs/AssetPacks.h"
#include "game/services/packs/AssetDeliveryDownload.h"

namespace bb {

// A pack unpacked on disk.
class PackFolderBundle : public IAssetPackBundle {
public:
    explicit PackFolderBundle(std::filesystem::path folder);
    ~PackFolderBundle() override;
    // The pack's own "maps/<name>.json"; null when the pack lacks it.
    std::shared_ptr<MapData> LoadMap(const std::string& name) override;
    void Unload(bool unloadAllLoadedObjects) override;
    const std::filesystem::path& folder() const { return folder_; }

private:
    std::filesystem::path folder_;
    bool loaded_ = true;
};

class PackServerDelivery : public IAssetPackDelivery {
public:
    static constexpr const char* kServerKey = "pack_server_url";
    static constexpr const char* kServerEnv = "BEATBOUT_PACK_SERVER";
    static constexpr const char* kConfirmTitle = "Download";
    static constexpr const char* kConfirmText = "No Wi-Fi. Download the song's data over mobile data?";

    // Settings read from the environment and the store when the first pack is asked for.
    PackServerDelivery() = default;
    explicit PackServerDelivery(eng::AssetPackService::Settings settings);

    // Set by the app's --pack-server; wins over the other settings.
    static inline std::string serverUrlForRun;
    // The pack server in the settings, "" when none.
    static std::string ServerUrlSetting();
    // http is allowed only for 127.0.0.1, localhost and [::1].
    static bool IsLoopbackUrl(const std::string& url);
    // The network the service acts on (there is no mobile network on a desktop).
    static inline eng::NetworkKind network = eng::NetworkKind::Wifi;

    std::shared_ptr<IAssetPackRequest> RetrieveAssetBundleAsync(const std::string& packName) override;
    // A yes/no message box; "yes" lets waiting downloads go on over mobile data.
    std::shared_ptr<eng::AsyncOperation> ShowCellularDataConfirmation() override;

    eng::AssetPackService& Service();

private:
    std::shared_ptr<eng::AssetPackService> service_;
    std::unique_ptr<eng::AssetPackService::Settings> settings_;
};

}  // namespace bb
