#pragma once
// The timed stage switcher: a stage that changes during the song. It keeps up to `mapPoolSize`
// rows of its timetable preloaded (hidden), and when the song time passes the next row's time
// it swaps the shown stage behind a short fade of the AlphaLoading overlay, carrying the new
// stage's singers and effects into the battle's stage data (the MapData it belongs to).
//
// A row whose stage cannot be loaded is never shown: the current stage stays on through it.
// A row without a singer of its own keeps the battle's one, moved out of the old row first.
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "engine/core/Core.h"
#include "game/battle/stage/switcher/TimingMap.h"

namespace bb {

class Character;
class GameController;
class MapData;

class AllModLoader : public eng::Component {
public:
    static constexpr float kFadeSeconds = 0.1f;

    std::vector<TimingMap> listMapId;
    int mapPoolSize = TimingTable::kDefaultPoolSize;
    bool isLoadMapDone = false;
    int currentIndex = 0;
    bool isSwitching = false;
    eng::Ref<MapData> owner;  // the battle's stage data: the stage this switcher is part of

    // The stage file's "allModLoader": {"mapPoolSize": 5, "listMapId": [{"time": 0, "mapId": "..."}]}.
    // A bad row is left out and a bad pool size falls back to 5, each with a log line naming
    // `where`; nullopt when no row is left.
    static std::optional<TimingTable> ReadTable(const nlohmann::json& j, const std::string& where);
    // "banh-xeo-boogie" or "rows/night-roof": every segment a plain resource id.
    static bool IsSafeMapId(const std::string& id);
    // A switcher for the stage `owner`, on a child object of it.
    static AllModLoader* Build(MapData& owner, const TimingTable& table);

    // The row shown now / the next one; null past the ends.
    TimingMap* GetCurrentMap();
    TimingMap* GetNextMap();
    // Shows the current row's stage in the battle; nothing without a battle or a loaded stage.
    void SetCurrentMap();

    // Loads the missing rows of the window from currentIndex; with `showText` the overlay
    // shows each load's progress and ends when done.
    eng::Routine Preload(bool showText);

protected:
    void Start() override;
    void Update() override;

private:
    eng::Routine Switch();
    // Passes over a row whose stage failed: the stage shown now stays on as that row's.
    void KeepThroughFailedRow();
    static GameController* Battle();
    // A singer of the battle's standing in the row that goes moves to the owner; true when moved.
    bool KeepSinger(eng::Ref<Character>& battleSinger, const MapData& leaving);

    bool hasShown_ = false;  // the first row is up: the load has settled the sides
};

}  // namespace bb
