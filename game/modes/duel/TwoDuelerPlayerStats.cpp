/*
 * Keeps one duel player's running counts and turns them into the weights and percentages that the
 * match and the result panel read; the weights are fixed at construction, the rest is worked out
 * on request.
 */
#include "game/modes/duel/TwoDuelerPlayerStats.h"

#include <algorithm>
#include <sstream>
#include <utility>

#include "game/battle/flow/GameController.h"
#include "game/progression/GameActivity.h"
#include "game/state/common/AppConstants.h"

namespace bb {

namespace {

// The clamp matters for hits, which misses can take below zero: -2 of 24 gives 0, and 18 of 24
// gives 75.
float Percent(int part, int whole) {
    if (whole <= 0) return 0.f;
    return std::clamp(static_cast<float>(part) / static_cast<float>(whole), 0.f, 1.f) * 100.f;
}

}  // namespace

TwoDuelerPlayerStats::TwoDuelerPlayerStats(std::string name, std::string tag, int totalNotes, int noteCount,
                                           std::shared_ptr<eng::Sprite> icon)
    : id_(GameActivity::NewGuid()),
      name_(std::move(name)),
      tag_(std::move(tag)),
      icon_(std::move(icon)),
      totalNotes_(totalNotes),
      noteCount_(noteCount) {
    const auto scale = static_cast<float>(AppConstants::TWO_PLAYER_SCORE_SCALE);
    // Hitting all N units is worth the full scale whatever N is, so sides with different note
    // counts stay comparable.
    noteScore_ = totalNotes_ > 0 ? scale / static_cast<float>(totalNotes_) : 0.f;
    bonusWeight_ = noteCount_ > 0 ? scale / static_cast<float>(noteCount_) * 0.25f : 0.f;
}

int TwoDuelerPlayerStats::BonusScore() const {
    return perfect_ * GameController::SCORE_TOUCHED_PERFECT + good_ * GameController::SCORE_TOUCHED_GOOD +
           cool_ * GameController::SCORE_TOUCHED_COOL;
}

float TwoDuelerPlayerStats::Accuracy() const { return Percent(hits_, totalNotes_); }

float TwoDuelerPlayerStats::PerfectPercent() const {
    return totalNotes_ > 0 ? Percent(perfect_, noteCount_) : 0.f;
}

void TwoDuelerPlayerStats::AddHit(int count, TouchState rating) {
    // A hold that earns 4 units with PERFECT adds 4 hits but one perfect, since ratings are
    // measured against notes, not units.
    hits_ += count;
    switch (rating) {
        case TouchState::PERFECT: ++perfect_; break;
        case TouchState::GOOD: ++good_; break;
        case TouchState::COOL: ++cool_; break;
        case TouchState::BAD: ++bad_; break;
    }
}

void TwoDuelerPlayerStats::AddMiss() {
    ++misses_;
    --hits_;
}

std::string TwoDuelerPlayerStats::ToString() const {
    std::ostringstream text;
    text << "miss: " << misses_ << ", hit: " << hits_ << ", perfect: " << perfect_ << ", total notes: " << totalNotes_
         << ", note score: " << noteScore_;
    return text.str();
}

}  // namespace bb
