/*
 * Turns notes, beats and chart clips into animator triggers, speed parameters and a sprite tint.
 * Lane poses go through one lookup that mirrors the note id and checks that the trigger exists, so
 * an animator may lack poses. A one-off clip raises isPlayingAnimation, and while it is up poses,
 * misses and beats return early; a timer routine lowers it again. The stored color is the resting
 * tint: a miss paints over it on the sprite, and the next sung note or beat puts it back.
 */
#include "game/battle/stage/characters/Character.h"

#include "engine/render/sprites/RenderTweens.h"
#include "engine/render/sprites/SpriteRenderer.h"
#include "game/state/common/AppConstants.h"

namespace bb {

// Swaps only the outer lanes, in both id groups: 0 with 3 and 4 with 7. Mirroring twice gives the
// id back, and an id outside 0..7 passes through unchanged.
int Character::MirrorNoteId(int n, bool mirrored) {
    if (!mirrored) return n;
    switch (n) {
        case 0: return 3;
        case 3: return 0;
        case 4: return 7;
        case 7: return 4;
        default: return n;
    }
}

void Character::Awake() {
    spriteRenderer = GetComponent<eng::SpriteRenderer>();
    if (!spriteRenderer) spriteRenderer = GetComponentInChildren<eng::SpriteRenderer>(true);
    if (!spriteRenderer)
        if (eng::Transform* child = transform().Find("sprite"))
            spriteRenderer = child->gameObject()->GetComponent<eng::SpriteRenderer>();
    // An animator or color assigned before waking is kept; only a missing one is filled in here.
    if (!animator) animator = GetComponent<eng::Animator>();
    if (!spriteRenderer) return;
    if (!color) color = std::make_shared<VOXColor>();
    spriteRenderer->color = color->ToColor();
    spriteRenderer->setEnabled(AppConstants::SHOW_CHARACTERS > 0);
}

eng::SpriteRenderer* Character::Renderer() const {
    if (spriteRenderer) return spriteRenderer.get();
    if (auto* own = GetComponent<eng::SpriteRenderer>()) return own;
    return GetComponentInChildren<eng::SpriteRenderer>(true);
}

bool Character::Has(const std::string& parameter) const { return animator && animator->HasParameter(parameter); }

// With mirroring on, id 4 becomes 7; if the animator has no trigger for 7, the retry starts from
// lane 0, which mirrors to 3. Retrying from m instead of n would mirror twice and show the wrong
// side. The retry id is at most 3, so the recursion ends after one step.
void Character::SetLaneTrigger(const std::string& prefix, int n) {
    const int m = MirrorNoteId(n, isSwapCharacter);
    if (Has(prefix + std::to_string(m))) {
        animator->SetTrigger(prefix + std::to_string(m));
    } else if (n > 3) {
        SetLaneTrigger(prefix, n & 3);  // mirrors again from the lane
    }
}

void Character::Sing(int n) {
    if (isPlayingAnimation) return;
    SetLaneTrigger("Sing", n);
    RestoreColor();
}

void Character::SingLongStart(int n) {
    if (isPlayingAnimation) return;
    // A start or end trigger still pending from an earlier hold could otherwise move the animator
    // after this one.
    ResetLongSingTriggers();
    SetLaneTrigger("SingLongStart", n);
    RestoreColor();
}

void Character::SingLongEnd(int n) {
    if (isPlayingAnimation) return;
    ResetLongSingTriggers();
    SetLaneTrigger("SingLongEnd", n);
}

void Character::ResetLongSingTriggers() {
    for (int i = 0; i < 8; ++i) {
        if (Has("SingLongStart" + std::to_string(i))) animator->ResetTrigger("SingLongStart" + std::to_string(i));
        if (Has("SingLongEnd" + std::to_string(i))) animator->ResetTrigger("SingLongEnd" + std::to_string(i));
    }
}

void Character::MissNote(int n) {
    if (isPlayingAnimation) return;
    const std::string trigger = "MissNote" + std::to_string(MirrorNoteId(n, isSwapCharacter));
    if (Has(trigger)) animator->SetTrigger(trigger);
    // Only red, green and blue change, so a singer with a half-transparent tint stays
    // half-transparent on a miss.
    if (spriteRenderer && color)
        spriteRenderer->color = {colorChangeWhenMiss.r, colorChangeWhenMiss.g, colorChangeWhenMiss.b, color->a};
}

void Character::Idle(float bpm) {
    if (isPlayingAnimation || !spriteRenderer) return;
    if (Has("Idle")) animator->SetTrigger("Idle");
    // A chart without a tempo (or a broken one) leaves the speeds as they were.
    if (bpm > 0.f && bpm != lastBpm) {
        // At 120 bpm a beat lasts 0.5 s, so a 1 s idle clip with scale 1 gets speed 2 and fits one
        // beat. Hold clips are fitted the same way, without the scale. The sums run again only
        // when the tempo differs from lastBpm.
        const float secondsPerBeat = 60.f / bpm;
        if (idleClip) {
            idleSpeed = idleClip->length * idleSpeedScale / secondsPerBeat;
            if (Has("IdleSpeed")) animator->SetFloat("IdleSpeed", idleSpeed);
        }
        for (int i = 0; i < 8; ++i) {
            const std::string name = "SingLongSpeed" + std::to_string(i);
            if (Has(name) && singLongClip[static_cast<size_t>(i)])
                animator->SetFloat(name, singLongClip[static_cast<size_t>(i)]->length / secondsPerBeat);
        }
        lastBpm = bpm;
    }
    RestoreColor();
}

void Character::PlayAnimation(const eng::AnimatorClipInfo& clip) {
    if (!animator) return;
    // A clip started before the last one ended owns the flag now: the old timer must not clear it.
    if (animationTimer_.running()) StopRoutine(animationTimer_);
    animationTimer_ = {};
    animator->Play(clip.name);
    isPlayingAnimation = true;
    animationTimer_ = StartRoutine(ClearPlayingAfter(clip.length));
    if (!animationTimer_.valid()) isPlayingAnimation = false;  // asleep: nothing would clear it
}

eng::Routine Character::ClearPlayingAfter(double seconds) {
    co_await eng::WaitSeconds{seconds};
    isPlayingAnimation = false;
}

// Exact names win; a partial match counts only when there is none, as "cheer" finding "cheer-big".
// With several matches each call takes over from the one before, so the last in the list owns the
// timer.
void Character::PlayAnimationByName(std::string_view name) {
    if (!animator) return;
    const std::vector<eng::AnimatorClipInfo>& clips = animator->clips();
    bool any = false;
    for (const auto& clip : clips)
        if (clip.name == name) {
            PlayAnimation(clip);
            any = true;
        }
    if (any) return;
    for (const auto& clip : clips)
        if (clip.name.find(name) != std::string::npos) PlayAnimation(clip);
}

void Character::SetPosition(const glm::vec3& point) {
    // Moves the object so that its foot lands on the point. With the object at y 1, the foot at y
    // -1 and a target of y 0, the foot offset is -2 and the object goes to y 2.
    transform().setPosition(point - (GetFootPosition() - transform().position()));
}

glm::vec3 Character::GetFootPosition() const {
    return footTranform ? footTranform->transform().position() : transform().position();
}

glm::vec3 Character::GetCenterPosition() const {
    eng::SpriteRenderer* r = Renderer();
    return r ? r->bounds().center : transform().position();
}

glm::vec3 Character::GetLeftPosition() const { return GetCenterPosition() - glm::vec3(offsetShowCam, 0.f, 0.f); }

glm::vec3 Character::GetRightPosition() const { return GetCenterPosition() + glm::vec3(offsetShowCam, 0.f, 0.f); }

glm::vec3 Character::GetBottomPosition() const {
    eng::SpriteRenderer* r = Renderer();
    if (!r) return transform().position();
    const eng::Bounds b = r->bounds();
    return b.center - glm::vec3(0.f, b.extents.y, 0.f);
}

void Character::SetColor(const VOXColor& c) {
    // The tint is stored even without a sprite, so one set before waking is applied by Awake.
    color = std::make_shared<VOXColor>(c);
    if (!spriteRenderer) return;
    if (c.time > 0.f) eng::DOColor(*spriteRenderer, c.ToColor(), c.time);
    else spriteRenderer->color = c.ToColor();
}

void Character::RestoreColor() {
    if (spriteRenderer && color) spriteRenderer->color = color->ToColor();
}

void Character::SetAlpha(float a) {
    // Touches the sprite only; the stored tint stays as it is, and RestoreColor writes that tint
    // back over the sprite.
    if (eng::SpriteRenderer* r = Renderer()) r->color.a = a;
}

float Character::GetAlpha() const {
    eng::SpriteRenderer* r = Renderer();
    return r ? r->color.a : 0.f;
}

void Character::ChangeAnimator(std::shared_ptr<eng::AnimatorController> controller) {
    if (animator) animator->SetController(std::move(controller));
}

void Character::SetSortingOrder(int order) {
    if (eng::SpriteRenderer* r = Renderer()) r->sortingOrder = order;
}

int Character::GetSortingOrder() const {
    eng::SpriteRenderer* r = Renderer();
    return r ? r->sortingOrder : 0;
}

}  // namespace bb
