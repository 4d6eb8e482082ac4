#pragma once
// A player for the program's songs: presses each lane as its note meets the tap line, holds long
// notes to their tails and taps open dialogue boxes. Shared by the tests that play whole weeks.
#include <array>

#include <SDL.h>

#include "engine/core/Core.h"
#include "engine/input/Input.h"
#include "engine/render/camera/Camera.h"
#include "engine/ui/UI.h"
#include "game/battle/flow/GameController.h"
#include "game/battle/highway/BoxBase.h"
#include "game/screens/dialog/Dialog.h"
#include "game/state/common/AppConstants.h"

namespace bb::test {

using bb::BoxBase;
using bb::GameController;

inline constexpr int kBoxFinger = 9;  // fingers 0..3 are the lanes

inline bool IsShown(const eng::Ref<eng::GameObject>& object) { return object && object->activeInHierarchy(); }

inline glm::vec2 CentreOf(eng::GameObject* object) { return eng::RectTransform::Of(object)->GetScreenBounds().center(); }

// Plays the song as a player would, one decision before each frame: a lane goes down when a
// player note of that lane meets the perfect line, a tap comes up the next frame, a hold stays
// down until its tail has passed; an open dialogue box is tapped until it closes. A lane with
// no note at the line is never pressed.
class Bot {
public:
    // How the bot plays: the screen's lanes and a tap on the box, or the keyboard alone (the
    // lane keys D F J K, Enter on the box).
    enum class Hands { Touch, Keys };

    explicit Bot(GameController& battle, Hands hands = Hands::Touch) : battle_(&battle), hands_(hands) {}
    // Plays whichever battle is current, on touch: a new battle lifts every finger of the last.
    Bot() : follows_(true) {}

    int presses = 0;
    int holdsPlayed = 0;
    int dialogueTaps = 0;

    void BeforeFrame() {
        if (follows_ && GameController::THIS.get() != battle_.get()) {
            LiftAll();
            battle_ = GameController::THIS.get();
        }
        GameController* battle = battle_.get();
        if (!battle) return;
        TapDialogue();
        const bool inPlay = battle->gameState == bb::GameState::PLAYING ||
                            battle->gameState == bb::GameState::PAUSE_TUTORIAL;
        for (int lane = 0; lane < GameController::kLaneCount; ++lane) {
            Finger& finger = fingers_[static_cast<std::size_t>(lane)];
            if (finger.down) {
                if (!inPlay || !KeepsHolding(finger)) Lift(lane);
                continue;
            }
            if (!inPlay) continue;
            if (BoxBase* note = NoteAtLine(*battle, lane)) Press(lane, note);
        }
    }

    // Every finger up (the song is over).
    void LiftAll() {
        for (int lane = 0; lane < GameController::kLaneCount; ++lane)
            if (fingers_[static_cast<std::size_t>(lane)].down) Lift(lane);
        if (boxFingerDown_) {
            if (hands_ == Hands::Keys)
                eng::Input::InjectKey(SDLK_RETURN, false);
            else
                eng::Input::InjectTouch(kBoxFinger, eng::TouchPhase::Ended, boxPoint_);
            boxFingerDown_ = false;
        }
    }

private:
    struct Finger {
        bool down = false;
        eng::Ref<BoxBase> note;
        bool hold = false;
        glm::vec2 at{0.f};  // where a touch went down, and comes up
    };

    static bool InUse(const BoxBase* note) { return note && note->gameObject()->activeInHierarchy(); }

    // One tap at a time on the open box: down this frame, up the next.
    void TapDialogue() {
        if (boxFingerDown_) {
            if (hands_ == Hands::Keys)
                eng::Input::InjectKey(SDLK_RETURN, false);
            else
                eng::Input::InjectTouch(kBoxFinger, eng::TouchPhase::Ended, boxPoint_);
            boxFingerDown_ = false;
            return;
        }
        for (bb::Dialog* dialog : eng::World::Current().FindObjectsOfType<bb::Dialog>()) {
            const eng::Image* panel = dialog->GetComponentInChildren<eng::Image>();
            if (!panel) continue;
            boxPoint_ = CentreOf(panel->gameObject());
            if (hands_ == Hands::Keys)
                eng::Input::InjectKey(SDLK_RETURN, true);
            else
                eng::Input::InjectTouch(kBoxFinger, eng::TouchPhase::Began, boxPoint_);
            boxFingerDown_ = true;
            ++dialogueTaps;
            return;
        }
    }

    // The player note of `lane` that the next frame brings nearest to the perfect line, when
    // that frame is the nearest one to its meeting it.
    BoxBase* NoteAtLine(GameController& battle, int lane) {
        const float line = battle.PerfectLineY(false);
        // How far the next frame moves the notes (nothing while the song stands).
        const float step = battle.isPlaying() ? battle.boxSpeed * static_cast<float>(eng::Time::deltaTime()) : 0.f;
        BoxBase* best = nullptr;
        float bestY = 0.f;
        battle.ForEachNoteObjectInUse([&](eng::GameObject* object) {
            BoxBase* note = object->GetComponent<BoxBase>();
            if (!InUse(note) || note->isOpponent || note->lane != lane || note->isNoteDownToUp) return;
            if (note->isTouched || !note->IsMustTouch() || note->isTriggerMissed) return;
            const float next = battle.BoxWorldY(note) - step;
            if (next > line + step / 2.f || next < line - bb::AppConstants::TOUCH_LINE_TOLERANCE) return;
            if (!best || next < bestY) {
                best = note;
                bestY = next;
            }
        });
        return best;
    }

    bool KeepsHolding(const Finger& finger) const {
        const BoxBase* note = finger.note.get();
        return finger.hold && InUse(note) && note->isTouched && !note->IsTouchEnd() && !note->IsHoldPassedLine();
    }

    glm::vec2 LanePoint(int lane) const {
        const GameController& battle = *battle_;
        const auto& receptor = battle.listTouchEffect.at(static_cast<std::size_t>(lane));
        const glm::vec3 p = battle.mainCamera->WorldToScreenPoint(receptor->transform().position());
        return {p.x, p.y};
    }

    void Press(int lane, BoxBase* note) {
        Finger& finger = fingers_[static_cast<std::size_t>(lane)];
        finger = {true, note, note->IsLongNote(), hands_ == Hands::Keys ? glm::vec2{0.f} : LanePoint(lane)};
        if (hands_ == Hands::Keys)
            eng::Input::InjectKey(kLaneKeys[static_cast<std::size_t>(lane)], true);
        else
            eng::Input::InjectTouch(lane, eng::TouchPhase::Began, finger.at);
        ++presses;
        if (finger.hold) ++holdsPlayed;
    }

    void Lift(int lane) {
        Finger& finger = fingers_[static_cast<std::size_t>(lane)];
        if (hands_ == Hands::Keys)
            eng::Input::InjectKey(kLaneKeys[static_cast<std::size_t>(lane)], false);
        else
            eng::Input::InjectTouch(lane, eng::TouchPhase::Ended, finger.at);
        finger = {};
    }

    static constexpr std::array<eng::Key, GameController::kLaneCount> kLaneKeys{SDLK_d, SDLK_f, SDLK_j, SDLK_k};

    eng::Ref<GameController> battle_;
    Hands hands_ = Hands::Touch;
    bool follows_ = false;
    std::array<Finger, GameController::kLaneCount> fingers_{};
    bool boxFingerDown_ = false;
    glm::vec2 boxPoint_{0.f};
};

}  // namespace bb::test
