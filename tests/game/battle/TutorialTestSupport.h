#pragma once
// The tutorial song on the battle fixture: a story list that opens with the song "tutorial"
// (chart fixtures/Level/tutorial-lesson.json), the tutorial's built-ins, and taps on lanes and
// on the dialogue box.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "BattleTestSupport.h"
#include "engine/ui/UI.h"
#include "game/battle/tutorial/TutorialController.h"
#include "game/screens/dialog/Dialog.h"

namespace bb::test {

// The lesson, player (P) and opponent (O) notes by lane and start time:
//   P0 0.5 | O1 1.5 | P1+P2 2.5 (chord) | O3 3.5 | P0 4.5 | O1 5.5 | P2 6.5 hold 1 s |
//   P3 8.5 hold 0.8 s | P1 10.0
// The opponent note at 1.5 is spawned while the first hint is still up, so it stays hidden.
inline constexpr float kLessonSeconds = 12.f;
inline constexpr float kLaneX[] = {-2.4f, -0.8f, 0.8f, 2.4f};
inline constexpr int kBoxFinger = 9;

class TutorialTest : public BattleTest {
protected:
    void SetUp() override {
        BattleTest::SetUp();
        TutorialController::RegisterBuiltIn();
        eng::Resources::RegisterBuiltIn<MapData>("maps/" + Song::TutorialId, [] {
            std::shared_ptr<MapData> stage = BattleScene::PlainStage();
            stage->path = "maps/" + Song::TutorialId;
            stage->musicInst = eng::test::ConstantClip(
                static_cast<std::int64_t>(std::llround(kLessonSeconds * eng::kAudioSampleRate)), 0.f, "lesson");
            return stage;
        });
    }

    // The level state on the tutorial song (first of the list, or second after another song),
    // then the battle scene around it.
    GameController* StartTutorial(GameMode mode = GameMode::StoryMode, bool first = true) {
        auto catalogue = std::make_shared<SongData>();
        auto lesson = std::make_shared<Song>(Song::TutorialId, "tutorial-lesson", "Tutorial", "Test", true, false,
                                             true, false);
        auto other = std::make_shared<Song>("battle-basic", "battle-basic", "battle-basic", "Test", true, false,
                                            true, false);
        for (const auto& song : {lesson, other}) song->week = song->authoredWeek = 1;
        catalogue->listSong = first ? std::vector<SongPtr>{lesson, other} : std::vector<SongPtr>{other, lesson};
        level = eng::GameObject::Create("LevelController")->AddComponent<LevelController>(catalogue);
        level->StartGame(mode, Song::TutorialId);
        BattleScene::Register();
        battle = BattleScene::Build();
        return battle;
    }

    TutorialController* Tutorial() const { return battle->GetComponent<TutorialController>(); }
    bool Paused() const { return battle->gameState == GameState::PAUSE_TUTORIAL; }

    // Runs until the tutorial pauses the song.
    void RunToPause() {
        ASSERT_TRUE(TickUntil([this] { return Paused() || SongOver(); }, 3000)) << "no pause";
        ASSERT_TRUE(Paused()) << "the song ended without a pause";
    }

    // A finger down on a lane's receptor for two frames.
    void TapLane(int lane) {
        eng::Input::InjectTouch(lane, eng::TouchPhase::Began, LanePoint(lane));
        Tick();
        eng::Input::InjectTouch(lane, eng::TouchPhase::Ended, LanePoint(lane));
        Tick();
    }
    void HoldLane(int lane, bool down) {
        eng::Input::InjectTouch(lane, down ? eng::TouchPhase::Began : eng::TouchPhase::Ended, LanePoint(lane));
        Tick();
    }

    // The x of every hint marker shown, sorted.
    std::vector<float> HintXs() const {
        std::vector<float> xs;
        for (eng::GameObject* hint : Tutorial()->ShownHints()) xs.push_back(hint->transform().position().x);
        std::sort(xs.begin(), xs.end());
        return xs;
    }

    static std::vector<Dialog*> OpenDialogues() { return eng::World::Current().FindObjectsOfType<Dialog>(); }

    void TapBox(const Dialog& dialog) {
        const eng::Image* panel = dialog.GetComponentInChildren<eng::Image>();
        ASSERT_NE(panel, nullptr);
        const glm::vec2 centre = eng::RectTransform::Of(panel->gameObject())->GetScreenBounds().center();
        eng::Input::InjectTouch(kBoxFinger, eng::TouchPhase::Began, centre);
        Tick();
        eng::Input::InjectTouch(kBoxFinger, eng::TouchPhase::Ended, centre);
        Tick();
    }

    // Taps the box until it closes.
    void CloseDialogue(Dialog& dialog) {
        eng::Ref<Dialog> box(&dialog);
        for (int i = 0; i < 20 && box && box->gameObject()->activeInHierarchy(); ++i) TapBox(*box);
        ASSERT_FALSE(box && box->gameObject()->activeInHierarchy()) << "the dialogue did not close";
    }

    // Ticks until one dialogue box is open and returns it.
    Dialog* RunToDialogue() {
        if (!TickUntil([] { return !OpenDialogues().empty(); }, 3000)) return nullptr;
        return OpenDialogues().front();
    }

    // Taps the lane of every hand until the song stops on a dialogue or `until` holds.
    void PlayHands(const std::function<bool()>& until) {
        for (int i = 0; i < 50 && !until(); ++i) {
            TickUntil([&] { return Paused() || until() || SongOver(); }, 3000);
            if (until() || SongOver() || !OpenDialogues().empty()) return;
            for (float x : HintXs()) TapLane(LaneOf(x));
        }
    }

    static int LaneOf(float x) {
        int best = 0;
        for (int lane = 1; lane < 4; ++lane)
            if (std::fabs(kLaneX[lane] - x) < std::fabs(kLaneX[best] - x)) best = lane;
        return best;
    }
};

}  // namespace bb::test
