/*
 * Looks up an event's weeks and rewards and records granted rewards in the preferences. Two
 * integer keys are written per grant: a claim key shared by all rewards of that event week, and an
 * unlock key built from the reward's type and id.
 */
#include "game/state/catalogue/EventData.h"

#include "engine/storage/Prefs.h"

namespace bb {

std::string_view EventRewardPrefix(EventRewardType type) {
    switch (type) {
        case EventRewardType::Partner: return "PT-";
        case EventRewardType::OpponentCharacter: return "OP-";
        case EventRewardType::ArrowTheme: return "NOTE-";
        default: return "";
    }
}

std::string_view EventRewardLabel(EventRewardType type) {
    switch (type) {
        case EventRewardType::Partner: return "PARTNER";
        case EventRewardType::OpponentCharacter: return "OPPONENT";
        case EventRewardType::ArrowTheme: return "ARROW";
        default: return "PLAYER";
    }
}

std::string EventReward::ClaimKey(const std::string& eventId, int weekIndex) {
    // Event "xmas" and week 2 give "xmas_reward_2".
    return eventId + "_reward_" + std::to_string(weekIndex);
}

std::string EventReward::UnlockKey() const {
    // A Partner reward with id "bob" gives "PT-UnlockCharacterbob"; a MyCharacter reward has no
    // prefix.
    return std::string(EventRewardPrefix(rewardType)) + "UnlockCharacter" + rewardId;
}

bool EventReward::IsClaimed(const std::string& eventId) const {
    return eng::Prefs::GetInt(ClaimKey(eventId, weekIndex), 0) > 0;
}

std::vector<EventReward> EventData::GetWeekReward(int week) const {
    std::vector<EventReward> out;
    for (const EventReward& reward : listEventReward)
        if (reward.weekIndex == week) out.push_back(reward);
    return out;
}

const EventWeekSetting* EventData::GetWeekSetting(int week) const {
    // The returned pointer points into `listWeekSetting`, so it holds only until that vector
    // changes or the event data is destroyed.
    for (const EventWeekSetting& setting : listWeekSetting)
        if (setting.index == week) return &setting;
    return nullptr;
}

void EventData::GrantReward(const EventReward& reward) const {
    eng::Prefs::SetInt(EventReward::ClaimKey(eventId, reward.weekIndex), 1);
    eng::Prefs::SetInt(reward.UnlockKey(), 1);
    // Saved once both keys are set, so the claim and the unlock are written together.
    eng::Prefs::Save();
}

void EventData::GrantWeekRewards(int week) const {
    for (const EventReward& reward : GetWeekReward(week)) GrantReward(reward);
}

}  // namespace bb
