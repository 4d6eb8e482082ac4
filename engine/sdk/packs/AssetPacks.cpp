/*
 * Downloads named asset packs from a server and installs each as a folder. Retrieve hands back a
 * download object at once; Start fetches the manifest, OnManifest checks the pack's entry and
 * requests the archive, and OnArchive verifies, unpacks and swaps it into place. Failures on the
 * way end in Fail, which records the error on the download. The reply callbacks hold only weak
 * pointers to the download and the service, so either may go away while a transfer runs.
 */
#include "engine/sdk/packs/AssetPacks.h"

#include <nlohmann/json.hpp>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <system_error>

#include "engine/core/base/Log.h"
#include "engine/net/HttpClient.h"
#include "engine/storage/DataFolder.h"

namespace eng {
namespace fs = std::filesystem;

const char* ToString(PackError error) {
    switch (error) {
        case PackError::None: return "None";
        case PackError::NetworkError: return "NetworkError";
        case PackError::PackUnavailable: return "PackUnavailable";
        case PackError::BadPack: return "BadPack";
        case PackError::InsufficientStorage: return "InsufficientStorage";
        case PackError::Cancelled: return "Cancelled";
    }
    // Reached by a value that no case above names.
    return "NetworkError";
}

void AssetPackDownload::Cancel() {
    // A finished download keeps its result. If the service is already gone, the call changes
    // nothing.
    if (isDone()) return;
    if (std::shared_ptr<AssetPackService*> service = service_.lock()) (*service)->Cancel(*this);
}

AssetPackService::AssetPackService(Settings settings, net::HttpTransport* transport)
    : settings_(std::move(settings)), transport_(transport), self_(std::make_shared<AssetPackService*>(this)) {
    while (!settings_.serverUrl.empty() && settings_.serverUrl.back() == '/') settings_.serverUrl.pop_back();
}

AssetPackService::~AssetPackService() {
    // Running transfers are not cancelled here. Dropping the only lasting owner of self_ makes the
    // weak pointers in downloads and callbacks expire, and late replies then return without doing
    // anything.
    self_.reset();
}

net::HttpTransport& AssetPackService::Transport() { return transport_ ? *transport_ : net::HttpClient::Default(); }

fs::path AssetPackService::PacksFolder() const {
    return settings_.packsFolder.empty() ? DataFolder::Path() / "packs" : settings_.packsFolder;
}

std::string AssetPackService::Url(const std::string& file) const { return settings_.serverUrl + "/" + file; }

fs::path AssetPackService::TempFolder(const std::string& what, const std::string& name) {
    // Gives names such as ".incoming-forest-4242-1": the process id keeps two running programs
    // apart and the counter two calls in one. The folder sits beside the finished packs so that a
    // rename can move it into place without copying.
    return PacksFolder() / ("." + what + "-" + name + "-" + std::to_string(::getpid()) + "-" + std::to_string(++counter_));
}

// Never returns null: a request that cannot start comes back as a download that has already
// failed. The name is checked first because it later becomes part of folder paths.
std::shared_ptr<AssetPackDownload> AssetPackService::Retrieve(const std::string& packName) {
    auto download = std::make_shared<AssetPackDownload>();
    download->name_ = packName;
    download->service_ = self_;
    if (!IsPlainPackName(packName)) {
        Fail(*download, PackError::PackUnavailable, "not a pack name");
        return download;
    }
    if (settings_.serverUrl.empty()) {
        Fail(*download, PackError::PackUnavailable, "no pack server is set");
        return download;
    }
    if (network_ == NetworkKind::Offline) {
        Fail(*download, PackError::NetworkError, "no network");
        return download;
    }
    if (network_ == NetworkKind::Cellular && !cellularAllowed_) {
        download->state_ = PackState::WaitingForWifi;
        // The list holds weak pointers, so a caller who lets go of a waiting download also gives
        // up the request.
        waiting_.push_back(download);
        return download;
    }
    Start(download);
    return download;
}

// Counts for later Retrieve calls; downloads already running or waiting are left as they are.
void AssetPackService::SetNetwork(NetworkKind kind) { network_ = kind; }

void AssetPackService::AllowCellular() {
    cellularAllowed_ = true;
    std::vector<std::weak_ptr<AssetPackDownload>> waiting;
    // The list is emptied before anything starts, so a second call cannot start the same download
    // again. Those dropped or cancelled in the meantime are skipped below.
    waiting.swap(waiting_);
    for (const std::weak_ptr<AssetPackDownload>& w : waiting)
        if (std::shared_ptr<AssetPackDownload> d = w.lock(); d && d->state_ == PackState::WaitingForWifi) Start(d);
}

void AssetPackService::Fail(AssetPackDownload& download, PackError error, const std::string& why) {
    download.state_ = PackState::Failed;
    download.error_ = error;
    download.errorText_ = why;
    download.transfer_ = 0;
    Log::Error("AssetPackService :: pack " + download.name_ + " failed :: " + why);
}

void AssetPackService::Cancel(AssetPackDownload& download) {
    // Must come before Fail, which sets transfer_ to 0 and so loses the id to cancel.
    if (download.transfer_) Transport().Cancel(download.transfer_);
    Fail(download, PackError::Cancelled, "cancelled");
}

namespace {

// Only a reply that really arrived with 404 or 410 means the pack is not there. TooLarge means the
// reply passed maxReplyBytes, for an archive the size its manifest lists, hence BadPack; the rest,
// such as a 500, counts as a network error.
PackError ErrorOf(const net::HttpResponse& r) {
    if (r.error == net::HttpError::None && (r.status == 404 || r.status == 410)) return PackError::PackUnavailable;
    if (r.error == net::HttpError::TooLarge) return PackError::BadPack;
    return PackError::NetworkError;
}

std::string Describe(const net::HttpResponse& r) {
    if (r.error != net::HttpError::None) return r.errorText.empty() ? "transfer failed" : r.errorText;
    return "status " + std::to_string(r.status);
}

}  // namespace

void AssetPackService::Start(const std::shared_ptr<AssetPackDownload>& download) {
    download->state_ = PackState::Downloading;
    net::HttpRequest request;
    request.url = Url("manifest.json");
    request.allowHttp = settings_.allowHttp;
    request.stallSeconds = settings_.stallSeconds;
    // The manifest gets at most 60 seconds even where the settings allow more for an archive: 600
    // becomes 60, while 20 stays 20.
    request.timeoutSeconds = std::min(settings_.timeoutSeconds, 60.0);
    request.maxReplyBytes = settings_.maxManifestBytes;
    std::weak_ptr<AssetPackDownload> weak = download;
    std::weak_ptr<AssetPackService*> alive = self_;
    download->transfer_ = Transport().Send(std::move(request), [weak, alive](net::HttpResponse r) {
        std::shared_ptr<AssetPackDownload> d = weak.lock();
        std::shared_ptr<AssetPackService*> service = alive.lock();
        // isDone() is true here when the download was cancelled before the reply came; its result
        // must not be overwritten.
        if (!d || !service || d->isDone()) return;
        d->transfer_ = 0;
        if (!r.ok()) return (*service)->Fail(*d, ErrorOf(r), "manifest :: " + Describe(r));
        (*service)->OnManifest(d, r.body);
    });
}

void AssetPackService::OnManifest(const std::shared_ptr<AssetPackDownload>& download, const std::string& body) {
    // With exceptions off, broken JSON gives a discarded value, which is not an object and fails
    // the test below.
    const nlohmann::json manifest = nlohmann::json::parse(body, nullptr, false);
    const auto packs = manifest.is_object() ? manifest.find("packs") : manifest.end();
    if (manifest.is_discarded() || packs == manifest.end() || !packs->is_object())
        return Fail(*download, PackError::NetworkError, "manifest :: not a pack list");
    const auto entry = packs->find(download->name_);
    if (entry == packs->end() || !entry->is_object())
        return Fail(*download, PackError::PackUnavailable, "manifest :: no such pack");
    // A missing or non-text field reads as "", so an absent sha256 fails the length check below.
    const auto text = [&](const char* key) {
        auto it = entry->find(key);
        return it != entry->end() && it->is_string() ? it->get<std::string>() : std::string();
    };
    const std::string file = text("file");
    std::string sha256 = text("sha256");
    // Lets an upper-case digest through the check below, which accepts only lower-case digits.
    std::transform(sha256.begin(), sha256.end(), sha256.begin(), [](unsigned char c) { return std::tolower(c); });
    const auto size = entry->find("size");
    // Only a non-negative whole number counts: -5, 10.0 and "10" are refused. The limit is checked
    // before the value is narrowed to size_t.
    const bool sizeOk = size != entry->end() && size->is_number_unsigned() &&
                        size->get<std::uint64_t>() <= settings_.maxPackBytes;
    const bool hexOk = sha256.size() == 64 && sha256.find_first_not_of("0123456789abcdef") == std::string::npos;
    // The file name comes from the server and is joined to its address, so it must pass the same
    // test as a pack name.
    if (!IsPlainPackName(file)) return Fail(*download, PackError::BadPack, "manifest :: bad file name");
    if (!sizeOk) return Fail(*download, PackError::BadPack, "manifest :: size missing or above the limit");
    if (!hexOk) return Fail(*download, PackError::BadPack, "manifest :: bad sha256");

    const auto bytes = static_cast<std::size_t>(size->get<std::uint64_t>());
    net::HttpRequest request;
    request.url = Url(file);
    request.allowHttp = settings_.allowHttp;
    request.stallSeconds = settings_.stallSeconds;
    request.timeoutSeconds = settings_.timeoutSeconds;
    // Nothing past the listed size is taken in.
    request.maxReplyBytes = bytes;
    std::weak_ptr<AssetPackDownload> weak = download;
    std::weak_ptr<AssetPackService*> alive = self_;
    request.onProgress = [weak, bytes](double, std::size_t received) {
        // 50 of 200 bytes gives 0.25. A listed size of 0 is allowed, so the test on bytes prevents
        // a division by zero.
        if (std::shared_ptr<AssetPackDownload> d = weak.lock(); d && !d->isDone() && bytes > 0)
            d->progress_ = std::min(1.f, static_cast<float>(static_cast<double>(received) / static_cast<double>(bytes)));
    };
    // The digest and size are copied into the callback because the parsed manifest is gone by the
    // time the archive arrives.
    download->transfer_ = Transport().Send(std::move(request), [weak, alive, sha256, bytes](net::HttpResponse r) {
        std::shared_ptr<AssetPackDownload> d = weak.lock();
        std::shared_ptr<AssetPackService*> service = alive.lock();
        if (!d || !service || d->isDone()) return;
        d->transfer_ = 0;
        if (!r.ok()) return (*service)->Fail(*d, ErrorOf(r), "archive :: " + Describe(r));
        (*service)->OnArchive(d, r.body, sha256, bytes);
    });
}

void AssetPackService::OnArchive(const std::shared_ptr<AssetPackDownload>& download, const std::string& body,
                                 const std::string& sha256, std::size_t size) {
    // A longer body was already stopped by maxReplyBytes, so a mismatch here means bytes are
    // missing and is reported as a network error, not a bad pack.
    if (body.size() != size)
        return Fail(*download, PackError::NetworkError,
                    "archive :: truncated (" + std::to_string(body.size()) + " of " + std::to_string(size) + " bytes)");
    // Checked before anything is written, so the unpacker only gets bytes that match the manifest.
    if (Sha256Hex(body) != sha256) return Fail(*download, PackError::BadPack, "archive :: digest does not match");

    std::error_code ec;
    const fs::path packs = PacksFolder();
    fs::create_directories(packs, ec);
    if (ec) return Fail(*download, PackError::InsufficientStorage, "cannot make " + packs.string());
    const fs::path incoming = TempFolder("incoming", download->name_);
    // Unpacks into a folder of its own, so a failure halfway leaves the installed pack as it was.
    if (std::string problem = UnpackPackArchive(body, incoming, settings_.limits); !problem.empty()) {
        fs::remove_all(incoming, ec);
        return Fail(*download, PackError::BadPack, "archive :: " + problem);
    }
    // The old pack stays usable until the new one is whole and in place.
    const fs::path target = packs / download->name_;
    const fs::path old = TempFolder("old", download->name_);
    // symlink_status looks at the entry itself, so even a link that points nowhere counts as
    // present and is moved aside.
    const bool hadOld = fs::exists(fs::symlink_status(target, ec));
    // Looking up a missing target can leave an error in `ec`, which would make the first install
    // skip its rename.
    ec.clear();
    // The old pack has to move away first, because a folder cannot be renamed over one that still
    // has contents.
    if (hadOld) fs::rename(target, old, ec);
    if (!ec) fs::rename(incoming, target, ec);
    if (ec) {
        // Taken now because the calls below reuse `ec` and would overwrite the reason.
        const std::string why = ec.message();
        fs::remove_all(incoming, ec);
        // Puts the old pack back if the second rename failed. If the first one failed, the old
        // pack never left its place and this rename finds nothing to move.
        if (hadOld) fs::rename(old, target, ec);
        return Fail(*download, PackError::InsufficientStorage, "cannot put the pack in place :: " + why);
    }
    // The new pack is in place by now, so failing to delete the old one does not fail the
    // download.
    if (hadOld) fs::remove_all(old, ec);
    // Set here as well because progress reports may stop short of 1, and for a listed size of 0
    // they never change it.
    download->progress_ = 1.f;
    download->folder_ = target;
    download->state_ = PackState::Completed;
    Log::Info("AssetPackService :: pack " + download->name_ + " ready :: " + target.string());
}

}  // namespace eng
