#pragma once
// One platform of the ball's track (or the back strip under it): the note it stands for, its
// icon, its lane and time, and the animations of a landing and a miss.
#include <array>
#include <memory>

#include "engine/core/Core.h"
#include "engine/core/tween/Tween.h"

namespace eng {
class Animator;
class MeshRenderer;
class Sprite;
class SpriteRenderer;
}  // namespace eng

namespace bb {

struct SkyStepNoteData;

class Platform : public eng::Component {
public:
    eng::Ref<eng::Animator> anim;  // triggers "Spawn", "Hit", "Perfect"
    std::array<std::shared_ptr<eng::Sprite>, 4> noteSprites{};
    eng::Ref<eng::SpriteRenderer> sprite;  // the note's icon
    float timePlay = 0.f;  // note time the platform stands for
    int currentLane = 0;
    int star = 0;
    int noteID = 0;
    SkyStepNoteData* noteData = nullptr;  // none for a platform without a note
    eng::Ref<eng::MeshRenderer> meshRenderer;  // its material's alpha blinks on a miss

    void Hit(bool perfect);
    // noteID = noteId; the icon shows `icon`.
    void SetSprite(int noteId, const std::shared_ptr<eng::Sprite>& icon);
    // noteID = noteId modulo 4, the icon that entry of noteSprites.
    void SetSprite(int noteId);
    // Its tweens killed and its material at alpha 0 at once.
    void Reset();
    // Its material blinks: alpha to 1 in 0.1 s and back to 0 in 0.1 s, three times.
    void PlayFailEff();

    // Blinks played since the platform was made: what a miss shows, for the pictures and tests.
    int failEffectCount = 0;

protected:
    void OnDestroy() override;

private:
    void KillTweens();
    eng::Tween failTween_;
};

}  // namespace bb
