/*
 * Turns the two players' stats into the position of one shared bar and, when DecideResult is
 * called, into a stored winner.
 */
#include "game/modes/duel/TwoDuelerMatch.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "game/state/common/AppConstants.h"

namespace bb {

TwoDuelerMatch::TwoDuelerMatch(std::shared_ptr<ITwoDuelerPlayerStats> first,
                               std::shared_ptr<ITwoDuelerPlayerStats> second)
    : first_(std::move(first)), second_(std::move(second)) {}

float TwoDuelerMatch::GetFirstPlayerHealth() const {
    if (first_->TotalNotes() == 0 || second_->TotalNotes() == 0) return 0.5f;
    const double base = AppConstants::TWO_PLAYER_HEALTH_BASE;
    const double earned1 = static_cast<double>(first_->NoteScore()) * first_->Hits();
    const double earned2 = static_cast<double>(second_->NoteScore()) * second_->Hits();
    const double bonus1 = static_cast<double>(first_->BonusWeight()) * first_->BonusScore();
    const double bonus2 = static_cast<double>(second_->BonusWeight()) * second_->BonusScore();
    const double s1 = earned1 + base - earned2;
    const double s2 = earned2 + base - earned1;
    // The earned parts cancel here, so whole is twice the base plus both bonuses. Were the base
    // 100, earned scores of 60 and 40 without bonuses would give s1 = 120, whole = 200 and a
    // health of 0.6.
    const double whole = s1 + s2 + bonus1 + bonus2;
    if (!(whole > 0.0)) return 0.5f;
    // A lead beyond the base would push the share past 1 or below 0.
    const double health = std::clamp((s1 + bonus1) / whole, 0.0, 1.0);
    // nearbyint rounds in the default mode: a half goes to the even neighbour.
    return static_cast<float>(std::nearbyint(health * 100.0) / 100.0);
}

GamePlayResult TwoDuelerMatch::DecideResult() {
    const float health = GetFirstPlayerHealth();
    // The exact comparison works because health is already rounded: 0.504 has become 0.5 by now, a
    // draw.
    result_ = health == 0.5f ? GamePlayResult::Draw
              : health < 0.5f ? GamePlayResult::SecondPlayerWin
                              : GamePlayResult::FirstPlayerWin;
    return result_;
}

}  // namespace bb
