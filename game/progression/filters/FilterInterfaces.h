#pragma once
// What a filter can do beyond matching: rewrite an achievement's texts, lend it an icon, or be
// followed live during a challenge song.
#include <memory>
#include <string>

#include "game/progression/IAchievementCondition.h"
#include "game/progression/filters/AchievementProgress.h"

namespace eng {
class Sprite;
}

namespace bb {

class MatchRecorder;
class MatchRecordView;

class IAchievementFilter {
public:
    virtual ~IAchievementFilter() = default;
    virtual bool Match(const IAchievementCondition* payload) = 0;
    virtual AchievementProgress Progress() = 0;
};

class IKeywordFilter {
public:
    virtual ~IKeywordFilter() = default;
    virtual std::string ReplaceKeywords(const std::string& text) const = 0;
};

class IAvatarFilter {
public:
    virtual ~IAvatarFilter() = default;
    virtual std::shared_ptr<eng::Sprite> Icon() const = 0;
};

class ILiveCheckerFilter {
public:
    virtual ~ILiveCheckerFilter() = default;
    // The condition can no longer be met in this song.
    virtual bool IsBroke(const MatchRecorder& record) const = 0;
    virtual std::string LiveUpdate(const MatchRecorder& record) const = 0;
    virtual std::string EndUpdate(const MatchRecordView& view) = 0;
};

}  // namespace bb
