/*
 * Plays the short animation of one judgement. A set container selects the full form, with a row of
 * combo digits; without one the simple form shows a word and "x" plus the combo. PlayTextEffect
 * fills the parts and restarts the clock, Update advances it, Show poses the parts for the elapsed
 * time, and Finish hides them and hands the object to its pool, if any. Start heights are read
 * once, before anything moves, because Rest puts the parts back to them.
 */
#include "game/battle/hud/labels/TextScoreBonusEffect.h"

#include <algorithm>

#include "engine/core/tween/Ease.h"
#include "engine/render/sprites/SpriteRenderer.h"
#include "game/battle/hud/labels/JudgementSprites.h"
#include "game/battle/hud/labels/SpriteText.h"
#include "game/screens/SettingController.h"
#include "game/state/scene/SceneObjectPool.h"

namespace bb {

namespace {

// Draws over the notes and their hit effects, under the lucky stars.
constexpr int kSortingOrder = 125;
constexpr float kDigitGap = 0.33f;  // digit centres, before the text's own scale
// Frame times summed over a second land a hair short of it.
constexpr float kTimeEpsilon = 1e-4f;

// Progress of a part that runs from `start` for `length` seconds, eased as a tween's default.
float Part(float t, float start, float length) {
    // A part without length is a step: 0 before its start and 1 from then on. This also avoids
    // dividing by zero.
    if (length <= 0.f) return t >= start ? 1.f : 0.f;
    return eng::Evaluate(eng::Ease::OutQuad, (t - start) / length);
}

// This and the helpers below accept null, since a text may be built without some of its parts.
eng::SpriteRenderer* RendererOf(const eng::GameObject* object) {
    return object ? object->GetComponent<eng::SpriteRenderer>() : nullptr;
}

void SetAlpha(eng::SpriteRenderer* r, float alpha) {
    if (r) r->color.a = alpha;
}

void SetLocalY(eng::GameObject* object, float y) {
    if (!object) return;
    glm::vec3 p = object->transform().localPosition();
    p.y = y;
    object->transform().setLocalPosition(p);
}

void SetActive(eng::GameObject* object, bool active) {
    // Skips the call when the object already stands as asked.
    if (object && object->activeSelf() != active) object->SetActive(active);
}

eng::GameObject* Child(const char* name, eng::GameObject* parent, glm::vec3 at) {
    eng::GameObject* object = eng::GameObject::Create(name, parent);
    object->transform().setLocalPosition(at);
    return object;
}

eng::GameObject* SpriteChild(const char* name, eng::GameObject* parent, glm::vec3 at,
                             std::shared_ptr<eng::Sprite> sprite, bool active) {
    eng::GameObject* object = Child(name, parent, at);
    auto* r = object->AddComponent<eng::SpriteRenderer>();
    r->sprite = std::move(sprite);
    r->sortingOrder = kSortingOrder;
    object->SetActive(active);
    return object;
}

// The four rating words under `parent`, hidden until a judgement shows one.
void AddRatingWords(TextScoreBonusEffect& text, eng::GameObject* parent, glm::vec3 at) {
    JudgementSprites& art = JudgementSprites::Get();
    text.gTextPerfect = SpriteChild("Perfect", parent, at, art.Word(TouchState::PERFECT), false);
    text.gTextGood = SpriteChild("Good", parent, at, art.Word(TouchState::GOOD), false);
    text.gTextCool = SpriteChild("Cool", parent, at, art.Word(TouchState::COOL), false);
    text.gTextBad = SpriteChild("Bad", parent, at, art.Word(TouchState::BAD), false);
    // The same colours the words are drawn in, so the simple form's label matches the word beside
    // it.
    text.colorEffectPerfect = JudgementSprites::WordColor(TouchState::PERFECT);
    text.colorEffectGood = JudgementSprites::WordColor(TouchState::GOOD);
    text.colorEffectCool = JudgementSprites::WordColor(TouchState::COOL);
    text.colorEffectBad = JudgementSprites::WordColor(TouchState::BAD);
}

SpriteText* AddMainText(eng::GameObject* parent, glm::vec3 at) {
    auto* label = Child("MainText", parent, at)->AddComponent<SpriteText>();
    label->sortingOrder = kSortingOrder;
    return label;
}

}  // namespace

// ---------------------------------------------------------------- playing

eng::GameObject* TextScoreBonusEffect::RatingOf(TouchState s) const {
    switch (s) {
        case TouchState::PERFECT: return gTextPerfect.get();
        case TouchState::GOOD: return gTextGood.get();
        case TouchState::COOL: return gTextCool.get();
        case TouchState::BAD: return gTextBad.get();
    }
    // A value outside the four ratings is shown as BAD, the same choice JudgementSprites makes.
    return gTextBad.get();
}

eng::Color TextScoreBonusEffect::ColorOf(TouchState s) const {
    switch (s) {
        case TouchState::PERFECT: return colorEffectPerfect;
        case TouchState::GOOD: return colorEffectGood;
        case TouchState::COOL: return colorEffectCool;
        case TouchState::BAD: return colorEffectBad;
    }
    return colorEffectBad;
}

void TextScoreBonusEffect::PlayEffectByState(TouchState newState, const std::string& combo, const std::string& main) {
    state = newState;
    PlayTextEffect(RatingOf(newState), combo, main, ColorOf(newState));
}

// Must run before the first Rest or Show: it records where the parts were built, and a later
// reading could catch them in mid-air.
void TextScoreBonusEffect::RememberStarts() {
    if (startsKnown_) return;
    startsKnown_ = true;
    const eng::GameObject* words[4] = {gTextPerfect.get(), gTextGood.get(), gTextCool.get(), gTextBad.get()};
    for (int i = 0; i < 4; ++i) ratingStartY_[i] = words[i] ? words[i]->transform().localPosition().y : 0.f;
    // The digit spacing is the distance between the first two digits, else the width of the first
    // digit's sprite, else kDigitGap.
    eng::SpriteRenderer* first = numSprites.empty() ? nullptr : numSprites.front().get();
    digitStartY_ = first ? first->transform().localPosition().y : 0.f;
    if (numSprites.size() >= 2 && first && numSprites[1])
        digitSpacing_ = numSprites[1]->transform().localPosition().x - first->transform().localPosition().x;
    else if (first && first->sprite)
        digitSpacing_ = first->sprite->size().x;
    if (digitSpacing_ <= 0.f) digitSpacing_ = kDigitGap;
}

// Starts the animation from its first frame, also when one is still running. `main` is used only
// by the full form and `colour` only by the simple one, whose label is built from the combo.
void TextScoreBonusEffect::PlayTextEffect(eng::GameObject* rating, const std::string& combo, const std::string& main,
                                          const eng::Color& colour) {
    RememberStarts();
    // A judgement shown again before it ended starts over from rest, never from mid-air.
    Rest();
    ++playCount;
    // The caller may pass this object's own stored string, which then needs no copy.
    if (&combo != &comboText) comboText = combo;
    // At most one of the four words shows at a time.
    for (eng::GameObject* word : {gTextPerfect.get(), gTextGood.get(), gTextCool.get(), gTextBad.get()})
        if (word && word != rating && word->activeSelf()) word->SetActive(false);
    if (rating && !rating->activeSelf()) rating->SetActive(true);
    rating_ = rating;
    elapsed_ = 0.f;

    if (!container) {
        // Built in place, so the string's storage is used again: a combo of 12 gives "x12".
        mainText.clear();
        mainText.push_back('x');
        mainText.append(combo);
        if (SpriteText* label = mainTextLabel.get()) {
            label->setColor(colour);
            label->setText(mainText);
        }
        form_ = Form::Simple;
    } else {
        SetActive(container.get(), true);
        // The player's settings are read at each judgement, so a change shows from the next one
        // on.
        SetActive(ratingContainer.get(), SettingController::IsShowRatingStatus());
        SetActive(comboContainer.get(), SettingController::IsShowComboStatus());
        if (&main != &mainText) mainText = main;
        if (SpriteText* label = mainTextLabel.get()) {
            SetActive(label->gameObject(), SettingController::IsShowHUD());
            label->setText(mainText);
        }
        ShowDigits(combo);
        form_ = Form::Full;
    }
    // Poses the parts at once; otherwise they would stand at rest until the next Update.
    Show(0.f);
}

// Writes the combo into the row of digits, adding digits if the row is too short. An empty combo
// or "0" hides the row.
void TextScoreBonusEffect::ShowDigits(const std::string& combo) {
    if (combo.empty() || combo == "0") {
        for (auto& digit : numSprites)
            if (digit) SetActive(digit->gameObject(), false);
        shownDigits_ = 0;
        return;
    }
    // At least three digits, with leading zeros: 7 reads 007. A longer combo gets a wider row.
    padded_.assign(combo.size() < 3 ? 3 - combo.size() : 0, '0');
    padded_.append(combo);
    eng::SpriteRenderer* model = numSprites.empty() ? nullptr : numSprites.front().get();
    eng::Transform* row = model ? model->transform().parent() : nullptr;
    // New digits copy the first one's scale, sorting and colour and stay in the row for later
    // combos. Without a first digit there is nothing to copy, and the row keeps its length.
    while (model && numSprites.size() < padded_.size()) {
        eng::GameObject* object = eng::GameObject::Create("Digit", row ? row->gameObject() : gameObject());
        object->transform().setLocalScale(model->transform().localScale());
        auto* r = object->AddComponent<eng::SpriteRenderer>();
        r->sortingOrder = model->sortingOrder;
        r->setSortingLayerName(model->sortingLayerName());
        r->color = model->color;
        numSprites.emplace_back(r);
    }
    // The row can still be shorter than the text when it could not grow, so only the leading
    // characters are shown then.
    const std::size_t count = std::min(padded_.size(), numSprites.size());
    shownDigits_ = count;
    for (std::size_t i = 0; i < numSprites.size(); ++i) {
        eng::SpriteRenderer* digit = numSprites[i].get();
        if (!digit) continue;
        // Places past the combo get a space, which fails the digit test below and hides them.
        const char c = i < count ? padded_[i] : ' ';
        const auto d = static_cast<std::size_t>(c - '0');
        const bool shown = c >= '0' && c <= '9' && d < numSpritesSource.size();
        SetActive(digit->gameObject(), shown);
        if (!shown) continue;
        digit->sprite = numSpritesSource[d];
        // The row is centred on its container whatever its length.
        const float x = (static_cast<float>(i) - static_cast<float>(count - 1) / 2.f) * digitSpacing_;
        // With a spacing of 0.33, three digits stand at -0.33, 0 and 0.33, and four at -0.495,
        // -0.165, 0.165 and 0.495. The height is the resting one; Show adds the rise.
        digit->transform().setLocalPosition({x, digitStartY_, digit->transform().localPosition().z});
    }
}

// Puts heights and alpha back to their starting values. Scale and the digits' x are left alone, as
// Show and ShowDigits set them. It relies on RememberStarts having run.
void TextScoreBonusEffect::Rest() {
    eng::GameObject* words[4] = {gTextPerfect.get(), gTextGood.get(), gTextCool.get(), gTextBad.get()};
    for (int i = 0; i < 4; ++i) {
        if (!words[i]) continue;
        SetLocalY(words[i], ratingStartY_[i]);
        SetAlpha(RendererOf(words[i]), 1.f);
    }
    for (auto& digit : numSprites) {
        if (!digit) continue;
        SetLocalY(digit->gameObject(), digitStartY_);
        digit->color.a = 1.f;
    }
    if (SpriteText* label = mainTextLabel.get()) label->setAlpha(1.f);
}

// The simple form's pop, hold and fade follow one another, so they add up. In the full form
// settling and fading both begin when the rise ends, so only the longer one counts.
float TextScoreBonusEffect::Duration() const {
    if (form_ == Form::Simple) return kPopSeconds + kHoldSeconds + kSimpleFadeSeconds;
    return kRiseSeconds + std::max(kSettleSeconds, kFadeSeconds);
}

// Sets the pose for `t` seconds after the start. It works from `t` and the remembered heights,
// never from the previous frame's pose, so uneven frame times leave no error behind.
void TextScoreBonusEffect::Show(float t) {
    SpriteText* label = mainTextLabel.get();
    if (form_ == Form::Simple) {
        if (label) {
            // Grows from half size to full. The easing is fast at first: halfway through the pop
            // Part gives 0.75, so the scale is already 0.875.
            const float s = 0.5f + 0.5f * Part(t, 0.f, kPopSeconds);
            label->transform().setLocalScale({s, s, Part(t, 0.f, kPopSeconds)});
            label->setAlpha(1.f - Part(t, kPopSeconds + kHoldSeconds, kSimpleFadeSeconds));
        }
        return;
    }
    if (form_ != Form::Full) return;
    // The main text keeps half size throughout this form. Its glyphs lie at z 0, so a z scale of 0
    // does not move them.
    if (label) label->transform().setLocalScale({0.5f, 0.5f, 0.f});
    // Up, then back down a little to settle while fading.
    const float settle = t < kRiseSeconds ? 0.f : Part(t, kRiseSeconds, kSettleSeconds);
    // Held at 0 during the rise, so the parts are fully opaque until they reach the top.
    const float fade = t < kRiseSeconds ? 0.f : Part(t, kRiseSeconds, kFadeSeconds);
    const float alpha = 1.f - fade;
    // At the end of the rise the offset is kRise. The second term then takes it down by the
    // difference, so with settle at 1 the offset is kSettle.
    const float ratingRise = kRise * Part(t, 0.f, kRiseSeconds) + (kSettle - kRise) * settle;
    // The digits climb over a time of their own but settle together with the word.
    const float digitRise = kRise * Part(t, 0.f, kDigitRiseSeconds) + (kSettle - kRise) * settle;
    if (eng::GameObject* rating = rating_.get()) {
        const eng::GameObject* words[4] = {gTextPerfect.get(), gTextGood.get(), gTextCool.get(), gTextBad.get()};
        float startY = 0.f;
        // Finds the height this word started from; an object that is none of the four starts from
        // 0.
        for (int i = 0; i < 4; ++i)
            if (words[i] == rating) startY = ratingStartY_[i];
        SetLocalY(rating, startY + ratingRise);
        SetAlpha(RendererOf(rating), alpha);
    }
    // Every digit fades, the hidden ones too, so a longer combo later shows in step.
    for (std::size_t i = 0; i < numSprites.size(); ++i) {
        eng::SpriteRenderer* digit = numSprites[i].get();
        if (!digit) continue;
        // Digits outside the current combo stay at their resting height.
        if (i < shownDigits_) SetLocalY(digit->gameObject(), digitStartY_ + digitRise);
        digit->color.a = alpha;
    }
    if (label) label->setAlpha(alpha);
}

void TextScoreBonusEffect::Update() {
    // Nothing is playing, either because no judgement came yet or because the last one has ended.
    if (form_ == Form::None) return;
    elapsed_ += eng::Time::deltaTime();
    Show(elapsed_);
    // Checked after Show, so the last pose is drawn before the parts are put away.
    if (elapsed_ + kTimeEpsilon >= Duration()) Finish();
}

void TextScoreBonusEffect::Finish() {
    const Form form = form_;
    // Cleared first, so Update stays idle until the next play; the copy above still tells which
    // parts to hide.
    form_ = Form::None;
    if (form == Form::Simple) {
        // Only the word is switched off; the label stays active but has faded to alpha 0. Without
        // a pool the function must leave before Rest, which would make the label visible again.
        SetActive(rating_.get(), false);
        // Back home too, or a battle pooling simple texts would make one per judgement.
        if (!pool) return;
    } else {
        SetActive(container.get(), false);
    }
    // Done before the return, so the pool gets the object back in its starting pose.
    Rest();
    rating_ = nullptr;
    // With no owner given, having a pool is enough. With one given, poolOwner_ must still be set,
    // or the object is not returned.
    if (pool && (!ownerGiven_ || poolOwner_)) pool->Return(gameObject(), false);
}

// `owner` may be null. That is remembered apart from the reference, so Finish can tell "no owner"
// from an owner that is no longer there.
void TextScoreBonusEffect::SetPool(SceneObjectPool* home, eng::Component* owner) {
    pool = home;
    poolOwner_ = owner;
    ownerGiven_ = owner != nullptr;
}

// ---------------------------------------------------------------- templates

std::shared_ptr<ObjectTemplate> TextScoreBonusEffect::MakeTemplate() {
    // Builds the full form: the container holds the rating words, the digit row and the main text,
    // so switching it hides them all together.
    return std::make_shared<ObjectTemplate>([](eng::GameObject* parent) {
        eng::GameObject* root = eng::GameObject::Create("TextScoreBonusEffect", parent);
        auto* text = root->AddComponent<TextScoreBonusEffect>();
        eng::GameObject* box = Child("Container", root, {0.f, 0.f, 0.f});
        text->container = box;
        text->ratingContainer = Child("Rating", box, {0.f, 0.9f, 0.f});
        AddRatingWords(*text, text->ratingContainer.get(), {0.f, 0.f, 0.f});
        text->comboContainer = Child("Combo", box, {0.f, 0.3f, 0.f});
        const auto& digits = JudgementSprites::Get().digits();
        text->numSpritesSource.assign(digits.begin(), digits.end());
        // Room for a five-digit combo made now, so no combo in play makes an object.
        for (int i = 0; i < 5; ++i) {
            // The five digits stand kDigitGap apart, from -0.33 to 0.99. RememberStarts takes the
            // spacing from the first two, and ShowDigits centres the row for each combo.
            eng::GameObject* digit = SpriteChild("Digit", text->comboContainer.get(),
                                                 {static_cast<float>(i - 1) * kDigitGap, 0.f, 0.f}, nullptr, false);
            text->numSprites.emplace_back(digit->GetComponent<eng::SpriteRenderer>());
        }
        text->mainTextLabel = AddMainText(box, {0.f, -0.1f, 0.f});
        // Hidden until PlayTextEffect turns the container on.
        box->SetActive(false);
        return root;
    });
}

std::shared_ptr<ObjectTemplate> TextScoreBonusEffect::MakeSimpleTemplate() {
    return std::make_shared<ObjectTemplate>([](eng::GameObject* parent) {
        eng::GameObject* root = eng::GameObject::Create("TextScoreBonusEffect", parent);
        auto* text = root->AddComponent<TextScoreBonusEffect>();
        // No container or digits are set here, and the empty container is what makes
        // PlayTextEffect choose the simple form.
        AddRatingWords(*text, root, {0.f, 0.6f, 0.f});
        text->mainTextLabel = AddMainText(root, {0.f, 0.f, 0.f});
        return root;
    });
}

const std::shared_ptr<ObjectTemplate>& TextScoreBonusEffect::DefaultTemplate() {
    // Made on the first call and shared by all later ones.
    static const std::shared_ptr<ObjectTemplate> kTemplate = MakeTemplate();
    return kTemplate;
}

TextScoreBonusEffect* TextScoreBonusEffect::Create(eng::GameObject* parent) {
    eng::GameObject* object = DefaultTemplate()->Instantiate(parent);
    return object ? object->GetComponent<TextScoreBonusEffect>() : nullptr;
}

}  // namespace bb
