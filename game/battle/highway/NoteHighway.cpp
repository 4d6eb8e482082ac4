/*
 * Turns a chart's sections into pooled notes and moves them so that each meets the perfect line at
 * its moment in the music. The state lives mostly in the battle controller, reached through
 * battle_, and the controller's own highway methods at the end forward back here. The travel
 * distance must be measured before a speed is set, because the speed turns it into a travel time.
 * The clock then sets the spawn horizon, GenerateNote spawns the groups due by it, and moving one
 * container carries the notes along. Heights of the line, the bottom and the container are cached
 * by frame number.
 */
#include "game/battle/highway/NoteHighway.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/storage/Prefs.h"
#include "game/battle/highway/BoxBase.h"
#include "game/battle/flow/GameController.h"
#include "game/battle/highway/ChartCrowding.h"
#include "game/music/chart/NoteGroup.h"
#include "game/battle/stage/content/MapData.h"
#include "game/battle/stage/content/NoteMappingData.h"
#include "game/music/events/EventHandler.h"
#include "game/music/playback/ISongClockSource.h"
#include "game/music/playback/MusicController.h"
#include "game/state/common/AppConstants.h"
#include "game/state/catalogue/LevelController.h"
#include "game/screens/SettingController.h"

namespace bb {

namespace {

// Replaces the size of a note whose template allows short notes only, whatever length the chart
// gave it.
constexpr float kShortOnlySize = 0.5f;

float LocalY(const eng::Ref<eng::GameObject>& o) { return o ? o->transform().localPosition().y : 0.f; }

}  // namespace

// Reads both settings afresh, even if the delay has been read before, so call it when a play
// starts or the settings may have changed.
void NoteHighway::ReadSpawnSettings() {
    timeNoteDelayMs_ = SettingController::timeNoteDelay();
    isNoteDelayRead_ = true;
    isDisplayOpNote_ = SettingController::isDisplayOpNote();
}

// Reads the delay on first need, for a note made before ReadSpawnSettings has run. A separate flag
// records the reading because 0 is a valid delay and can't stand for "not read yet".
float NoteHighway::NoteDelayMs() {
    if (!isNoteDelayRead_) {
        timeNoteDelayMs_ = SettingController::timeNoteDelay();
        isNoteDelayRead_ = true;
    }
    return timeNoteDelayMs_;
}

// ---------------------------------------------------------------- a new play

void NoteHighway::ResetBoard(bool isClear) {
    auto clearPool = [isClear](SceneObjectPool& pool) {
        if (isClear) {
            pool.DestroyAll();
            return;
        }
        // Notes are reset while the pool still lists them as in use, which is how they are found;
        // ReturnAll comes after.
        for (auto& object : pool.inUseObjects)
            if (object)
                if (BoxBase* box = object->GetComponent<BoxBase>()) box->reset();
        pool.ReturnAll();
    };
    clearPool(battle_.boxSquarePool);
    clearPool(battle_.boxSquareLongPool);
    clearPool(battle_.boxNumPool);
    for (auto& [key, pool] : battle_.specialBoxPoolHash) clearPool(pool);
    battle_.movingTime = 0.f;
    battle_.spawnHorizon = 0.f;
    // With the count at 0 and lastBox null below, CreateBox again takes the next note for the
    // first of the song.
    battle_.generatedNoteCount = 0;
    if (battle_.boxsContainer) battle_.boxsContainer->transform().setLocalPosition(glm::vec3(0.f));
    ContainerMoved();
    // The lanes start over: a replayed song's first notes are not duplicates of the last play.
    battle_.laneLastStartTimes.fill(GameController::kNoLaneNoteYet);
    // Cleared along with the start times, since the merge test adds start and length to find where
    // the lane's last note ends.
    battle_.laneLastLengths.fill(0.f);
    battle_.laneLastBoxes.fill(nullptr);
    battle_.lastBox = nullptr;
    battle_.lastBoxTransform = nullptr;
    // Far enough before the song that an opponent note at time 0 sees a gap of 10 s since the last
    // player note.
    battle_.lastPlayerNoteEndTime = -10.f;
}

// ---------------------------------------------------------------- speed

void NoteHighway::ChangeSpeed(float speed) {
    // NaN fails this comparison too, so it can't get into the travel time or the placing of notes.
    // The warning is the only effect of a refused call.
    if (!(speed > 0.f)) {
        eng::Log::Warning("speed change refused :: " + std::to_string(speed));
        return;
    }
    const float oldSpeed = battle_.boxSpeed;
    // Must be taken while speed and travel time are still the old ones. If travel drops from 2 s
    // to 1.6 s at song time 40, movingTime is rebuilt as 41.6 in place of 42.
    const float songTime = battle_.HighwayTime();
    battle_.boxSpeed = speed;
    battle_.timeMoving = battle_.distanceMoving / speed;
    // In mid-song the highway keeps its song time: the notes on it stretch to the new speed and
    // stay where the music says. Before the music the lead-in starts over at the new travel time.
    if (battle_.IsMusicStarted()) battle_.movingTime = songTime + battle_.timeMoving;
    if (oldSpeed > 0.f && oldSpeed != speed) {
        const float ratio = speed / oldSpeed;
        // Reaches the notes in use, not the free ones: a free note gets its size and place from
        // CreateBox when it is next taken.
        battle_.ForEachNoteObjectInUse([this, ratio](eng::GameObject* object) {
            BoxBase* box = object->GetComponent<BoxBase>();
            if (!box) return;
            if (box->IsLongNote()) {
                // The size is scaled from its present value, not worked out again from the chart,
                // so a hold that was cut short stays cut in proportion.
                box->SetScaleBoxForLongNote(box->sizeY * ratio);
                box->maxHoldDistance *= ratio;
                box->lastHoldEffectDistance *= ratio;
            }
            // Runs for taps as well: their size is unchanged, but the spacing between notes is
            // line time times speed.
            PlaceNote(*box);
        });
        battle_.MoveBoxsContainer();
    }
    LevelController* level = LevelController::ins.get();
    const float multiple = battle_.currentSong && level ? battle_.currentSong->GetSpeedMultiple(level->gameDifficultMode) : 1.f;
    eng::Log::Info("speed change :: " + std::to_string(speed) + " - battle_.timeMoving :: " + std::to_string(battle_.timeMoving) +
                   " - battle_.distanceMoving :: " + std::to_string(battle_.distanceMoving) +
                   "--- speed multiple : " + std::to_string(multiple));
}

// Recomputes from the base values, so repeated calls don't pile up multiples. Without a level
// controller the song's normal difficulty is used. The chart must be loaded first for its
// speedOffset to count.
void NoteHighway::resetSpeed() {
    LevelController* level = LevelController::ins.get();
    const MusicController* music = battle_.musicController.get();
    const float offset = music && music->levelData ? music->levelData->speedOffset : 0.f;
    const float multiple = battle_.currentSong ? battle_.currentSong->GetSpeedMultiple(level ? level->gameDifficultMode
                                                                             : DifficultMode::normal)
                                       : 1.f;
    const float boost = level ? level->GetBoostSpeedRate() : 1.f;
    ChangeSpeed((battle_.baseSpeed + offset) * multiple * boost);
}

void NoteHighway::InitDistanceMoving() {
    eng::Transform* line = battle_.GetPerfectArea(battle_.isNoteDownToUp);
    const auto& anchors = battle_.GetDefaultBoxPos(battle_.isNoteDownToUp);
    if (!line || !anchors[0]) return;
    // The absolute value makes the distance the same for rising and falling notes. For an anchor
    // at 6 and a line at -4 it is 10.
    battle_.distanceMoving = std::fabs(anchors[0]->transform().position().y - line->position().y);
    eng::Log::Info("battle_.distanceMoving :: " + std::to_string(battle_.distanceMoving));
}

// ---------------------------------------------------------------- the highway's clock and places

void NoteHighway::AdvanceHighwayClock(float dt) {
    MusicController* music = battle_.musicController.get();
    // Without a controller or a clock source the highway runs on frame time, as it does in the
    // lead-in before the music.
    const ISongClockSource* clock = music ? music->musicPlayer : nullptr;
    // Never summed frame times while the music plays: a device that runs a little fast or
    // slow, a hitch or a seek would carry the notes away from the music for good.
    if (battle_.IsMusicStarted() && clock && clock->IsPlaying())
        battle_.movingTime = music->GetCurrentTimePlay() + battle_.timeMoving;
    else
        battle_.movingTime += dt;
    // Set after movingTime, so GenerateNote works with this frame's horizon if it runs after the
    // clock has advanced.
    battle_.spawnHorizon = battle_.movingTime;
}

// The result is relative to the container. For a rising note at speed 5 with line time 3, anchor
// at -6, size 4 and a NOTE_SIZE of 1, it is -6 - 15 - 4 + 1 = -24.
float NoteHighway::NoteLocalY(float lineTime, float size, bool isUpward) {
    const float anchorY = LocalY(battle_.GetDefaultBoxPos(isUpward)[0]);
    // A rising hold starts with its whole body below the anchor.
    return isUpward ? anchorY - lineTime * battle_.boxSpeed - size + AppConstants::NOTE_SIZE : anchorY + lineTime * battle_.boxSpeed;
}

// Relies on the note's own lineTime, sizeY and direction being set. x and z are left alone.
void NoteHighway::PlaceNote(BoxBase& box) {
    glm::vec3 p = box.transform().localPosition();
    p.y = NoteLocalY(box.lineTime, box.sizeY, box.isNoteDownToUp);
    box.transform().setLocalPosition(p);
}

// The container carries the song time: at battle_.movingTime m it stands m x speed along the highway
// from its rest, so a note placed at line time t is on the perfect line at song time t.
void NoteHighway::MoveBoxsContainer() {
    eng::GameObject* container = battle_.GetBoxsContainer(battle_.isNoteDownToUp);
    if (!container) return;
    glm::vec3 p = container->transform().localPosition();
    // Computed from movingTime in full and not stepped by a frame's movement, so rounding doesn't
    // build up and a seek lands in the right place.
    p.y = (battle_.isNoteDownToUp ? 1.f : -1.f) * battle_.boxSpeed * battle_.movingTime;
    container->transform().setLocalPosition(p);
    // Both places here that write the container's position, this one and ResetBoard, call
    // ContainerMoved right after the write. Keep the two together.
    ContainerMoved();
}

void NoteHighway::UpdateNotes() {
    // A snapshot: notes leave for their pools during the pass. A note taken off in the pass is
    // still in memory until the frame ends and tells so itself (UpdateOnHighway checks).
    frameNotes_.assign(liveNotes_.begin(), liveNotes_.end());
    for (BoxBase* box : frameNotes_) {
        // A miss that lost the song stops the others' checks.
        if (!battle_.isPlaying()) break;
        box->UpdateOnHighway();
    }
    frameNotes_.clear();
}

// May be called in the middle of UpdateNotes, which walks its own copy of the list. Erasing keeps
// the other notes in order, and a note that isn't listed is ignored.
void NoteHighway::RemoveLiveNote(BoxBase* box) {
    const auto at = std::find(liveNotes_.begin(), liveNotes_.end(), box);
    if (at != liveNotes_.end()) liveNotes_.erase(at);
}

// Keyed by frame and direction, so the many position tests of one frame cost one lookup. It
// returns 0 when there is no line, which is why the tests ask for the line itself first.
float NoteHighway::PerfectLineY(bool isUpward) {
    const int i = isUpward ? 1 : 0;
    const long long frame = eng::Time::frameCount();
    if (lineCacheFrame_[i] != frame) {
        eng::Transform* line = battle_.GetPerfectArea(isUpward);
        lineCacheY_[i] = line ? line->position().y : 0.f;
        lineCacheFrame_[i] = frame;
    }
    return lineCacheY_[i];
}

// Returns null when the parent isn't the container, telling the caller to use the note's own
// transform. The pointer leads to a member that is rewritten on a later refresh, so use it at once
// and don't keep it.
const glm::mat4* NoteHighway::ContainerToWorld(const eng::Transform* parent) {
    if (!battle_.boxsContainer || parent != &battle_.boxsContainer->transform()) return nullptr;
    const long long frame = eng::Time::frameCount();
    if (containerCacheFrame_ != frame) {
        containerToWorld_ = parent->localToWorldMatrix();
        containerCacheFrame_ = frame;
    }
    return &containerToWorld_;
}

float NoteHighway::BoxWorldY(const BoxBase* box) {
    const eng::Transform& t = box->transform();
    const glm::mat4* m = ContainerToWorld(t.parent());
    if (!m) return t.position().y;
    // The height alone: one row of the container's matrix.
    const glm::vec3 p = t.localPosition();
    const glm::mat4& w = *m;
    // glm stores matrices by column, so index [c][1] walks along the y row and w[3][1] is the
    // shift. With an unscaled, unturned container at y -25, a note at local y 21 gives 21 - 25 =
    // -4.
    return w[0][1] * p.x + w[1][1] * p.y + w[2][1] * p.z + w[3][1];
}

// For callers that need x and z as well; it shares the cached matrix with BoxWorldY, so both agree
// on the height.
glm::vec3 NoteHighway::BoxWorldPosition(const BoxBase* box) {
    const eng::Transform& t = box->transform();
    const glm::mat4* m = ContainerToWorld(t.parent());
    return m ? glm::vec3(*m * glm::vec4(t.localPosition(), 1.f)) : t.position();
}

// Cached because isTriggerExitBottom1 asks for it per note. A marker moved within the frame is
// noticed in the next one.
float NoteHighway::BottomY() {
    const long long frame = eng::Time::frameCount();
    if (bottomCacheFrame_ != frame) {
        bottomCacheY_ = LocalY(battle_.bottom1Transform);
        bottomCacheFrame_ = frame;
    }
    return bottomCacheY_;
}

// ---------------------------------------------------------------- spawning

void NoteHighway::GenerateNote() {
    MusicController* music = battle_.musicController.get();
    if (!music || !music->levelData) return;
    // A chart with no stated total has 0 or less here, which lifts the limit. Merged duplicates
    // count toward the total as well as the notes made.
    const int numNote = music->levelData->numNote;
    // Every group due by the horizon, however many: after a hitch, or in a chart denser than the
    // frame rate, the notes still come in on time.
    while (music->CanGenerateNextNote() && (numNote <= 0 || battle_.generatedNoteCount < numNote)) {
        NoteGroup* group = music->getNextNotes(false, battle_.spawnHorizon);
        // Null means that nothing more is due by the horizon, so the rest waits for a later frame.
        if (!group) return;
        SpawnGroup(*group);
    }
}

void NoteHighway::SpawnGroup(NoteGroup& group) {
    passBoxes_.clear();
    // Makes the first note created from this group its leader; CreateBox sets the flag again once
    // there is one.
    lineUpOnLast_ = false;
    int passCounter = 0;
    const bool isSingleSection = group.size() == 1;
    for (ChartSection& section : group.sections) SpawnSection(section, passCounter, isSingleSection);

    // Partner links: a note on an outer lane pairs with the first inner one beside it.
    if (passBoxes_.size() >= 3) {
        for (BoxBase* box : passBoxes_) {
            if (box->isOpponent || box->relationshipBox) continue;
            // Inner lanes give -1, so the search starts from the outer note alone; the link is
            // then written on both. Groups of two notes don't get here.
            const int partnerLane = box->lane == 0 ? 1 : box->lane == 3 ? 2 : -1;
            if (partnerLane < 0) continue;
            for (BoxBase* other : passBoxes_) {
                if (other == box || other->lane != partnerLane) continue;
                box->relationshipBox = other;
                other->relationshipBox = box;
                // Stops at the first match, so an outer note gets one partner even if the group
                // has several notes on the inner lane.
                break;
            }
        }
    }
}

// Runs in a fixed order: tempo, mapping, event, side and visibility, merge with the lane's last
// note, then creation. Returning early for a mapping drop or an event leaves passCounter and the
// note count alone, while a merge raises both.
void NoteHighway::SpawnSection(ChartSection& section, int& passCounter, bool isSingleSection) {
    LevelController* level = LevelController::ins.get();
    const int num = section.num;
    // The cap holds for all that follows: the size, the recorded end times and the lane's length.
    const float length = std::min(section.length, kLongestNote);
    const float startTime = section.start_time;
    bool mustHit = section.mustHitSection;
    // In kept storage: a tagged note spawned in play allocates nothing.
    std::string& tag = tagScratch_;
    // The text sits in a member that is passed on by reference, down to CreateBox. Code called
    // from here must not write to tagScratch_ or spawn another section, or the tag would change
    // under this one.
    section.TagTextInto(tag);
    int id = section.note_id;
    // At speed 5 a section of 0.8 s makes a note of 4 units. A very short one is raised to
    // NOTE_SIZE.
    const float size = std::max(length * battle_.boxSpeed, AppConstants::NOTE_SIZE);
    if (MusicController* music = battle_.musicController.get(); music && section.bpm > 0) music->ChangeBPM(section.bpm);

    const NoteMappingData* mapping = battle_.mapData ? battle_.mapData->noteMappingData.get() : nullptr;
    if (mapping) {
        if (const NoteMappingItem* row = mapping->FindMapping(id, tag, mustHit)) {
            if (row->mappingNoteType == -1) return;  // dropped: neither spawned nor counted
            // Types other than -1, 1 and 2 leave the side as the chart has it.
            if (row->mappingNoteType == 2) mustHit = true;
            if (row->mappingNoteType == 1) mustHit = false;
            tag = row->mappingTag;
            // The special id marks a row that fits all notes, so it must not replace the note's
            // own id and with it the lane.
            if (row->mappingId != NoteMappingData::ID_FOR_ALL_NOTE) id = row->mappingId;
        }
    }
    VOX::EventHandler* events = VOX::EventHandler::ins.get();
    if (events && events->HasEventsOf(VOX::GameEventType::GENERATE_NOTE) &&
        events->HandleEvent(VOX::GameEventType::GENERATE_NOTE, VOX::EventHandler::MakeEventData(id, tag, mustHit)))
        return;
    // Copies the section's start time onto its first note in the chart data; a section without
    // notes is skipped.
    if (!section.notes.empty()) section.notes.front().startTime = startTime;

    const bool isSwap = level && level->isSwapCharacter;
    // Two exclusive-ors in a row: an odd number of true values among mustHit, isSwap and
    // isDataSwap makes it a player note.
    const bool isPlayer = (mustHit != isSwap) != battle_.isDataSwap;
    bool isShow = true;
    if (isPlayer) {
        battle_.lastPlayerNoteEndTime = startTime + length;
    } else if (!battle_.isTwoDuelerMode) {
        isShow = startTime - battle_.lastPlayerNoteEndTime > AppConstants::OPPONENT_NOTE_MIN_GAP && isDisplayOpNote_;
        if (battle_.songID == Song::TutorialId) isShow = isShow && AppConstants::OPPONENT_NOTES_IN_TUTORIAL == 1;
    }

    // A negative id is treated as 0, which keeps the lane index within the arrays.
    const int noteId = std::max(id, 0);
    const int k = noteId % GameController::kLaneCount;
    const bool isHold = size >= GameController::DEFAULT_BOX_SIZE_OF_NOTE_SINGLE;
    // A tagged note with a template of its own skips the merge test and stays even on top of
    // another note. A tag without a template is treated like a plain note.
    const bool hasSpecial = !tag.empty() && mapping && mapping->GetNoteTemplate(noteId, tag, isPlayer, isHold);

    if (isPlayer && !hasSpecial) {
        const float lastStart = battle_.laneLastStartTimes[static_cast<std::size_t>(k)];
        const float lastLength = battle_.laneLastLengths[static_cast<std::size_t>(k)];
        // With a lane's last note starting at 20 and lasting 3 s, a note from 21 to 22 lies inside
        // it and is merged. One from 22 to 24 outlasts it and is made.
        if (startTime - lastStart <= AppConstants::NOTE_MERGE_GAP || startTime + length < lastStart + lastLength) {
            ++passCounter;
            ++battle_.generatedNoteCount;
            return;
        }
        // A hold starting inside the lane's last hold cuts it short.
        BoxBase* lastOfLane = battle_.laneLastBoxes[static_cast<std::size_t>(k)].get();
        // Continuing with that example at speed 5, if both are holds the older one ends up (22 -
        // 20) x 5 = 10 units long instead of 15.
        if (lastOfLane && startTime < lastStart + lastLength && lastOfLane->IsLongNote() && isHold)
            lastOfLane->SetScaleBoxForLongNote((startTime - lastStart) * battle_.boxSpeed);
    }

    BoxBase* box = CreateBox(startTime, num, length, section.speed, size, isPlayer, noteId, passCounter, isShow, tag);
    if (!box) return;
    passBoxes_.push_back(box);
    int made = 1;
    if (battle_.isTestGroupNote && isSingleSection) {
        // The extras share start, length and size with the first note and differ in lane. Taking
        // the lane modulo kLaneCount wraps the last lane round to the first.
        for (int extra = 1; extra <= 2; ++extra) {
            BoxBase* more = CreateBox(startTime, num, length, section.speed, size, isPlayer,
                                      (noteId + extra) % GameController::kLaneCount, passCounter + extra, isShow, tag);
            --battle_.generatedNoteCount;
            if (more) {
                passBoxes_.push_back(more);
                ++made;
            }
        }
    }
    if (isPlayer) {
        battle_.laneLastStartTimes[static_cast<std::size_t>(k)] = startTime;
        battle_.laneLastLengths[static_cast<std::size_t>(k)] = length;
        // Stored after creation, so a section that got no object leaves the lane's memory as it
        // was.
        battle_.laneLastBoxes[static_cast<std::size_t>(k)] = box;
    }
    // Counts the notes made, so the next section in the group gets an index above 0 and lines up
    // with the leader.
    passCounter += made;
}

// Null when there is no music controller or it has no chart; both callers treat that as nothing to
// size.
const LevelData* NoteHighway::Chart() const {
    const MusicController* music = battle_.musicController.get();
    return music ? music->levelData.get() : nullptr;
}

void NoteHighway::FillNotePools() {
    // A group's notes: a chord on every lane of both sides, with test-group extras.
    passBoxes_.reserve(static_cast<std::size_t>(GameController::kLaneCount) * 6);
    const LevelData* chart = Chart();
    // The speed must be set first: it turns distances into seconds below and decides which
    // sections count as holds.
    if (!chart || !(battle_.boxSpeed > 0.f)) return;
    // A note is on the highway from a travel time before its line time until its tail has
    // passed the bottom; the most notes of one kind on it at once is what its pool must hold.
    const float travel = std::max(battle_.timeMoving, 0.f);
    // Time for a note to fall from the line to the bottom marker plus its own size. With the line
    // at -4, the marker at -6, a NOTE_SIZE of 1 and speed 5, that is (2 + 1) / 5 = 0.6 s.
    const float below = (std::fabs(PerfectLineY(battle_.isNoteDownToUp) - LocalY(battle_.bottom1Transform)) +
                         AppConstants::NOTE_SIZE) / battle_.boxSpeed;
    const ChartCrowding::Notes most =
        ChartCrowding::MostOnHighway(*chart, battle_.boxSpeed, travel, below, battle_.isTestGroupNote ? 3 : 1);
    std::vector<eng::GameObject*> made;
    auto fill = [&](SceneObjectPool& pool, int count, float size) {
        made.clear();
        for (int have = static_cast<int>(pool.freeObjects.size() + pool.inUseObjects.size()); have < count; ++have) {
            eng::GameObject* object = GetBoxObject(0, size, 0, "", true);
            // Null means there is no template or the object could not be made, and trying again
            // would fail the same way, so the loop ends after one attempt.
            if (!object) break;
            made.push_back(object);
        }
        // Handed back after the loop. An object returned straight away would be free again, and
        // the next GetBoxObject would give out the same one.
        for (eng::GameObject* object : made) pool.Return(object, false);
    };
    // The size passed in steers GetBoxObject to the tap or the hold pool and must match the pool
    // named here. Tagged notes have pools of their own, which are not filled here.
    fill(battle_.boxSquarePool, most.taps, AppConstants::NOTE_SIZE);
    fill(battle_.boxSquareLongPool, most.holds, GameController::DEFAULT_BOX_SIZE_OF_NOTE_SINGLE);
    // The note pass's lists at their full size too.
    const std::size_t live = static_cast<std::size_t>(most.taps + most.holds) + liveNotes_.size();
    // Notes already live are added to the chart's peak, so neither list has to grow while both are
    // within that number.
    liveNotes_.reserve(live);
    frameNotes_.reserve(live);
}

// Gives 0 without a chart. It uses the current speed, since that decides which notes are holds and
// so have a tail to count.
int NoteHighway::MostHitsWithin(float seconds) const {
    const LevelData* chart = Chart();
    return chart ? ChartCrowding::MostHitsWithin(*chart, battle_.boxSpeed, seconds) : 0;
}

void NoteHighway::GenerateCustomSongNote() {
    // An imported song's chart is an ordinary one, made from its onsets; the music controller
    // holds it as the song's chart.
    GenerateNote();
}

// Order matters: the object is chosen by the original size, a short-only template may then shrink
// it, and the place is worked out from the final size. The note count goes up once an object is
// certain, so a failed call leaves no gap in the numbering.
BoxBase* NoteHighway::CreateBox(float startTime, int num, float length, float speed, float size, bool isPlayer,
                                   int noteId, int passIndex, bool isShow, const std::string& tag) {
    eng::GameObject* object = GetBoxObject(num, size, noteId, tag, isPlayer);
    BoxBase* box = object ? object->GetComponent<BoxBase>() : nullptr;
    if (!box) return nullptr;
    LevelController* level = LevelController::ins.get();
    bool upward = battle_.isNoteDownToUp;
    // The comparison gives the two sides opposite values: with player 1 selected, the player's
    // notes get false and fall, and the opponent's rise.
    if (battle_.isTwoDuelerMode) upward = (level ? level->isSelectPlayer1 : true) != isPlayer;
    box->isNoteDownToUp = upward;
    // A pooled object usually hangs under the container already, and the test spares it a needless
    // change of parent.
    if (eng::GameObject* container = battle_.GetBoxsContainer(upward))
        if (object->transform().parent() != &container->transform())
            object->transform().SetParent(&container->transform(), false);

    const NoteMappingData* mapping = battle_.mapData ? battle_.mapData->noteMappingData.get() : nullptr;
    if (mapping)
        if (const NoteMappingTemplate* row = mapping->FindNoteTemplate(noteId, tag, isPlayer); row && row->isShortNoteOnly)
            size = kShortOnlySize;

    // When the head meets the perfect line: its start, the fixed offsets and the player's delay.
    // The notes of one group line up on the first of them that was actually made.
    float lineTime = AppConstants::MUSIC_TIME_OFFSET + AppConstants::NOTE_TIME_OFFSET + NoteDelayMs() / 1000.f +
                     startTime;
    // Copying the leader's time keeps a chord level even if its sections start a few milliseconds
    // apart. The flag makes sure that the leader belongs to this group.
    if (passIndex != 0 && lineUpOnLast_ && battle_.lastBoxTransform)
        if (const BoxBase* leader = battle_.lastBoxTransform->GetComponent<BoxBase>()) lineTime = leader->lineTime;
    glm::vec3 position{0.f};
    const int lane = GetLanePosition(noteId, upward, position);
    position.y = NoteLocalY(lineTime, size, upward);
    // Has to be read before the count is raised below. Both conditions hold after ResetBoard.
    const bool isFirstOfSong = battle_.generatedNoteCount == 0 && !battle_.lastBox;
    if (!isFirstOfSong) position.z = battle_.mapData && battle_.mapData->videoPlayer ? -2.f : 0.f;

    ++battle_.generatedNoteCount;
    const MusicController* music = battle_.musicController.get();
    const LevelData* chart = music ? music->levelData.get() : nullptr;
    const float holdTempo = length == 0.f && chart ? static_cast<float>(chart->minLength) : length;
    box->initBox(battle_.generatedNoteCount, num, lane, noteId, !isPlayer, isShow, tag, speed, holdTempo, position, startTime,
                 noteId);
    box->lineTime = lineTime;
    box->setScaleBox(size, num);
    const int numNote = chart ? chart->numNote : 0;
    // True for the note that brings the count up to the chart's total; with no chart, or a total
    // of 0, no note qualifies.
    box->isLastBox = battle_.generatedNoteCount == numNote;
    if (!lineUpOnLast_) {
        battle_.lastBoxTransform = object;
        lineUpOnLast_ = true;
    }
    if (isPlayer && !isShow) box->ignoreTouch = true;
    // Builds a two-way chain in spawning order. ResetBoard clears lastBox, so a new play's chain
    // doesn't start from an old note.
    box->previousBox = battle_.lastBox;
    if (battle_.lastBox) battle_.lastBox->nextBox = box;
    battle_.lastBox = box;
    return box;
}

// Tagged requests go to their own pools. For the rest, size alone picks tap or hold; num, noteId
// and isPlayer don't affect a plain note.
eng::GameObject* NoteHighway::GetBoxObject(int num, float size, int noteId, const std::string& tag, bool isPlayer) {
    if (!tag.empty()) return GetSpecialBoxObject(num, size, noteId, tag, isPlayer);
    const bool isHold = size >= GameController::DEFAULT_BOX_SIZE_OF_NOTE_SINGLE;
    SceneObjectPool& pool = isHold ? battle_.boxSquareLongPool : battle_.boxSquarePool;
    if (eng::GameObject* free = pool.Get()) return free;
    const std::shared_ptr<const NoteTemplate>& tmpl = isHold ? battle_.boxSquareLongTemplate : battle_.boxSquareTemplate;
    if (!tmpl) {
        eng::Log::Error(std::string("GameController :: no ") + (isHold ? "hold" : "tap") + " note template");
        return nullptr;
    }
    eng::GameObject* made = BoxBase::CreateNoteObject(battle_.boxsContainer.get(), *tmpl);
    if (!made) return nullptr;
    pool.AddInUse(made);
    // Done when the object is made and not on reuse, since an object stays with one pool.
    if (BoxBase* box = made->GetComponent<BoxBase>()) box->setInfo(&battle_, &pool);
    return made;
}

eng::GameObject* NoteHighway::GetSpecialBoxObject(int num, float size, int noteId, const std::string& tag,
                                                     bool isPlayer) {
    const bool isHold = size >= GameController::DEFAULT_BOX_SIZE_OF_NOTE_SINGLE;
    // The key is built in a kept string to save an allocation per note. It holds the tag and tap
    // or hold, not the id or side, so notes of one tag share their objects across lanes and sides.
    std::string& key = poolKeyScratch_;
    key.assign(tag);
    if (isHold) key.append("-long");
    SceneObjectPool& pool = GetSpecialBoxPool(key);
    if (eng::GameObject* free = pool.Get()) return free;
    const NoteMappingData* mapping = battle_.mapData ? battle_.mapData->noteMappingData.get() : nullptr;
    std::shared_ptr<const NoteTemplate> tmpl = mapping ? mapping->GetNoteTemplate(noteId, tag, isPlayer, isHold) : nullptr;
    // Without a template the note is drawn as a plain tap or hold. Passing an empty tag is what
    // stops the two methods from calling each other without end.
    if (!tmpl) return GetBoxObject(num, size, noteId, "", isPlayer);
    eng::GameObject* made = BoxBase::CreateNoteObject(battle_.boxsContainer.get(), *tmpl, "Box-" + tag);
    if (!made) return nullptr;
    pool.AddInUse(made);
    if (BoxBase* box = made->GetComponent<BoxBase>()) box->setInfo(&battle_, &pool);
    return made;
}

// Creates an empty pool for a new key. Its address goes to the notes made for it, so pools must
// not move when the table grows.
SceneObjectPool& NoteHighway::GetSpecialBoxPool(const std::string& key) { return battle_.specialBoxPoolHash[key]; }

// Returns the lane and writes the anchor's local position to position. Without an anchor that is
// the origin, and the note is still made.
int NoteHighway::GetLanePosition(int noteId, bool isUpward, glm::vec3& position) {
    const int lane = std::max(noteId, 0) % GameController::kLaneCount;
    const auto& anchors = battle_.GetDefaultBoxPos(isUpward);
    const eng::Ref<eng::GameObject>& anchor = anchors[static_cast<std::size_t>(lane)];
    position = anchor ? anchor->transform().localPosition() : glm::vec3(0.f);
    return lane;
}

// Converts a world position into the container's space, where notes are placed. Since the
// container moves, the result fits the moment of the call.
glm::vec3 NoteHighway::ToContainerPosition(glm::vec3 position) {
    return battle_.boxsContainer ? battle_.boxsContainer->transform().InverseTransformPoint(position) : position;
}

void NoteHighway::countBoxPass(bool isPlayer) {
    if (isPlayer) ++battle_.passedPlayerNoteCount;
}

// Holds its own copy of the reference during the wait and tests it on waking, as the object may
// have been destroyed meanwhile. The pool must still exist at that point.
eng::Routine NoteHighway::ReleaseToPoolAfter(SceneObjectPool* pool, eng::Ref<eng::GameObject> object,
                                                float seconds) {
    co_await eng::WaitSeconds{seconds};
    if (pool && object) pool->Return(object.get(), false);
}

// Ignores the direction, as do the next two: both directions share one container, one set of
// anchors and one line. These must read the fields directly, because the controller's methods of
// the same names forward here and would loop back.
eng::GameObject* NoteHighway::GetBoxsContainer(bool) { return battle_.boxsContainer.get(); }

const std::array<eng::Ref<eng::GameObject>, GameController::kLaneCount>& NoteHighway::GetDefaultBoxPos(bool) {
    return battle_.defaulBoxPos;
}

eng::Transform* NoteHighway::GetPerfectArea(bool) { return battle_.tTapArea ? &battle_.tTapArea->transform() : nullptr; }

// ---------------------------------------------------------------- position tests

bool NoteHighway::isTriggerEnterTop(BoxBase* box) { return box && LocalY(battle_.topTransform) >= BoxWorldY(box); }

bool NoteHighway::isTriggerEnterBottom1(BoxBase* box) { return box && LocalY(battle_.bottom1Transform) >= BoxWorldY(box); }

bool NoteHighway::isTriggerExitBottom1(BoxBase* box) {
    // Waits for the full length to pass, so a long hold isn't taken for gone while its tail is
    // still in view. A hold of 6 units with the bottom at -6 leaves at -12.
    return box && box->sizeY <= BottomY() - BoxWorldY(box);
}

bool NoteHighway::isTriggerPerfect(BoxBase* box) {
    if (!box || !battle_.GetPerfectArea(box->isNoteDownToUp) || PerfectLineY(box->isNoteDownToUp) < BoxWorldY(box)) return false;
    // Runs on each call that passes, so a caller that wants it once per note must stop asking
    // after the first true.
    battle_.OnBoxTriggerPrefectLine(box);
    return true;
}

bool NoteHighway::IsBoxTouchLine(BoxBase* box) {
    if (!box || !battle_.GetPerfectArea(box->isNoteDownToUp)) return false;
    // Counts on both sides of the line, a little before and a little after, and unlike
    // isTriggerPerfect it changes nothing.
    return std::fabs(BoxWorldY(box) - PerfectLineY(box->isNoteDownToUp)) <= AppConstants::TOUCH_LINE_TOLERANCE;
}

bool NoteHighway::IsBoxOverLine(BoxBase* box, float margin) {
    if (!box || !battle_.GetPerfectArea(box->isNoteDownToUp)) return false;
    return BoxWorldY(box) <= PerfectLineY(box->isNoteDownToUp) - margin;
}

// ---------------------------------------------------------------- GameController's highway operations, forwarded to the highway

void GameController::AdvanceHighwayClock(float dt) { noteHighway_->AdvanceHighwayClock(dt); }
// These forwarders keep the controller's interface for its other callers. They use noteHighway_
// without a test, so it must exist before the first of these calls.
float GameController::NoteLocalY(float lineTime, float size, bool isUpward) {
    return noteHighway_->NoteLocalY(lineTime, size, isUpward);
}
void GameController::PlaceNote(BoxBase& box) { noteHighway_->PlaceNote(box); }
void GameController::UpdateNotes() { noteHighway_->UpdateNotes(); }
void GameController::ChangeSpeed(float speed) { noteHighway_->ChangeSpeed(speed); }
void GameController::resetSpeed() { noteHighway_->resetSpeed(); }
void GameController::InitDistanceMoving() { noteHighway_->InitDistanceMoving(); }
void GameController::GenerateNote() { noteHighway_->GenerateNote(); }
void GameController::GenerateCustomSongNote() { noteHighway_->GenerateCustomSongNote(); }
BoxBase* GameController::CreateBox(float startTime, int num, float length, float speed, float size, bool isPlayer,
                                   int noteId, int passIndex, bool isShow, const std::string& tag) {
    return noteHighway_->CreateBox(startTime, num, length, speed, size, isPlayer, noteId, passIndex, isShow, tag);
}
eng::GameObject* GameController::GetBoxObject(int num, float size, int noteId, const std::string& tag, bool isPlayer) {
    return noteHighway_->GetBoxObject(num, size, noteId, tag, isPlayer);
}
eng::GameObject* GameController::GetSpecialBoxObject(int num, float size, int noteId, const std::string& tag,
                                                     bool isPlayer) {
    return noteHighway_->GetSpecialBoxObject(num, size, noteId, tag, isPlayer);
}
SceneObjectPool& GameController::GetSpecialBoxPool(const std::string& key) { return noteHighway_->GetSpecialBoxPool(key); }
int GameController::GetLanePosition(int noteId, bool isUpward, glm::vec3& position) {
    return noteHighway_->GetLanePosition(noteId, isUpward, position);
}
glm::vec3 GameController::ToContainerPosition(glm::vec3 position) { return noteHighway_->ToContainerPosition(position); }
void GameController::countBoxPass(bool isPlayer) { noteHighway_->countBoxPass(isPlayer); }
float GameController::PerfectLineY(bool isUpward) { return noteHighway_->PerfectLineY(isUpward); }
float GameController::BoxWorldY(const BoxBase* box) { return noteHighway_->BoxWorldY(box); }
eng::Routine GameController::ReleaseToPoolAfter(SceneObjectPool* pool, eng::Ref<eng::GameObject> object,
                                                float seconds) {
    // Needs no highway object, so the wait doesn't depend on one staying alive. The reference is
    // moved along, as this function has no further use for it.
    return NoteHighway::ReleaseToPoolAfter(pool, std::move(object), seconds);
}
void GameController::MoveBoxsContainer() { noteHighway_->MoveBoxsContainer(); }
eng::GameObject* GameController::GetBoxsContainer(bool isUpward) { return noteHighway_->GetBoxsContainer(isUpward); }
const std::array<eng::Ref<eng::GameObject>, GameController::kLaneCount>& GameController::GetDefaultBoxPos(bool isUpward) {
    return noteHighway_->GetDefaultBoxPos(isUpward);
}
eng::Transform* GameController::GetPerfectArea(bool isUpward) { return noteHighway_->GetPerfectArea(isUpward); }
bool GameController::isTriggerEnterTop(BoxBase* box) { return noteHighway_->isTriggerEnterTop(box); }
bool GameController::isTriggerEnterBottom1(BoxBase* box) { return noteHighway_->isTriggerEnterBottom1(box); }
bool GameController::isTriggerExitBottom1(BoxBase* box) { return noteHighway_->isTriggerExitBottom1(box); }
bool GameController::isTriggerPerfect(BoxBase* box) { return noteHighway_->isTriggerPerfect(box); }
bool GameController::IsBoxTouchLine(BoxBase* box) { return noteHighway_->IsBoxTouchLine(box); }
bool GameController::IsBoxOverLine(BoxBase* box, float margin) { return noteHighway_->IsBoxOverLine(box, margin); }

}  // namespace bb
