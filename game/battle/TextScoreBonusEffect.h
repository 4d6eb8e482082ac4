#pragma once
// The floating judgement of a hit: the rating word, the combo count and the timing text. A
// pooled object: it shows for a moment and returns to its pool. A plain stand-in that keeps
// what it was asked to show, until the hit effects are drawn properly.
#include <string>

#include "engine/core/Core.h"
#include "engine/render/Color.h"
#include "game/battle/GameState.h"

namespace bb {

class SceneObjectPool;

class TextScoreBonusEffect : public eng::Component {
public:
    using TouchState = bb::TouchState;

    static constexpr float kShowSeconds = 1.f;  // rise, hold and fade of the real text

    eng::Color colorEffectPerfect{1.f}, colorEffectGood{1.f}, colorEffectCool{1.f}, colorEffectBad{1.f};
    SceneObjectPool* pool = nullptr;  // where it returns when done (the battle's)

    // What it shows now.
    TouchState state = TouchState::BAD;
    std::string comboText;
    std::string mainText;
    int playCount = 0;

    void PlayEffectByState(TouchState newState, const std::string& combo, const std::string& main);

    // A judgement text object under `parent`.
    static TextScoreBonusEffect* Create(eng::GameObject* parent);

protected:
    void Update() override;

private:
    float shownFor_ = -1.f;  // seconds shown; below 0 when not showing
};

}  // namespace bb
