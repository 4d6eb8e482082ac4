// Score, combo, accuracy and health of GameController, the judgement of a first hit, the match
// record and what the end of a song posts and reports.
#include <algorithm>
#include <charconv>
#include <cmath>

#include "engine/storage/Prefs.h"
#include "game/battle/highway/BoxBase.h"
#include "game/battle/stage/Character.h"
#include "game/battle/flow/GameController.h"
#include "game/battle/hud/GameUI.h"
#include "game/battle/hud/HealthBar.h"
#include "game/battle/lucky/LuckyItemManager.h"
#include "game/battle/stage/MapData.h"
#include "game/progression/MatchRecorder.h"
#include "game/battle/hud/TextScoreBonusEffect.h"
#include "game/battle/judge/VoiceTrack.h"
#include "game/music/MusicController.h"
#include "game/progression/GameActivityCenter.h"
#include "game/progression/GameFinishedActivity.h"
#include "game/progression/GameOverActivity.h"
#include "game/services/AnalyticsHub.h"
#include "game/state/AppConstants.h"
#include "game/state/LevelController.h"

namespace bb {

namespace {

// Percent with two decimals, cut (not rounded): 2 of 3 is 66.66. The nudge keeps a share that
// is exact on paper (0.29) from landing just below itself in binary.
float TruncatedPercent(double share) { return static_cast<float>(std::trunc(share * 10000.0 + 1e-7) / 100.0); }

// The hit's distance from its exact time, "12.34ms" (late) or "-12.5ms" (early), in
// milliseconds cut to two decimals. Written into `out` without growing it past its buffer.
void TimingText(double errorSeconds, std::string& out) {
    // Scaled to hundredths of a millisecond, cut, then scaled back: 0.0123456 s becomes 1234.56,
    // then 1234, then 12.34 ms.
    const double ms = std::trunc(errorSeconds * 100000.0) / 100.0;
    char buffer[32];
    // Two bytes are held back for the "ms" suffix. The test against zero also catches negative
    // zero: -0.000004 s cuts to -0.0, which would otherwise print as "-0".
    auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer - 2, ms == 0.0 ? 0.0 : ms);
    // If the number did not fit, the text is just the suffix.
    if (ec != std::errc()) end = buffer;
    *end++ = 'm';
    *end++ = 's';
    out.assign(buffer, end);
}

float SongTime(const GameController& gc) {
    // Without a music controller the song stands at 0 seconds, which the timing text and IsUnDying
    // then work with.
    return gc.musicController ? gc.musicController->GetCurrentTimePlay() : 0.f;
}

std::string ProgressionName() {
    const LevelController* level = LevelController::ins.get();
    // Index 0 stands in when there is no level controller.
    return "song_index_" + std::to_string(level ? level->currentSongId : 0);
}

}  // namespace

// ---------------------------------------------------------------- score

int GameController::GetScoreTouchedBonus(TouchState state) {
    switch (state) {
        // Each further hit in a combo is worth one point more: combo 1 gives SCORE_TOUCHED_PERFECT
        // itself, combo 10 gives 9 more. The value depends on whether the combo was raised before
        // this call.
        case TouchState::PERFECT: return combo + SCORE_TOUCHED_PERFECT - 1;
        case TouchState::GOOD: return SCORE_TOUCHED_GOOD;
        case TouchState::COOL: return SCORE_TOUCHED_COOL;
        case TouchState::BAD: return 0;
    }
    // Reached only by a value outside the four named states.
    return 0;
}

void GameController::AddScore(int points) {
    // The boost applies to the points being added, not to the score already earned, and the
    // product is cut toward zero: 7 points at a boost of 1.5 are 10.5 and add 10.
    if (const LuckyItemManager* lucky = LuckyItemManager::ins.get())
        points = static_cast<int>(std::trunc(static_cast<float>(points) * lucky->GetScoreBoost()));
    updateScore(score + points);
}

// Takes the new total, not an increase. The record is updated before the score line is built and
// handed to the HUD, so both show the same score.
void GameController::updateScore(int value) {
    score = value;
    if (matchRecorder) matchRecorder->Score = value;
    if (gameUI) gameUI->UpdateScoreInfo(GetScoreLine());
}

float GameController::GetSpeedRate() {
    // A base speed of 0 or less counts as not set and the constant is used. With a base of 10, a
    // boxSpeed of 15 gives a rate of 1.5.
    const float base = baseSpeed > 0.f ? baseSpeed : AppConstants::BASE_NOTE_SPEED;
    return boxSpeed / base;
}

// ---------------------------------------------------------------- judging

TouchState GameController::PlayBoxTouchedEffectText(BoxBase* box) {
    // Judges a hit, counts it, shows its text and returns the rating, so the caller need not judge
    // the box a second time.
    const TouchState rating = GetTouchRating(box);
    switch (rating) {
        case TouchState::PERFECT: ++perfectCount; break;
        case TouchState::GOOD: ++goodCount; break;
        case TouchState::COOL: ++coolCount; break;
        case TouchState::BAD: ++badCount; break;
    }
    // Every rating extends the combo, BAD included; MissNote is what resets it. Raised before the
    // text is built, so the number shown includes this hit.
    ++combo;
    if (matchRecorder) {
        matchRecorder->CoolCount = coolCount;
        matchRecorder->GoodCount = goodCount;
        matchRecorder->PerfectCount = perfectCount;
    }
    // The counts above already stand if no text object can be had; only the display is skipped.
    if (TextScoreBonusEffect* text = GetTextScoreBonusEffect()) {
        // When the note met the line: its start, the fixed offsets and the player's own delay.
        const double exact = static_cast<double>(box ? box->noteStartTime : 0.f) + AppConstants::MUSIC_TIME_OFFSET +
                             AppConstants::NOTE_TIME_OFFSET + eng::Prefs::GetFloat("timeNoteDelay", 0.f) / 1000.0;
        // The object's own strings are reused: no text is built per hit once they have grown.
        TimingText(static_cast<double>(SongTime(*this)) - exact, text->mainText);
        // A 32-bit count takes at most 11 characters with its sign, so 16 leave room.
        char digits[16];
        auto [end, ec] = std::to_chars(digits, digits + sizeof digits, combo);
        // Should the conversion fail, the range is empty and so is the combo text.
        text->comboText.assign(digits, ec == std::errc() ? end : digits);
        text->PlayEffectByState(rating, text->comboText, text->mainText);
    }
    return rating;
}

// For a judgement the caller has already made: it counts and shows the state without rating a box.
// The match record is not written here; it gets the totals when FillMatchRecorder copies them.
void GameController::PlayBoxTouchedEffectTextByState(TouchState state) {
    switch (state) {
        case TouchState::PERFECT: ++perfectCount; break;
        case TouchState::GOOD: ++goodCount; break;
        case TouchState::COOL: ++coolCount; break;
        case TouchState::BAD: ++badCount; break;
    }
    ++combo;
    if (TextScoreBonusEffect* text = GetTextScoreBonusEffect()) {
        char digits[16];
        auto [end, ec] = std::to_chars(digits, digits + sizeof digits, combo);
        text->comboText.assign(digits, ec == std::errc() ? end : digits);
        // There is no box to measure against, so the reused object's timing from an earlier hit
        // has to be cleared or it would show again.
        text->mainText.clear();
        text->PlayEffectByState(state, text->comboText, text->mainText);
    }
}

// Looks for a text in three places: a free one in the pool, a new one from the template, and last
// one made by TextScoreBonusEffect itself. Null comes back only when the last of these fails too.
TextScoreBonusEffect* GameController::GetTextScoreBonusEffect() {
    if (eng::GameObject* free = textTouchEffPool.Get())
        if (auto* text = free->GetComponent<TextScoreBonusEffect>()) return text;
    // The stage's judgement text when it gives one (as the pool's template), else the battle's.
    const std::shared_ptr<ObjectTemplate>& source =
        textTouchEffPool.templateObject ? textTouchEffPool.templateObject : TextScoreBonusEffect::DefaultTemplate();
    eng::GameObject* object = source->Instantiate(worldGame.get());
    TextScoreBonusEffect* text = object ? object->GetComponent<TextScoreBonusEffect>() : nullptr;
    if (!text) {
        eng::Log::Warning("The stage's judgement text has no TextScoreBonusEffect: the battle's own is used");
        // An object without the component is of no use here and is destroyed, so that it does not
        // stay in the scene.
        if (object) eng::Object::Destroy(object);
        text = TextScoreBonusEffect::Create(worldGame.get());
        if (!text) return nullptr;
    }
    eng::Transform& t = text->transform();
    // Only a newly made text is placed and scaled; one taken from the pool has returned above.
    t.setPosition({0.f, -2.f, 0.f});
    t.setLocalScale({1.3f, 1.3f, 1.3f});
    text->SetPool(&textTouchEffPool, this);
    // The new text goes straight to the caller, so it is entered as in use rather than free.
    textTouchEffPool.AddInUse(text->gameObject());
    return text;
}

// ---------------------------------------------------------------- accuracy

float GameController::GetAccuracy() {
    // Misses are part of the divisor but add nothing to the weighted sum below, which is how they
    // lower the accuracy.
    const int n = perfectCount + goodCount + coolCount + badCount + missCount;
    // Before the first judged note the accuracy is full, and the division by zero is avoided.
    if (n <= 0) return 100.f;
    // For 6 perfect, 2 good, 1 cool and 1 miss the sum is 6 + 1.5 + 0.5 = 8 out of 10 notes, an
    // accuracy of 80.
    const double weighted = perfectCount + 0.75 * goodCount + 0.5 * coolCount + 0.25 * badCount;
    return TruncatedPercent(weighted / n);
}

float GameController::GetPerfectPercent() {
    // Unlike the accuracy, this starts at 0 while no note has passed. Its divisor is the passed
    // notes, not the judged ones: 3 perfect of 8 passed is 37.5.
    if (passedPlayerNoteCount <= 0) return 0.f;
    return TruncatedPercent(static_cast<double>(perfectCount) / passedPlayerNoteCount);
}

int GameController::GetTopPercent() {
    // Lower is better. Accuracy 80 with 50 percent perfect gives 200 - 160 - 25 = 15. Accuracy 90
    // with 60 gives -10, raised to 1; accuracy 40 with 0 gives 120, held at 99.
    const double top = 200.0 - 2.0 * GetAccuracy() - GetPerfectPercent() / 2.0;
    return std::clamp(static_cast<int>(std::trunc(top)), 1, 99);
}

ScoreLine GameController::GetScoreLine() {
    ScoreLine line;
    if (const Song* song = currentSong.get()) {
        line.singer = song->singer;
        line.songName = song->songName;
    }
    line.speedRate = GetSpeedRate();
    line.runningScore = GetRunningScore();
    line.misses = missCount;
    line.accuracy = GetAccuracy();
    return line;
}

PlayResult GameController::GetPlayResult() {
    PlayResult result;
    result.song = currentSong;
    result.songId = songID;
    result.score = score;
    result.topPercent = GetTopPercent();
    result.perfect = perfectCount;
    result.good = goodCount;
    result.cool = coolCount;
    result.bad = badCount;
    result.misses = missCount;
    result.accuracy = GetAccuracy();
    return result;
}

// ---------------------------------------------------------------- health

void GameController::HandleTouchSuccessNote(BoxBase* box) {
    // The player's own hit heals one point. A hit on an opponent's note may hurt instead, if the
    // map sets enemy damage above 0.
    if (!box || !healthBar) return;
    if (!box->isOpponent) {
        healthBar->Increase(1);
        return;
    }
    if (notDie || !mapData || mapData->enemyDamage <= 0.f) return;
    // Goes to the bar directly with the map's own limit, so the undying and lucky item checks of
    // DecreaseHP do not apply to enemy damage.
    healthBar->Decrease(mapData->enemyDamage, mapData->minHPRemainWhenEnemyDamage);
}

void GameController::MissNote(int lane, float healthLoss) {
    DecreaseHP(healthLoss);
    if (mapData && mapData->myPlayer) mapData->myPlayer->MissNote(lane);
    // The singing voice falls silent on a miss.
    SetVoiceVolume(musicController.get(), 0.f);
    ++missCount;
    if (matchRecorder) matchRecorder->MissCount = missCount;
    if (gameUI) gameUI->UpdateScoreInfo(GetScoreLine());
    combo = 0;
    // A miss has no box to pass on, so listeners must accept null. They run last and see the new
    // miss count and a combo of 0.
    onMissOrWrongTapBox.Invoke(nullptr);
}

void GameController::DecreaseHP(float amount) {
    // Health stays as it is when dying is switched off, during the undying time, or with no bar to
    // change.
    if (notDie || IsUnDying() || !healthBar) return;
    LuckyItemManager* lucky = LuckyItemManager::ins.get();
    // The protecting item ends the call before the star is requested, so a prevented loss brings
    // no star.
    if (lucky && lucky->IsNotLoseHpWhenMissNote()) return;
    healthBar->Decrease(amount);
    // Losing health is when a lucky star may come to help.
    if (amount > 0.f && lucky) lucky->GenerateLuckyItem(LuckyItemType::LuckyStar);
}

// The limit itself is outside the protected time: with unDyingUntil at 30, second 29.9 is
// protected and 30 is not.
bool GameController::IsUnDying() { return SongTime(*this) < unDyingUntil; }

// ---------------------------------------------------------------- the match record

std::shared_ptr<MatchRecorder> GameController::CreateMatchRecorder(const std::string& songId, int week,
                                                                   const std::string& weekId,
                                                                   DifficultMode difficulty) {
    // Fills in only what identifies the play. The record is not made current here; that takes
    // SetMatchRecorder.
    auto record = std::make_shared<MatchRecorder>();
    record->SongId = songId;
    record->Week = week;
    record->WeekId = weekId;
    record->Difficulty = difficulty;
    return record;
}

std::shared_ptr<MatchRecorder> GameController::GetMatchRecorder() { return matchRecorder; }

void GameController::SetMatchRecorder(std::shared_ptr<MatchRecorder> record) { matchRecorder = std::move(record); }

void GameController::FillMatchRecorder() {
    // A play that was never given a record gets a blank one, so callers may use matchRecorder
    // freely afterwards.
    if (!matchRecorder) matchRecorder = std::make_shared<MatchRecorder>();
    MatchRecorder& record = *matchRecorder;
    // Without a level controller the mode and week fields keep the values they had.
    if (const LevelController* level = LevelController::ins.get()) {
        record.SetGameMode(level->gameMode, level->gameNoteDirection, level->isModeTwoDueler);
        record.ClearWeek = level->IsClearWeek();
        record.TryWeek = level->IsTryWeek();
    }
    record.MissCount = missCount;
    record.Accuracy = GetAccuracy();
    record.Score = score;
    record.CoolCount = coolCount;
    record.GoodCount = goodCount;
    record.PerfectCount = perfectCount;
    // The rating is the top percent, so a smaller number is a better play.
    record.Rating = GetTopPercent();
    record.Date = std::chrono::system_clock::now();
}

void GameController::PushFinishedGameActivity() {
    // Can be called without FillMatchRecorder; the activity then carries the record as it stands,
    // or a blank one.
    if (!matchRecorder) matchRecorder = std::make_shared<MatchRecorder>();
    eng::Log::Info("PushFinishedGameActivity: " + matchRecorder->ToString());
    GameActivityCenter::GetOrCreate()->PushActivity(std::make_shared<GameFinishedActivity>(matchRecorder));
}

void GameController::RecordAndPushFinishedGame() {
    // Filled first, so the activity goes out with the final numbers.
    FillMatchRecorder();
    PushFinishedGameActivity();
}

void GameController::PushGameOverActivity() {
    FillMatchRecorder();
    // Set after the filling, which does not touch this field but makes sure that a record exists.
    matchRecorder->Passed = false;
    GameActivityCenter::GetOrCreate()->PushActivity(std::make_shared<GameOverActivity>(matchRecorder));
}

// ---------------------------------------------------------------- analytics

void GameController::ReportSongStarted() { AnalyticsHub::Instance().CustomGameEvents().OnSongStarted(ProgressionName()); }

// Sends the score of this play as it is at the moment of the call; both end reports use the same
// song name as the start.
void GameController::ReportSongFailed() {
    AnalyticsHub::Instance().CustomGameEvents().OnSongFailed(ProgressionName(), score);
}

void GameController::ReportSongCompleted() {
    AnalyticsHub::Instance().CustomGameEvents().OnSongCompleted(ProgressionName(), score);
}

}  // namespace bb
