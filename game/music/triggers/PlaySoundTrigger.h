#pragma once
// Plays its clips once each as sound effects, in list order.
#include <memory>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "game/music/events/DoTrigger.h"

namespace bb {

class PlaySoundTrigger : public DoTrigger {
public:
    std::vector<std::shared_ptr<eng::AudioClip>> listAudioClip;

    void Trigger() override;
};

}  // namespace bb
