#pragma once
// The live condition lines of the playing stage on the battle screen, refreshed by every live
// record of the challenge song.
#include <memory>

#include "engine/core/Core.h"
#include "game/progression/IGameActivityHandler.h"
#include "game/progression/PlayingChallengeSongActivity.h"

namespace eng {
class Text;
}

namespace bb {

class ChallengeGameLiveUpdate : public eng::Component, public IGameActivityHandler {
public:
    static inline const HandleActivityAttribute kinds = HandleActivityAttribute::Of<PlayingChallengeSongActivity>();

    eng::Ref<eng::Text> txtChallengeGameInformation;

    const HandleActivityAttribute& HandleActivity() const override { return kinds; }
    void Handle(const std::shared_ptr<IGameActivity>& activity) override;

protected:
    // Registers, then shows every condition's starting state.
    void Start() override;
    void OnDestroy() override;
};

}  // namespace bb
