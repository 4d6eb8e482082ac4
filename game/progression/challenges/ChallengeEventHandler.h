#pragma once
// The challenge song's judge on the bus: a live record that breaks the playing stage is
// reported once per play (a ChallengeBrokenActivity and one analytics event); a finished song
// passes the stage or is reported lost. Only records of this stage's song and difficulty,
// played in challenge mode, count: a song left pending from another scene never passes it.
#include <memory>

#include "engine/core/Core.h"
#include "game/progression/GameFinishedActivity.h"
#include "game/progression/IGameActivityHandler.h"
#include "game/progression/PlayingChallengeSongActivity.h"

namespace bb {

class ChallengeAchievement;
class MatchRecorder;

class ChallengeEventHandler : public eng::Component, public IGameActivityHandler {
public:
    static inline const HandleActivityAttribute kinds =
        HandleActivityAttribute::Of<PlayingChallengeSongActivity, GameFinishedActivity>();

    const HandleActivityAttribute& HandleActivity() const override { return kinds; }
    void Handle(const std::shared_ptr<IGameActivity>& activity) override;

    // The record belongs to the playing stage: challenge mode, its song, its difficulty.
    static bool IsPlayingStageRecord(const MatchRecorder& record);

protected:
    void Start() override;
    void OnDestroy() override;

private:
    // The play already reported broken: its record and stage (a replay brings a new record).
    std::weak_ptr<MatchRecorder> brokenRecord_;
    std::weak_ptr<ChallengeAchievement> brokenStage_;
};

}  // namespace bb
