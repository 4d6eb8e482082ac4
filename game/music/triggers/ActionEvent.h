#pragma once
// A named event asset: content refers to it, code reads its id.
#include <string>

namespace bb {

class ActionEvent {
public:
    std::string eventId;
    const std::string& EventId() const { return eventId; }
};

}  // namespace bb
