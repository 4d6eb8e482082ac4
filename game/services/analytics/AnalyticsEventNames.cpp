/*
 * Builds the event names that carry a variable part by joining fixed path text with the ids or
 * numbers passed in. Arguments are inserted as given, without checking or escaping, so an empty id
 * leaves a name ending in its separator. Changing a literal here changes the name under which the
 * event is reported.
 */
#include "game/services/analytics/AnalyticsEventNames.h"

namespace bb {
namespace {

// Two string_views cannot be added with + in standard C++ before C++26, hence this helper;
// reserving the full length first avoids growing the string twice.
std::string Join(std::string_view a, std::string_view b) {
    std::string out;
    out.reserve(a.size() + b.size());
    out += a;
    out += b;
    return out;
}

}  // namespace

// Prefix "noteup_" with position 12 gives "noteup_song_index_12"; the empty battle prefix gives
// "song_index_12".
std::string AnalyticsEventNames::SongIndex(std::string_view modePrefix, int position) {
    return Join(modePrefix, SONG_INDEX) + std::to_string(position);
}

std::string AnalyticsEventNames::FreePlayPlaySong(std::string_view songId) {
    return Join("FreePlay:PlaySong:", songId);
}
std::string AnalyticsEventNames::FreePlayWatchAds(std::string_view songId) {
    return Join("FreePlay:WatchAds:", songId);
}
std::string AnalyticsEventNames::ShottingGameFreePlayWatchAds(std::string_view songId) {
    return Join("ShottingGameFreePlay:WatchAds:", songId);
}
std::string AnalyticsEventNames::TwoDuelerFreePlayPlaySong(std::string_view songId) {
    return Join("TwoDuelerFreePlay:PlaySong:", songId);
}
std::string AnalyticsEventNames::TwoDuelerFreePlayWatchAds(std::string_view songId) {
    return Join("TwoDuelerFreePlay:WatchAds:", songId);
}
std::string AnalyticsEventNames::SkyStepFreePlayWatchAds(std::string_view songId) {
    return Join("SkyStepFreePlay:WatchAds:", songId);
}
std::string AnalyticsEventNames::SwapCharacterUnlock(std::string_view songId) {
    return Join("SwapCharacter:Unlock:", songId);
}
std::string AnalyticsEventNames::SelectGameNoteDirectionUnlock(std::string_view songId) {
    return Join("SelectGameNoteDirection:Unlock:", songId);
}

// Event id "e1" with week 3 gives "Event:e1:play_week_3".
std::string AnalyticsEventNames::EventPlayWeek(std::string_view eventId, int week) {
    return Join("Event:", eventId) + ":play_week_" + std::to_string(week);
}
std::string AnalyticsEventNames::EventReceiveRewardWeek(std::string_view eventId, int week) {
    return Join("Event:", eventId) + ":receive_reward_week_" + std::to_string(week);
}

// The prefix brings its own dash, so "PT-" with "c1" gives "Game:PT-CharacterSelect:c1", and an
// empty prefix gives "Game:CharacterSelect:c1".
std::string AnalyticsEventNames::CharacterSelect(std::string_view selectionPrefix, std::string_view character) {
    return Join("Game:", selectionPrefix) + Join("CharacterSelect:", character);
}
std::string AnalyticsEventNames::CharacterUnlock(std::string_view selectionPrefix, std::string_view character) {
    return Join("Game:", selectionPrefix) + Join("CharacterUnlock:", character);
}
std::string AnalyticsEventNames::WeaponSelect(std::string_view weapon) { return Join("Game:WeaponSelect:", weapon); }
std::string AnalyticsEventNames::WeaponUnlock(std::string_view weapon) { return Join("Game:WeaponUnlock:", weapon); }

// The kind carries no colon, so one is added before the song: "Health" with "s1" gives
// "BoostItem:Health:s1".
std::string AnalyticsEventNames::BoostItem(std::string_view boostKind, std::string_view songId) {
    return Join("BoostItem:", boostKind) + Join(":", songId);
}

// The week is written exactly as passed, with no shift between zero-based and one-based counting.
std::string AnalyticsEventNames::TryWeek(int week) { return "WeekSelect:TryWeek:" + std::to_string(week); }
std::string AnalyticsEventNames::NoteUpTryWeek(int week) { return "WeekSelect:NoteUpTryWeek:" + std::to_string(week); }

// The id follows a dash, not a colon, so it stays in the same path segment as "Click".
std::string AnalyticsEventNames::BannerClick(std::string_view bannerId) { return Join("BannerAds:Click-", bannerId); }
std::string AnalyticsEventNames::CollectedAchievement(std::string_view achievementId) {
    return Join("ICustomGameEvent:OnCollectedAchievement:", achievementId);
}

// The CHALLENGE_ prefixes passed here already end in a colon, so one is added only between the two
// ids.
std::string AnalyticsEventNames::Challenge(std::string_view prefix, std::string_view challengeId,
                                           std::string_view stageId) {
    return Join(prefix, challengeId) + Join(":", stageId);
}

}  // namespace bb
