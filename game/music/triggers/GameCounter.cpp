/*
 * Keeps a number, writes it to a label and fires the trigger of the range it falls in. Count can
 * fire a trigger; SetCount changes the value and the label silently.
 */
#include "game/music/triggers/GameCounter.h"

#include <charconv>

#include "engine/ui/text/Text.h"

namespace bb {

namespace {

std::string NumberText(float value) {
    char text[32];
    auto [end, ec] = std::to_chars(text, text + sizeof text, value);
    return ec == std::errc() ? std::string(text, end) : std::string("0");
}

}  // namespace

void GameCounter::Count(float delta) {
    const float count = currentCount + delta;
    SetCount(count);
    for (const GameCounterEvent& e : listEvents) {
        // Both ends belong to the range: with 0 to 10 and 10 to 20, a count of 10 takes the first.
        if (e.countMin <= count && count <= e.countMax) {
            if (e.trigger) e.trigger->Trigger();
            return;
        }
    }
}

void GameCounter::SetCount(float value) {
    currentCount = value;
    if (counterText) counterText->setText(prefixCounterText + NumberText(currentCount + offsetCountDisplay) + afterFixCounterText);
}

GameCounter* GameCounter::Find(const std::string& id) {
    for (GameCounter* counter : eng::FindObjectsOfType<GameCounter>(true))
        if (counter->counterID == id) return counter;
    return nullptr;
}

}  // namespace bb
