/*
 * Routes live and finished song activities to the playing node. A live record that breaks the
 * stage goes back to the activity center as a ChallengeBrokenActivity; a finished one is judged by
 * the node's Match. Nothing happens unless a playing node and stage were set beforehand.
 */
#include "game/progression/challenges/ChallengeEventHandler.h"

#include "game/progression/ChallengeBrokenActivity.h"
#include "game/progression/GameActivityCenter.h"
#include "game/progression/challenges/BaseChallenge.h"
#include "game/services/analytics/AnalyticsHub.h"
#include "game/state/storage/StorageServices.h"

namespace bb {

void ChallengeEventHandler::Start() { GameActivityCenter::GetOrCreate()->Register(this); }

void ChallengeEventHandler::OnDestroy() { Dispose(); }

bool ChallengeEventHandler::IsPlayingStageRecord(const MatchRecorder& record) {
    const ChallengeAchievementPtr& stage = BaseChallenge::PlayingChallengeAchievement;
    // For a stage with song "a" at hard, a record of "a" at normal is refused, and so is one at
    // hard outside challenge mode.
    return stage && record.GameMode() == MatchGameMode::Challenge && record.SongId == stage->SongId() &&
           record.Difficulty == stage->DifficultMode();
}

void ChallengeEventHandler::Handle(const std::shared_ptr<IGameActivity>& activity) {
    if (!activity) return;
    // The copies keep node and stage alive through this call even if the playing pointers change
    // meanwhile.
    const ChallengePtr node = BaseChallenge::PlayingChallenge;
    const ChallengeAchievementPtr stage = BaseChallenge::PlayingChallengeAchievement;
    if (!node || !stage) return;
    IChallengeEvent& analytics = AnalyticsHub::Instance().ChallengeEvents();

    if (auto* live = dynamic_cast<PlayingChallengeSongActivity*>(activity.get())) {
        const std::shared_ptr<MatchRecorder>& record = live->GetRecorder();
        if (!record) return;
        eng::Log::Info("Handle OnPlayingChallengeSongActivity: " + record->ToString());
        if (!IsPlayingStageRecord(*record) || !node->IsBroke(*record)) return;
        // Both must match, so a new record or another stage is reported again. An expired weak
        // pointer locks to null, which never equals the non-null record.
        if (brokenRecord_.lock() == record && brokenStage_.lock() == stage) return;  // told once per play
        brokenRecord_ = record;
        brokenStage_ = stage;
        GameActivityCenter::GetOrCreate()->PushActivity(std::make_shared<ChallengeBrokenActivity>(node, record));
        analytics.OnBrokeChallengeWhilePlaying(node->id, stage->id);
        return;
    }
    if (auto* finished = dynamic_cast<GameFinishedActivity*>(activity.get())) {
        const std::shared_ptr<MatchRecorder>& record = finished->GetRecorder();
        if (!record || !IsPlayingStageRecord(*record)) return;
        // An EmptyChallenge always answers false, so its finished song takes the else branch.
        if (node->Match(activity.get()))
            StorageServices::Instance().GetChallengeStorage().SetGetOver(node->id, stage->id);
        else
            analytics.OnBrokeChallengeAtEnd(node->id, stage->id);
    }
}

}  // namespace bb
