// A stage that brings its own health bar, time bar, hit effect and judgement text: the battle
// shows them in place of its own from the moment the stage loads.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "game/battle/BattleTestSupport.h"
#include "engine/ui/UI.h"
#include "game/battle/hud/bars/HudBars.h"
#include "game/battle/hud/bars/MusicTimeBar.h"
#include "game/battle/hud/labels/TextScoreBonusEffect.h"
#include "game/battle/props/TouchEffect.h"
#include "game/battle/stage/content/StageEffects.h"
#include "game/state/scene/SceneObjectPool.h"

namespace bb::test {
namespace {

// 0xcc is 204, and 204 / 255 gives 0.8. The tests compare with EXPECT_EQ, so this has to match the
// colour read from the hex text exactly.
const eng::Color kGold{1.f, 0xcc / 255.f, 0.f, 1.f};  // "#ffcc00"

class StageLooksBattle : public BattleTest {
protected:
    void SetUp() override {
        // The base set-up runs first and the stage is registered after it, but still before a test
        // calls StartSong, which loads the stage by this name.
        BattleTest::SetUp();
        // battle-basic's stage, with the looks its stage file would give.
        eng::Resources::RegisterBuiltIn<MapData>("maps/battle-basic", [] {
            std::shared_ptr<MapData> stage = BattleScene::PlainStage();
            stage->path = "maps/battle-basic";
            // Ten seconds of samples at value zero: the song has a real length to play through but
            // makes no sound.
            stage->musicInst = eng::test::ConstantClip(10 * eng::kAudioSampleRate, 0.f, "battle-basic");
            // The layout is copied, changed and put back, so the one PlainStage handed out stays
            // as it was. The two bars' looks belong to the layout, while the hit effect and the
            // judgement text are set on the stage itself.
            auto layout = std::make_shared<MapData::Layout>(*stage->layout);
            layout->healthBar = HudBars::ReadHealthBarLook(nlohmann::json::parse(R"({"playerColor": "#ffcc00"})"),
                                                           "test", nullptr);
            layout->timeBar = HudBars::ReadTimeBarLook(nlohmann::json::parse(R"({"fillColor": "#ffcc00"})"), "test",
                                                       nullptr);
            stage->layout = layout;
            stage->tapEffect = StageEffects::ReadTapEffect(nlohmann::json::parse(R"({"id": "gold-sparks"})"), "test",
                                                           nullptr);
            stage->textScoreBonusEffect = StageEffects::ReadJudgementText(
                nlohmann::json::parse(R"({"form": "simple", "perfectColor": "#ffcc00"})"), "test");
            return stage;
        });
    }
};

TEST_F(StageLooksBattle, TheStagesPiecesReplaceTheBattlesOwn) {
    StartSong("battle-basic");
    RunToMusicStart();
    HealthBar* bar = battle->healthBar.get();
    ASSERT_TRUE(bar);
    EXPECT_EQ(bar->myHealthImage->color(), kGold) << "the stage's health bar is the battle's";
    // The bar component may sit on the custom object itself or somewhere below it, so either place
    // is accepted.
    EXPECT_TRUE(bar->transform().IsChildOf(&battle->mapData->healthBarCustom->transform()) ||
                bar->gameObject() == battle->mapData->healthBarCustom.get());
    EXPECT_TRUE(bar->gameObject()->activeInHierarchy()) << "shown with the HUD";
    int shownTimeBars = 0;
    // Hidden bars are left out of this search. The battle's own time bar may still exist, as long
    // as it does not show.
    for (MusicTimeBar* time : eng::FindObjectsOfType<MusicTimeBar>(false)) {
        ++shownTimeBars;
        EXPECT_EQ(time->sliderTime->fillRect->gameObject()->GetComponent<eng::Image>()->color(), kGold);
    }
    EXPECT_EQ(shownTimeBars, 1) << "only the stage's time bar shows";

    // Every player note is hit on time up to the end of the song, so that hit effects and
    // judgement texts have been made before they are counted.
    Play(ExactSteps(kBasicPlayerNotes), false, [this] { return SongOver(); });

    int stageEffects = 0, otherEffects = 0;
    // Hidden effects are counted too, since one that has finished its burst need not be active any
    // more. One from the battle's own effect would raise the second counter even if it no longer
    // shows.
    for (TouchEffect* effect : eng::FindObjectsOfType<TouchEffect>(true))
        (effect->id == "gold-sparks" ? stageEffects : otherEffects) += 1;
    EXPECT_GT(stageEffects, 0) << "hits burst in the stage's effect";
    EXPECT_EQ(otherEffects, 0);
    int texts = 0;
    for (TextScoreBonusEffect* text : eng::FindObjectsOfType<TextScoreBonusEffect>(true)) {
        ++texts;
        // A text without a container is how the simple form is told apart here.
        EXPECT_FALSE(text->container) << "the stage's simple form";
        EXPECT_EQ(text->colorEffectPerfect, kGold);
    }
    // Without this count the checks in the loop would pass when no text was made at all.
    EXPECT_GT(texts, 0);
}

}  // namespace
}  // namespace bb::test
