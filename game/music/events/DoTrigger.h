#pragma once
// A stage trigger: something a scene object does when told (set an animator trigger, play a
// sound, run bound actions). Scene changes, hit effects, health ranges and timed music events
// fire them; the kinds derive from it and override Trigger.
#include "engine/core/Core.h"

namespace bb {

class DoTrigger : public eng::Component {
public:
    virtual void Trigger() {}
};

}  // namespace bb
