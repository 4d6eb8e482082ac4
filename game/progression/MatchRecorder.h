#pragma once
// The record of one song play: made when the song starts, kept up to date during play (score,
// hit and miss counts, pressed lanes) and filled completely at the end; the activities carry it
// to the achievements, challenges and their result panels.
#include <chrono>
#include <cstddef>
#include <string>
#include <vector>

#include "game/progression/MatchGameMode.h"
#include "game/state/catalogue/GameMode.h"

namespace bb {

class MatchRecorder {
public:
    // Room for every lane from the start: the first press of a lane in play allocates nothing.
    MatchRecorder() { pressedLanes.reserve(kLaneRoom); }
    virtual ~MatchRecorder() = default;
    MatchRecorder(const MatchRecorder&) = default;
    MatchRecorder& operator=(const MatchRecorder&) = default;

    int Score = 0;
    int PerfectCount = 0;
    int GoodCount = 0;
    int CoolCount = 0;
    int MissCount = 0;
    int Rating = 0;  // top-percent rating 1..99, lower is better
    std::chrono::system_clock::time_point Date{};  // of the last fill
    DifficultMode Difficulty = DifficultMode::easy;
    int Week = 0;
    std::string WeekId;
    bool ClearWeek = false;
    bool TryWeek = false;
    std::string SongId;
    float Accuracy = 0.f;  // percent, two decimals
    bool Passed = true;    // false when the song ended in game over
    std::vector<int> pressedLanes;  // each lane pressed during the song, once

    // The record's mode (the two-player record always answers TwoDueler).
    virtual MatchGameMode GameMode() const { return gameMode_; }
    // The two-player flag wins, then the upward direction, then the level's mode (1..5; any
    // other value is free play).
    void SetGameMode(::bb::GameMode mode, NoteDirection direction, bool isTwoDueler);

    void OnPressedLane(int lane);
    int PressedLaneCount() const { return static_cast<int>(pressedLanes.size()); }

    // "accuracy: 98.5, miss 1, rating 3, date 05/01/2024 18:30, difficulty hard, week 2, game
    // mode StoryMode, clear week False, song id abc, pressed lane 4"
    virtual std::string ToString() const;

protected:
    static constexpr std::size_t kLaneRoom = 8;  // both players' lanes
    MatchGameMode gameMode_ = MatchGameMode::FreePlay;
};

}  // namespace bb
