#pragma once
// A whole-number health that stage scripts set and change (the cut-scene tool's stages), with
// animation triggers for ranges of it. Running out during play ends the song as a loss.
#include <vector>

#include "engine/core/Core.h"
#include "engine/core/base/Event.h"
#include "game/battle/hud/BattleView.h"

namespace bb {

class DoTrigger;

struct PlayerHealthChange {
    int minHealth = 0;
    int maxHealth = 0;
    eng::Ref<DoTrigger> animationTrigger;
};

class PlayerHealth2 : public eng::Component {
public:
    // The scene's instance; the next scene's replaces it when it starts.
    static inline eng::Ref<PlayerHealth2> ins;

    int maxHealth = 20;
    int currentHealth = 20;
    std::vector<PlayerHealthChange> listHealthChangeTrigger;
    eng::Event<> onHealthOut;  // the health reached 0: the battle loses the song
    BattleViewPtr battleView;  // whether a song is playing

    // Both act only while a battle is playing.
    void SetHP(int value);
    void Change(int delta);
    void RecoverFull();

protected:
    void Start() override;

private:
    void Apply(int value);
    // Fires the trigger of every range that holds the health.
    void RunRangeTriggers();
};

}  // namespace bb
