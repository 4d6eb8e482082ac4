/*
 * Stores a judgement and times its display, then goes back to the pool or, without one, is
 * deactivated.
 */
#include "game/battle/TextScoreBonusEffect.h"

#include "game/state/SceneObjectPool.h"

namespace bb {

void TextScoreBonusEffect::PlayEffectByState(TouchState newState, const std::string& combo, const std::string& main) {
    state = newState;
    comboText = combo;
    mainText = main;
    ++playCount;
    // Playing again while still shown restarts the full second.
    shownFor_ = 0.f;
}

void TextScoreBonusEffect::Update() {
    if (shownFor_ < 0.f) return;
    shownFor_ += eng::Time::deltaTime();
    if (shownFor_ < kShowSeconds) return;
    // Marked as not showing before it is handed back, so a later Update cannot return it twice.
    shownFor_ = -1.f;
    if (pool)
        pool->Return(gameObject(), false);
    else
        gameObject()->SetActive(false);
}

TextScoreBonusEffect* TextScoreBonusEffect::Create(eng::GameObject* parent) {
    eng::GameObject* object = eng::GameObject::Create("TextScoreBonusEffect", parent);
    return object->AddComponent<TextScoreBonusEffect>();
}

}  // namespace bb
