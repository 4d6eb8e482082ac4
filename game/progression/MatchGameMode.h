#pragma once
// The match record's own list of modes: the level state's GameMode values 0..5, plus the
// notes-upward direction and the two-player mode, which the level state keeps as flags.
#include <string_view>
#include <utility>

#include "game/state/common/CommonExtensions.h"

namespace bb {

enum class MatchGameMode : int {
    FreePlay = 0,
    StoryMode = 1,
    EventMode = 2,
    Challenge = 3,
    SkyStepFreePlay = 4,
    FreePlayShottingGame = 5,
    NodeUp = 6,
    TwoDueler = 7,
};

// Display names, used in achievement texts.
template <>
struct EnumDescriptions<MatchGameMode> {
    static constexpr std::pair<MatchGameMode, std::string_view> table[] = {
        {MatchGameMode::FreePlay, "Free Play"},
        {MatchGameMode::StoryMode, "Story"},
        {MatchGameMode::EventMode, "Event"},
        {MatchGameMode::Challenge, "Challenge"},
        {MatchGameMode::SkyStepFreePlay, "Sky Step"},
        {MatchGameMode::FreePlayShottingGame, "Shooting"},
        {MatchGameMode::NodeUp, "Node Up"},
        {MatchGameMode::TwoDueler, "Two Dueler"},
    };
};

// The member's own name ("StoryMode"), as the record's log line writes it.
constexpr std::string_view MatchGameModeName(MatchGameMode mode) {
    switch (mode) {
        case MatchGameMode::FreePlay: return "FreePlay";
        case MatchGameMode::StoryMode: return "StoryMode";
        case MatchGameMode::EventMode: return "EventMode";
        case MatchGameMode::Challenge: return "Challenge";
        case MatchGameMode::SkyStepFreePlay: return "SkyStepFreePlay";
        case MatchGameMode::FreePlayShottingGame: return "FreePlayShottingGame";
        case MatchGameMode::NodeUp: return "NodeUp";
        case MatchGameMode::TwoDueler: return "TwoDueler";
    }
    return "FreePlay";
}

}  // namespace bb
