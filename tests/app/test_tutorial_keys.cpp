// The tutorial song through the program's battle scene on the built content, played from the
// keyboard only by a bot that does what the lessons say: a lane key (D F J K) goes down when a
// note of its lane meets the line and, for a hold, stays down until the tail has passed; Enter
// pages every dialogue box. It must end the song without a single miss.
#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <string>

#include "ProgramRun.h"
#include "game/battle/highway/BoxBase.h"
#include "game/battle/hud/GameUI.h"
#include "game/battle/tutorial/TutorialController.h"
#include "game/music/playback/MusicController.h"
#include "game/screens/dialog/Dialog.h"
#include "game/state/catalogue/Song.h"

namespace bb::test {
namespace {

constexpr eng::Key kLaneKeys[] = {SDLK_d, SDLK_f, SDLK_j, SDLK_k};
constexpr int kSongFrames = 60 * 240;

class KeyBot {
public:
    explicit KeyBot(GameController& battle) : battle_(&battle) {}

    int presses = 0;
    int holds = 0;
    int pages = 0;
    // Keep this lane down from the first press on it until `stopResting` holds (a player who
    // rests a finger on a key through the dialogues).
    int restingLane = -1;
    std::function<bool()> stopResting;
    // Whether the hold lesson has been given (later holds are played without a pause).
    std::function<bool()> lessonGiven;
    // Dialogue boxes are paged by mouse clicks on them rather than by Enter.
    bool pageByClick = false;

    void BeforeFrame() {
        GameController* battle = battle_.get();
        if (!battle) return;
        PageDialogue();
        const bool inPlay = battle->gameState == GameState::PLAYING || battle->gameState == GameState::PAUSE_TUTORIAL;
        for (int lane = 0; lane < 4; ++lane) {
            Lane& l = lanes_[static_cast<std::size_t>(lane)];
            if (l.down) {
                if (!inPlay || !KeepsHolding(l, lane)) Up(lane);
                continue;
            }
            if (!inPlay) continue;
            BoxBase* note = NoteAtLine(*battle, lane);
            // A new player lets each note come to the line, where the lesson holds it; holds
            // after the lesson's one get no pause and are met on time.
            const bool held = battle->gameState == GameState::PAUSE_TUTORIAL;
            if (note && (held || (note->IsLongNote() && lessonGiven && lessonGiven()))) Down(lane, note);
        }
    }

    void AllUp() {
        for (int lane = 0; lane < 4; ++lane)
            if (lanes_[static_cast<std::size_t>(lane)].down) Up(lane);
        if (enterDown_) eng::Input::InjectKey(SDLK_RETURN, false);
        enterDown_ = false;
    }

private:
    struct Lane {
        bool down = false;
        eng::Ref<BoxBase> note;
        bool resting = false;
    };

    void PageDialogue() {
        if (enterDown_) {
            if (pageByClick)
                eng::Input::InjectPointer(false, clickAt_);
            else
                eng::Input::InjectKey(SDLK_RETURN, false);
            enterDown_ = false;
            return;
        }
        for (Dialog* dialog : eng::FindObjectsOfType<Dialog>()) {
            if (!dialog->gameObject()->activeInHierarchy()) continue;
            if (pageByClick) {
                const eng::Image* panel = dialog->GetComponentInChildren<eng::Image>();
                if (!panel) continue;
                clickAt_ = eng::RectTransform::Of(const_cast<eng::GameObject*>(panel->gameObject()))->GetScreenBounds().center();
                eng::Input::InjectPointer(true, clickAt_);
            } else {
                eng::Input::InjectKey(SDLK_RETURN, true);
            }
            enterDown_ = true;
            ++pages;
            return;
        }
    }

    static bool InUse(const BoxBase* note) { return note && note->gameObject()->activeInHierarchy(); }

    // The player note of the lane that the next frame brings to the line.
    static BoxBase* NoteAtLine(GameController& battle, int lane) {
        const float line = battle.PerfectLineY(false);
        const float step = battle.isPlaying() ? battle.boxSpeed * static_cast<float>(eng::Time::deltaTime()) : 0.f;
        BoxBase* best = nullptr;
        battle.ForEachNoteObjectInUse([&](eng::GameObject* object) {
            BoxBase* note = object->GetComponent<BoxBase>();
            if (!InUse(note) || note->isOpponent || note->lane != lane || note->isTouched || !note->IsMustTouch() ||
                note->isTriggerMissed)
                return;
            const float next = battle.BoxWorldY(note) - step;
            if (next > line + step / 2.f || next < line - AppConstants::TOUCH_LINE_TOLERANCE) return;
            if (!best || battle.BoxWorldY(note) < battle.BoxWorldY(best)) best = note;
        });
        return best;
    }

    bool KeepsHolding(Lane& l, int /*lane*/) {
        if (l.resting && !(stopResting && stopResting())) return true;
        l.resting = false;
        const BoxBase* note = l.note.get();
        return note && note->IsLongNote() && InUse(note) && note->isTouched && !note->IsTouchEnd() &&
               !note->IsHoldPassedLine();
    }

    void Down(int lane, BoxBase* note) {
        Lane& l = lanes_[static_cast<std::size_t>(lane)];
        l = {true, note, lane == restingLane};
        if (lane == restingLane) restingLane = -1;
        eng::Input::InjectKey(kLaneKeys[lane], true);
        ++presses;
        if (note->IsLongNote()) ++holds;
    }

    void Up(int lane) {
        lanes_[static_cast<std::size_t>(lane)] = {};
        eng::Input::InjectKey(kLaneKeys[lane], false);
    }

    eng::Ref<GameController> battle_;
    std::array<Lane, 4> lanes_{};
    bool enterDown_ = false;
    glm::vec2 clickAt_{0.f};
};

class TutorialByKeys : public ProgramRun {
protected:
    TutorialByKeys() { pictures_ = false; }

    // Plays the tutorial song to its end; the battle is left on its result panel.
    void Play(KeyBot& bot, GameController& battle) {
        GameUI& ui = *battle.gameUI;
        const bool ended =
            TickUntil([&] { return Shown(ui.gGameResult) || Shown(ui.gGameOver) || Shown(ui.gReplayScreen); },
                      kSongFrames, [&] { bot.BeforeFrame(); });
        bot.AllUp();
        ASSERT_TRUE(ended) << "the song did not end (music at " << battle.musicController->GetCurrentTimePlay() << " s)";
        ASSERT_TRUE(Shown(ui.gGameResult)) << "the song ended in a loss panel";
    }
};

TEST_F(TutorialByKeys, ABotFollowingTheLessonsWordsMissesNothing) {
    ASSERT_TRUE(StartSong(GameMode::StoryMode, Song::TutorialId));
    GameController& battle = *GameController::THIS;
    auto* tutorial = battle.GetComponent<TutorialController>();
    ASSERT_NE(tutorial, nullptr) << "the tutorial song runs without its lessons";
    KeyBot bot(battle);
    bot.lessonGiven = [tutorial] { return tutorial->isLongNoteHintShown(); };
    Play(bot, battle);
    EXPECT_EQ(battle.missCount, 0);
    EXPECT_EQ(battle.badCount, 0);
    EXPECT_GT(bot.holds, 0);
    EXPECT_TRUE(tutorial->isLongNoteHintShown());
    EXPECT_GT(bot.pages, 0) << "no dialogue was paged";
    EXPECT_FALSE(tutorial->isWrongTapHintShown()) << "a key of the bot was taken for a wrong tap";
}

// A lane key rests down from its first note through the hold lesson and the opponent's
// dialogue (paged by Enter, or by mouse clicks on the box) until that dialogue has closed:
// every lane, that one too, answers its key afterwards, and nothing is missed.
class HeldThroughDialogues : public TutorialByKeys, public ::testing::WithParamInterface<bool> {};

TEST_P(HeldThroughDialogues, ALaneKeyHeldThroughTheDialoguesLeavesEveryLaneAnswering) {
    ASSERT_TRUE(StartSong(GameMode::StoryMode, Song::TutorialId));
    GameController& battle = *GameController::THIS;
    auto* tutorial = battle.GetComponent<TutorialController>();
    ASSERT_NE(tutorial, nullptr);
    KeyBot bot(battle);
    bot.lessonGiven = [tutorial] { return tutorial->isLongNoteHintShown(); };
    bot.pageByClick = GetParam();
    bot.restingLane = 1;  // its first note comes before both dialogues, its next after them
    bool rested = false;
    bot.stopResting = [&] {
        rested = tutorial->isLongNoteHintShown() && tutorial->isOpponentHintShown() &&
                 eng::FindObjectsOfType<Dialog>().empty();
        return rested;
    };
    Play(bot, battle);
    EXPECT_TRUE(rested) << "the key was let go before both dialogues had come";
    EXPECT_EQ(battle.missCount, 0);
    EXPECT_GT(bot.pages, 0);
    EXPECT_FALSE(tutorial->isWrongTapHintShown());
}

INSTANTIATE_TEST_SUITE_P(Paging, HeldThroughDialogues, ::testing::Values(false, true),
                         [](const auto& tp) { return std::string(tp.param ? "ByClicks" : "ByEnter"); });

}  // namespace
}  // namespace bb::test
