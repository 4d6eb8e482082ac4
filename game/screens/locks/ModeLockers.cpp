/*
 * Gives each mode lock its required week and its warning text, while the base class decides the
 * lock and shows the text. RequiredWeek feeds both the lock test and the week named by
 * WarningHead, so the two cannot disagree.
 */
#include "game/screens/locks/ModeLockers.h"

#include <string>

#include "game/state/common/AppConstants.h"

namespace bb {
namespace {

// The mode's description in green under a dashed line.
std::string Tail(const char* description) {
    // The color tags are rich text markup for the text that shows the warning, and the tail line
    // brings its own line breaks.
    return std::string(ModeLocker::kTailLine) + "<color=#1AA200>" + description + "</color>";
}

}  // namespace

// The cap at work: for a constant of 7 and a highest local week of 5, the result is min(7, 5 + 1)
// = 6.
int TwoDuelerModeLocker::RequiredWeek() const { return CappedWeek(AppConstants::TWO_PLAYER_UNLOCK_WEEK); }
void TwoDuelerModeLocker::ShowLockedWarning() {
    ShowText(WarningHead() + " in STORY MODE to unlock." + Tail("2 Player vs offline in single screen."));
}

int NodeUpModeLocker::RequiredWeek() const { return CappedWeek(AppConstants::NOTE_UP_UNLOCK_WEEK); }
void NodeUpModeLocker::ShowLockedWarning() {
    ShowText(WarningHead() + " in STORY MODE to unlock." +
             Tail("Music note will move from bottom to top instead of falling."));
}

int ShottingGameModeLocker::RequiredWeek() const { return CappedWeek(AppConstants::SHOOTING_UNLOCK_WEEK); }
void ShottingGameModeLocker::ShowLockedWarning() {
    ShowText(WarningHead() + " in STORY MODE to unlock." + Tail("Hold and drag the Gun follow the rhythm (music)"));
}

int ChallengeModeLocker::RequiredWeek() const { return CappedWeek(AppConstants::CHALLENGE_UNLOCK_WEEK); }
void ChallengeModeLocker::ShowLockedWarning() {
    ShowText(WarningHead() + " in STORY MODE to unlock." + Tail("Hard mode with multi target, dare you to play."));
}

int SkyStepModeLocker::RequiredWeek() const { return CappedWeek(AppConstants::SKY_STEP_UNLOCK_WEEK); }
void SkyStepModeLocker::ShowLockedWarning() {
    ShowText(WarningHead() + " in STORY MODE to unlock." + Tail("Hop the ball follow the music."));
}

}  // namespace bb
