#pragma once
// What the duel keeps of one of its two players: who it is, its counters, and the scores the
// shared health bar and the result panel derive from them.
#include <memory>
#include <string>

#include "game/battle/flow/GameState.h"

namespace eng {
class Sprite;
}

namespace bb {

class ITwoDuelerPlayerStats {
public:
    virtual ~ITwoDuelerPlayerStats() = default;

    virtual const std::string& Id() const = 0;
    virtual const std::string& Name() const = 0;
    virtual const std::shared_ptr<eng::Sprite>& Icon() const = 0;
    virtual int Misses() const = 0;
    virtual void SetMisses(int value) = 0;
    virtual int Hits() const = 0;
    virtual void SetHits(int value) = 0;
    virtual int Perfect() const = 0;
    virtual void SetPerfect(int value) = 0;
    virtual int Good() const = 0;
    virtual void SetGood(int value) = 0;
    virtual int Cool() const = 0;
    virtual void SetCool(int value) = 0;
    virtual int Bad() const = 0;
    virtual void SetBad(int value) = 0;
    virtual int TotalNotes() const = 0;
    virtual int NoteCount() const = 0;
    virtual int BonusScore() const = 0;
    virtual float NoteScore() const = 0;
    virtual float BonusWeight() const = 0;
    virtual float Accuracy() const = 0;
    virtual float PerfectPercent() const = 0;
    virtual const std::string& Tag() const = 0;
    virtual void AddHit(int count, TouchState rating) = 0;
    virtual void AddMiss() = 0;
    virtual std::string ToString() const = 0;
};

}  // namespace bb
