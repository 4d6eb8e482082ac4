#pragma once
// A player for the modes' highways, on the keyboard: a lane key goes down as a note of its half
// meets its line (the next frame is the nearest one to the meeting), a tap's key comes up the
// next frame, a hold's key stays down until the hold has ended. The lower half's lanes are
// D F J K, the upper half's the arrow keys; in the notes-upward mode D F J K play the one
// (upper) line.
#include <array>

#include "engine/core/Core.h"
#include "engine/input/Input.h"
#include "game/battle/flow/GameController.h"
#include "game/battle/highway/BoxBase.h"
#include "game/state/common/AppConstants.h"

namespace bb::test {

class ModeBot {
public:
    // `upper`: the half this bot plays (a note's upward flag); `arrows`: its keys.
    ModeBot(GameController& battle, bool upper, bool arrows) : battle_(&battle), upper_(upper), arrows_(arrows) {}

    int presses = 0;
    int holds = 0;

    void BeforeFrame() {
        GameController* battle = battle_.get();
        if (!battle) return;
        const bool inPlay = battle->gameState == GameState::PLAYING;
        for (int lane = 0; lane < GameController::kLaneCount; ++lane) {
            Key& key = keys_[static_cast<std::size_t>(lane)];
            if (key.down) {
                if (!inPlay || !KeepsHolding(key)) Lift(lane);
                continue;
            }
            if (!inPlay) continue;
            if (BoxBase* note = NoteAtLine(*battle, lane)) Press(lane, note);
        }
    }

    void LiftAll() {
        for (int lane = 0; lane < GameController::kLaneCount; ++lane)
            if (keys_[static_cast<std::size_t>(lane)].down) Lift(lane);
    }

private:
    struct Key {
        bool down = false;
        eng::Ref<BoxBase> note;
        bool hold = false;
    };

    static bool InUse(const BoxBase* note) { return note && note->gameObject()->activeInHierarchy(); }

    BoxBase* NoteAtLine(GameController& battle, int lane) {
        const float line = battle.PerfectLineY(upper_);
        const float step = battle.boxSpeed * static_cast<float>(eng::Time::deltaTime());
        const float toward = upper_ ? 1.f : -1.f;  // the way the half's notes travel
        BoxBase* best = nullptr;
        float bestGap = 0.f;
        battle.ForEachNoteObjectInUse([&](eng::GameObject* object) {
            BoxBase* note = object->GetComponent<BoxBase>();
            if (!InUse(note) || note->lane != lane || note->isNoteDownToUp != upper_) return;
            if (!battle.isTwoDuelerMode && note->isOpponent) return;
            if (note->isTouched || !note->IsMustTouch() || note->isTriggerMissed) return;
            // How far short of the line the next frame leaves it (negative: past).
            const float gap = (line - (battle.BoxWorldY(note) + toward * step)) * toward;
            if (gap > step / 2.f || gap < -AppConstants::TOUCH_LINE_TOLERANCE) return;
            if (!best || gap < bestGap) {
                best = note;
                bestGap = gap;
            }
        });
        return best;
    }

    bool KeepsHolding(const Key& key) const {
        const BoxBase* note = key.note.get();
        return key.hold && InUse(note) && note->isTouched && !note->IsTouchEnd() && !note->IsHoldPassedLine();
    }

    eng::Key KeyOf(int lane) const {
        static constexpr std::array<eng::Key, 4> kLetters{SDLK_d, SDLK_f, SDLK_j, SDLK_k};
        static constexpr std::array<eng::Key, 4> kArrows{SDLK_LEFT, SDLK_DOWN, SDLK_UP, SDLK_RIGHT};
        return (arrows_ ? kArrows : kLetters)[static_cast<std::size_t>(lane)];
    }

    void Press(int lane, BoxBase* note) {
        keys_[static_cast<std::size_t>(lane)] = {true, note, note->IsLongNote()};
        eng::Input::InjectKey(KeyOf(lane), true);
        ++presses;
        if (note->IsLongNote()) ++holds;
    }

    void Lift(int lane) {
        keys_[static_cast<std::size_t>(lane)] = {};
        eng::Input::InjectKey(KeyOf(lane), false);
    }

    eng::Ref<GameController> battle_;
    bool upper_ = false;
    bool arrows_ = false;
    std::array<Key, GameController::kLaneCount> keys_{};
};

}  // namespace bb::test
