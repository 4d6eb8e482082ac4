#pragma once
// The floating judgement of a hit: the rating word, the combo count as digit sprites and a
// small main text (the timing of the hit). A pooled object: it plays its rise and fade and
// returns to its pool. Two forms, told apart by `container`:
//   full   (with `container`): rating word, combo digits and main text, each shown as the
//          player's settings allow; rises, settles and fades in 1 s.
//   simple (without): the rating word and "x" + combo as the main text in the rating's
//          colour; pops to full size, holds and fades in 1 s.
// The timelines are worked out each frame from the time played rather than made of tweens,
// so a judgement costs no allocation once the object exists.
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Core.h"
#include "engine/render/image/Color.h"
#include "engine/render/sprites/Sprite.h"
#include "game/battle/flow/GameState.h"

namespace eng {
class SpriteRenderer;
}

namespace bb {

class ObjectTemplate;
class SceneObjectPool;
class SpriteText;

class TextScoreBonusEffect : public eng::Component {
public:
    using TouchState = bb::TouchState;

    // Full form: the rating rises kRise in kRiseSeconds (the digits in kDigitRiseSeconds),
    // then both settle to kSettle above their start in kSettleSeconds while everything fades
    // out in kFadeSeconds.
    static constexpr float kRise = 0.3f;
    static constexpr float kRiseSeconds = 0.5f;
    static constexpr float kDigitRiseSeconds = 0.2f;
    static constexpr float kSettle = 0.2f;
    static constexpr float kSettleSeconds = 0.3f;
    static constexpr float kFadeSeconds = 0.5f;
    // Simple form: the main text grows from half size in kPopSeconds, holds, then fades.
    static constexpr float kPopSeconds = 0.1f;
    static constexpr float kHoldSeconds = 0.5f;
    static constexpr float kSimpleFadeSeconds = 0.4f;

    eng::Color colorEffectPerfect{1.f}, colorEffectGood{1.f}, colorEffectCool{1.f}, colorEffectBad{1.f};
    // The four rating words, each an object with a SpriteRenderer.
    eng::Ref<eng::GameObject> gTextPerfect, gTextGood, gTextCool, gTextBad;
    eng::Ref<eng::GameObject> container;  // absent in the simple form
    eng::Ref<eng::GameObject> ratingContainer, comboContainer;
    eng::Ref<SpriteText> mainTextLabel;  // draws mainText
    // The combo digits left to right; the row grows when a combo has more digits.
    std::vector<eng::Ref<eng::SpriteRenderer>> numSprites;
    std::vector<std::shared_ptr<eng::Sprite>> numSpritesSource;  // digit images 0 to 9

    // Where it returns when done (the battle's).
    SceneObjectPool* pool = nullptr;
    // The pool with the component that holds it: a pool whose owner is gone is never touched.
    void SetPool(SceneObjectPool* home, eng::Component* owner);

    // What it was last asked to show.
    TouchState state = TouchState::BAD;
    std::string comboText;
    std::string mainText;
    int playCount = 0;

    void PlayEffectByState(TouchState newState, const std::string& combo, const std::string& main);
    // `rating` is one of the four rating objects (or null).
    void PlayTextEffect(eng::GameObject* rating, const std::string& combo, const std::string& main,
                        const eng::Color& colour);
    bool isPlaying() const { return form_ != Form::None; }
    // Ends the running timeline at once, as if it had played out.
    void Stop() {
        if (form_ != Form::None) Finish();
    }

    // Templates of both forms, drawn with the run-time judgement art (JudgementSprites).
    static std::shared_ptr<ObjectTemplate> MakeTemplate();
    static std::shared_ptr<ObjectTemplate> MakeSimpleTemplate();
    // The battle's own judgement text: the full form.
    static const std::shared_ptr<ObjectTemplate>& DefaultTemplate();
    // A judgement text of the default template under `parent`.
    static TextScoreBonusEffect* Create(eng::GameObject* parent);

protected:
    void Update() override;

private:
    enum class Form { None, Simple, Full };

    eng::GameObject* RatingOf(TouchState s) const;
    eng::Color ColorOf(TouchState s) const;
    void RememberStarts();
    void ShowDigits(const std::string& combo);
    // Puts everything the timelines move back where it started, fully opaque.
    void Rest();
    void Show(float t);
    void Finish();
    float Duration() const;

    Form form_ = Form::None;
    float elapsed_ = 0.f;
    eng::Ref<eng::GameObject> rating_;  // the rating object of the running timeline
    bool startsKnown_ = false;
    float ratingStartY_[4] = {0.f, 0.f, 0.f, 0.f};
    float digitStartY_ = 0.f;
    float digitSpacing_ = 0.f;
    std::size_t shownDigits_ = 0;
    std::string padded_;  // the combo with its leading zeros
    eng::Ref<eng::Component> poolOwner_;
    bool ownerGiven_ = false;
};

}  // namespace bb
