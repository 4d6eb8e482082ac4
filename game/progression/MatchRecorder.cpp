/*
 * Settles the parts of a song's record that take a decision: which single mode the play counts as,
 * which lanes were touched, and how the record reads as one log line.
 */
#include "game/progression/MatchRecorder.h"

#include <algorithm>
#include <charconv>

#include "game/state/common/CommonExtensions.h"

namespace bb {

namespace {

// Shortest text that reads back as the same value: 68.75, 100, 33.33.
std::string NumberText(float value) {
    char buffer[32];
    auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, value);
    return ec == std::errc() ? std::string(buffer, end) : std::to_string(value);
}

}  // namespace

void MatchRecorder::SetGameMode(::bb::GameMode mode, NoteDirection direction, bool isTwoDueler) {
    const int value = static_cast<int>(mode);
    // The order of the tests decides when several apply: an upward two-player song becomes
    // TwoDueler, and an upward story song (value 1) becomes NodeUp, not StoryMode.
    if (isTwoDueler)
        gameMode_ = MatchGameMode::TwoDueler;
    else if (direction == NoteDirection::DOWN_TO_UP)
        gameMode_ = MatchGameMode::NodeUp;
    else if (value >= 1 && value <= 5)
        gameMode_ = static_cast<MatchGameMode>(value);
    else
        gameMode_ = MatchGameMode::FreePlay;
}

void MatchRecorder::OnPressedLane(int lane) {
    // The search keeps repeats out, so the list's size is the number of distinct lanes: presses 2,
    // 0, 2 leave {2, 0} and a count of 2.
    if (std::find(pressedLanes.begin(), pressedLanes.end(), lane) == pressedLanes.end()) pressedLanes.push_back(lane);
}

std::string MatchRecorder::ToString() const {
    return "accuracy: " + NumberText(Accuracy) + ", miss " + std::to_string(MissCount) + ", rating " +
           std::to_string(Rating) + ", date " + CommonExtensions::ToDateText(Date) + ", difficulty " +
           DifficultyName(Difficulty) + ", week " + std::to_string(Week) + ", game mode " +
           std::string(MatchGameModeName(GameMode())) + ", clear week " + (ClearWeek ? "True" : "False") +
           ", song id " + SongId + ", pressed lane " + std::to_string(PressedLaneCount());
}

}  // namespace bb
