#pragma once
// One row of a timed stage switcher's timetable, and the table a stage file gives.
#include <string>
#include <vector>

#include "engine/core/scene/Object.h"

namespace bb {

class MapData;

struct TimingMap {
    float time = 0.f;       // song seconds at which this stage takes over
    std::string mapId;      // the stage "maps/" + mapId
    eng::Ref<MapData> map;  // the stage object, empty until preloaded (or when it failed)
};

struct TimingTable {
    static constexpr int kDefaultPoolSize = 5;
    static constexpr int kMinPoolSize = 2;  // the next row is always loaded before its time
    static constexpr int kMaxPoolSize = 16;
    static constexpr std::size_t kMaxRows = 64;
    static constexpr float kMaxTime = 3600.f;

    int mapPoolSize = kDefaultPoolSize;
    std::vector<TimingMap> listMapId;  // in order of time; maps all empty
};

}  // namespace bb
