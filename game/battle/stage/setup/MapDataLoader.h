#pragma once
// Builds the stage of a song for the battle: the song's stage (or the preloaded copy, an asset
// pack's, or the one the player picked), the chosen player, partner and opponent singers and
// note skin from the key-value store, the beat subscriptions, and the camera fit.
//
// The battle controller owns one and calls LoadMapData from its own load routine; until it
// exists, Begin runs the whole load and reports through callbacks. Everything the load asks of
// the rest of the battle goes through `hooks`; a hook left empty is skipped.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Core.h"
#include "engine/render/image/TexturePrefetch.h"
#include "engine/core/base/Event.h"
#include "game/battle/highway/NoteTemplate.h"
#include "game/state/catalogue/GameMode.h"
#include "game/state/catalogue/Song.h"

namespace eng {
class Camera;
}

namespace bb {

class Character;
class MapData;
class MusicController;
class NoteSkinData;

class MapDataLoader : public eng::Component {
public:
    // Selection keys (text values) and the ids that mean "no choice".
    static constexpr const char* kMapKey = "MAP-InUseCharacter";
    static constexpr const char* kPlayerKey = "InUseCharacter";
    static constexpr const char* kPartnerKey = "PT-InUseCharacter";
    static constexpr const char* kOpponentKey = "OP-InUseCharacter";
    static constexpr const char* kNoteKey = "NOTE-InUseCharacter";
    static constexpr const char* kDefaultMap = "default-map";
    static constexpr const char* kDefaultPlayer = "default-pl";
    static constexpr const char* kDefaultPartner = "default-pt";
    static constexpr const char* kDefaultOpponent = "default-op";
    static constexpr const char* kDefaultNote = "default-note";

    struct Hooks {
        // Asset-pack stages: whether the delivery service holds the week's pack, and its stage
        // by name (song id with or without the difficulty suffix).
        std::function<bool(const std::string& weekId)> assetPackHasWeek;
        std::function<std::shared_ptr<MapData>(const std::string& name)> assetPackLoadMap;
        // A song that cannot be played (here: a pack stage that is not there; the battle also
        // uses it for a chart or audio that fails): the "ERROR" message box whose button goes
        // home; when unset, home at once.
        std::function<void()> showLoadError;
        std::function<void()> goToHome;
        std::function<void(const SongPtr& song, MapData& stage)> initMusic;  // music controller init and load
        std::function<float()> songBpm;                                      // the chart's tempo
        std::function<void()> resetGame;
        // After the singers, sides and tap areas: custom health and time bars, health reset,
        // chart-event reactions.
        std::function<void(MapData& stage)> stageReady;
        // After the camera fit: note distances and speed, the loading overlay's end.
        std::function<void()> afterCameraFit;
        // Last: the intro animations or straight to the count-down.
        std::function<void(MapData& stage)> startAfterLoad;
        std::function<void()> setTapAreaLayers;
        // The steps a battle mode may replace; when set the load runs these instead of its own.
        std::function<eng::Routine(MapData* songStage)> loadMyPlayer, loadPartnerPlayer, loadOPPlayer;
        std::function<eng::Routine()> loadTapArea;
        std::function<void(float oldSize, float newSize)> scaleToScreen;
    };

    // --- what the load needs (set before it runs)
    eng::Ref<eng::GameObject> background;  // the stage parent; no stage is made without it
    eng::Ref<eng::Camera> mainCamera;
    eng::Ref<eng::GameObject> tapAreaParent;  // where the tap areas go; this object when unset
    eng::Ref<eng::GameObject> bottom1Transform, topTransform;
    eng::Ref<MusicController> musicController;  // the beat; without it the battle calls Character::OnBeat
    // The scene's own tap area and notes, used when neither the stage nor the player has a
    // skin: the tap area is copied from gDefaultTapArea, else made from defaultNoteSkin, else
    // from "notes/default-note"; the notes come from defaultNoteSkin, else "notes/default-note".
    eng::Ref<eng::GameObject> gDefaultTapArea;
    std::shared_ptr<const NoteSkinData> defaultNoteSkin;
    float tapAreaOffsetY;
    float tapArea2OffsetY;
    bool isNoteDownToUp = false;
    bool isTwoDuelerMode = false;
    Hooks hooks;

    // --- what it made
    eng::Ref<MapData> mapData;
    std::string selectedMapId;
    eng::Ref<eng::GameObject> tTapArea, tTapArea2, perfectArea;
    std::shared_ptr<const NoteTemplate> boxSquareTemplate, boxSquareLongTemplate;
    float baseCameraSize = 0.f, baseMapScale = 1.f, mapZoom = 1.f;
    float focusInterval = 0.f;
    bool isLoaded = false;
    std::string loadError;  // why the last load failed; empty when it did not
    // The stage's pictures, decoding since the battle scene began to build (PrefetchStage);
    // the stage's load takes them, and they go once it is loaded or has failed.
    std::unique_ptr<eng::TexturePrefetch> stagePictures;
    bool loadErrorShown = false;  // the last load already told the player (or went home)

    MapDataLoader();

    // Runs LoadMapData and then calls onDone with the stage, or onFailed with the reason.
    eng::RoutineHandle Begin(SongPtr song, std::function<void(MapData& stage)> onDone,
                             std::function<void(const std::string& reason)> onFailed);

    eng::Routine LoadMapData(SongPtr song);
    // `songStage`: the song's own stage when a picked stage replaced it, else null.
    eng::Routine LoadMyPlayer(MapData* songStage);
    eng::Routine LoadPartnerPlayer(MapData* songStage);
    eng::Routine LoadOPPlayer(MapData* songStage);
    eng::Routine LoadTapArea();

    // The stage's singers hear the beat; the stage and its tick list join the clock's list.
    void AddTick(MapData& stage);
    void RemoveTick(MapData& stage);
    void ScaleToScreen(float oldSize, float newSize);
    void InitPerfectArea() { perfectArea = tTapArea; }

    // The camera's half height that shows 6.4 units across on screens narrower than
    // MIN_CAMERA_ASPECT (more height on taller ones), and 3.2 / MIN_CAMERA_ASPECT on wider ones.
    static float CameraSizeFor(float aspect);
    // "" for normal, "-easy" / "-hard".
    static std::string DifficultySuffix(DifficultMode difficulty);
    // Starts decoding the pictures of the stage a built-in song's load reads first (its
    // difficulty's, its own, else the default), on workers; null for a pack's song, or when
    // the stage is loaded already.
    static std::unique_ptr<eng::TexturePrefetch> PrefetchStage(const Song& song, DifficultMode difficulty);
    // The stored id under `key` when it is a choice (not empty, not `def`) that stays inside the
    // resource folder; an id that could reach outside is refused with a warning.
    static std::optional<std::string> StoredChoice(const char* key, const char* def);

private:
    enum class Slot { Player, Partner, Opponent };
    eng::Routine LoadCharacter(Slot slot, MapData* songStage);
    eng::Routine Run(SongPtr song, std::function<void(MapData&)> onDone, std::function<void(const std::string&)> onFailed);
    std::shared_ptr<MapData> SongStageTemplate(const Song& song, DifficultMode difficulty, bool& failed);
    eng::GameObject* TapParent();
    std::shared_ptr<const NoteSkinData> SceneNoteSkin() const;
    // The tap area moved under the tap parent at world height y, unscaled.
    eng::GameObject* TakeOverTapArea(eng::GameObject* area, float y);
    // A fresh tap area made like `area` (from the scene's skin when there is none) at height y.
    eng::GameObject* CopyTapArea(eng::GameObject* area, float y);
    // The stage's note templates, else the scene's.
    void ApplyStageTemplates(MapData& stage);
    void Fail(const std::string& reason);

    struct BeatListener {
        eng::Ref<Character> singer;
        eng::Subscription id = 0;
    };
    std::vector<BeatListener> beatListeners_;
};

}  // namespace bb
