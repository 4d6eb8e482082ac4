#pragma once
// The "Game" scene built in code: camera, the battle controller with its music controller and
// player, the note highway (container, lane anchors, limit lines), the stage parent, and the
// HUD with its panels. The stage itself comes from content through the stage loader; where
// the content has no stage or note skin, a plain one made here stands in, so a song is always
// playable.
#include <functional>
#include <memory>

#include "engine/core/Core.h"

namespace bb {

class GameController;
class GameUI;
class MapData;
class MusicController;
class NoteSkinData;

class BattleScene {
public:
    static constexpr const char* kSceneName = "Game";
    // World units: where notes spawn above the tap line, and the highway's limit lines.
    static constexpr float kSpawnY = 3.35f;  // one second above the tap line at the base speed
    static constexpr float kBottomY = -6.5f;
    static constexpr float kTopY = 6.5f;

    // What a mode's game scene changes in the battle's: its name, its controller, its health
    // bar and its own pieces. The defaults are the battle's own scene.
    struct Kind {
        const char* sceneName = kSceneName;
        // Adds the scene's controller to its object; null: the battle's own.
        std::function<GameController*(eng::GameObject& root)> addController;
        // The duel's shared bar of the two players' shares instead of the player's health.
        bool isSharedHealthBar = false;
        // Adds the scene's music controller to its object; null: the battle's own.
        std::function<MusicController*(eng::GameObject& object)> addMusicController;
        // The mode's own pieces, after the battle's are in place and before they are wired.
        std::function<void(GameController& battle, GameUI& hud)> addModePieces;
    };

    // Registers the scene with the current world.
    static void Register();
    static void Register(const Kind& kind);
    // Builds the scene's objects into the scene being built (or the active one) and returns
    // the controller; the level state is brought up when there is none.
    static GameController* Build();
    static GameController* Build(const Kind& kind);

    // The stand-ins: a skin of plain coloured arrows, and a stage with no singers.
    static std::shared_ptr<const NoteSkinData> PlainNoteSkin();
    static std::shared_ptr<MapData> PlainStage();
    // Registers the plain stage as "maps/default-map" when the content has none.
    static void RegisterPlainStageIfMissing();
};

}  // namespace bb
