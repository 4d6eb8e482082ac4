#pragma once
// One singer on the stage: lane poses by note id through animator triggers, the idle pose on
// every beat at a speed fitted to the tempo, one-off clips from chart events, and its tint.
#include <array>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/Core.h"
#include "engine/render/animation/Animator.h"
#include "engine/render/image/Color.h"
#include "game/battle/stage/characters/ISinger.h"
#include "game/battle/stage/characters/VOXColor.h"
#include "game/music/playback/ITickable.h"

namespace eng {
class SpriteRenderer;
}

namespace bb {

class Character : public eng::Component, public ISinger, public ITickable {
public:
    eng::Ref<eng::Animator> animator;
    std::optional<eng::AnimatorClipInfo> idleClip;
    std::array<std::optional<eng::AnimatorClipInfo>, 8> singLongClip;  // per note id
    float idleSpeedScale = 1.f;
    std::shared_ptr<eng::Sprite> icon, iconDie;
    float offsetShowCam = 1.f;
    eng::Ref<eng::GameObject> footTranform;
    eng::Ref<eng::GameObject> focusCameraTranform;
    bool isPlayerTemplate = false;
    float characterSelectionScale = 1.f;
    std::shared_ptr<VOXColor> color;
    eng::Color colorChangeWhenMiss{85.f / 255.f, 40.f / 255.f, 193.f / 255.f, 1.f};
    bool isSwapCharacter = false;
    std::string tag;
    std::vector<std::string> tags;
    bool isCustomHealthBarColor = false;
    eng::Color healthBarColor{1.f};
    std::string characterId;  // the "chars/" id it was made from; empty for hand-built singers

    // --- ISinger: lane poses for note id n (0..7)
    void Sing(int n) override;
    void SingLongStart(int n) override;
    void SingLongEnd(int n) override;
    void MissNote(int n) override;
    // --- the beat
    void Tick(int bpm) override { Idle(static_cast<float>(bpm)); }
    void Idle(float bpm);
    // The battle's beat when no song clock drives the singer.
    void OnBeat(float bpm) { Idle(bpm); }

    // --- one-off clips
    void PlayAnimation(const eng::AnimatorClipInfo& clip);
    void PlayAnimationByName(std::string_view name);
    bool IsPlayingAnimation() const { return isPlayingAnimation; }

    // --- placing
    void SetPosition(const glm::vec3& point);
    glm::vec3 GetFootPosition() const;
    glm::vec3 GetCenterPosition() const;
    glm::vec3 GetLeftPosition() const;
    glm::vec3 GetRightPosition() const;
    glm::vec3 GetBottomPosition() const;
    eng::GameObject* GetFocusTransform() const { return focusCameraTranform.get(); }
    float GetFocusScale() const { return focusScale; }

    // --- look
    void SetColor(const VOXColor& c);
    void ChangeColorWhenMiss(const eng::Color& c) { colorChangeWhenMiss = c; }
    void SetAlpha(float a);
    float GetAlpha() const;
    void ChangeAnimator(std::shared_ptr<eng::AnimatorController> controller);
    void SetSortingOrder(int order);
    int GetSortingOrder() const;
    eng::SpriteRenderer* GetSpriteRenderer() const { return spriteRenderer.get(); }
    float GetIdleSpeed() const { return idleSpeed; }

    // The lane a singer shows for note id n: left and right exchange when mirrored.
    static int MirrorNoteId(int n, bool mirrored);

protected:
    void Awake() override;

private:
    bool Has(const std::string& parameter) const;
    // The sprite, also before the singer has woken.
    eng::SpriteRenderer* Renderer() const;
    // Sets `prefix + m` (m mirrored) when the animator has it; else, for ids above 3, retries
    // with the lane. Returns whether a trigger was set.
    void SetLaneTrigger(const std::string& prefix, int n);
    void ResetLongSingTriggers();
    void RestoreColor();
    eng::Routine ClearPlayingAfter(double seconds);

    eng::Ref<eng::SpriteRenderer> spriteRenderer;
    bool isPlayingAnimation = false;
    float idleSpeed = 1.f;
    float lastBpm = 0.f;
    float focusScale = 1.f;
    eng::RoutineHandle animationTimer_;
};

}  // namespace bb
