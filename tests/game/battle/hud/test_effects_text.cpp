// The judgement text: the combo digits, both forms' timelines and their way back to the pool,
// the settings that hide its parts, and the battle's pool of them over a whole song.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "game/battle/BattleTestSupport.h"
#include "game/battle/EffectsTestSupport.h"
#include "engine/render/sprites/SpriteRenderer.h"
#include "game/battle/hud/labels/SpriteText.h"
#include "game/battle/hud/labels/TextScoreBonusEffect.h"
#include "game/screens/SettingController.h"
#include "game/state/scene/SceneObjectPool.h"

namespace bb::test {
namespace {

// Plays judgement texts on their own against a small pool, then reads back the digits, fades,
// positions and pool membership. Make builds a text from a template and registers it with the
// pool, PlayEffectByState starts its timeline, and Tick carries it to the end, where the text
// returns itself to the free list. ShownDigits, Alpha and InFreeList turn that state into values
// the tests can compare. The battle tests further down run a scripted song instead and watch the
// battle's own pool on every step.
class JudgementTextTest : public EffectsTest {
protected:
    // A text of `form` in `pool`, with digit images of its own (so the digits can be read
    // back whatever the font).
    TextScoreBonusEffect* Make(const std::shared_ptr<ObjectTemplate>& form) {
        eng::GameObject* object = form->Instantiate(nullptr);
        auto* text = object->GetComponent<TextScoreBonusEffect>();
        text->numSpritesSource.clear();
        // Each image is named after its digit, which is what lets ShownDigits rebuild the number
        // from the sprites.
        for (int d = 0; d < 10; ++d) text->numSpritesSource.push_back(Solid(std::to_string(d), 40, 60));
        text->SetPool(&pool, nullptr);
        // The text was built straight from its template and not taken with Get, so the pool has to
        // be told about it before it can come back to the free list.
        pool.AddInUse(object);
        return text;
    }

    // The digits shown, left to right, read from their images.
    static std::string ShownDigits(const TextScoreBonusEffect& text) {
        std::string out;
        // Digits switched off, directly or through a hidden parent, are skipped, so a hidden combo
        // reads as an empty string. A shown digit without an image appears as a question mark and
        // fails the comparison visibly.
        for (const auto& r : text.numSprites)
            if (r && r->gameObject()->activeInHierarchy())
                out += r->sprite ? r->sprite->name : std::string("?");
        return out;
    }

    static float Alpha(const eng::Ref<eng::GameObject>& word) {
        return word->GetComponent<eng::SpriteRenderer>()->color.a;
    }

    bool InFreeList(const TextScoreBonusEffect* text) const {
        // Compares object identity, so a different text lying in the free list does not count.
        return std::any_of(pool.freeObjects.begin(), pool.freeObjects.end(),
                           [text](const eng::Ref<eng::GameObject>& o) { return o.get() == text->gameObject(); });
    }

    SceneObjectPool pool;
};

// Combos under three digits are padded with zeros, longer ones add digits, and both zero and an
// empty combo show nothing. The same text plays all cases, so 1234 followed by 5 checks that the
// fourth digit disappears again.
TEST_F(JudgementTextTest, ComboDigitsArePaddedToThreeAndGrowCentredForLongerCombos) {
    struct Case {
        const char* combo;
        const char* shown;
    };
    // One text in turn, so a row that grew for a long combo must shrink back for a short one.
    const Case cases[] = {{"7", "007"},  {"42", "042"},       {"999", "999"}, {"1234", "1234"}, {"5", "005"},
                          {"0", ""},     {"1000000", "1000000"}, {"", ""},   {"12", "012"}};
    TextScoreBonusEffect* text = Make(TextScoreBonusEffect::MakeTemplate());
    for (const Case& c : cases) {
        text->PlayEffectByState(TouchState::PERFECT, c.combo, "1ms");
        EXPECT_EQ(ShownDigits(*text), c.shown) << "combo '" << c.combo << "'";
        // Centred on the combo container, evenly spaced.
        std::vector<float> xs;
        for (const auto& r : text->numSprites)
            if (r && r->gameObject()->activeInHierarchy()) xs.push_back(r->transform().localPosition().x);
        float sum = 0.f;
        for (float x : xs) sum += x;
        // Positions that add up to zero are balanced around the container's centre; with no digits
        // shown the sum is zero anyway.
        EXPECT_NEAR(sum, 0.f, 1e-4f) << "combo '" << c.combo << "'";
        // The first gap is the reference, so comparing starts at the third digit. That also keeps
        // xs[1] from being read when the row is empty.
        for (std::size_t i = 2; i < xs.size(); ++i)
            EXPECT_NEAR(xs[i] - xs[i - 1], xs[1] - xs[0], 1e-4f) << "combo '" << c.combo << "'";
    }
}

// Follows one text through all four ratings. Word, digits and label must share one alpha on the
// way out, and everything must be opaque and back at rest by the time the text is in the pool, or
// the next judgement would start out faded or displaced.
TEST_F(JudgementTextTest, FullFormFadesEveryRatingWithItsDigitsAndComesHomeOpaque) {
    const TouchState ratings[] = {TouchState::PERFECT, TouchState::GOOD, TouchState::COOL, TouchState::BAD};
    TextScoreBonusEffect* text = Make(TextScoreBonusEffect::MakeTemplate());
    for (TouchState rating : ratings) {
        // On the first rating the text is still in use from Make. Afterwards it has returned to
        // the pool, and since it is the only one there, Get must hand out this same object.
        if (InFreeList(text)) {
            ASSERT_EQ(pool.Get(), text->gameObject());
        }
        text->PlayEffectByState(rating, "12", "3.5ms");
        const eng::Ref<eng::GameObject> words[] = {text->gTextPerfect, text->gTextGood, text->gTextCool, text->gTextBad};
        // The rating's numeric value picks the word, so the array above has to stay in the order
        // of the enum: PERFECT, GOOD, COOL, BAD.
        const eng::Ref<eng::GameObject>& word = words[static_cast<int>(rating)];
        for (const auto& w : words) EXPECT_EQ(w->activeSelf(), w == word) << ToString(rating);
        ASSERT_TRUE(text->container->activeSelf());
        EXPECT_EQ(text->mainTextLabel->text(), "3.5ms");
        // Read right after the start, before any time passes, so it is the resting height that the
        // rise and the return are measured against.
        const float startY = word->transform().localPosition().y;

        Tick(Frames(0.75f));  // risen, settling and half faded
        const float alpha = Alpha(word);
        EXPECT_GT(alpha, 0.f) << ToString(rating);
        EXPECT_LT(alpha, 1.f) << ToString(rating);
        EXPECT_GT(word->transform().localPosition().y, startY + 0.15f) << ToString(rating);
        for (const auto& digit : text->numSprites) EXPECT_FLOAT_EQ(digit->color.a, alpha) << ToString(rating);
        EXPECT_FLOAT_EQ(text->mainTextLabel->alpha(), alpha) << ToString(rating);

        Tick(Frames(0.25f));  // a second in all: done
        EXPECT_FALSE(text->isPlaying());
        EXPECT_TRUE(InFreeList(text)) << ToString(rating);
        EXPECT_FALSE(text->gameObject()->activeSelf());
        EXPECT_FALSE(text->container->activeSelf());
        // The word has to come back down as well as fade; otherwise each reuse would begin from a
        // higher place.
        EXPECT_FLOAT_EQ(word->transform().localPosition().y, startY);
        EXPECT_FLOAT_EQ(Alpha(word), 1.f) << ToString(rating);
        for (const auto& digit : text->numSprites) {
            EXPECT_FLOAT_EQ(digit->color.a, 1.f);
            EXPECT_FLOAT_EQ(digit->transform().localPosition().y, 0.f);
        }
        EXPECT_FLOAT_EQ(text->mainTextLabel->alpha(), 1.f);
    }
}

// The simple form has no container and puts the combo in its main label, so "7" becomes "x7" and
// the third argument is not shown. The label starts at half size, grows to full size, fades, and
// is back in the pool after one second.
TEST_F(JudgementTextTest, SimpleFormShowsTheComboInTheRatingColourAndReturnsToItsPool) {
    TextScoreBonusEffect* text = Make(TextScoreBonusEffect::MakeSimpleTemplate());
    ASSERT_FALSE(text->container);
    text->colorEffectGood = {0.2f, 0.9f, 0.3f, 1.f};
    text->PlayEffectByState(TouchState::GOOD, "7", "ignored");
    EXPECT_EQ(text->mainText, "x7");
    EXPECT_EQ(text->mainTextLabel->text(), "x7");
    EXPECT_EQ(text->mainTextLabel->color(), text->colorEffectGood);
    EXPECT_TRUE(text->gTextGood->activeSelf());
    EXPECT_FLOAT_EQ(text->mainTextLabel->transform().localScale().x, 0.5f);

    // At 0.8 of the one second the growth is finished but the fade is not, so the scale is exactly
    // 1 while alpha lies strictly between 0 and 1.
    Tick(Frames(0.8f));  // grown, held, fading
    EXPECT_FLOAT_EQ(text->mainTextLabel->transform().localScale().x, 1.f);
    EXPECT_LT(text->mainTextLabel->alpha(), 1.f);
    EXPECT_GT(text->mainTextLabel->alpha(), 0.f);

    Tick(Frames(0.2f));
    EXPECT_TRUE(InFreeList(text)) << "a judgement per hit must not make a text per hit";
    EXPECT_FALSE(text->gameObject()->activeSelf());
    EXPECT_FALSE(text->gTextGood->activeSelf());
    EXPECT_FLOAT_EQ(text->mainTextLabel->alpha(), 1.f);
    EXPECT_EQ(pool.Get(), text->gameObject()) << "handed out again for the next judgement";
}

// The HUD switch overrides the other two: with rating and combo on but the HUD off, all three
// parts are hidden. The timing label follows the HUD switch alone.
TEST_F(JudgementTextTest, TheSettingsChooseWhichPartsTheFullFormShows) {
    struct Case {
        bool rating, combo, hud;
    };
    // Rating and combo also need the HUD switch.
    const Case cases[] = {{true, true, true}, {false, true, true}, {true, false, true}, {true, true, false}};
    TextScoreBonusEffect* text = Make(TextScoreBonusEffect::MakeTemplate());
    for (const Case& c : cases) {
        // These settings are shared state, so each case writes all three before playing; the text
        // is expected to follow them from the next play on.
        SettingController::setShowRating(c.rating);
        SettingController::setShowCombo(c.combo);
        SettingController::setShowHUD(c.hud);
        text->PlayEffectByState(TouchState::GOOD, "3", "1ms");
        // Builds a label such as 110 from the three switches in table order, so a failure names
        // its row.
        const std::string name = std::to_string(c.rating) + std::to_string(c.combo) + std::to_string(c.hud);
        EXPECT_EQ(text->ratingContainer->activeSelf(), c.rating && c.hud) << name;
        EXPECT_EQ(text->comboContainer->activeSelf(), c.combo && c.hud) << name;
        EXPECT_EQ(text->mainTextLabel->gameObject()->activeSelf(), c.hud) << name;
    }
}

// A restart in mid-rise must put the word back at its resting height and full alpha before moving
// it. If the second play took the raised position as its start, the word would end higher after
// every interruption.
TEST_F(JudgementTextTest, PlayedAgainMidwayStartsOverFromRest) {
    TextScoreBonusEffect* text = Make(TextScoreBonusEffect::MakeTemplate());
    text->PlayEffectByState(TouchState::PERFECT, "1", "");
    const float startY = text->gTextPerfect->transform().localPosition().y;
    // Stops partway through the one-second timeline, when the word has left its resting place.
    Tick(Frames(0.6f));
    text->PlayEffectByState(TouchState::PERFECT, "2", "");
    EXPECT_FLOAT_EQ(text->gTextPerfect->transform().localPosition().y, startY);
    EXPECT_FLOAT_EQ(Alpha(text->gTextPerfect), 1.f);
    Tick(Frames(1.f));
    EXPECT_FLOAT_EQ(text->gTextPerfect->transform().localPosition().y, startY) << "rests where it began, not higher";
}

// ---------------------------------------------------------------- in the battle

class JudgementTextBattleTest : public BattleTest {};

// Checks that the pool levels off instead of growing with each hit. Sixteen judgements half a
// second apart, each with a text of one second, need no more than three texts, and the pool must
// have its final size by the fifth recorded change.
TEST_F(JudgementTextBattleTest, ASongReusesAFewFullTextsPlacedBelowTheCentre) {
    StartSong("battle-dense");
    RunToMusicStart();
    // battle-dense: a player note every half second, lanes in turn.
    std::vector<ScriptNote> notes;
    // Each entry is a lane and a time: the first note is lane 0 at 1.0 seconds, the sixth is lane
    // 1 at 3.5, and the last is lane 3 at 8.5.
    for (int i = 0; i < 16; ++i) notes.push_back({i % 4, 1.f + 0.5f * static_cast<float>(i)});
    std::vector<std::size_t> sizes;  // texts made so far, at each judgement
    int judged = 0;
    // Texts in use and texts at rest together give the number created so far, since a text moves
    // between the two lists.
    auto made = [this] { return battle->textTouchEffPool.inUseObjects.size() + battle->textTouchEffPool.freeObjects.size(); };
    // Adds up the four hit ratings; misses are not included, so reaching the full count means that
    // no scripted note was lost.
    auto judgements = [this] { return battle->perfectCount + battle->goodCount + battle->coolCount + battle->badCount; };
    Play(ExactSteps(notes), false, [&] { return SongOver() || judgements() >= 16; }, [&] {
        // Records the pool's size on steps where the count has changed. Two judgements within one
        // step would leave a single entry, so the list can be shorter than the number of notes.
        if (judgements() != judged) sizes.push_back(made());
        judged = judgements();
    });
    Tick(90);  // the last texts fade out
    ASSERT_EQ(judgements(), 16);
    // Must be an assert, because sizes[4] is read below and the list may hold fewer entries than
    // there were judgements.
    ASSERT_GE(sizes.size(), 8u);
    EXPECT_LE(made(), 3u) << "one second of text, a judgement every half second";
    EXPECT_EQ(sizes[4], made()) << "the pool stopped growing after the first few";
    EXPECT_TRUE(battle->textTouchEffPool.inUseObjects.empty());
    // With nothing in use any more, the free list holds every text the song made, so placement and
    // form are checked on all of them.
    for (const auto& object : battle->textTouchEffPool.freeObjects) {
        const auto* text = object->GetComponent<TextScoreBonusEffect>();
        ASSERT_NE(text, nullptr);
        EXPECT_TRUE(text->container) << "the battle's text is the full form";
        const glm::vec3 p = object->transform().position();
        EXPECT_NEAR(p.x, 0.f, 1e-4f);
        EXPECT_NEAR(p.y, -2.f, 1e-4f);
        EXPECT_FLOAT_EQ(object->transform().localScale().y, 1.3f);
        // A text at rest still keeps the combo it last showed, which proves that each one in the
        // pool was really played.
        EXPECT_EQ(text->comboText.empty(), false);
    }
}

// Judgements half a second apart, each text a second long: the new one takes the place of the
// one still fading, so one is on screen at a time and it is the latest.
TEST_F(JudgementTextBattleTest, ANewJudgementReplacesTheOneStillFading) {
    StartSong("battle-dense");
    RunToMusicStart();
    std::vector<ScriptNote> notes;
    for (int i = 0; i < 8; ++i) notes.push_back({i % 4, 1.f + 0.5f * static_cast<float>(i)});
    auto judgements = [this] { return battle->perfectCount + battle->goodCount + battle->coolCount + battle->badCount; };
    std::size_t mostShown = 0;
    int checked = 0;
    // The second callback runs on each step of the song, so an overlap lasting a single step is
    // still caught.
    Play(ExactSteps(notes), false, [&] { return SongOver() || judgements() >= 8; }, [&] {
        std::size_t shown = 0;
        const TextScoreBonusEffect* playing = nullptr;
        // Both lists are searched, so a text that is still playing is counted whichever list it
        // sits in.
        for (const auto* list : {&battle->textTouchEffPool.inUseObjects, &battle->textTouchEffPool.freeObjects})
            for (const auto& object : *list) {
                const auto* text = object ? object->GetComponent<TextScoreBonusEffect>() : nullptr;
                // Playing alone is not enough: a text whose object is hidden is not on screen and
                // does not count as stacked.
                if (text && text->isPlaying() && object->activeInHierarchy()) {
                    ++shown;
                    playing = text;
                }
            }
        mostShown = std::max(mostShown, shown);
        if (shown == 1 && judgements() > 0) {
            // The shown combo must equal the battle's current one, so a single visible text that
            // belongs to the previous hit fails here.
            EXPECT_EQ(playing->comboText, std::to_string(battle->combo)) << "an older judgement is the one shown";
            ++checked;
        }
    });
    ASSERT_EQ(judgements(), 8);
    EXPECT_EQ(mostShown, 1u) << "judgement texts stacked";
    // The comparison above runs when exactly one text is up, so this makes sure it ran at least
    // once and did not pass for lack of texts.
    EXPECT_GT(checked, 0);
}

}  // namespace
}  // namespace bb::test
