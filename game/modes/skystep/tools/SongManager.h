#pragma once
// The chart maker's song shelf: a row for every song of the built-in "Songs" folder.
#include <filesystem>
#include <memory>
#include <vector>

#include "engine/core/Core.h"

namespace bb {

class ObjectTemplate;
class SongSkyStep;

class SongManager : public eng::Component {
public:
    std::shared_ptr<const ObjectTemplate> songHolderTemplate;
    eng::Ref<eng::GameObject> contentHolder;
    std::vector<std::shared_ptr<SongSkyStep>> songs;

    // Every song file of the folder ("Songs" under the resources when none is given), by name.
    static std::vector<std::shared_ptr<SongSkyStep>> LoadSongs(const std::filesystem::path& folder = {});

protected:
    void Awake() override;
};

}  // namespace bb
