#pragma once
// Plays its clips as effects, in list order, whenever its object is enabled.
#include <memory>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/core/Core.h"

namespace bb {

class PlaySoundOnEnable : public eng::Component {
public:
    std::vector<std::shared_ptr<eng::AudioClip>> listAudioClip;

protected:
    void OnEnable() override;
};

}  // namespace bb
