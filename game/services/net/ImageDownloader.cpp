/*
 * Reads and writes files in the data folder, and fetches pictures or data into that folder or
 * straight into memory. File access turns a name into a path through PathOf, and a fetch passes
 * Allowed before MakeFetch builds its request. The public download calls only start a coroutine on
 * a BackgroundRunner and return its handle; Fetch and FetchTexture do the work and are suspended
 * while the request runs. A failure ends the coroutine without calling the callback, so a caller
 * that must know about failures cannot rely on the callback alone.
 */
#include "game/services/net/ImageDownloader.h"

#include <system_error>
#include <utility>

#include "engine/render/image/ImageCodec.h"
#include "engine/storage/DataFolder.h"
#include "engine/storage/FileIO.h"
#include "engine/ui/widgets/Image.h"
#include "game/services/banners/ServiceSettings.h"
#include "game/services/net/BackgroundRunner.h"
#include "game/services/web/WebRequest.h"

namespace bb {

namespace {

// The request is shared, so the coroutine can still read its response or error after
// WebRequest::Run has finished. The size limit is read at this moment; its default of 16u << 20 is
// 16,777,216 bytes.
std::shared_ptr<WebRequest> MakeFetch(const std::string& url) {
    eng::net::HttpRequest request;
    request.url = url;
    request.allowHttp = ServiceSettings::IsLoopbackUrl(url);  // only after IsFetchAllowed said yes
    request.maxReplyBytes = ImageDownloader::maxDownloadBytes;
    return std::make_shared<WebRequest>(std::move(request), "Connection error!!!");
}

bool Allowed(const std::string& url) {
    if (ImageDownloader::IsFetchAllowed(url)) return true;
    // The query may carry a token: it stays out of the log.
    eng::Log::Error("ImageDownloader :: refused address (https only) :: " + url.substr(0, url.find_first_of("?#")));
    return false;
}

// Gives null for a refused name, an unreadable file and undecodable bytes alike, so callers need a
// single test.
std::shared_ptr<eng::Texture> DecodeFile(std::string_view name) {
    auto path = ImageDownloader::PathOf(name);
    if (!path) return nullptr;
    std::optional<std::string> bytes = eng::ReadFile(*path);
    if (!bytes) {
        eng::Log::Error("ImageDownloader :: cannot read :: " + path->string());
        return nullptr;
    }
    return eng::DecodeImage(*bytes, std::string(name));
}

}  // namespace

std::optional<std::filesystem::path> ImageDownloader::PathOf(std::string_view name) {
    // One plain name directly in the folder: nothing from a server may pick another place.
    const bool refused = name.empty() || name.find("..") != std::string_view::npos ||
                         name.find_first_of("/\\:") != std::string_view::npos ||
                         name.find('\0') != std::string_view::npos;
    // The test for ".." looks anywhere in the name, so "a..b.png" is refused as well. The colon
    // rules out Windows drive prefixes, and an embedded zero byte would cut the name short in C
    // file calls.
    if (refused) {
        eng::Log::Error("ImageDownloader :: refused file name :: " + std::string(name));
        return std::nullopt;
    }
    return eng::DataFolder::Resolve(name);
}

bool ImageDownloader::IsFetchAllowed(const std::string& url) {
    if (url.rfind("https://", 0) == 0) return true;
    // The cheaper test on the address comes first, so the settings are read only for loopback
    // urls.
    return ServiceSettings::IsLoopbackUrl(url) && ServiceSettings::ServicesAreLocal();
}

bool ImageDownloader::isFileExist(std::string_view name) {
    auto path = PathOf(name);
    std::error_code ec;
    // The error_code overload reports a file system error as false instead of throwing. A
    // directory of that name is false too.
    return path && std::filesystem::is_regular_file(*path, ec);
}

// An empty file and a failed read both give "", so the result alone does not tell them apart.
std::string ImageDownloader::loadText(std::string_view name) {
    auto path = PathOf(name);
    if (!path) return "";
    std::optional<std::string> text = eng::ReadFile(*path);
    if (!text) {
        eng::Log::Error("ImageDownloader :: cannot read :: " + path->string());
        return "";
    }
    return *text;
}

bool ImageDownloader::writeText(std::string_view name, std::string_view text) {
    auto path = PathOf(name);
    return path && eng::WriteFileAtomic(*path, text);
}

// True means the file was decoded, even when rawImage is null. On failure the element keeps the
// texture it had.
bool ImageDownloader::loadImage(eng::RawImage* rawImage, std::string_view path) {
    std::shared_ptr<eng::Texture> texture = DecodeFile(path);
    if (!texture) return false;
    if (rawImage) rawImage->texture = std::move(texture);
    return true;
}

std::shared_ptr<eng::Sprite> ImageDownloader::loadSprite(std::string_view name) {
    std::shared_ptr<eng::Texture> texture = DecodeFile(name);
    if (!texture) return nullptr;
    return eng::Sprite::Whole(std::move(texture));
}

eng::RoutineHandle ImageDownloader::download(const std::string& url, const std::string& name, FileType type) {
    eng::Log::Info("Downloading...");
    // Without replace or a callback, the returned handle is all the caller has to follow the
    // download.
    return BackgroundRunner::Run(Fetch(url, name, type, false, nullptr));
}

eng::RoutineHandle ImageDownloader::download(const std::string& url, const std::string& name, FileType type,
                                             std::function<void(bool)> callback, bool flag) {
    (void)flag;
    eng::Log::Info("Downloading...");
    eng::Log::Info("URL :: " + url);
    return BackgroundRunner::Run(Fetch(url, name, type, true, std::move(callback)));
}

// The parameters are taken by value because the coroutine outlives the call that made it;
// references to the caller's strings could dangle after the first suspension.
eng::Routine ImageDownloader::Fetch(std::string url, std::string name, FileType type, bool replace,
                                    std::function<void(bool)> callback) {
    // A refused name is known before anything is fetched.
    const std::optional<std::filesystem::path> path = PathOf(name);
    if (!path || !Allowed(url)) co_return;
    std::shared_ptr<WebRequest> request = MakeFetch(url);
    // Kept in a named local so the inner routine lives in this coroutine's frame until the wait is
    // over.
    eng::Routine send = WebRequest::Run(request);
    co_await send;
    if (!request->response()) {
        eng::Log::Error("ImageDownloader :: " + request->error().value_or(WebRequestError{}).Message + " :: " + url);
        co_return;
    }
    // Tested after the transfer, so a file that appeared while the request was running is kept
    // too.
    if (!replace && isFileExist(name)) {
        eng::Log::Info("File exists :: " + path->string());
        co_return;
    }
    if (replace) eng::Log::Info("Download 100%, save image to disc ...");
    std::string bytes = request->response()->text;
    if (type == FileType::image) {
        // Stored as PNG whatever came: a reply that is no picture is not stored at all.
        std::shared_ptr<eng::Texture> texture = eng::DecodeImage(bytes, name);
        // One empty result covers both failures, bytes that do not decode and a texture that does
        // not encode, and it leaves any existing file untouched.
        std::optional<std::string> png = texture ? eng::EncodePng(*texture) : std::nullopt;
        if (!png) {
            eng::Log::Error("ImageDownloader :: not a picture :: " + url);
            co_return;
        }
        bytes = std::move(*png);
    }
    if (!eng::WriteFileAtomic(*path, bytes)) co_return;
    // Called only after the write succeeded, so the callback can open the file at once.
    if (callback) callback(true);
    eng::Log::Info("Downloaded finish" + path->string());
}

eng::RoutineHandle ImageDownloader::LoadImgFromURL(const std::string& url,
                                                   std::function<void(std::shared_ptr<eng::Texture>)> callback) {
    return BackgroundRunner::Run(FetchTexture(url, std::move(callback)));
}

// Works like Fetch but touches no file: the texture is moved into the callback, which then holds
// it. A refused address, a failed request and undecodable bytes all end without a call.
eng::Routine ImageDownloader::FetchTexture(std::string url, std::function<void(std::shared_ptr<eng::Texture>)> callback) {
    if (!Allowed(url)) co_return;
    std::shared_ptr<WebRequest> request = MakeFetch(url);
    eng::Routine send = WebRequest::Run(request);
    co_await send;
    if (!request->response()) {
        eng::Log::Error("ImageDownloader :: " + request->error().value_or(WebRequestError{}).Message + " :: " + url);
        co_return;
    }
    std::shared_ptr<eng::Texture> texture = eng::DecodeImage(request->response()->text, url);
    if (!texture) co_return;
    if (callback) callback(std::move(texture));
}

}  // namespace bb
