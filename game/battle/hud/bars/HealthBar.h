#pragma once
// The player's health in a battle. Hits raise it, misses, wrong taps and opponent hits lower it;
// `onDie` is raised by every decrease that leaves it at 0 or less. The bar shows the
// opponent's share as a fill over the player's colour, with the two singers' icons riding on
// a slider at the border between them; each icon turns to its losing face when its side is
// nearly beaten.
#include "engine/core/Core.h"
#include "engine/core/base/Event.h"
#include "game/battle/hud/BattleView.h"

namespace eng {
class Image;
class Slider;
class Text;
}  // namespace eng

namespace bb {

class Character;

class HealthBar : public eng::Component {
public:
    static constexpr float kTweenSeconds = 0.5f;
    // Below this share of the bar the player's icon loses; above the other one the opponent's.
    static constexpr float kLowShare = 0.25f;
    static constexpr float kHighShare = 0.75f;

    float currentHealth = 30.f;
    float MAX_HEALTH = 30.f;
    eng::Event<> onDie;
    // Raised by every redraw with the singers whose faces it shows (either may be null): the
    // battle gives the bar their colours.
    eng::Event<Character*, Character*> onBarUpdated;
    // Where the singers' faces come from: the battle's stage.
    BattleViewPtr battleView;

    // All optional: a bar without them only keeps the numbers.
    eng::Ref<eng::Image> fillImage;   // fill amount = the opponent's share
    eng::Ref<eng::Slider> iconSlider; // 0..1, carries the icons: the player's share
    eng::Ref<eng::Image> myIcon, opIcon;
    eng::Ref<eng::Text> txtHealth;
    eng::Ref<eng::Image> myHealthImage, opHealthImage;  // tinted by the singers' own bar colours

    // Virtual operations in slot order.
    virtual void Increase(int n);
    virtual void UpdateBar();
    // As Decrease, clamped to [minimum, MAX_HEALTH]: a minimum above 0 cannot reach onDie.
    virtual void Decrease(float amount, int minimum);
    virtual void Decrease(float amount);

    // max = the stage's max health, DEFAULT_MAX_HEALTH when below 1, times the health boost;
    // the song starts at half of it.
    void Reset(int stageMaxHealth);
    void SetPlayerHealth(float value);
    void RefillFull();
    // Share of the bar that is the player's, 0..1 (where the slider heads).
    float Fill() const { return MAX_HEALTH > 0.f ? currentHealth / MAX_HEALTH : 0.f; }

protected:
    // Moves the fill to `opponentShare` and the slider to 1 - it, over kTweenSeconds.
    void TweenBar(float opponentShare);
    // Raises onDie when the health is out.
    void CheckDie();
};

}  // namespace bb
