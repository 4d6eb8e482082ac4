#pragma once
// The battle's book of the play: score and combo, the judgement counts and the accuracy made of
// them, the player's health as hits and misses move it, the text of a first hit's judgement, the
// match record, the play's score in the level's totals, and what the end of a song posts and
// reports. The counts, the score and the record stay on the controller, where the HUD, the panels
// and the tests read them; the book does the sums.
#include <memory>
#include <string>

#include "game/battle/flow/GameState.h"
#include "game/battle/hud/BattleView.h"
#include "game/state/catalogue/GameMode.h"

namespace bb {

class BoxBase;
class GameController;
class MatchRecorder;
class TextScoreBonusEffect;

class ScoreBook {
public:
    explicit ScoreBook(GameController& battle) : battle_(battle) {}

    // Score and combo.
    int GetScoreTouchedBonus(TouchState state) const;
    void AddScore(int points);
    void updateScore(int value);
    float GetSpeedRate() const;

    // The judgement of a first hit: counted, and its text shown.
    TouchState PlayBoxTouchedEffectText(BoxBase* box);
    void PlayBoxTouchedEffectTextByState(TouchState state);
    TextScoreBonusEffect* GetTextScoreBonusEffect();
    // The judgement text made and put away while the song loads, so the first hit draws it only.
    void FillJudgementTexts();

    // Accuracy.
    float GetAccuracy() const;
    float GetPerfectPercent() const;
    int GetTopPercent() const;
    // What the HUD's score line and the result panel show of this play.
    ScoreLine GetScoreLine() const;
    // The same, refreshed in the book's own line: the HUD's frame allocates nothing for it.
    const ScoreLine& CurrentScoreLine();
    PlayResult GetPlayResult() const;

    // Health.
    void HandleTouchSuccessNote(BoxBase* box);
    void MissNote(int lane, float healthLoss);
    void DecreaseHP(float amount);
    bool IsUnDying() const;

    // The match record and what the end of a song posts.
    std::shared_ptr<MatchRecorder> CreateMatchRecorder(const std::string& songId, int week, const std::string& weekId,
                                                       DifficultMode difficulty) const;
    std::shared_ptr<MatchRecorder> GetMatchRecorder() const;
    void SetMatchRecorder(std::shared_ptr<MatchRecorder> record);
    void FillMatchRecorder();
    void PushFinishedGameActivity();
    void RecordAndPushFinishedGame();
    void PushGameOverActivity();

    // The play's score in the level's totals.
    void AddPlayScoreToLevel();
    int GetRunningScore() const;

    // Analytics.
    void ReportSongStarted();
    void ReportSongFailed();
    void ReportSongCompleted();

private:
    void FillScoreLine(ScoreLine& line) const;

    GameController& battle_;
    ScoreLine scoreLine_;
};

}  // namespace bb
