#pragma once
// A goal the player reaches by playing, as the screens and the handler see it.
#include <memory>
#include <string>

#include "game/progression/IGameActivity.h"
#include "game/progression/filters/AchievementProgress.h"

namespace eng {
class Sprite;
}

namespace bb {

class IAchievement {
public:
    virtual ~IAchievement() = default;
    virtual const std::string& Id() const = 0;
    virtual std::shared_ptr<eng::Sprite> Icon() const = 0;
    virtual std::string Title() const = 0;
    virtual std::string Content() const = 0;
    virtual bool Collected() const = 0;
    virtual bool Match(const IGameActivity* activity) = 0;
    virtual AchievementProgress Progress() = 0;
};

}  // namespace bb
