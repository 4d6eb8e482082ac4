#pragma once
// Puts a picture from a URL into a raw-image element, optionally through a file cache in the
// data folder (the file storage of StorageServices). A failed download hides the element.
#include <string>

#include "engine/core/Core.h"
#include "engine/render/image/Color.h"

namespace eng {
class RawImage;
}

namespace bb {

class IFileStorage;

class ImageLoader : public eng::Component {
public:
    eng::Ref<eng::RawImage> rawImage;
    IFileStorage* fileStorage = nullptr;  // taken when a cached load starts
    bool allowHttp = false;               // plain http too (a server on this machine)

    // From the cache at `localPath` when it has the file, else downloaded and stored there.
    void LoadFromUrl(const std::string& url, const std::string& localPath);
    void LoadFromUrlWithoutCache(const std::string& url);
    void SetBackgroundColor(const eng::Color& color);

private:
    eng::Routine Download(std::string url, std::string localPath);
    bool Show(const std::string& bytes, const std::string& name);
    void Hide();
};

}  // namespace bb
