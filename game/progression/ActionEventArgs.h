#pragma once
// The payload of an action fired by a story animation.
#include <memory>

#include "game/progression/IAchievementCondition.h"

namespace bb {

class ActionEvent;  // the stage asset naming the action (its event id)

class ActionEventArgs : public IAchievementCondition {
public:
    explicit ActionEventArgs(std::shared_ptr<ActionEvent> event) : Event(std::move(event)) {}
    std::shared_ptr<ActionEvent> Event;
};

}  // namespace bb
