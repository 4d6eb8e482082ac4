/*
 * Carries one shared ActionEvent to the handlers and wraps that same pointer in a new
 * ActionEventArgs whenever Condition is called; GameActivity supplies the id and the rule that it
 * waits while unhandled.
 */
#pragma once
// An action event fired by a story animation.
#include <memory>

#include "game/progression/ActionEventArgs.h"
#include "game/progression/GameActivity.h"

namespace bb {

class AnimationActionActivity : public GameActivity {
public:
    explicit AnimationActionActivity(std::shared_ptr<ActionEvent> event) : event_(std::move(event)) {}

    const std::shared_ptr<ActionEvent>& GetEvent() const { return event_; }
    std::shared_ptr<IAchievementCondition> Condition() const override {
        return std::make_shared<ActionEventArgs>(event_);
    }

private:
    std::shared_ptr<ActionEvent> event_;
};

}  // namespace bb
