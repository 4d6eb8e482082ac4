#pragma once
// Files directly in the data folder, by plain name (a name with "..", a path separator, or an
// absolute one is refused with a log line), and downloads of pictures and data files into it.
// Downloads run on a BackgroundRunner; pictures are decoded through SDL_image (PNG, JPEG) and
// stored as PNG.
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/Core.h"
#include "engine/render/sprites/Sprite.h"

namespace eng {
class RawImage;
}

namespace bb {

class ImageDownloader : public eng::Component {
public:
    enum class FileType { image, json };

    // Pictures and files come over https. Plain http only from this machine's own address, and
    // only while the deployment's online services all live on this machine (a local try).
    static bool IsFetchAllowed(const std::string& url);
    static inline std::size_t maxDownloadBytes = 16u << 20;

    // The file's place in the data folder; nullopt (logged) for a refused name.
    static std::optional<std::filesystem::path> PathOf(std::string_view name);

    static bool isFileExist(std::string_view name);
    // The whole file; "" (logged) when it cannot be read.
    static std::string loadText(std::string_view name);
    // False (logged) when the name is refused or the write fails.
    static bool writeText(std::string_view name, std::string_view text);
    // The picture of the file shown in `rawImage`; false when it cannot be read or decoded.
    static bool loadImage(eng::RawImage* rawImage, std::string_view path);
    // A sprite of the whole picture, pivot at the centre; null when it cannot be read or decoded.
    static std::shared_ptr<eng::Sprite> loadSprite(std::string_view name);

    // Fetches `url` into the file `name` unless that file exists already.
    static eng::RoutineHandle download(const std::string& url, const std::string& name, FileType type);
    // Fetches `url` into the file `name`, replacing it, then calls back with true; on a failure
    // there is no call, so the caller keeps what it had. `flag` changes nothing.
    static eng::RoutineHandle download(const std::string& url, const std::string& name, FileType type,
                                       std::function<void(bool)> callback, bool flag);
    // The picture at `url`, decoded; no call on a failure.
    static eng::RoutineHandle LoadImgFromURL(const std::string& url,
                                             std::function<void(std::shared_ptr<eng::Texture>)> callback);

private:
    static eng::Routine Fetch(std::string url, std::string name, FileType type, bool replace,
                              std::function<void(bool)> callback);
    static eng::Routine FetchTexture(std::string url, std::function<void(std::shared_ptr<eng::Texture>)> callback);
};

}  // namespace bb
