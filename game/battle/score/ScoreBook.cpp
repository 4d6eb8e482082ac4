/*
 * Keeps the battle's score, combo, judgement counts, health effects and match record, working on
 * the state held in GameController rather than on its own. A hit is rated, counted and shown as a
 * pooled text; a miss is counted before it costs health. Changes to the score or the misses mark
 * the score line dirty, and the line is computed afresh from the counters when asked for. At the
 * end the record is filled and pushed as an activity, and the play's points go into the level's
 * total. The GameController methods at the bottom only forward here.
 */
#include "game/battle/score/ScoreBook.h"

#include <algorithm>
#include <charconv>
#include <cmath>

#include "game/battle/highway/BoxBase.h"
#include "game/battle/highway/NoteHighway.h"
#include "game/battle/stage/characters/Character.h"
#include "game/battle/flow/GameController.h"
#include "game/battle/hud/GameUI.h"
#include "game/battle/hud/bars/HealthBar.h"
#include "game/battle/lucky/LuckyItemManager.h"
#include "game/battle/stage/content/MapData.h"
#include "game/progression/MatchRecorder.h"
#include "game/battle/hud/labels/TextScoreBonusEffect.h"
#include "game/battle/judge/VoiceTrack.h"
#include "game/music/playback/MusicController.h"
#include "game/progression/GameActivityCenter.h"
#include "game/progression/GameFinishedActivity.h"
#include "game/progression/GameOverActivity.h"
#include "game/services/analytics/AnalyticsEventNames.h"
#include "game/services/analytics/AnalyticsHub.h"
#include "game/state/common/AppConstants.h"
#include "game/state/scene/GameStatic.h"
#include "game/state/catalogue/LevelController.h"

namespace bb {

namespace {

// Percent with two decimals, cut (not rounded): 2 of 3 is 66.66. The nudge keeps a share that
// is exact on paper (0.29) from landing just below itself in binary.
float TruncatedPercent(double share) { return static_cast<float>(std::trunc(share * 10000.0 + 1e-7) / 100.0); }

// The hit's distance from its exact time, "12.34ms" (late) or "-12.5ms" (early), in
// milliseconds cut to two decimals. Written into `out` without growing it past its buffer.
void TimingText(double errorSeconds, std::string& out) {
    // Cutting happens in hundredths of a millisecond: -0.0123456 s is -1234.56, cut to -1234, so
    // -12.34 ms. Cutting goes toward zero for early and late hits alike.
    const double ms = std::trunc(errorSeconds * 100000.0) / 100.0;
    char buffer[32];
    // The last two bytes stay free for the suffix appended below. Comparing with 0.0 also turns
    // negative zero into plain zero, so a tiny early error reads "0ms" and not "-0ms".
    auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer - 2, ms == 0.0 ? 0.0 : ms);
    // A failed conversion leaves the start of the buffer as the end, and only the suffix is
    // written.
    if (ec != std::errc()) end = buffer;
    *end++ = 'm';
    *end++ = 's';
    out.assign(buffer, end);
}

float SongTime(const GameController& gc) {
    // Falls back to 0 seconds without a music controller.
    return gc.musicController ? gc.musicController->GetCurrentTimePlay() : 0.f;
}

std::string ProgressionName() {
    const LevelController* level = LevelController::ins.get();
    // The name is built from the battle prefix and the song's id, with 0 when there is no level
    // controller. The three reports share it, so the start and the end of a song carry the same
    // name.
    return AnalyticsEventNames::SongIndex(AnalyticsEventNames::PREFIX_BATTLE, level ? level->currentSongId : 0);
}

}  // namespace

// ---------------------------------------------------------------- score

int ScoreBook::GetScoreTouchedBonus(TouchState state) const {
    switch (state) {
        // Grows with the combo: at combo 1 the bonus is the plain constant, at combo 25 it is 24
        // more. GOOD and COOL stay fixed whatever the combo.
        case TouchState::PERFECT: return battle_.combo + GameController::SCORE_TOUCHED_PERFECT - 1;
        case TouchState::GOOD: return GameController::SCORE_TOUCHED_GOOD;
        case TouchState::COOL: return GameController::SCORE_TOUCHED_COOL;
        case TouchState::BAD: return 0;
    }
    return 0;
}

// Boosts only the new points and cuts the fraction: 15 points at 1.5 are 22.5 and count as 22. The
// sum then goes through the battle's updateScore, which keeps record and score line in step.
void ScoreBook::AddScore(int points) {
    if (const LuckyItemManager* lucky = LuckyItemManager::ins.get())
        points = static_cast<int>(std::trunc(static_cast<float>(points) * lucky->GetScoreBoost()));
    battle_.updateScore(battle_.score + points);
}

void ScoreBook::updateScore(int value) {
    battle_.score = value;
    if (battle_.matchRecorder) battle_.matchRecorder->Score = value;
    // Several changes in one frame thus cost a single refresh of the line.
    battle_.scoreLineDirty_ = true;  // written in the frame's HUD step
}

float ScoreBook::GetSpeedRate() const {
    // An unset base speed, 0 or less, is replaced by the constant before dividing. A boxSpeed of
    // 12 over a base of 8 gives 1.5.
    const float base = battle_.baseSpeed > 0.f ? battle_.baseSpeed : AppConstants::BASE_NOTE_SPEED;
    return battle_.boxSpeed / base;
}

// ---------------------------------------------------------------- judging

TouchState ScoreBook::PlayBoxTouchedEffectText(BoxBase* box) {
    GameController& b = battle_;
    // The rating is asked of the battle, used for the count and the text, and returned, so that
    // the caller works with the same judgement.
    const TouchState rating = b.GetTouchRating(box);
    switch (rating) {
        case TouchState::PERFECT: ++b.perfectCount; break;
        case TouchState::GOOD: ++b.goodCount; break;
        case TouchState::COOL: ++b.coolCount; break;
        case TouchState::BAD: ++b.badCount; break;
    }
    // BAD extends the combo as well; only a miss breaks it. The increase comes before the text,
    // which therefore shows the combo with this hit in it.
    ++b.combo;
    // Kept current on each hit, so the record holds these counts even before FillMatchRecorder
    // runs.
    if (b.matchRecorder) {
        b.matchRecorder->CoolCount = b.coolCount;
        b.matchRecorder->GoodCount = b.goodCount;
        b.matchRecorder->PerfectCount = b.perfectCount;
    }
    // Without a text object the hit still counts; only its display is left out.
    if (TextScoreBonusEffect* text = b.GetTextScoreBonusEffect()) {
        // When the note met the line: its start, the fixed offsets and the player's own delay,
        // the one the highway placed the notes with.
        const double exact = static_cast<double>(box ? box->noteStartTime : 0.f) + AppConstants::MUSIC_TIME_OFFSET +
                             AppConstants::NOTE_TIME_OFFSET + b.noteHighway().NoteDelayMs() / 1000.0;
        // The object's own strings are reused: no text is built per hit once they have grown.
        TimingText(static_cast<double>(SongTime(b)) - exact, text->mainText);
        // Enough for any 32-bit number, which has at most 11 characters. The conversion works on
        // the stack and needs no temporary string.
        char digits[16];
        auto [end, ec] = std::to_chars(digits, digits + sizeof digits, b.combo);
        text->comboText.assign(digits, ec == std::errc() ? end : digits);
        text->PlayEffectByState(rating, text->comboText, text->mainText);
    }
    return rating;
}

// Same counting for a state that is already decided, such as one with no box to rate. The record's
// counts are left to FillMatchRecorder.
void ScoreBook::PlayBoxTouchedEffectTextByState(TouchState state) {
    GameController& b = battle_;
    switch (state) {
        case TouchState::PERFECT: ++b.perfectCount; break;
        case TouchState::GOOD: ++b.goodCount; break;
        case TouchState::COOL: ++b.coolCount; break;
        case TouchState::BAD: ++b.badCount; break;
    }
    ++b.combo;
    if (TextScoreBonusEffect* text = b.GetTextScoreBonusEffect()) {
        char digits[16];
        auto [end, ec] = std::to_chars(digits, digits + sizeof digits, b.combo);
        text->comboText.assign(digits, ec == std::errc() ? end : digits);
        // The object is reused and may still hold the timing of an earlier hit; with no timing to
        // show now, it must be emptied.
        text->mainText.clear();
        text->PlayEffectByState(state, text->comboText, text->mainText);
    }
}

// First clears the texts on show, then takes a free one from the pool, and builds a new one only
// if there is none. A caller must not keep the pointer past the next judgement, since that call
// stops the text and may hand out the same object.
TextScoreBonusEffect* ScoreBook::GetTextScoreBonusEffect() {
    SceneObjectPool& pool = battle_.textTouchEffPool;
    // A new judgement replaces the one still fading: stacked on it, neither could be read.
    while (!pool.inUseObjects.empty()) {
        // A copy of the reference, not a reference into the list: the entry it came from is
        // removed during this turn.
        const eng::Ref<eng::GameObject> shown = pool.inUseObjects.back();
        // The object was destroyed while listed as in use. Its entry is dropped, because there is
        // nothing to stop or return.
        if (!shown) {
            pool.inUseObjects.pop_back();
            continue;
        }
        if (auto* text = shown->GetComponent<TextScoreBonusEffect>()) text->Stop();
        // Stop may already have taken the object out of the list, so it is returned only if it is
        // still the last entry; otherwise it would go back twice. The loop relies on every turn
        // shortening the list.
        if (!pool.inUseObjects.empty() && pool.inUseObjects.back().get() == shown.get()) pool.Return(shown.get(), false);
    }
    if (eng::GameObject* free = pool.Get())
        if (auto* text = free->GetComponent<TextScoreBonusEffect>()) return text;
    // The stage's judgement text when it gives one (as the pool's template), else the battle's.
    const std::shared_ptr<ObjectTemplate>& source =
        pool.templateObject ? pool.templateObject : TextScoreBonusEffect::DefaultTemplate();
    // The template may come from the stage, so neither an object nor the right component on it is
    // taken for granted.
    eng::GameObject* object = source->Instantiate(battle_.worldGame.get());
    TextScoreBonusEffect* text = object ? object->GetComponent<TextScoreBonusEffect>() : nullptr;
    if (!text) {
        eng::Log::Warning("The stage's judgement text has no TextScoreBonusEffect: the battle's own is used");
        // The unusable object is removed from the scene before the battle's own text takes its
        // place.
        if (object) eng::Object::Destroy(object);
        text = TextScoreBonusEffect::Create(battle_.worldGame.get());
        if (!text) return nullptr;
    }
    eng::Transform& t = text->transform();
    // Done once per object, when it is made. Pooled texts have returned above and do not pass
    // through here.
    t.setPosition({0.f, -2.f, 0.f});
    t.setLocalScale({1.3f, 1.3f, 1.3f});
    // The text is told its pool and the battle that holds it.
    text->SetPool(&pool, &battle_);
    // Listing it as in use is what lets the loop at the top find and stop it at the next
    // judgement.
    pool.AddInUse(text->gameObject());
    return text;
}

// Makes one judgement text ahead of time, so that the first hit takes it from the pool instead of
// building it during play.
void ScoreBook::FillJudgementTexts() {
    SceneObjectPool& pool = battle_.textTouchEffPool;
    // Any object, free or showing, means the pool is already supplied. This also keeps the call
    // from stopping a text that is on show.
    if (!pool.freeObjects.empty() || !pool.inUseObjects.empty()) return;
    // Through the façade, so a mode's own text is the one made.
    TextScoreBonusEffect* text = battle_.GetTextScoreBonusEffect();
    if (!text) return;
    // The text was handed out as in use and must not appear yet, so it is stopped and then put
    // among the free ones.
    text->Stop();
    pool.Return(text->gameObject(), false);
}

// ---------------------------------------------------------------- accuracy

float ScoreBook::GetAccuracy() const {
    const GameController& b = battle_;
    // All five outcomes share the divisor, while a miss has no part in the weighted sum.
    const int n = b.perfectCount + b.goodCount + b.coolCount + b.badCount + b.missCount;
    // A song with nothing judged yet stands at 100, not at an undefined 0 / 0.
    if (n <= 0) return 100.f;
    // With 10 perfect, 4 good, 2 cool, 4 bad and no miss: 10 + 3 + 1 + 1 = 15 of 20 notes, so 75.
    const double weighted = b.perfectCount + 0.75 * b.goodCount + 0.5 * b.coolCount + 0.25 * b.badCount;
    return TruncatedPercent(weighted / n);
}

float ScoreBook::GetPerfectPercent() const {
    // Starts from 0, where the accuracy starts from 100. It divides by the notes that have passed:
    // 5 perfect of 16 is 31.25.
    if (battle_.passedPlayerNoteCount <= 0) return 0.f;
    return TruncatedPercent(static_cast<double>(battle_.perfectCount) / battle_.passedPlayerNoteCount);
}

int ScoreBook::GetTopPercent() const {
    // A small result is a good one. Accuracy 75 with 40 percent perfect gives 200 - 150 - 20 = 30.
    // Before the first note, 100 and 0 give 0, which the clamp lifts to 1.
    const double top = 200.0 - 2.0 * GetAccuracy() - GetPerfectPercent() / 2.0;
    return std::clamp(static_cast<int>(std::trunc(top)), 1, 99);
}

ScoreLine ScoreBook::GetScoreLine() const {
    // Gives the caller a line of its own, while CurrentScoreLine lends out the shared one.
    ScoreLine line;
    FillScoreLine(line);
    return line;
}

// Refills one kept line and returns a reference to it. The next call overwrites the contents, so
// copy whatever must last longer.
const ScoreLine& ScoreBook::CurrentScoreLine() {
    FillScoreLine(scoreLine_);
    return scoreLine_;
}

// Assigns over the line's strings, so a refreshed line keeps their storage.
void ScoreBook::FillScoreLine(ScoreLine& line) const {
    const GameController& b = battle_;
    if (const Song* song = b.currentSong.get()) {
        line.singer = song->singer;
        line.songName = song->songName;
    } else {
        // The line may be a reused one, so without a song the names of the previous song have to
        // be wiped.
        line.singer.clear();
        line.songName.clear();
    }
    line.speedRate = GetSpeedRate();
    // The score shown covers the level's total so far, not this play alone.
    line.runningScore = GetRunningScore();
    line.misses = b.missCount;
    line.accuracy = GetAccuracy();
}

PlayResult ScoreBook::GetPlayResult() const {
    const GameController& b = battle_;
    // A copy of the figures at this moment; hits counted later do not change it. Its score is that
    // of this play alone, unlike the running score in the score line.
    PlayResult result;
    result.song = b.currentSong;
    result.songId = b.songID;
    result.score = b.score;
    result.topPercent = GetTopPercent();
    result.perfect = b.perfectCount;
    result.good = b.goodCount;
    result.cool = b.coolCount;
    result.bad = b.badCount;
    result.misses = b.missCount;
    result.accuracy = GetAccuracy();
    return result;
}

// ---------------------------------------------------------------- health

void ScoreBook::HandleTouchSuccessNote(BoxBase* box) {
    HealthBar* healthBar = battle_.healthBar.get();
    // Without a box there is no telling whose note it was, and without a bar there is nothing to
    // change.
    if (!box || !healthBar) return;
    if (!box->isOpponent) {
        healthBar->Increase(1);
        return;
    }
    const MapData* mapData = battle_.mapData.get();
    // notDie is a static of GameController, so it holds for all battles and not for one. Enemy
    // damage needs a map that sets it above 0.
    if (GameController::notDie || !mapData || mapData->enemyDamage <= 0.f) return;
    // The map's lower limit goes along with the damage. The checks in DecreaseHP are bypassed, so
    // neither the undying time nor the lucky item holds this loss back.
    healthBar->Decrease(mapData->enemyDamage, mapData->minHPRemainWhenEnemyDamage);
}

void ScoreBook::MissNote(int lane, float healthLoss) {
    GameController& b = battle_;
    // Counted before the health falls: a fatal miss ends the song, and its record is filled then.
    ++b.missCount;
    if (b.matchRecorder) b.matchRecorder->MissCount = b.missCount;
    b.scoreLineDirty_ = true;
    // The combo is reset before the health falls as well, so whatever the fall sets off already
    // finds it at 0.
    b.combo = 0;
    DecreaseHP(healthLoss);
    if (b.mapData && b.mapData->myPlayer) b.mapData->myPlayer->MissNote(lane);
    // Silences the singing voice after the miss.
    SetVoiceVolume(b.musicController.get(), 0.f);
    // Comes after all the changes of the miss. Null stands for the box, as there is none here, and
    // listeners have to allow for it.
    b.onMissOrWrongTapBox.Invoke(nullptr);
}

// The common way to lose health on a miss, with its exemptions checked first: dying switched off,
// the undying time, no bar, or a lucky item that forbids the loss.
void ScoreBook::DecreaseHP(float amount) {
    HealthBar* healthBar = battle_.healthBar.get();
    if (GameController::notDie || IsUnDying() || !healthBar) return;
    LuckyItemManager* lucky = LuckyItemManager::ins.get();
    // Returning here also skips the request for a star, which belongs to a loss that really took
    // place.
    if (lucky && lucky->IsNotLoseHpWhenMissNote()) return;
    healthBar->Decrease(amount);
    // Losing health is when a lucky star may come to help.
    if (amount > 0.f && lucky) lucky->GenerateLuckyItem(LuckyItemType::LuckyStar);
}

// Measured in song time. With no music controller that time is 0, so any limit above 0 then counts
// as undying. The moment of the limit itself no longer does.
bool ScoreBook::IsUnDying() const { return SongTime(battle_) < battle_.unDyingUntil; }

// ---------------------------------------------------------------- the match record

std::shared_ptr<MatchRecorder> ScoreBook::CreateMatchRecorder(const std::string& songId, int week,
                                                              const std::string& weekId,
                                                              DifficultMode difficulty) const {
    // Holds only song, week and difficulty so far. The battle does not use it until it is passed
    // to SetMatchRecorder; the results come with FillMatchRecorder.
    auto record = std::make_shared<MatchRecorder>();
    record->SongId = songId;
    record->Week = week;
    record->WeekId = weekId;
    record->Difficulty = difficulty;
    return record;
}

std::shared_ptr<MatchRecorder> ScoreBook::GetMatchRecorder() const { return battle_.matchRecorder; }

void ScoreBook::SetMatchRecorder(std::shared_ptr<MatchRecorder> record) { battle_.matchRecorder = std::move(record); }

void ScoreBook::FillMatchRecorder() {
    GameController& b = battle_;
    // Guarantees a record for the code after it, even in a play that never set one;
    // PushGameOverActivity depends on this.
    if (!b.matchRecorder) b.matchRecorder = std::make_shared<MatchRecorder>();
    MatchRecorder& record = *b.matchRecorder;
    // The mode and week flags come from the level controller and are left alone when there is
    // none.
    if (const LevelController* level = LevelController::ins.get()) {
        record.SetGameMode(level->gameMode, level->gameNoteDirection, level->isModeTwoDueler);
        record.ClearWeek = level->IsClearWeek();
        record.TryWeek = level->IsTryWeek();
    }
    // The totals overwrite whatever was noted hit by hit, so calling this again simply refreshes
    // the record.
    record.MissCount = b.missCount;
    record.Accuracy = GetAccuracy();
    record.Score = b.score;
    record.CoolCount = b.coolCount;
    record.GoodCount = b.goodCount;
    record.PerfectCount = b.perfectCount;
    // Here a lower rating means a better play, as GetTopPercent counts down toward 1.
    record.Rating = GetTopPercent();
    // The time of filling, not the time the song began.
    record.Date = std::chrono::system_clock::now();
}

void ScoreBook::PushFinishedGameActivity() {
    // A reference to the battle's own pointer, so a record created on the next line becomes the
    // battle's record too.
    std::shared_ptr<MatchRecorder>& record = battle_.matchRecorder;
    if (!record) record = std::make_shared<MatchRecorder>();
    eng::Log::Info("PushFinishedGameActivity: " + record->ToString());
    GameActivityCenter::GetOrCreate()->PushActivity(std::make_shared<GameFinishedActivity>(record));
}

void ScoreBook::RecordAndPushFinishedGame() {
    FillMatchRecorder();
    // Called on the battle rather than on this class, so it takes the same entrance as an outside
    // caller. The record must be filled by then, as the push does not fill it.
    battle_.PushFinishedGameActivity();
}

void ScoreBook::PushGameOverActivity() {
    FillMatchRecorder();
    // FillMatchRecorder leaves this field alone, so it is marked here, before the record is handed
    // to the activity.
    battle_.matchRecorder->Passed = false;
    GameActivityCenter::GetOrCreate()->PushActivity(std::make_shared<GameOverActivity>(battle_.matchRecorder));
}

// ---------------------------------------------------------------- the play's score in the level's totals

void ScoreBook::AddPlayScoreToLevel() {
    // Safe to repeat: each call passes on only what was earned since the last one.
    LevelController* level = LevelController::ins.get();
    if (!level) return;
    GameController& b = battle_;
    // The first add always goes through, even of 0: it opens the week of this song.
    const int points = b.score - b.scoreAddedToLevel;
    if (points != 0 || !b.hasAddedScoreToLevel) {
        level->AddScore(points);
        // Both marks follow the add, so the next difference starts from here and GetRunningScore
        // leaves out what the level already has.
        b.scoreAddedToLevel = b.score;
        b.hasAddedScoreToLevel = true;
    }
    // The level stores the points it was given as the song's best; after an earlier part that
    // is only the rest, so the whole score is offered too (only a higher one is kept).
    if (SongPtr song = level->GetCurrentSong()) GameStatic::saveHighScore(level->eventId + song->id, b.score);
}

int ScoreBook::GetRunningScore() const {
    LevelController* level = LevelController::ins.get();
    // The level's total plus the part of this play not yet handed over. With a total of 1000 that
    // includes 500 from this play, a score of 800 gives 1000 + 800 - 500 = 1300; without the
    // subtraction the 500 would count twice.
    return (level ? level->currentScore : 0) + battle_.score - battle_.scoreAddedToLevel;
}

// ---------------------------------------------------------------- analytics

void ScoreBook::ReportSongStarted() { AnalyticsHub::Instance().CustomGameEvents().OnSongStarted(ProgressionName()); }

// Reports the play's own score, not the running total of the level.
void ScoreBook::ReportSongFailed() {
    AnalyticsHub::Instance().CustomGameEvents().OnSongFailed(ProgressionName(), battle_.score);
}

void ScoreBook::ReportSongCompleted() {
    AnalyticsHub::Instance().CustomGameEvents().OnSongCompleted(ProgressionName(), battle_.score);
}

// ---- GameController's score operations, forwarded to the ScoreBook

int GameController::GetScoreTouchedBonus(TouchState state) { return scoreBook_->GetScoreTouchedBonus(state); }
// From here on the battle's methods pass straight through, so scoreBook_ must exist before any of
// them is called. ScoreBook sometimes calls back into the battle, as AddScore does with
// updateScore. A ScoreBook method must never call the battle method that forwards to it, or the
// two would call each other without end.
void GameController::AddScore(int points) { scoreBook_->AddScore(points); }
void GameController::updateScore(int value) { scoreBook_->updateScore(value); }
float GameController::GetSpeedRate() { return scoreBook_->GetSpeedRate(); }
TouchState GameController::PlayBoxTouchedEffectText(BoxBase* box) { return scoreBook_->PlayBoxTouchedEffectText(box); }
void GameController::PlayBoxTouchedEffectTextByState(TouchState state) {
    scoreBook_->PlayBoxTouchedEffectTextByState(state);
}
TextScoreBonusEffect* GameController::GetTextScoreBonusEffect() { return scoreBook_->GetTextScoreBonusEffect(); }
float GameController::GetAccuracy() { return scoreBook_->GetAccuracy(); }
float GameController::GetPerfectPercent() { return scoreBook_->GetPerfectPercent(); }
int GameController::GetTopPercent() { return scoreBook_->GetTopPercent(); }
// Returns the line by value, so the caller's copy is not affected by later refreshes.
ScoreLine GameController::GetScoreLine() { return scoreBook_->GetScoreLine(); }
PlayResult GameController::GetPlayResult() { return scoreBook_->GetPlayResult(); }
void GameController::HandleTouchSuccessNote(BoxBase* box) { scoreBook_->HandleTouchSuccessNote(box); }
void GameController::MissNote(int lane, float healthLoss) { scoreBook_->MissNote(lane, healthLoss); }
void GameController::DecreaseHP(float amount) { scoreBook_->DecreaseHP(amount); }
bool GameController::IsUnDying() { return scoreBook_->IsUnDying(); }
std::shared_ptr<MatchRecorder> GameController::CreateMatchRecorder(const std::string& songId, int week,
                                                                   const std::string& weekId,
                                                                   DifficultMode difficulty) {
    return scoreBook_->CreateMatchRecorder(songId, week, weekId, difficulty);
}
std::shared_ptr<MatchRecorder> GameController::GetMatchRecorder() { return scoreBook_->GetMatchRecorder(); }
void GameController::SetMatchRecorder(std::shared_ptr<MatchRecorder> record) {
    // Moved on, as this method's own copy of the pointer is no longer needed.
    scoreBook_->SetMatchRecorder(std::move(record));
}
void GameController::FillMatchRecorder() { scoreBook_->FillMatchRecorder(); }
void GameController::PushFinishedGameActivity() { scoreBook_->PushFinishedGameActivity(); }
void GameController::RecordAndPushFinishedGame() { scoreBook_->RecordAndPushFinishedGame(); }
void GameController::PushGameOverActivity() { scoreBook_->PushGameOverActivity(); }
void GameController::AddPlayScoreToLevel() { scoreBook_->AddPlayScoreToLevel(); }
int GameController::GetRunningScore() const { return scoreBook_->GetRunningScore(); }
void GameController::ReportSongStarted() { scoreBook_->ReportSongStarted(); }
void GameController::ReportSongFailed() { scoreBook_->ReportSongFailed(); }
void GameController::ReportSongCompleted() { scoreBook_->ReportSongCompleted(); }

}  // namespace bb
