#pragma once
// Fires its triggers once, on the first frame the battle's song has played past timeTrigger.
// A time skip over it marks it fired without firing (see SkipAll).
#include <functional>
#include <vector>

#include "engine/core/Core.h"
#include "game/music/events/DoTrigger.h"

namespace bb {

class TimeMusicTrigger : public eng::Component {
public:
    float timeTrigger = 0.f;  // song seconds
    std::vector<eng::Ref<DoTrigger>> listTrigger;
    int numTriggerRandom = 0;  // below 1: all of them, in order
    bool fired = false;

    // Skipping the song to `time` passes this trigger by when it lies before.
    void SkipAll(float time);
    // SkipAll on every timed trigger of the world, active or not.
    static void SkipAllInScene(float time);

    // The battle in play and its song's play time; the battle's wiring sets it, and with no
    // battle the triggers wait.
    static void SetBattleClock(eng::Component* battle, std::function<float()> playTime);

protected:
    void Start() override;
    void Update() override;

private:
    void Fire();

    // What a firing runs, apart from the list (a trigger may change it); its room is made at the start.
    std::vector<eng::Ref<DoTrigger>> firing_;

    static inline eng::Ref<eng::Component> battle_;
    static inline std::function<float()> battlePlayTime_;
};

}  // namespace bb
