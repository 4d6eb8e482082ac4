#pragma once
// What the HUD, the panels and the battle's smaller pieces may read of the battle they belong
// to. The scene's wiring hands each piece a view when it joins the battle; the view reads the
// battle live and answers as if there were none once the battle is gone. A piece never changes
// the battle through it: what it asks of the battle it raises as one of its own events.
//
// The figures the HUD and the result panel show are not read here: the battle hands them over
// with its calls (GameUI::UpdateScoreInfo, GameUI::ShowResultScreen).
#include <memory>
#include <string>

#include "game/battle/flow/GameState.h"
#include "game/state/catalogue/Song.h"

namespace eng {
class Camera;
class GameObject;
}  // namespace eng

namespace bb {

class HealthBar;
class MapData;
class MusicController;

class IBattleView {
public:
    virtual ~IBattleView() = default;

    virtual bool HasBattle() const = 0;
    // PREPARING when there is no battle.
    virtual GameState State() const = 0;
    virtual bool IsTwoDuelerMode() const = 0;
    virtual bool IsNoteDownToUp() const = 0;
    // The loaded stage; null before it loads.
    virtual MapData* Stage() const = 0;
    virtual MusicController* Music() const = 0;
    virtual SongPtr CurrentSong() const = 0;
    // The tap area (index 0) and the second one of the upward and two-player highways (1).
    virtual eng::GameObject* TapArea(int index) const = 0;
    virtual HealthBar* Health() const = 0;
    virtual eng::Camera* MainCamera() const = 0;
    virtual float NoteSpeed() const = 0;
    // The spawn point of a lane on the highway the notes come down (or up); null when none.
    virtual eng::GameObject* LaneAnchor(int lane) const = 0;

    bool IsPlaying() const { return State() == GameState::PLAYING; }
    bool IsPreparing() const { return State() == GameState::PREPARING; }
    // The music's play time, 0 without music.
    float SongTime() const;
};

using BattleViewPtr = std::shared_ptr<const IBattleView>;

// The score line's figures, as the battle counts them.
struct ScoreLine {
    std::string singer, songName;
    float speedRate = 1.f;
    int runningScore = 0;  // the level's running total with this play in it
    int misses = 0;
    float accuracy = 100.f;  // percent
};

// A finished play, for the result panel.
struct PlayResult {
    SongPtr song;        // the battle's song, when the level has none
    std::string songId;  // the battle's song id, for the high score's key
    int score = 0;
    int topPercent = 100;
    int perfect = 0, good = 0, cool = 0, bad = 0, misses = 0;
    float accuracy = 100.f;
};

}  // namespace bb
