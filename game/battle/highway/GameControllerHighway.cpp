// The note highway: note speed, spawn horizon, turning the chart's sections into notes, the
// pools they come from, and the position tests notes and the tutorial ask for.
#include <algorithm>
#include <cmath>

#include "engine/storage/Prefs.h"
#include "game/battle/highway/BoxBase.h"
#include "game/battle/flow/GameController.h"
#include "game/battle/stage/MapData.h"
#include "game/battle/stage/NoteMappingData.h"
#include "game/music/EventHandler.h"
#include "game/music/ISongClockSource.h"
#include "game/music/MusicController.h"
#include "game/state/AppConstants.h"
#include "game/state/LevelController.h"
#include "game/screens/SettingController.h"

namespace bb {

namespace {

// Size that CreateBox gives a note whose mapping template is marked short-only. It is applied
// after the object has been taken, so the pool is still picked by the section's own length.
constexpr float kShortOnlySize = 0.5f;

// A missing object counts as height 0. A caller that must tell "missing" from "at 0" has to test
// the reference itself.
float LocalY(const eng::Ref<eng::GameObject>& o) { return o ? o->transform().localPosition().y : 0.f; }

}  // namespace

// Copies the player's settings into members, so a changed setting reaches notes spawned after the
// next call here, while notes already made keep their line time. The delay is in milliseconds;
// CreateBox divides it by 1000.
void GameController::ReadSpawnSettings() {
    timeNoteDelayMs_ = SettingController::timeNoteDelay();
    isDisplayOpNote_ = SettingController::isDisplayOpNote();
}

// ---------------------------------------------------------------- speed

void GameController::ChangeSpeed(float speed) {
    // Written as a negation so that NaN is refused along with zero and negative speeds, because
    // the travel time below divides by speed. A refused call leaves the old speed and times as
    // they were.
    if (!(speed > 0.f)) {
        eng::Log::Warning("speed change refused :: " + std::to_string(speed));
        return;
    }
    const float oldSpeed = boxSpeed;
    // Read before boxSpeed and timeMoving change, since the new movingTime is rebuilt from it.
    // With 10 units to travel, going from speed 5 to 10 cuts the travel time from 2 s to 1 s, so
    // at song time 30 movingTime goes from 32 to 31.
    const float songTime = HighwayTime();
    boxSpeed = speed;
    timeMoving = distanceMoving / speed;
    // In mid-song the highway keeps its song time: the notes on it stretch to the new speed and
    // stay where the music says. Before the music the lead-in starts over at the new travel time.
    if (isMusicStarted_) movingTime = songTime + timeMoving;
    // Without an earlier speed there is no ratio to stretch by, and with an equal one the notes
    // already fit.
    if (oldSpeed > 0.f && oldSpeed != speed) {
        const float ratio = speed / oldSpeed;
        ForEachNoteObjectInUse([this, ratio](eng::GameObject* object) {
            BoxBase* box = object->GetComponent<BoxBase>();
            if (!box) return;
            if (box->IsLongNote()) {
                // A hold's size is its length in seconds times the speed, so the size and its two
                // stored distances scale alike: from speed 5 to 10 a hold of 3 units becomes 6.
                // Taps keep their size. PlaceNote follows because a rising note's place depends on
                // its size.
                box->SetScaleBoxForLongNote(box->sizeY * ratio);
                box->maxHoldDistance *= ratio;
                box->lastHoldEffectDistance *= ratio;
            }
            PlaceNote(*box);
        });
        // The container's offset is speed times movingTime, so it must be redone with the notes.
        // Left at the old offset, the notes just placed would stand away from where the music has
        // them.
        MoveBoxsContainer();
    }
    LevelController* level = LevelController::ins.get();
    const float multiple = currentSong && level ? currentSong->GetSpeedMultiple(level->gameDifficultMode) : 1.f;
    eng::Log::Info("speed change :: " + std::to_string(speed) + " - timeMoving :: " + std::to_string(timeMoving) +
                   " - distanceMoving :: " + std::to_string(distanceMoving) +
                   "--- speed multiple : " + std::to_string(multiple));
}

// Works the speed out afresh from the base speed, the chart's offset, the song's multiple for the
// difficulty and the boost: base 5, offset 1, multiple 1.5 and boost 1 give 9. A missing source
// adds 0 or multiplies by 1. ChangeSpeed refuses the result if an offset brings it to zero or
// below.
void GameController::resetSpeed() {
    LevelController* level = LevelController::ins.get();
    const MusicController* music = musicController.get();
    const float offset = music && music->levelData ? music->levelData->speedOffset : 0.f;
    const float multiple = currentSong ? currentSong->GetSpeedMultiple(level ? level->gameDifficultMode
                                                                             : DifficultMode::normal)
                                       : 1.f;
    const float boost = level ? level->GetBoostSpeedRate() : 1.f;
    ChangeSpeed((baseSpeed + offset) * multiple * boost);
}

// Measures the travel from lane 0's anchor to the perfect line in world units; that one distance
// stands for all lanes. It has to run before a speed is set, since ChangeSpeed turns it into
// timeMoving. If the line or anchor is missing, the previous distance stays.
void GameController::InitDistanceMoving() {
    eng::Transform* line = GetPerfectArea(isNoteDownToUp);
    const auto& anchors = GetDefaultBoxPos(isNoteDownToUp);
    if (!line || !anchors[0]) return;
    distanceMoving = std::fabs(anchors[0]->transform().position().y - line->position().y);
    eng::Log::Info("distanceMoving :: " + std::to_string(distanceMoving));
}

// ---------------------------------------------------------------- the highway's clock and places

void GameController::AdvanceHighwayClock(float dt) {
    MusicController* music = musicController.get();
    const ISongClockSource* clock = music ? music->musicPlayer : nullptr;
    // Never summed frame times while the music plays: a device that runs a little fast or
    // slow, a hitch or a seek would carry the notes away from the music for good.
    if (isMusicStarted_ && clock && clock->IsPlaying())
        movingTime = music->GetCurrentTimePlay() + timeMoving;
    else
        movingTime += dt;
    // Because movingTime runs a travel time ahead of the song, a group is due when its notes have
    // just enough time left to reach the line. With 2 s of travel and the song at 30, the horizon
    // is 32.
    spawnHorizon = movingTime;
}

// Gives the resting height inside the container, before the container's own movement. Lane 0's
// anchor sets the height for all lanes. For a tap, size equals NOTE_SIZE and the two terms cancel,
// so the extra shift affects longer notes.
float GameController::NoteLocalY(float lineTime, float size, bool isUpward) {
    const float anchorY = LocalY(GetDefaultBoxPos(isUpward)[0]);
    // A rising hold starts with its whole body below the anchor.
    return isUpward ? anchorY - lineTime * boxSpeed - size + AppConstants::NOTE_SIZE : anchorY + lineTime * boxSpeed;
}

// Changes the height alone; x and z keep what the lane gave them. Call it again after changing a
// note's lineTime or a rising note's sizeY, since nothing here recomputes them later.
void GameController::PlaceNote(BoxBase& box) {
    glm::vec3 p = box.transform().localPosition();
    p.y = NoteLocalY(box.lineTime, box.sizeY, box.isNoteDownToUp);
    box.transform().setLocalPosition(p);
}

// The container carries the song time: at movingTime m it stands m x speed along the highway
// from its rest, so a note placed at line time t is on the perfect line at song time t.
void GameController::MoveBoxsContainer() {
    eng::GameObject* container = GetBoxsContainer(isNoteDownToUp);
    if (!container) return;
    glm::vec3 p = container->transform().localPosition();
    // Say the anchor is at 6, the line at -4 and the speed 5, so travel takes 2 s. A falling note
    // with line time 3 rests at 6 + 15 = 21. At song time 3 movingTime is 5, the container stands
    // at -25, and 21 - 25 = -4 puts the note on the line.
    p.y = (isNoteDownToUp ? 1.f : -1.f) * boxSpeed * movingTime;
    container->transform().setLocalPosition(p);
    ContainerMoved();
}

void GameController::UpdateNotes() {
    // A snapshot: notes leave for their pools during the pass.
    frameNotes_.clear();
    ForEachNoteObjectInUse([this](eng::GameObject* object) {
        if (BoxBase* box = object->GetComponent<BoxBase>()) frameNotes_.emplace_back(box);
    });
    for (const eng::Ref<BoxBase>& box : frameNotes_) {
        // A miss that lost the song stops the others' checks.
        if (!isPlaying()) break;
        if (box) box->UpdateOnHighway();
    }
    // Emptied on the early exit too, so no references to notes are held between frames.
    frameNotes_.clear();
}

// Looks the line up once a frame for each direction, since many notes ask for it. A line moved
// later in the same frame is seen from the next frame on. A missing line gives 0, so the position
// tests check GetPerfectArea first.
float GameController::PerfectLineY(bool isUpward) {
    const int i = isUpward ? 1 : 0;
    const long long frame = eng::Time::frameCount();
    if (lineCacheFrame_[i] != frame) {
        eng::Transform* line = GetPerfectArea(isUpward);
        lineCacheY_[i] = line ? line->position().y : 0.f;
        lineCacheFrame_[i] = frame;
    }
    return lineCacheY_[i];
}

// For a note directly under the container, multiplies its local position by a container matrix
// worked out once per frame, instead of walking up the hierarchy for each note. A note under
// another parent takes the full route through its own transform.
float GameController::BoxWorldY(const BoxBase* box) {
    const eng::Transform& t = box->transform();
    eng::Transform* parent = t.parent();
    if (!boxsContainer || parent != &boxsContainer->transform()) return t.position().y;
    const long long frame = eng::Time::frameCount();
    if (containerCacheFrame_ != frame) {
        containerToWorld_ = parent->localToWorldMatrix();
        containerCacheFrame_ = frame;
    }
    return (containerToWorld_ * glm::vec4(t.localPosition(), 1.f)).y;
}

// ---------------------------------------------------------------- spawning

void GameController::GenerateNote() {
    MusicController* music = musicController.get();
    if (!music || !music->levelData) return;
    // Zero or less means the chart states no total, and spawning then runs until the music has no
    // more groups due. The total is tested between groups, so a group that has been started is
    // spawned whole.
    const int numNote = music->levelData->numNote;
    // Every group due by the horizon, however many: after a hitch, or in a chart denser than the
    // frame rate, the notes still come in on time.
    while (music->CanGenerateNextNote() && (numNote <= 0 || generatedNoteCount < numNote)) {
        NoteGroup* group = music->getNextNotes(false, spawnHorizon);
        if (!group) return;
        SpawnGroup(*group);
    }
}

void GameController::SpawnGroup(NoteGroup& group) {
    passBoxes_.clear();
    // Cleared per group so that the first note made in this group becomes the one the others line
    // up on, and not a note of the group before.
    lineUpOnLast_ = false;
    int passCounter = 0;
    const bool isSingleSection = group.size() == 1;
    for (ChartSection& section : group.sections) SpawnSection(section, passCounter, isSingleSection);

    // Partner links: a note on an outer lane pairs with the first inner one beside it.
    if (passBoxes_.size() >= 3) {
        // Links run both ways and are made for player notes on lane 0 with lane 1, or lane 3 with
        // lane 2. In a group on lanes 0, 1 and 3, the notes on 0 and 1 are linked and the one on 3
        // finds no partner.
        for (BoxBase* box : passBoxes_) {
            if (box->isOpponent || box->relationshipBox) continue;
            const int partnerLane = box->lane == 0 ? 1 : box->lane == 3 ? 2 : -1;
            if (partnerLane < 0) continue;
            for (BoxBase* other : passBoxes_) {
                if (other == box || other->lane != partnerLane) continue;
                box->relationshipBox = other;
                other->relationshipBox = box;
                break;
            }
        }
    }
}

// Decides in order what the section becomes: the mapping may drop or rewrite it, an event may take
// it over, then its side, visibility and lane are settled, and a player note may be merged into
// the last one of its lane. What is left goes to CreateBox. passCounter carries the position
// within the group from one section to the next.
void GameController::SpawnSection(ChartSection& section, int& passCounter, bool isSingleSection) {
    LevelController* level = LevelController::ins.get();
    const int num = section.num;
    const float length = section.length;
    const float startTime = section.start_time;
    bool mustHit = section.mustHitSection;
    std::string tag = section.TagText();
    int id = section.note_id;
    // A section too short to fill a note, including one of length 0, still gets a full note. Size
    // grows with speed, so the same section can be a tap at a low speed and a hold at a high one.
    const float size = std::max(length * boxSpeed, AppConstants::NOTE_SIZE);
    // Comes before the mapping, so a section that is dropped or taken over by an event still
    // changes the tempo.
    if (MusicController* music = musicController.get(); music && section.bpm > 0) music->ChangeBPM(section.bpm);

    const NoteMappingData* mapping = mapData ? mapData->noteMappingData.get() : nullptr;
    if (mapping) {
        // The row is looked up by the chart's own id, tag and side; the values it sets are what
        // the event, the side and the templates below see. An empty mappingTag turns a tagged note
        // into a plain one.
        if (const NoteMappingItem* row = mapping->FindMapping(id, tag, mustHit)) {
            if (row->mappingNoteType == -1) return;  // dropped: neither spawned nor counted
            if (row->mappingNoteType == 2) mustHit = true;
            if (row->mappingNoteType == 1) mustHit = false;
            tag = row->mappingTag;
            if (row->mappingId != NoteMappingData::ID_FOR_ALL_NOTE) id = row->mappingId;
        }
    }
    // Asking for listeners first saves building the event data when there are none. A handler that
    // returns true has dealt with the note itself, and nothing is spawned or counted here.
    VOX::EventHandler* events = VOX::EventHandler::ins.get();
    if (events && events->HasEventsOf(VOX::GameEventType::GENERATE_NOTE) &&
        events->HandleEvent(VOX::GameEventType::GENERATE_NOTE, VOX::EventHandler::MakeEventData(id, tag, mustHit)))
        return;
    if (!section.notes.empty()) section.notes.front().startTime = startTime;

    const bool isSwap = level && level->isSwapCharacter;
    // Each swap flips the side once, so two swaps cancel out. A mustHit section with isSwap alone
    // set goes to the opponent; with isDataSwap set as well it is the player's again.
    const bool isPlayer = (mustHit != isSwap) != isDataSwap;
    bool isShow = true;
    if (isPlayer) {
        lastPlayerNoteEndTime = startTime + length;
    } else if (!isTwoDuelerMode) {
        // An opponent note is shown when it starts late enough after the end of the latest player
        // section. That end is recorded before the merge test, so a merged player section moves it
        // too.
        isShow = startTime - lastPlayerNoteEndTime > AppConstants::OPPONENT_NOTE_MIN_GAP && isDisplayOpNote_;
        if (songID == Song::TutorialId) isShow = isShow && AppConstants::OPPONENT_NOTES_IN_TUTORIAL == 1;
    }

    const int noteId = std::max(id, 0);
    const int k = noteId % kLaneCount;
    const bool isHold = size >= DEFAULT_BOX_SIZE_OF_NOTE_SINGLE;
    const bool hasSpecial = !tag.empty() && mapping && mapping->GetNoteTemplate(noteId, tag, isPlayer, isHold);

    if (isPlayer && !hasSpecial) {
        const float lastStart = laneLastStartTimes[static_cast<std::size_t>(k)];
        const float lastLength = laneLastLengths[static_cast<std::size_t>(k)];
        // Two cases merge: a start within the gap of the lane's last start, and a note that ends
        // before the last one does. After a hold from 10 to 12, a note from 10.5 to 11.5 is
        // merged, while one from 11 to 13 goes on.
        if (startTime - lastStart <= AppConstants::NOTE_MERGE_GAP || startTime + length < lastStart + lastLength) {
            ++passCounter;
            // The merged note still counts toward numNote, which ends the spawning and marks the
            // last box.
            ++generatedNoteCount;
            return;
        }
        // A hold starting inside the lane's last hold cuts it short.
        BoxBase* lastOfLane = laneLastBoxes[static_cast<std::size_t>(k)].get();
        // For holds from 10 to 12 and from 11 to 13 at speed 5, the first is shortened to (11 -
        // 10) x 5 = 5 units, so the two bodies meet and don't overlap.
        if (lastOfLane && startTime < lastStart + lastLength && lastOfLane->IsLongNote() && isHold)
            lastOfLane->SetScaleBoxForLongNote((startTime - lastStart) * boxSpeed);
    }

    BoxBase* box = CreateBox(startTime, num, length, section.speed, size, isPlayer, noteId, passCounter, isShow, tag);
    if (!box) return;
    passBoxes_.push_back(box);
    int made = 1;
    // For a group of one section, puts two more notes on the following lanes, wrapping past the
    // last. Their pass index is above 0, so they line up with the first.
    if (isTestGroupNote && isSingleSection) {
        for (int extra = 1; extra <= 2; ++extra) {
            BoxBase* more = CreateBox(startTime, num, length, section.speed, size, isPlayer,
                                      (noteId + extra) % kLaneCount, passCounter + extra, isShow, tag);
            --generatedNoteCount;
            if (more) {
                passBoxes_.push_back(more);
                ++made;
            }
        }
    }
    // Remembered for the merge and cut tests of the next player section on this lane. Opponent
    // notes leave it alone, so the two sides don't merge into each other.
    if (isPlayer) {
        laneLastStartTimes[static_cast<std::size_t>(k)] = startTime;
        laneLastLengths[static_cast<std::size_t>(k)] = length;
        laneLastBoxes[static_cast<std::size_t>(k)] = box;
    }
    passCounter += made;
}

void GameController::GenerateCustomSongNote() {
    // Imported songs need an audio-analysis component for their onsets; this build has none,
    // so an imported song plays its music with no notes rather than failing.
}

// Takes an object from its pool, places it and links it as the newest note of the song. Returns
// null, with nothing counted or linked, when no object could be had.
BoxBase* GameController::CreateBox(float startTime, int num, float length, float speed, float size, bool isPlayer,
                                   int noteId, int passIndex, bool isShow, const std::string& tag) {
    eng::GameObject* object = GetBoxObject(num, size, noteId, tag, isPlayer);
    BoxBase* box = object ? object->GetComponent<BoxBase>() : nullptr;
    if (!box) return nullptr;
    LevelController* level = LevelController::ins.get();
    bool upward = isNoteDownToUp;
    // With two duelers the sides run in opposite directions. If player 1 is selected, or there is
    // no level controller, player notes fall and opponent notes rise.
    if (isTwoDuelerMode) upward = (level ? level->isSelectPlayer1 : true) != isPlayer;
    box->isNoteDownToUp = upward;
    if (eng::GameObject* container = GetBoxsContainer(upward))
        if (object->transform().parent() != &container->transform())
            object->transform().SetParent(&container->transform(), false);

    const NoteMappingData* mapping = mapData ? mapData->noteMappingData.get() : nullptr;
    if (mapping)
        if (const NoteMappingTemplate* row = mapping->FindNoteTemplate(noteId, tag, isPlayer); row && row->isShortNoteOnly)
            size = kShortOnlySize;

    // When the head meets the perfect line: its start, the fixed offsets and the player's delay.
    // The notes of one group line up on the first of them that was actually made.
    float lineTime = AppConstants::MUSIC_TIME_OFFSET + AppConstants::NOTE_TIME_OFFSET + timeNoteDelayMs_ / 1000.f +
                     startTime;
    // The flag matters beside the index: a merged first section raises passIndex without making a
    // note, and lastBoxTransform would then still be the leader of an earlier group.
    if (passIndex != 0 && lineUpOnLast_ && lastBoxTransform)
        if (const BoxBase* leader = lastBoxTransform->GetComponent<BoxBase>()) lineTime = leader->lineTime;
    glm::vec3 position{0.f};
    const int lane = GetLanePosition(noteId, upward, position);
    position.y = NoteLocalY(lineTime, size, upward);
    // Tested before the count goes up. The song's first note keeps the depth of its lane anchor;
    // later ones go to -2 over a video and to 0 otherwise.
    const bool isFirstOfSong = generatedNoteCount == 0 && !lastBox;
    if (!isFirstOfSong) position.z = mapData && mapData->videoPlayer ? -2.f : 0.f;

    ++generatedNoteCount;
    const MusicController* music = musicController.get();
    const LevelData* chart = music ? music->levelData.get() : nullptr;
    // A length of exactly 0 is passed on as the chart's minLength, or stays 0 without a chart.
    const float holdTempo = length == 0.f && chart ? static_cast<float>(chart->minLength) : length;
    box->initBox(generatedNoteCount, num, lane, noteId, !isPlayer, isShow, tag, speed, holdTempo, position, startTime,
                 noteId);
    box->lineTime = lineTime;
    box->setScaleBox(size, num);
    const int numNote = chart ? chart->numNote : 0;
    box->isLastBox = generatedNoteCount == numNote;
    if (!lineUpOnLast_) {
        lastBoxTransform = object;
        lineUpOnLast_ = true;
    }
    if (isPlayer && !isShow) box->ignoreTouch = true;
    // Chains the notes in the order they were made, across groups and both sides.
    box->previousBox = lastBox;
    if (lastBox) lastBox->nextBox = box;
    lastBox = box;
    return box;
}

// Reuses a free object before making one. The hold test must match the one in SpawnSection, since
// it picks both pool and template. A new object is entered as in use and told its pool once;
// reused ones already know it.
eng::GameObject* GameController::GetBoxObject(int num, float size, int noteId, const std::string& tag, bool isPlayer) {
    if (!tag.empty()) return GetSpecialBoxObject(num, size, noteId, tag, isPlayer);
    const bool isHold = size >= DEFAULT_BOX_SIZE_OF_NOTE_SINGLE;
    SceneObjectPool& pool = isHold ? boxSquareLongPool : boxSquarePool;
    if (eng::GameObject* free = pool.Get()) return free;
    const std::shared_ptr<const NoteTemplate>& tmpl = isHold ? boxSquareLongTemplate : boxSquareTemplate;
    if (!tmpl) {
        eng::Log::Error(std::string("GameController :: no ") + (isHold ? "hold" : "tap") + " note template");
        return nullptr;
    }
    eng::GameObject* made = BoxBase::CreateNoteObject(boxsContainer.get(), *tmpl);
    if (!made) return nullptr;
    pool.AddInUse(made);
    if (BoxBase* box = made->GetComponent<BoxBase>()) box->setInfo(this, &pool);
    return made;
}

eng::GameObject* GameController::GetSpecialBoxObject(int num, float size, int noteId, const std::string& tag,
                                                     bool isPlayer) {
    const bool isHold = size >= DEFAULT_BOX_SIZE_OF_NOTE_SINGLE;
    SceneObjectPool& pool = GetSpecialBoxPool(isHold ? tag + "-long" : tag);
    if (eng::GameObject* free = pool.Get()) return free;
    const NoteMappingData* mapping = mapData ? mapData->noteMappingData.get() : nullptr;
    std::shared_ptr<const NoteTemplate> tmpl = mapping ? mapping->GetNoteTemplate(noteId, tag, isPlayer, isHold) : nullptr;
    // Falls back to a plain note. The empty tag keeps GetBoxObject from coming back here.
    if (!tmpl) return GetBoxObject(num, size, noteId, "", isPlayer);
    eng::GameObject* made = BoxBase::CreateNoteObject(boxsContainer.get(), *tmpl, "Box-" + tag);
    if (!made) return nullptr;
    pool.AddInUse(made);
    if (BoxBase* box = made->GetComponent<BoxBase>()) box->setInfo(this, &pool);
    return made;
}

// The first request for a key creates its pool. Notes are given the pool's address, so the table
// must keep its pools in place as keys are added.
SceneObjectPool& GameController::GetSpecialBoxPool(const std::string& key) { return specialBoxPoolHash[key]; }

int GameController::GetLanePosition(int noteId, bool isUpward, glm::vec3& position) {
    const int lane = std::max(noteId, 0) % kLaneCount;
    const auto& anchors = GetDefaultBoxPos(isUpward);
    const eng::Ref<eng::GameObject>& anchor = anchors[static_cast<std::size_t>(lane)];
    position = anchor ? anchor->transform().localPosition() : glm::vec3(0.f);
    return lane;
}

glm::vec3 GameController::ToContainerPosition(glm::vec3 position) {
    return boxsContainer ? boxsContainer->transform().InverseTransformPoint(position) : position;
}

void GameController::countBoxPass(bool isPlayer) {
    if (isPlayer) ++passedPlayerNoteCount;
}

// The reference is taken by value so that it lives through the wait, and it is tested afterwards
// because the object may be gone by then. The pool is a bare pointer and has to outlive the wait.
eng::Routine GameController::ReleaseToPoolAfter(SceneObjectPool* pool, eng::Ref<eng::GameObject> object,
                                                float seconds) {
    co_await eng::WaitSeconds{seconds};
    if (pool && object) pool->Return(object.get(), false);
}

eng::GameObject* GameController::GetBoxsContainer(bool) { return boxsContainer.get(); }

const std::array<eng::Ref<eng::GameObject>, GameController::kLaneCount>& GameController::GetDefaultBoxPos(bool) {
    return defaulBoxPos;
}

eng::Transform* GameController::GetPerfectArea(bool) { return tTapArea ? &tTapArea->transform() : nullptr; }

// ---------------------------------------------------------------- position tests

bool GameController::isTriggerEnterTop(BoxBase* box) { return box && LocalY(topTransform) >= BoxWorldY(box); }

bool GameController::isTriggerEnterBottom1(BoxBase* box) { return box && LocalY(bottom1Transform) >= BoxWorldY(box); }

bool GameController::isTriggerExitBottom1(BoxBase* box) {
    // True once the note's whole length is below the marker: with the marker at -6, a hold of 4
    // units has left at -10 or lower.
    return box && box->sizeY <= LocalY(bottom1Transform) - BoxWorldY(box);
}

// More than a test: each call that finds the note at or past the line also runs
// OnBoxTriggerPrefectLine. Use IsBoxOverLine to ask without that effect.
bool GameController::isTriggerPerfect(BoxBase* box) {
    if (!box || !GetPerfectArea(box->isNoteDownToUp) || PerfectLineY(box->isNoteDownToUp) < BoxWorldY(box)) return false;
    OnBoxTriggerPrefectLine(box);
    return true;
}

bool GameController::IsBoxTouchLine(BoxBase* box) {
    if (!box || !GetPerfectArea(box->isNoteDownToUp)) return false;
    return std::fabs(BoxWorldY(box) - PerfectLineY(box->isNoteDownToUp)) <= AppConstants::TOUCH_LINE_TOLERANCE;
}

// The note must be at least margin below the line: with the line at -4 and a margin of 0.5, it
// counts from -4.5 down.
bool GameController::IsBoxOverLine(BoxBase* box, float margin) {
    if (!box || !GetPerfectArea(box->isNoteDownToUp)) return false;
    return BoxWorldY(box) <= PerfectLineY(box->isNoteDownToUp) - margin;
}

}  // namespace bb
