#pragma once
// The conditions a challenge song follows live: a count of the record (score, perfect, good,
// cool, miss) or its accuracy compared with a target. A count only grows during a song, so a
// "less than" or "equals" goal can be lost before the end and a "more than" one cannot.
#include <string>

#include "game/progression/MatchRecorder.h"
#include "game/progression/filters/BaseAchievementFilter.h"
#include "game/state/common/CompareMode.h"

namespace bb {

// The shared body of the five counting filters; each names its label, field and target.
class RecordCountFilter : public BaseAchievementFilter, public ILiveCheckerFilter {
public:
    CompareMode compareModes = CompareMode::LESS_THAN;

    virtual int Target() const = 0;
    virtual void SetTarget(int target) = 0;
    virtual int Value(const MatchRecorder& record) const = 0;
    virtual const char* Label() const = 0;

    bool Match(const IAchievementCondition* payload) override;
    std::string Description() const override;
    bool IsBroke(const MatchRecorder& record) const override;
    std::string LiveUpdate(const MatchRecorder& record) const override;
    std::string EndUpdate(const MatchRecordView& view) override;

protected:
    std::string Line(const std::string& colour, int value) const;
};

class ScoreFilter : public RecordCountFilter {
public:
    int score = 0;
    int Target() const override { return score; }
    void SetTarget(int target) override { score = target; }
    int Value(const MatchRecorder& record) const override { return record.Score; }
    const char* Label() const override { return "Score"; }
};

class PerfectFilter : public RecordCountFilter {
public:
    int perfect = 0;
    int Target() const override { return perfect; }
    void SetTarget(int target) override { perfect = target; }
    int Value(const MatchRecorder& record) const override { return record.PerfectCount; }
    const char* Label() const override { return "Perfect"; }
};

class GoodFilter : public RecordCountFilter {
public:
    int good = 0;
    int Target() const override { return good; }
    void SetTarget(int target) override { good = target; }
    int Value(const MatchRecorder& record) const override { return record.GoodCount; }
    const char* Label() const override { return "Good"; }
};

class CoolFilter : public RecordCountFilter {
public:
    int cool = 0;
    int Target() const override { return cool; }
    void SetTarget(int target) override { cool = target; }
    int Value(const MatchRecorder& record) const override { return record.CoolCount; }
    const char* Label() const override { return "Cool"; }
};

class MissFilter : public RecordCountFilter {
public:
    int totalMiss = 0;
    int Target() const override { return totalMiss; }
    void SetTarget(int target) override { totalMiss = target; }
    int Value(const MatchRecorder& record) const override { return record.MissCount; }
    const char* Label() const override { return "Miss"; }
    std::string Description() const override;

    // Any number of misses: the miss limit of the mode-unlock filters.
    static std::shared_ptr<MissFilter> UnlimitMissFilter();
};

class AccuracyFilter : public BaseAchievementFilter, public ILiveCheckerFilter {
public:
    float accuracy = 0.f;
    CompareMode compareModes = CompareMode::LESS_THAN;

    bool Match(const IAchievementCondition* payload) override;
    std::string Description() const override;
    // Accuracy rises and falls during a song: it is decided at the end only.
    bool IsBroke(const MatchRecorder&) const override { return false; }
    std::string LiveUpdate(const MatchRecorder& record) const override;
    std::string EndUpdate(const MatchRecordView& view) override;
};

}  // namespace bb
