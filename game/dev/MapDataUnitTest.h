#pragma once
// Checks that every stage of `listMap` has its instrumental clip and that its clips are the
// song's: the part of a clip's name before its first '_' is part of the stage's name
// ("MusicData/banh_xeo_boogie" on "maps/banh-xeo-boogie"). Placed in a test scene it checks as
// it starts; the content check calls it directly.
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Core.h"

namespace bb {

class MapData;

class MapDataUnitTest : public eng::Component {
public:
    std::vector<std::shared_ptr<MapData>> listMap;

    // Logs every problem as an error and returns them, one line each.
    std::vector<std::string> TestAllMusicFileInMapData() const;

    // The stage's name: the last part of its "maps/..." path.
    static std::string StageName(const MapData& stage);
    // The clip file's name without extension, "" when the stage names none that decodes.
    static std::string ClipName(const MapData& stage, bool voice);

protected:
    void Start() override { TestAllMusicFileInMapData(); }
};

}  // namespace bb
