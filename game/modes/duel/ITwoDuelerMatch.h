/*
 * Abstract scoreboard of a duel: play reports each side's hits and misses, the health bar reads
 * the balance, and the winner is settled at the end.
 */
#pragma once
// The two players of a duel and what is decided between them.
#include <memory>

#include "game/battle/flow/GameState.h"
#include "game/modes/duel/ITwoDuelerPlayerStats.h"

namespace bb {

enum class GamePlayResult { Draw = 0, FirstPlayerWin = 1, SecondPlayerWin = 2 };

class ITwoDuelerMatch {
public:
    virtual ~ITwoDuelerMatch() = default;

    virtual ITwoDuelerPlayerStats& FirstPlayer() = 0;
    virtual ITwoDuelerPlayerStats& SecondPlayer() = 0;
    virtual float GetFirstPlayerHealth() const = 0;
    // The duel controller calls this once before showing the panel; Result() is const and only
    // reads the outcome.
    virtual GamePlayResult DecideResult() = 0;
    virtual GamePlayResult Result() const = 0;
    virtual void AddFirstPlayerHit(int count, TouchState rating) = 0;
    virtual void AddFirstPlayerMiss() = 0;
    virtual void AddSecondPlayerHit(int count, TouchState rating) = 0;
    virtual void AddSecondPlayerMiss() = 0;
};

}  // namespace bb
