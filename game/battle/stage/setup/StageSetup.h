#pragma once
// Puts the song's stage in place for the battle: runs the stage loader (the controller's
// MapDataLoader) with the hooks through which the load reaches the battle, takes over what it
// made (stage, tap areas, note templates, camera bases, lane receptors), lets the stage's own
// health and time bars take the scene's places, and keeps the singers on the beat. The stage,
// the loader and the tap areas stay on the controller, where the modes, the HUD and the tests
// read them; only the chart's failure and the beat of the singers chart events brought in are
// kept here.
#include <vector>

#include "engine/core/base/Event.h"
#include "engine/core/time/Routine.h"
#include "game/state/catalogue/Song.h"

namespace bb {

class Character;
class GameController;
class MapData;
class MapDataLoader;

class StageSetup {
public:
    explicit StageSetup(GameController& battle) : battle_(battle) {}

    // The loader on the controller's object, added the first time it is needed.
    MapDataLoader& Loader();
    // Takes what the stage loader has made so far (stage, tap areas, templates, camera bases).
    void AdoptLoadedStage();

    // The whole load; a song that cannot be played is reported (ReportLoadError).
    eng::Routine LoadMapData(SongPtr song);
    // A song that cannot be played: the loader's load-error box, or home at once without one.
    void ReportLoadError();
    eng::Routine LoadMyPlayer(MapData* songStage);
    eng::Routine LoadPartnerPlayer(MapData* songStage);
    eng::Routine LoadOPPlayer(MapData* songStage);
    eng::Routine LoadTapArea();

    // --- the beat
    void AddTick(MapData* stage);
    void AddSingerTick(Character& singer);
    void RemoveTick(MapData* stage);

    // --- the stage's own HUD pieces
    void LoadCustomHealthBar(MapData* stage);
    void LoadCustomCharacterHealthBar(Character* player, Character* opponent);
    void LoadCustomTimeBar();

    void InitPerfectArea();
    void ScaleToScreen(float oldCameraSize, float newCameraSize);

private:
    GameController& battle_;
    std::vector<eng::Subscription> beatSubs_;  // singers a chart event brought in
    bool isChartFailed_ = false;
    eng::Subscription musicLoadedSub_ = 0;  // the stage takes its tracks once decoded
};

}  // namespace bb
