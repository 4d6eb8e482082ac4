#pragma once
// Lays the player's notes out as platforms on the ball's track: a window of platformsDrawn
// platforms, each in one of five lanes at the depth the ball reaches at its note time plus the
// placement lead. When the ball lands (or misses), the oldest platform is recycled and one
// more is placed at the far end. Every platform of a round is placed by one time-to-z mapping,
// set when the track is laid out and re-based when the ball is revived, so the first window and
// the recycled platforms agree with the song.
#include <array>
#include <memory>
#include <vector>

#include "engine/core/Core.h"
#include "game/modes/skystep/theme/DNBChangeLaneConfig.h"

namespace eng {
class Random;
class Sprite;
}  // namespace eng

namespace bb {

class Platform;
class Player;
class Pool;
class SkyStepGameController;
struct SkyStepNoteData;

class LevelGenerator : public eng::Component {
public:
    static constexpr int DIRECTION_LEFT = 0, DIRECTION_RIGHT = 1;
    static constexpr int LANE_0 = 0, LANE_1 = 1, LANE_2 = 2, LANE_3 = 3, LANE_4 = 4;
    static constexpr int kMaxFailedTries = 50;  // skipped notes before a layout gives up
    static constexpr float kNoNoteGap = 30.f;  // seconds to a platform placed after the notes
    static constexpr float kVisibleAhead = 80.f;  // platforms farther ahead of the ball are hidden
    static constexpr int kMinPlatforms = 3;  // recycling returns the third

    int platformsPassed = 0;  // placed in this scene
    int platformsDrawn = 7;
    Player* player = nullptr;
    Pool* platformPool = nullptr;
    Pool* movingPlatformPool = nullptr;
    Pool* platformBackPool = nullptr;
    SkyStepGameController* gameController = nullptr;
    // Lane rolls and moving rolls; the process's source unless a test injects its own.
    eng::Random* random = nullptr;
    // The icons of lanes 0..3 (the battle's regular note icons); a missing one shows nothing.
    std::array<std::shared_ptr<eng::Sprite>, 4> noteIcons{};

    // Lays the track out for a new round.
    void Init();
    // Recycles the oldest platform, places one more and returns the platform the ball aims at
    // next (index 2 before recycling).
    eng::Transform* GetNextPlatform();
    eng::Transform* GetSpecificPlatform(int i) const;
    eng::Transform* GetSpecificPlatformBack(int i) const;
    void Reposition(Platform& platform, int index);
    bool IsPlatformMoving(float gapAfter, float gapBefore);
    bool IsProbabilityMovingNote(int roll);
    void InitPlatformPosXConfig();
    int ChooseLane(const Platform* previous, const Platform& next);
    // The lane-change row for a player's experience: the first row holding it, else the
    // built-in one.
    static DNBChangeLaneConfig LaneConfigFor(int exp);

    // The time-to-z mapping of the round: the z of a platform for its note time, and where the
    // ball is at a song time (a platform is reached at its note time plus the lead).
    float PlatformZ(float noteTime) const;
    float BallZAt(float songTime) const;
    // Anchors the mapping so the ball stands at `z` at song time `songTime`.
    void SetOrigin(float z, float songTime);
    // Revival: the ball back at `from` (a platform of the track) at its note time; the mapping
    // is re-based there and the platforms ahead of it placed again by it.
    void RebaseAt(const Platform& from);

    // Each platform shown only while it lies less than kVisibleAhead ahead of the ball (every
    // physics step).
    void UpdateVisibility();

    int platformCount() const { return platformCount_; }
    float movingChance() const { return movingChance_; }
    const std::vector<Platform*>& platforms() const { return platforms_; }
    const std::vector<eng::GameObject*>& backPlatforms() const { return backPlatforms_; }
    const DNBChangeLaneConfig& laneConfig() const { return laneConfig_; }
    void SetLaneConfig(const DNBChangeLaneConfig& config) { laneConfig_ = config; }
    float laneX(int lane) const;

protected:
    void Start() override;
    void FixedUpdate() override;

private:
    float Speed() const;
    float PlaybackTime() const;
    SkyStepNoteData* NextNote();
    SkyStepNoteData* NextNoteTemp() const;
    bool IsMustHit() const;
    // A platform from `pool` for `note` (none: a platform without a note at `time`), placed and
    // added to the track with its back strip.
    void Place(Pool* pool, SkyStepNoteData* note, float time, bool spawn);
    void ReturnPlatform(Platform* platform);
    void ReturnBack(eng::GameObject* back);
    void PlaceBack(float z);
    void SetIcon(Platform& platform, SkyStepNoteData* note);
    void MoveLastTo(float z);  // the newest platform and its strip

    int platformCount_ = 0;
    float lastPlatformZ_ = 0.f;
    float lastPlatformTime_ = 0.f;
    std::vector<Platform*> platforms_;
    std::vector<eng::GameObject*> backPlatforms_;
    DNBChangeLaneConfig laneConfig_{0, 9999999, 1.5f, 0.9f, 0.4f, 0.2f};
    std::array<float, 5> laneX_{-4.f, -2.f, 0.f, 2.f, 4.f};
    float movingChance_ = 0.f;  // percent; lives for the scene
    int currentLane_ = LANE_2;
    float originZ_ = 0.f;
    float originTime_ = 0.f;
};

}  // namespace bb
