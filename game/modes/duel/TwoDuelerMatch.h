#pragma once
// A duel's match: the player character's stats first, the opponent character's second,
// whoever sits where. The first player's health is the position of the shared bar (0..1,
// two decimals); the second's is 1 minus it.
#include <memory>

#include "game/modes/duel/ITwoDuelerMatch.h"

namespace bb {

class TwoDuelerMatch : public ITwoDuelerMatch {
public:
    TwoDuelerMatch(std::shared_ptr<ITwoDuelerPlayerStats> first, std::shared_ptr<ITwoDuelerPlayerStats> second);

    ITwoDuelerPlayerStats& FirstPlayer() override { return *first_; }
    ITwoDuelerPlayerStats& SecondPlayer() override { return *second_; }
    const ITwoDuelerPlayerStats& FirstPlayer() const { return *first_; }
    const ITwoDuelerPlayerStats& SecondPlayer() const { return *second_; }
    // 0.5 while either side has no notes (or the sums leave nothing to divide); else each
    // player's hit units, worth its note score, pushed against the other's around the base,
    // with the rating bonus on top, clamped to 0..1 and rounded half to even.
    float GetFirstPlayerHealth() const override;
    // Exactly 0.5 is a draw, below it the second player wins, above it the first.
    GamePlayResult DecideResult() override;
    GamePlayResult Result() const override { return result_; }
    void AddFirstPlayerHit(int count, TouchState rating) override { first_->AddHit(count, rating); }
    void AddFirstPlayerMiss() override { first_->AddMiss(); }
    void AddSecondPlayerHit(int count, TouchState rating) override { second_->AddHit(count, rating); }
    void AddSecondPlayerMiss() override { second_->AddMiss(); }

private:
    std::shared_ptr<ITwoDuelerPlayerStats> first_, second_;
    GamePlayResult result_ = GamePlayResult::Draw;
};

}  // namespace bb
