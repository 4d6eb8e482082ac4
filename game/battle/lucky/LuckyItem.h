#pragma once
// A pickup the battle hands the player when health is lost: it appears on the highway, a tap
// takes it, and while it stays active it raises the score multiplier and may spare the player
// damage. The activation runs on the real-time clock, so it also runs down while the game is
// paused.
#include <memory>

#include <glm/glm.hpp>

#include "engine/core/Core.h"
#include "game/battle/hud/BattleView.h"

namespace bb {

class ObjectTemplate;

enum class LuckyItemType { LuckyStar = 0 };

// The settings of one kind of pickup; scene content.
struct LuckyItemInfo {
    LuckyItemType type = LuckyItemType::LuckyStar;
    int numberItemMax = -1;       // most pickups of this kind per song; -1: no limit
    int probabilityActive = 0;    // percent chance that a requested pickup is made
    float timeActivating = 0.f;   // seconds of real time a taken pickup stays active
    // Builds one pickup object; its root carries the LuckyItem.
    std::shared_ptr<ObjectTemplate> itemTemplate;
    float scoreBoostRate = 0.f;   // added to the score multiplier while active
    bool isNotLoseHpWhenTouchWrong = false;  // while active, taps on empty lanes cost no health
    bool isNotLoseHPWhenMissNote = false;    // while active, missed notes cost no health
};

class LuckyItem : public eng::Component {
public:
    // Half width and half height of the touch box, world units.
    float offsetTouchX = 2.f;
    float offsetTouchY = 2.f;
    LuckyItemInfo info;
    BattleViewPtr battleView;  // the highway and the health bar it moves about; its spawner's

    // --- virtual operations, in slot order
    virtual bool IsActivating() const;
    virtual bool CanActivate();
    virtual void Init(const LuckyItemInfo& itemInfo);
    // (the per-frame step is Update, below)
    virtual void OnFinishActivating() {}
    virtual void OnActivate();
    virtual void End();

    // On the highway and touchable.
    bool IsStarted() const { return isStarted_; }
    // The touch box around the pickup, bounds included.
    bool IsTouched(glm::vec3 position) const;
    bool IsNotLoseHpWhenTouchWrong() const { return info.isNotLoseHpWhenTouchWrong; }
    bool IsNoteLoseHpWhenMissNote() const { return info.isNotLoseHPWhenMissNote; }
    float ScoreBoostRate() const { return info.scoreBoostRate; }

protected:
    void Update() override;

    bool isStarted_ = false;
    bool isActivating_ = false;
    float activateTime_ = 0.f;  // real time of the take
};

}  // namespace bb
