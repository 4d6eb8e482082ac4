/*
 * Fills one picture element from a stored file or from the web. Both sources end in Show, which
 * decodes the bytes, while an empty address, a failed request or undecodable bytes end in Hide, so
 * the element is turned off instead of keeping an old picture. LoadFromUrl sets fileStorage before
 * it starts Download, which needs it to store the result.
 */
#include "game/services/net/ImageLoader.h"

#include <utility>

#include "engine/render/image/ImageCodec.h"
#include "engine/ui/widgets/Image.h"
#include "game/services/web/WebRequest.h"
#include "game/state/storage/StorageServices.h"

namespace bb {

void ImageLoader::LoadFromUrl(const std::string& url, const std::string& localPath) {
    fileStorage = &StorageServices::Instance().GetFileStorage();
    if (url.empty()) {
        Hide();
        return;
    }
    // A stored file ends the call here with no request; an empty localPath skips the storage both
    // here and after the download.
    if (!localPath.empty() && fileStorage->Exists(localPath)) {
        eng::Log::Info("LOAD FROM LOCAL: " + localPath);
        const std::vector<std::uint8_t> bytes = fileStorage->LoadBytes(localPath);
        Show(std::string(bytes.begin(), bytes.end()), localPath);
        return;
    }
    StartRoutine(Download(url, localPath));
}

void ImageLoader::LoadFromUrlWithoutCache(const std::string& url) {
    if (url.empty()) {
        eng::Log::Error("ImageLoader :: Connection error!!! :: no address");
        Hide();
        return;
    }
    // The empty path tells Download to store nothing, even if an earlier LoadFromUrl has set
    // fileStorage.
    StartRoutine(Download(url, ""));
}

void ImageLoader::SetBackgroundColor(const eng::Color& color) {
    if (rawImage) rawImage->setColor(color);
}

// The strings are copied into the coroutine, but allowHttp is read from the component when the
// routine runs, so it must be set before a load starts.
eng::Routine ImageLoader::Download(std::string url, std::string localPath) {
    eng::net::HttpRequest http;
    http.url = url;
    http.allowHttp = allowHttp;
    http.maxReplyBytes = 16u << 20;
    auto request = std::make_shared<WebRequest>(std::move(http), "Connection error!!!");
    eng::Routine send = WebRequest::Run(request);
    co_await send;
    if (!request->response()) {
        eng::Log::Error("ImageLoader :: " + request->error().value_or(WebRequestError{}).Message + " :: " + url);
        Hide();
        co_return;
    }
    eng::Log::Info("Download " + url + " succes");
    const std::string& bytes = request->response()->text;
    // Only a picture goes into the cache.
    if (Show(bytes, url) && !localPath.empty() && fileStorage)
        fileStorage->Save(localPath, std::vector<std::uint8_t>(bytes.begin(), bytes.end()));
}

// The result says whether the bytes are a picture, not whether one is visible: with no rawImage it
// is still true, and Download may store the bytes.
bool ImageLoader::Show(const std::string& bytes, const std::string& name) {
    std::shared_ptr<eng::Texture> texture = eng::DecodeImage(bytes, name);
    if (!texture) {
        // Undecodable bytes are no picture: the element does not show a stale one.
        Hide();
        return false;
    }
    if (rawImage) {
        rawImage->texture = std::move(texture);
        rawImage->gameObject()->SetActive(true);
    }
    return true;
}

void ImageLoader::Hide() {
    if (rawImage) rawImage->gameObject()->SetActive(false);
}

}  // namespace bb
