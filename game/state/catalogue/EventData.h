#pragma once
// What an event catalogue says about its event: its id and name, the setting of each week and
// the rewards granted after given weeks. Claims and unlocks are stored at once, never undone.
#include <string>
#include <string_view>
#include <vector>

#include "game/state/catalogue/GameMode.h"

namespace bb {

// The kind of item a reward unlocks, by the selection panel that shows it.
enum class EventRewardType : int {
    MyCharacter = 0,
    Partner = 1,
    OpponentCharacter = 2,
    ArrowTheme = 3,
};

// The selection prefix of a type's unlock key ("", "PT-", "OP-", "NOTE-") and the label of its
// reward icon; an unknown value counts as MyCharacter.
std::string_view EventRewardPrefix(EventRewardType type);
std::string_view EventRewardLabel(EventRewardType type);

struct EventWeekSetting {
    int index = 0;
    std::string weekName;
    DifficultMode hardMode = DifficultMode::normal;
};

struct EventReward {
    int weekIndex = 0;  // granted after this week
    EventRewardType rewardType = EventRewardType::MyCharacter;
    std::string rewardId;    // the model id of the unlocked item
    std::string rewardName;
    std::string rewardIcon;  // sprite path
    int number = 1;

    // The key that marks the rewards of a week claimed.
    static std::string ClaimKey(const std::string& eventId, int weekIndex);
    // The selection screens' unlock key of the item.
    std::string UnlockKey() const;
    bool IsClaimed(const std::string& eventId) const;
};

struct EventData {
    std::string eventId;    // the event's scene name and the prefix of its stored keys
    std::string eventName;  // title of the event screen
    std::vector<EventReward> listEventReward;
    std::vector<EventWeekSetting> listWeekSetting;

    std::vector<EventReward> GetWeekReward(int week) const;
    const EventWeekSetting* GetWeekSetting(int week) const;
    void GrantReward(const EventReward& reward) const;
    void GrantWeekRewards(int week) const;
};

}  // namespace bb
