#pragma once
// Plays its clips as effects, in list order, whenever its object is disabled.
#include <memory>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/core/Core.h"

namespace bb {

class PlaySoundOnDisable : public eng::Component {
public:
    std::vector<std::shared_ptr<eng::AudioClip>> listAudioClip;

protected:
    void OnDisable() override;
};

}  // namespace bb
