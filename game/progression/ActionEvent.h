#pragma once
// The stage asset naming an action a story animation fires: achievements filter on its id.
#include <string>
#include <utility>

namespace bb {

class ActionEvent {
public:
    ActionEvent() = default;
    explicit ActionEvent(std::string id) : eventId(std::move(id)) {}

    std::string eventId;
    const std::string& EventId() const { return eventId; }
};

}  // namespace bb
