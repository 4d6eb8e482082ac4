/*
 * Keeps one text showing the playing stage's condition lines: Start registers with
 * GameActivityCenter and draws them from the empty payload's recorder, then Handle redraws them
 * from the recorder of each song activity it is given.
 */
#include "game/progression/challenges/ChallengeGameLiveUpdate.h"

#include "engine/ui/text/Text.h"
#include "game/progression/GameActivityCenter.h"
#include "game/progression/LiveMatchPayload.h"
#include "game/progression/challenges/BaseChallenge.h"

namespace bb {
namespace {

void ShowLive(eng::Text* text, const MatchRecorder& record) {
    const ChallengeAchievementPtr& stage = BaseChallenge::PlayingChallengeAchievement;
    if (text && stage) text->setText(stage->LiveUpdate(record));
}

}  // namespace

void ChallengeGameLiveUpdate::Start() {
    GameActivityCenter::GetOrCreate()->Register(this);
    ShowLive(txtChallengeGameInformation.get(), *LiveMatchPayload::Empty()->Recorder);
}

void ChallengeGameLiveUpdate::OnDestroy() { Dispose(); }

void ChallengeGameLiveUpdate::Handle(const std::shared_ptr<IGameActivity>& activity) {
    const auto* live = dynamic_cast<const PlayingChallengeSongActivity*>(activity.get());
    // The cast gives null for any other activity kind, and the recorder may be null too; the text
    // then keeps its last content.
    if (!live || !live->GetRecorder()) return;
    ShowLive(txtChallengeGameInformation.get(), *live->GetRecorder());
}

}  // namespace bb
