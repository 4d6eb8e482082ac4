#pragma once
// One condition of an achievement or a challenge stage. The owning achievement writes its own
// id into achievementId before every evaluation and progress read (countable filters keep their
// counters under it).
#include <memory>
#include <string>

#include "game/progression/MatchRecordView.h"
#include "game/progression/filters/FilterInterfaces.h"

namespace bb {

class BaseAchievementFilter : public IAchievementFilter {
public:
    std::string name;  // the asset's id, for log lines
    std::string achievementId;

    AchievementProgress Progress() override { return AchievementProgress::Empty(); }
    virtual std::string Description() const = 0;
    virtual bool IsAvatarAchievementFilter() const { return dynamic_cast<const IAvatarFilter*>(this) != nullptr; }

    // The record of a finished or lost song's payload; null for any other payload.
    static const MatchRecorder* RecordOf(const IAchievementCondition* payload) {
        const auto* view = dynamic_cast<const MatchRecordView*>(payload);
        return view ? view->Recorder.get() : nullptr;
    }
};

using FilterPtr = std::shared_ptr<BaseAchievementFilter>;

}  // namespace bb
