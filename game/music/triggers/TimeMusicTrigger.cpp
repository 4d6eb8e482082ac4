/*
 * Each frame a waiting trigger compares its own time with the battle clock and, once past it, runs
 * its list. The clock is static, so one SetBattleClock call serves every instance, while `fired`
 * is the latch that both firing and skipping set.
 */
#include "game/music/triggers/TimeMusicTrigger.h"

#include <algorithm>

#include "game/music/triggers/RandomPicker.h"

namespace bb {

void TimeMusicTrigger::SetBattleClock(eng::Component* battle, std::function<float()> playTime) {
    battle_ = battle;
    battlePlayTime_ = battle ? std::move(playTime) : nullptr;
}

void TimeMusicTrigger::Start() { firing_.reserve(listTrigger.size()); }

void TimeMusicTrigger::Update() {
    if (fired || !battle_ || !battlePlayTime_) return;
    if (battlePlayTime_() > timeTrigger) Fire();
}

void TimeMusicTrigger::Fire() {
    fired = true;
    std::vector<eng::Ref<DoTrigger>>& list = firing_;
    list.assign(listTrigger.begin(), listTrigger.end());
    if (numTriggerRandom < 1) {
        for (const auto& trigger : list)
            if (trigger) trigger->Trigger();
        return;
    }
    RandomPicker::Shuffle(list);
    // Keeps the loop inside the list: 5 asked of 3 entries runs 3. A null entry among those picked
    // uses up its turn.
    numTriggerRandom = std::min(numTriggerRandom, static_cast<int>(list.size()));
    for (int i = 0; i < numTriggerRandom; ++i)
        if (const auto& trigger = list[static_cast<std::size_t>(i)]) trigger->Trigger();
}

void TimeMusicTrigger::SkipAll(float time) {
    if (time > timeTrigger && !fired) fired = true;
}

void TimeMusicTrigger::SkipAllInScene(float time) {
    for (TimeMusicTrigger* trigger : eng::FindObjectsOfType<TimeMusicTrigger>(true)) trigger->SkipAll(time);
}

}  // namespace bb
