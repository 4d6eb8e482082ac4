#pragma once
// One duel player's record. N (TotalNotes) counts the note units of the player's side of the
// chart (a hold as many as its length covers), M (NoteCount) its notes once each. A hit adds
// the units it earned and counts its rating; a wrong press is a miss that takes one hit unit
// back, so Hits may go below zero.
#include "game/modes/duel/ITwoDuelerPlayerStats.h"

namespace bb {

class TwoDuelerPlayerStats : public ITwoDuelerPlayerStats {
public:
    TwoDuelerPlayerStats(std::string name, std::string tag, int totalNotes, int noteCount,
                         std::shared_ptr<eng::Sprite> icon = nullptr);

    const std::string& Id() const override { return id_; }
    const std::string& Name() const override { return name_; }
    const std::shared_ptr<eng::Sprite>& Icon() const override { return icon_; }
    int Misses() const override { return misses_; }
    void SetMisses(int value) override { misses_ = value; }
    int Hits() const override { return hits_; }
    void SetHits(int value) override { hits_ = value; }
    int Perfect() const override { return perfect_; }
    void SetPerfect(int value) override { perfect_ = value; }
    int Good() const override { return good_; }
    void SetGood(int value) override { good_ = value; }
    int Cool() const override { return cool_; }
    void SetCool(int value) override { cool_ = value; }
    int Bad() const override { return bad_; }
    void SetBad(int value) override { bad_ = value; }
    int TotalNotes() const override { return totalNotes_; }
    int NoteCount() const override { return noteCount_; }
    // Perfect x 3 + Good x 2 + Cool x 1 (the battle's touched-note scores); BAD adds nothing.
    int BonusScore() const override;
    // TWO_PLAYER_SCORE_SCALE / N, and / M x 0.25; 0 for a side without notes.
    float NoteScore() const override { return noteScore_; }
    float BonusWeight() const override { return bonusWeight_; }
    // Percentages 0..100: Hits / N and Perfect / M, 0 for a side without notes.
    float Accuracy() const override;
    float PerfectPercent() const override;
    const std::string& Tag() const override { return tag_; }
    void AddHit(int count, TouchState rating) override;
    void AddMiss() override;
    // "miss: 1, hit: 20, perfect: 18, total notes: 24, note score: 8.33333"
    std::string ToString() const override;

private:
    std::string id_, name_, tag_;
    std::shared_ptr<eng::Sprite> icon_;
    int totalNotes_ = 0, noteCount_ = 0;
    int misses_ = 0, hits_ = 0, perfect_ = 0, good_ = 0, cool_ = 0, bad_ = 0;
    float noteScore_ = 0.f, bonusWeight_ = 0.f;
};

}  // namespace bb
