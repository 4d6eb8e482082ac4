/*
 * Tests one fact of a match record, or the id of an action event, and words that condition for
 * display. Matching changes no state here, so these filters can be run repeatedly and in any
 * order. A payload that yields no record or event arguments is a plain mismatch, not an error.
 */
#include "game/progression/filters/RecordFilters.h"

#include "game/progression/ActionEvent.h"
#include "game/progression/ActionEventArgs.h"
#include "game/progression/MatchRecorder.h"
#include "game/progression/filters/FilterTexts.h"
#include "game/progression/filters/LocalClock.h"
#include "game/state/common/CommonExtensions.h"

namespace bb {
namespace {

bool IsTwoPlayer(const MatchRecorder& record) { return record.GameMode() == MatchGameMode::TwoDueler; }

std::string ModeText(MatchGameMode mode) {
    return FilterTexts::Coloured(FilterTexts::kGreen, CommonExtensions::GetEnumDescription(mode));
}

}  // namespace

bool TopPercentFilter::Match(const IAchievementCondition* payload) {
    const MatchRecorder* record = RecordOf(payload);
    // The limit itself is excluded: a rating of 10 accepts a record at 9 and refuses one at 10.
    // Two-player records are refused before their Rating is read.
    return record && !IsTwoPlayer(*record) && rating > static_cast<float>(record->Rating);
}

std::string TopPercentFilter::Description() const {
    return "Get into " + FilterTexts::Number(rating) + "% of top players";
}

bool MaxTopPercentFilter::Match(const IAchievementCondition* payload) {
    const MatchRecorder* record = RecordOf(payload);
    return record && !IsTwoPlayer(*record) && record->Rating <= 1;
}

bool LimitLaneFilter::Match(const IAchievementCondition* payload) {
    const MatchRecorder* record = RecordOf(payload);
    // The count must be equal, not merely within the limit: with limitLane 2, a record that
    // pressed one lane does not match.
    return record && record->PressedLaneCount() == limitLane;
}

std::string LimitLaneFilter::Description() const { return "Only press on " + FilterTexts::Number(limitLane) + " lanes"; }

bool GameModeFilter::Match(const IAchievementCondition* payload) {
    const MatchRecorder* record = RecordOf(payload);
    return record && record->GameMode() == gameMode;
}

std::string GameModeFilter::Description() const { return "Finish song in " + ModeText(gameMode) + " mode"; }

std::string GameModeFilter::ReplaceKeywords(const std::string& text) const {
    static const std::string kKey = "~mode~";
    std::string out = text;
    const std::string mode = ModeText(gameMode);
    // Continuing after the inserted text keeps the loop finite whatever the mode's name contains.
    for (size_t at = out.find(kKey); at != std::string::npos; at = out.find(kKey, at + mode.size()))
        out.replace(at, kKey.size(), mode);
    return out;
}

bool DifficultyModeFilter::Match(const IAchievementCondition* payload) {
    const MatchRecorder* record = RecordOf(payload);
    return record && record->Difficulty == difficultMode;
}

std::string DifficultyModeFilter::Description() const {
    return std::string("Play in ") + DifficultyName(difficultMode) + " mode";
}

bool PlayAtDayOfWeekFilter::Match(const IAchievementCondition* payload) {
    const MatchRecorder* record = RecordOf(payload);
    if (!record) return false;
    const std::tm local = LocalClock::ToLocal(record->Date);
    const auto hour = static_cast<float>(local.tm_hour);
    // Only the whole hour is compared and both ends are included, so toHour 22 still accepts
    // 22:59. fromHour must not exceed toHour, or no hour fits.
    return local.tm_wday == dayOfWeek && fromHour <= hour && hour <= toHour;
}

std::string PlayAtDayOfWeekFilter::Description() const {
    return "Playing from " + FilterTexts::Number(fromHour) + " to " + FilterTexts::Number(toHour) + " on " +
           DayName(dayOfWeek);
}

const char* PlayAtDayOfWeekFilter::DayName(int day) {
    static constexpr const char* kDays[] = {"Sunday", "Monday", "Tuesday", "Wednesday", "Thursday", "Friday",
                                            "Saturday"};
    // The range check guards the array access; a day outside 0 to 6 leaves the description without
    // a day name.
    return day >= 0 && day < 7 ? kDays[day] : "";
}

bool ActionEventFilter::Match(const IAchievementCondition* payload) {
    // The cast gives null for a null payload and for one of another type, such as a match record,
    // so both end as false.
    const auto* args = dynamic_cast<const ActionEventArgs*>(payload);
    return args && args->Event && args->Event->eventId == eventId;
}

}  // namespace bb
