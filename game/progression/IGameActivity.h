#pragma once
// One record on the activity bus: something that happened in play, for whichever handlers
// accept its kind.
#include <memory>
#include <string>
#include <typeinfo>

#include "game/progression/HandleActivityAttribute.h"
#include "game/progression/IAchievementCondition.h"

namespace bb {

class IGameActivity {
public:
    virtual ~IGameActivity() = default;

    virtual const std::string& Id() const = 0;
    // A new payload over the activity's data on every call.
    virtual std::shared_ptr<IAchievementCondition> Condition() const = 0;
    // True lets the bus remove the activity when no handler accepts it.
    virtual bool DropWhenUnhandled() const = 0;

    // The kind handlers are matched against: the activity's own class name.
    std::string KindName() const { return SimpleTypeName(typeid(*this)); }
};

}  // namespace bb
