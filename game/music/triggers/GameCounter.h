#pragma once
// A named count shown on a label; counting fires the trigger of the first range that holds the
// new count.
#include <string>
#include <vector>

#include "engine/core/Core.h"
#include "game/music/events/DoTrigger.h"

namespace eng {
class Text;
}

namespace bb {

struct GameCounterEvent {
    float countMin = 0.f;
    float countMax = 0.f;
    eng::Ref<DoTrigger> trigger;
};

class GameCounter : public eng::Component {
public:
    std::string counterID;
    eng::Ref<eng::Text> counterText;
    float currentCount = 0.f;
    std::string prefixCounterText, afterFixCounterText;
    float offsetCountDisplay = 0.f;
    std::vector<GameCounterEvent> listEvents;

    void Count(float delta);
    void SetCount(float value);
    // The counter of that id in the world, or null.
    static GameCounter* Find(const std::string& id);
};

}  // namespace bb
