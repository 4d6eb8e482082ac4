#pragma once
// The note highway of a battle: the note speed and travel time, the highway's clock (the song
// time it stands at), turning the chart's groups into notes from their pools, placing the note
// container and the notes from the song time, the note pass of the frame, and the position tests
// the notes and the tutorial ask for. The controller's fields it works on (pools, container,
// anchors, speeds, counters) stay on the controller, where the modes and the HUD read them;
// what only the highway needs lives here.
#include <array>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/Core.h"
#include "game/battle/flow/GameController.h"

namespace bb {

class LevelData;
class NoteGroup;
struct ChartSection;

class NoteHighway {
public:
    // Longest note, in seconds: an hour is past any song, and keeps a hold's size on the highway
    // finite (a length at the float limit times the speed is infinite).
    static constexpr float kLongestNote = 3600.f;

    explicit NoteHighway(GameController& battle) : battle_(battle) {}

    // --- a new play
    // The player's settings the spawner reads, taken once per play.
    void ReadSpawnSettings();
    // The player's note delay in milliseconds, as this play's notes are placed with it; read on
    // first use when no play has started. The judgement's timing text reads it here too.
    float NoteDelayMs();
    // Notes back to their pools (or destroyed, `isClear`), the container and the clock at rest,
    // the lanes' memory of their last notes cleared.
    void ResetBoard(bool isClear);

    // --- speed
    void ChangeSpeed(float speed);
    void resetSpeed();
    void InitDistanceMoving();

    // --- the clock and places
    void AdvanceHighwayClock(float dt);
    float NoteLocalY(float lineTime, float size, bool isUpward);
    void PlaceNote(BoxBase& box);
    void MoveBoxsContainer();
    void UpdateNotes();
    // The notes on the highway now, in the order they came on; kept by the notes themselves as
    // they are enabled and disabled, so the note pass never searches the pools.
    void AddLiveNote(BoxBase* box) { liveNotes_.push_back(box); }
    void RemoveLiveNote(BoxBase* box);
    const std::vector<BoxBase*>& LiveNotes() const { return liveNotes_; }
    float PerfectLineY(bool isUpward);
    float BoxWorldY(const BoxBase* box);
    // Where a note stands in the world, from the frame's container matrix when it is on the
    // highway's container (as BoxWorldY).
    glm::vec3 BoxWorldPosition(const BoxBase* box);

    // --- spawning
    void GenerateNote();
    void GenerateCustomSongNote();
    // Enough plain tap and hold notes in their pools for the chart's busiest stretch, made while
    // the song loads: pools that grew on a dense passage would allocate in play.
    void FillNotePools();
    // The most hits (heads, and hold tails) of the chart's plain notes within any `seconds`.
    int MostHitsWithin(float seconds) const;
    BoxBase* CreateBox(float startTime, int num, float length, float speed, float size, bool isPlayer, int noteId,
                       int passIndex, bool isShow, const std::string& tag);
    eng::GameObject* GetBoxObject(int num, float size, int noteId, const std::string& tag, bool isPlayer);
    eng::GameObject* GetSpecialBoxObject(int num, float size, int noteId, const std::string& tag, bool isPlayer);
    SceneObjectPool& GetSpecialBoxPool(const std::string& key);
    int GetLanePosition(int noteId, bool isUpward, glm::vec3& position);
    glm::vec3 ToContainerPosition(glm::vec3 position);
    void countBoxPass(bool isPlayer);
    static eng::Routine ReleaseToPoolAfter(SceneObjectPool* pool, eng::Ref<eng::GameObject> object, float seconds);

    // --- the controller's default highway (modes with two highways replace these)
    eng::GameObject* GetBoxsContainer(bool isUpward);
    const std::array<eng::Ref<eng::GameObject>, GameController::kLaneCount>& GetDefaultBoxPos(bool isUpward);
    eng::Transform* GetPerfectArea(bool isUpward);

    // --- position tests
    bool isTriggerEnterTop(BoxBase* box);
    bool isTriggerEnterBottom1(BoxBase* box);
    bool isTriggerExitBottom1(BoxBase* box);
    bool isTriggerPerfect(BoxBase* box);
    bool IsBoxTouchLine(BoxBase* box);
    bool IsBoxOverLine(BoxBase* box, float margin);

private:
    // One chart group made into notes, with the partner links of its outer lanes.
    void SpawnGroup(NoteGroup& group);
    // One section of a note group made into a note (or skipped, or dropped).
    void SpawnSection(ChartSection& section, int& passCounter, bool isSingleSection);
    void ContainerMoved() { containerCacheFrame_ = -1; }
    // The container's local-to-world matrix for this frame when `parent` is the container, else
    // null.
    const glm::mat4* ContainerToWorld(const eng::Transform* parent);
    // The bottom marker's local height, asked of every note every frame: read once a frame.
    float BottomY();
    // The song's chart, or null.
    const LevelData* Chart() const;

    GameController& battle_;
    float timeNoteDelayMs_ = 0.f;
    bool isNoteDelayRead_ = false;
    bool isDisplayOpNote_ = true;
    bool lineUpOnLast_ = false;  // a note of the group being spawned has set lastBoxTransform
    std::vector<BoxBase*> passBoxes_;             // the notes of one spawned group
    std::vector<BoxBase*> liveNotes_;
    std::vector<BoxBase*> frameNotes_;  // the note pass's snapshot, kept between frames
    std::string tagScratch_, poolKeyScratch_;  // a spawned note's tag and its pool's key, kept
    // World heights the per-note tests ask for many times a frame, computed once a frame.
    long long lineCacheFrame_[2] = {-1, -1};
    float lineCacheY_[2] = {0.f, 0.f};
    long long containerCacheFrame_ = -1;  // -1 also after the container moved
    glm::mat4 containerToWorld_{1.f};
    long long bottomCacheFrame_ = -1;
    float bottomCacheY_ = 0.f;
};

}  // namespace bb
