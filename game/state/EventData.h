#pragma once
// What an event catalogue says about its event. The event mode adds its weeks and rewards here.
#include <string>

namespace bb {

struct EventData {
    std::string eventId;    // the event's scene name and the prefix of its stored keys
    std::string eventName;  // title of the event screen
};

}  // namespace bb
