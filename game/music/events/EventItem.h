#pragma once
// One configured reaction of the scene's event dispatcher: what kind of event it answers, what
// it runs and after how long.
#include <functional>
#include <vector>

namespace bb::VOX {

enum class GameEventType : int {
    GENERATE_NOTE = 0,       // a section is about to be spawned
    TOUCHED_NOTE = 1,        // a note's first hit
    DATA_MUSIC_TRIGGER = 2,  // a timed chart event came due
    MISS_NOTE = 3,           // a note was missed
};

struct EventItem {
    GameEventType eventType = GameEventType::GENERATE_NOTE;
    // The bound actions, run in order.
    std::vector<std::function<void()>> onTrigger;
    // Seconds of game time before the reaction runs; 0 or less runs it at once.
    float delayTime = 0.f;

    void InvokeTrigger() const {
        for (const auto& action : onTrigger)
            if (action) action();
    }
};

}  // namespace bb::VOX
