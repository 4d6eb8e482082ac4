/*
 * Lays platforms along z so that the ball reaches each one in time with its note, and recycles
 * them through pools. Init fills the first window; GetNextPlatform then drops the oldest platform
 * and appends one at the far end. Positions come from a linear mapping of song time, anchored at
 * originZ_ and originTime_ and scaled by the current speed. platforms_ and backPlatforms_ are kept
 * in order from oldest to newest, and lastPlatformTime_ is the base from which the next gap is
 * measured.
 */
#include "game/modes/skystep/track/LevelGenerator.h"

#include <algorithm>

#include "engine/core/base/Random.h"
#include "engine/render/animation/Animator.h"
#include "engine/render/sprites/SpriteRenderer.h"
#include "game/modes/skystep/ball/Player.h"
#include "game/modes/skystep/flow/SkyStepGameController.h"
#include "game/modes/skystep/theme/MovingLoop.h"
#include "game/modes/skystep/theme/SkyStepConfig.h"
#include "game/modes/skystep/track/Platform.h"
#include "game/modes/skystep/track/Pool.h"
#include "game/music/chart/SkyStepNoteData.h"
#include "game/state/common/AppConstants.h"
#include "game/state/storage/PlayerStats.h"

namespace bb {

namespace {
constexpr const char* kMovingTag = "Moving";
}

DNBChangeLaneConfig LevelGenerator::LaneConfigFor(int exp) {
    // Ranges include exp_from and exclude exp_to, so a value on a border belongs to the later row.
    // Values outside the table get the fixed row below.
    for (const DNBChangeLaneConfig& row : SkyStepConfig::LANE_CONFIGS)
        if (row.exp_from <= exp && exp < row.exp_to) return row;
    return DNBChangeLaneConfig{0, 0, 1.5f, 0.9f, 0.4f, 0.2f};
}

void LevelGenerator::Start() { laneConfig_ = LaneConfigFor(PlayerStats::GetPlayerExp()); }

void LevelGenerator::InitPlatformPosXConfig() { laneX_ = {-4.f, -2.f, 0.f, 2.f, 4.f}; }

float LevelGenerator::laneX(int lane) const { return laneX_[static_cast<size_t>(std::clamp(lane, 0, 4))]; }

float LevelGenerator::Speed() const { return player ? player->SpeedMoving : SkyStepConfig::BASE_SPEED; }

float LevelGenerator::PlaybackTime() const { return gameController ? gameController->SongTime() : 0.f; }

bool LevelGenerator::IsMustHit() const { return gameController ? gameController->isMustHit : true; }

SkyStepNoteData* LevelGenerator::NextNote() { return gameController ? gameController->GetNextNote(IsMustHit()) : nullptr; }

SkyStepNoteData* LevelGenerator::NextNoteTemp() const {
    return gameController ? gameController->GetNextNoteTemp(IsMustHit()) : nullptr;
}

// ---------------------------------------------------------------- the mapping

float LevelGenerator::PlatformZ(float noteTime) const {
    // Leaving the lead aside, an origin of z 10 at 2 s and a speed of 8 put a note at 3.5 s at 10
    // + 1.5 * 8 = 22. The lead shifts the platform further on by that many seconds of travel.
    return originZ_ + (noteTime + SkyStepConfig::GetPlacementLead(false) - originTime_) * Speed();
}

// The same line without the lead, so the ball's z matches a platform's at the note time plus the
// lead.
float LevelGenerator::BallZAt(float songTime) const { return originZ_ + (songTime - originTime_) * Speed(); }

void LevelGenerator::SetOrigin(float z, float songTime) {
    originZ_ = z;
    originTime_ = songTime;
}

// Makes the given platform the new origin and places those after it again; earlier ones stay put.
// PlatformZ uses the speed of the moment, so after a speed change the platforms already laid ahead
// would otherwise keep positions worked out for the old speed.
void LevelGenerator::RebaseAt(const Platform& from) {
    SetOrigin(from.transform().position().z, from.timePlay);
    bool ahead = false;
    for (size_t i = 0; i < platforms_.size(); ++i) {
        Platform* platform = platforms_[i];
        if (platform == &from) {
            ahead = true;
            continue;
        }
        if (!ahead) continue;
        glm::vec3 p = platform->transform().position();
        p.z = PlatformZ(platform->timePlay);
        platform->transform().setPosition(p);
        // Strips are paired with platforms by index; the test covers a shorter strip list, as
        // PlaceBack adds nothing when it has no pool or gets no item.
        if (i < backPlatforms_.size()) {
            glm::vec3 b = backPlatforms_[i]->transform().position();
            b.z = p.z;
            backPlatforms_[i]->transform().setPosition(b);
        }
        lastPlatformZ_ = p.z;
    }
}

// ---------------------------------------------------------------- lanes and placing

int LevelGenerator::ChooseLane(const Platform* previous, const Platform& next) {
    if (!previous) return LANE_2;
    const int a = previous->noteID, b = next.noteID;
    // Ids 1 and 2 count as the same note here, so a change between them keeps the lane just as a
    // repeated id does.
    if (a == b || (a == 1 && b == 2) || (a == 2 && b == 1)) return previous->currentLane;
    const float gap = next.timePlay - previous->timePlay;
    eng::Random& rng = random ? *random : eng::Random::Default();
    // One lane is the default; longer gaps between notes allow wider jumps. The thresholds are
    // tested from the widest step down, so the first match wins.
    int step = 1;
    if (gap >= laneConfig_.time_change_4_lane)
        step = rng.Range(3, 5);
    else if (gap >= laneConfig_.time_change_3_lane)
        step = rng.Range(2, 4);
    else if (gap >= laneConfig_.time_change_2_lane)
        step = 2;
    // A lower id than the previous one moves towards lane 0, a higher one towards lane 4. The
    // clamp makes a step past the outer lane stop there, so the ball may stay in an edge lane
    // although the note changed.
    const int lane = b < a ? previous->currentLane - step : previous->currentLane + step;
    return std::clamp(lane, LANE_0, LANE_4);
}

void LevelGenerator::Reposition(Platform& platform, int) {
    currentLane_ = ChooseLane(platforms_.empty() ? nullptr : platforms_.back(), platform);
    platform.currentLane = currentLane_;
    const glm::vec3 was = platform.transform().position();
    const float z = PlatformZ(platform.timePlay);
    // Height is kept from the pooled object; only x and z are worked out here.
    platform.transform().setPosition({laneX(currentLane_), was.y, z});
    lastPlatformZ_ = z;
    lastPlatformTime_ = platform.timePlay;
}

void LevelGenerator::SetIcon(Platform& platform, SkyStepNoteData* note) {
    if (!note) {
        platform.noteID = 0;
        if (platform.sprite) platform.sprite->gameObject()->SetActive(false);
        return;
    }
    // The second modulo keeps the index within 0 to 3 for negative ids, where C++ gives a negative
    // remainder: -1 becomes 3, and 6 becomes 2.
    platform.SetSprite(note->noteId, noteIcons[static_cast<size_t>(((note->noteId % 4) + 4) % 4)]);
}

void LevelGenerator::PlaceBack(float z) {
    if (!platformBackPool) return;
    eng::GameObject* back = platformBackPool->GetItem();
    if (!back) return;
    back->transform().setLocalScale({4.5f, 1.f, 1.f});
    back->transform().setPosition({0.f, -0.2f, z});
    backPlatforms_.push_back(back);
}

// Leaves platformCount_ unchanged when the pool is missing or hands out nothing usable; Init
// relies on that to notice that no platform can be made.
void LevelGenerator::Place(Pool* pool, SkyStepNoteData* note, float time, bool spawn) {
    if (!pool) return;
    eng::GameObject* object = pool->GetItem();
    Platform* platform = object ? object->GetComponent<Platform>() : nullptr;
    if (!platform) return;
    SetIcon(*platform, note);
    platform->noteData = note;
    if (spawn && platform->anim) platform->anim->SetTrigger("Spawn");
    platform->timePlay = time;
    // A moving platform a revival stopped moves again.
    if (auto* loop = object->GetComponent<MovingLoop>()) loop->setEnabled(true);
    // Needs timePlay set already and must run before the push below, because it takes
    // platforms_.back() as the previous platform when choosing the lane. It also sets
    // lastPlatformZ_, which places the back strip.
    Reposition(*platform, platformCount_);
    platforms_.push_back(platform);
    ++platformCount_;
    ++platformsPassed;
    PlaceBack(lastPlatformZ_);
}

void LevelGenerator::ReturnPlatform(Platform* platform) {
    if (!platform) return;
    // The object's tag decides which pool gets it back, so a moving platform has to carry the
    // "Moving" tag.
    Pool* pool = platform->gameObject()->tag == kMovingTag ? movingPlatformPool : platformPool;
    if (pool) pool->ReturnItem(platform->gameObject(), false);
}

void LevelGenerator::ReturnBack(eng::GameObject* back) {
    if (!back) return;
    if (auto* strip = back->GetComponent<Platform>()) strip->Reset();
    if (platformBackPool) platformBackPool->ReturnItem(back, false);
}

void LevelGenerator::Init() {
    // Everything goes back to the pools before the lists are cleared, since the lists are the
    // record of what is in use.
    for (Platform* platform : platforms_) ReturnPlatform(platform);
    for (eng::GameObject* back : backPlatforms_) ReturnBack(back);
    platforms_.clear();
    backPlatforms_.clear();
    platformCount_ = 0;
    // The ball stands where it is at the song's time now; the mapping starts there, and the
    // first platform (no note) lies under the ball.
    SetOrigin(player ? player->transform().position().z : 0.f, PlaybackTime());
    lastPlatformTime_ = 0.f;

    int failed = 0;
    while (platformCount_ < platformsDrawn) {
        if (platformCount_ == 0) {
            Place(platformPool, nullptr, 0.f, false);
            if (platformCount_ == 0) break;  // no platform template
            // PlatformZ would place this platform by time 0, not by the song's present time, so it
            // and its strip are moved to the ball's z.
            MoveLastTo(originZ_);
            continue;
        }
        SkyStepNoteData* note = NextNote();
        // Missing notes, negative ids and notes too close to the last platform each use up a try.
        // The count is not reset by a success, so the loop ends even when the song has run out of
        // notes.
        if (!note || note->noteId < 0 || note->time - lastPlatformTime_ < SkyStepConfig::MIN_PLATFORM_GAP) {
            if (++failed >= kMaxFailedTries) break;
            continue;
        }
        Place(platformPool, note, note->time, false);
    }
    // Too few notes for a window: no-note platforms far ahead, so recycling always has a
    // platform to return and one after it.
    while (platformCount_ > 0 && platformCount_ < kMinPlatforms)
        Place(platformPool, nullptr, lastPlatformTime_ + kNoNoteGap, false);
}

void LevelGenerator::MoveLastTo(float z) {
    for (eng::Transform* t : {platforms_.empty() ? nullptr : &platforms_.back()->transform(),
                              backPlatforms_.empty() ? nullptr : &backPlatforms_.back()->transform()}) {
        if (!t) continue;
        glm::vec3 p = t->position();
        p.z = z;
        t->setPosition(p);
    }
    lastPlatformZ_ = z;
}

eng::Transform* LevelGenerator::GetNextPlatform() {
    if (platforms_.size() < static_cast<size_t>(kMinPlatforms)) return nullptr;
    // Picked before the front is removed, so it is at index 1 afterwards. The list holds pointers,
    // so erasing the front does not invalidate this one.
    Platform* aimed = platforms_[2];

    ReturnPlatform(platforms_.front());
    platforms_.erase(platforms_.begin());
    // Removed together with the front platform to keep both lists matched by index, as RebaseAt
    // expects.
    if (!backPlatforms_.empty()) {
        ReturnBack(backPlatforms_.front());
        backPlatforms_.erase(backPlatforms_.begin());
    }

    SkyStepNoteData* note = NextNote();
    while (note && note->time - lastPlatformTime_ < SkyStepConfig::MIN_PLATFORM_GAP) note = NextNote();
    // After the last note the track goes on with no-note platforms, each kNoNoteGap seconds after
    // the one before.
    const float time = note ? note->time : lastPlatformTime_ + kNoNoteGap;
    const SkyStepNoteData* following = NextNoteTemp();
    // With no following note, 9999 stands for an unlimited gap.
    const float gapAfter = following ? following->time - time : 9999.f;
    const float gapBefore = time - lastPlatformTime_;
    Pool* pool = IsPlatformMoving(gapAfter, gapBefore) && movingPlatformPool ? movingPlatformPool : platformPool;
    Place(pool, note, time, true);
    return &aimed->transform();
}

eng::Transform* LevelGenerator::GetSpecificPlatform(int i) const {
    if (i < 0 || static_cast<size_t>(i) >= platforms_.size()) return nullptr;
    return &platforms_[static_cast<size_t>(i)]->transform();
}

eng::Transform* LevelGenerator::GetSpecificPlatformBack(int i) const {
    if (i < 0 || static_cast<size_t>(i) >= backPlatforms_.size()) return nullptr;
    return &backPlatforms_[static_cast<size_t>(i)]->transform();
}

// ---------------------------------------------------------------- moving platforms

bool LevelGenerator::IsPlatformMoving(float gapAfter, float gapBefore) {
    eng::Random& rng = random ? *random : eng::Random::Default();
    // Drawn before the gap tests, so each call takes one number from the generator whatever the
    // gaps are. A gap that is too short leaves the growing chance untouched.
    const int roll = rng.Range(0, 100);
    if (gapAfter < SkyStepConfig::MOVING_MIN_GAP_AFTER || gapBefore < SkyStepConfig::MOVING_MIN_GAP_BEFORE) return false;
    return IsProbabilityMovingNote(roll) && !AppConstants::IS_TEST_MODE;
}

bool LevelGenerator::IsProbabilityMovingNote(int roll) {
    // Each miss raises the chance by one step and a hit sets it back to a single step, so moving
    // platforms grow more likely the longer none has come up.
    if (static_cast<float>(roll) <= movingChance_) {
        movingChance_ = static_cast<float>(SkyStepConfig::MOVING_CHANCE_STEP);
        return true;
    }
    movingChance_ += static_cast<float>(SkyStepConfig::MOVING_CHANCE_STEP);
    return false;
}

// ---------------------------------------------------------------- visibility

void LevelGenerator::FixedUpdate() { UpdateVisibility(); }

void LevelGenerator::UpdateVisibility() {
    if (!player) return;
    const float ballZ = player->transform().position().z;
    for (Platform* platform : platforms_) {
        // Only distance ahead counts: platforms behind the ball give a negative difference and
        // stay active until they are recycled.
        const bool near = platform->transform().position().z - ballZ < kVisibleAhead;
        if (platform->gameObject()->activeSelf() != near) platform->gameObject()->SetActive(near);
    }
}

}  // namespace bb
