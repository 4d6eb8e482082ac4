// A stage's own health bar, time bar, hit effect and judgement text from its stage file, and
// the built-in ones kept when a value cannot be used.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "StageFixture.h"
#include "engine/render/sprites/ParticleEmitter.h"
#include "engine/ui/UI.h"
#include "game/battle/hud/bars/HealthBar.h"
#include "game/battle/hud/bars/MusicTimeBar.h"
#include "game/battle/hud/labels/TextScoreBonusEffect.h"
#include "game/battle/props/TouchEffect.h"
#include "game/battle/stage/content/MapData.h"
#include "game/state/scene/SceneObjectPool.h"

namespace bb::test {
namespace {

// Builds stages from fragments of stage-file JSON and checks the look of the health bar, time bar,
// hit effect and judgement text that come out. The fixture's Build turns the keys into a live
// MapData, and warnings_ gathers the log lines that loading produces. Bars are ready-made objects
// on the stage, while the hit effect and judgement text have to be instantiated before their
// components can be read. Good values must arrive without a warning; unusable ones must leave a
// built-in value or no custom piece, log a reason and let the stage load.
class StageLooks : public StageKeysTest {};

// 0xcc is 204, and 204 / 255 gives a green of 0.8. The same division keeps the exact comparisons
// with a parsed colour valid.
const eng::Color kGold{1.f, 0xcc / 255.f, 0.f, 1.f};  // "#ffcc00"

TEST_F(StageLooks, EachKeyGivesTheStageItsOwnPiece) {
    MapData* stage = Build(R"(
        "healthBarCustom": {"playerColor": "#ffcc00", "opponentColor": "#0000ff", "size": [400, 40],
                            "image": "stages/sample-stage"},
        "timeBarCustom": {"fillColor": "#ffcc00", "size": [300, 20]},
        "tapEffect": {"id": "gold-sparks", "time": 0.5, "burst": 8,
                      "laneColors": ["#ffcc00", "#ffcc00", "#ffcc00", "#ffcc00"], "image": "stages/sample-stage"},
        "textScoreBonusEffect": {"form": "simple", "perfectColor": "#ffcc00"})");
    ASSERT_TRUE(stage);
    // A key that was read but partly refused would still build a stage, so the empty log is what
    // shows that each value was accepted.
    EXPECT_EQ(warnings_, "");

    ASSERT_TRUE(stage->healthBarCustom);
    EXPECT_FALSE(stage->healthBarCustom->activeSelf());  // hidden until the battle takes it
    auto* health = stage->healthBarCustom->GetComponent<HealthBar>();
    ASSERT_TRUE(health);
    EXPECT_EQ(health->myHealthImage->color(), kGold);
    EXPECT_EQ(health->opHealthImage->color(), eng::Color(0.f, 0.f, 1.f, 1.f));
    // The two numbers of size are width, then height, in the rect's sizeDelta.
    EXPECT_EQ(eng::RectTransform::Of(stage->healthBarCustom.get())->sizeDelta(), glm::vec2(400.f, 40.f));

    ASSERT_TRUE(stage->timeBarCustom);
    auto* time = stage->timeBarCustom->GetComponent<MusicTimeBar>();
    ASSERT_TRUE(time && time->sliderTime);
    // The fill colour lands on the image of the slider's fill rect, not on the bar's own object.
    EXPECT_EQ(time->sliderTime->fillRect->gameObject()->GetComponent<eng::Image>()->color(), kGold);

    ASSERT_TRUE(stage->tapEffect);
    // tapEffect is a template, so a copy is made to look at the values a played effect would
    // carry.
    eng::GameObject* spark = stage->tapEffect->Instantiate(nullptr);
    auto* effect = spark->GetComponent<TouchEffect>();
    ASSERT_TRUE(effect);
    EXPECT_EQ(effect->id, "gold-sparks");
    EXPECT_FLOAT_EQ(effect->time, 0.5f);
    EXPECT_EQ(effect->burstCount, 8);
    EXPECT_EQ(effect->colorLane.at(2), kGold);
    // Shows that the picture named by the image key was found and handed to the particle emitter.
    EXPECT_TRUE(effect->particle->sprite);

    ASSERT_TRUE(stage->textScoreBonusEffect);
    auto* text = stage->textScoreBonusEffect->Instantiate(nullptr)->GetComponent<TextScoreBonusEffect>();
    ASSERT_TRUE(text);
    EXPECT_FALSE(text->container);  // the simple form
    EXPECT_EQ(text->colorEffectPerfect, kGold);
    // The JSON sets just the perfect colour. A colour it leaves out must equal that of a plainly
    // created effect, so the expectation follows the built-in value if that changes.
    EXPECT_EQ(text->colorEffectBad, TextScoreBonusEffect::Create(nullptr)->colorEffectBad);
}

TEST_F(StageLooks, EveryCopyOfTheStageHasItsOwnBars) {
    // Empty objects are enough to ask for custom bars; their fields then keep the built-in look.
    MapData* first = Build(R"("healthBarCustom": {}, "timeBarCustom": {})");
    ASSERT_TRUE(first && first->healthBarCustom && first->timeBarCustom);
    // The template keeps the description and makes the bars on Instantiate. A bar held by the
    // template itself would be shared between copies.
    EXPECT_FALSE(stageTemplate_->healthBarCustom);
    MapData* second = stageTemplate_->Instantiate(eng::GameObject::Create("other"));
    EXPECT_NE(second->healthBarCustom.get(), first->healthBarCustom.get());
    // The bar hangs below its own stage in the hierarchy, so it belongs to that copy and not to
    // the first one.
    EXPECT_TRUE(second->timeBarCustom->transform().IsChildOf(&second->transform()));
}

// One unusable value: the JSON to build from, a check on the finished stage, and a piece of the
// log line expected for it.
struct BadLook {
    const char* name;
    std::string keys;
    std::function<bool(const MapData&)> kept;  // the built-in value survived
    const char* logged;
};

TEST_F(StageLooks, UnusableValuesKeepTheBuiltInOnesWithALogLine) {
    // Default-constructed looks supply the expected colours and sizes, so these cases need no copy
    // of the numbers.
    const HealthBarLook plainHealth;
    const TimeBarLook plainTime;
    // The bar is tested for null first, so a stage that dropped it fails the check instead of
    // crashing the test.
    auto healthColour = [&](const MapData& m) {
        return m.healthBarCustom && m.healthBarCustom->GetComponent<HealthBar>()->myHealthImage->color() == plainHealth.player;
    };
    auto healthSize = [&](const MapData& m) {
        return m.healthBarCustom && eng::RectTransform::Of(m.healthBarCustom.get())->sizeDelta() == plainHealth.size;
    };
    auto timeSize = [&](const MapData& m) {
        return m.timeBarCustom && eng::RectTransform::Of(m.timeBarCustom.get())->sizeDelta() == plainTime.size;
    };
    // Each call instantiates another copy, so the checks that call it twice look at two equal
    // effects.
    auto effect = [](const MapData& m) {
        return m.tapEffect ? m.tapEffect->Instantiate(nullptr)->GetComponent<TouchEffect>() : nullptr;
    };
    // Two outcomes are covered. A health bar or hit effect that is not an object gives no custom
    // piece at all, while a bad field inside an object still gives the piece with that field at
    // its built-in value: a burst of 1000 becomes 16, and a time of 1e30 becomes 1.
    const std::vector<BadLook> cases = {
        {"a health bar that is not an object", R"("healthBarCustom": "red")",
         [](const MapData& m) { return !m.healthBarCustom; }, "not an object"},
        {"an unreadable colour", R"("healthBarCustom": {"playerColor": "greenish"})", healthColour, "not a colour"},
        {"a colour that is a number", R"("healthBarCustom": {"playerColor": 5})", healthColour, "not a colour"},
        {"a bar too wide", R"("healthBarCustom": {"size": [5000, 26]})", healthSize, "size must be"},
        {"a bar of one number", R"("healthBarCustom": {"size": 30})", healthSize, "size must be"},
        {"a time bar of no height", R"("timeBarCustom": {"size": [300, 0]})", timeSize, "size must be"},
        {"a missing bar picture", R"("timeBarCustom": {"image": "stages/none"})",
         [](const MapData& m) { return m.timeBarCustom != nullptr; }, "picture not found"},
        {"a hit effect that is a list", R"("tapEffect": [1])", [](const MapData& m) { return !m.tapEffect; },
         "not an object"},
        {"a hit effect shown forever", R"("tapEffect": {"time": 1e30})",
         [&](const MapData& m) { return effect(m) && effect(m)->time == 1.f; }, "time must be"},
        {"a burst beyond the emitter", R"("tapEffect": {"burst": 1000})",
         [&](const MapData& m) { return effect(m) && effect(m)->burstCount == 16; }, "burst must be"},
        {"three lane colours", R"("tapEffect": {"laneColors": ["#fff", "#fff", "#fff"]})",
         [&](const MapData& m) { return effect(m) && effect(m)->colorLane == TouchEffect::DefaultLaneColours(); },
         "laneColors must be"},
        {"an empty pool id", R"("tapEffect": {"id": ""})",
         [&](const MapData& m) { return effect(m) && effect(m)->id == "stage"; }, "id must be"},
        {"an unknown judgement form", R"("textScoreBonusEffect": {"form": "huge"})",
         [](const MapData& m) {
             // The built-in form has a container and the simple one has none, so a container here
             // means that the unknown form was not taken as simple.
             return m.textScoreBonusEffect &&
                    m.textScoreBonusEffect->Instantiate(nullptr)->GetComponent<TextScoreBonusEffect>()->container;
         },
         "form must be"},
    };
    for (const BadLook& c : cases) {
        SCOPED_TRACE(c.name);
        MapData* stage = Build(c.keys);
        ASSERT_TRUE(stage);
        EXPECT_TRUE(c.kept(*stage));
        // A part of the message is matched, so the rest of the line may change freely. The whole
        // log is printed when it is missing.
        EXPECT_NE(warnings_.find(c.logged), std::string::npos) << warnings_;
        EXPECT_TRUE(stage->myPlayer && stage->opPlayer);
        // The log is gathered across builds. Left in place, one case's "size must be" would
        // satisfy the next case that expects the same words.
        warnings_.clear();
    }
}

}  // namespace
}  // namespace bb::test
