/*
 * Runs a payload through a list of target filters and, if they all accept it, raises a counter and
 * compares it with the goal. Subclasses decide where the counter lives; Match calls
 * IncreaseCounter before GetCounter, so the current payload is part of the total.
 */
#include "game/progression/filters/CountableFilters.h"

#include <stdexcept>

#include "game/state/common/CommonExtensions.h"
#include "game/state/storage/StorageServices.h"

namespace bb {

bool BaseCountableFilter::Match(const IAchievementCondition* payload) {
    if (achievementId.empty()) throw std::logic_error("Achievement id is not assigned!");
    if (targets.empty()) return false;
    // The first failing target ends the loop, so later targets do not run and whatever progress
    // they store is unchanged by this payload.
    for (const FilterPtr& target : targets) {
        if (!target) return false;
        target->achievementId = achievementId;  // a story-week target keeps its songs under it
        if (!target->Match(payload)) return false;
    }
    IncreaseCounter();
    return CommonExtensions::Compare(compareModes, GetCounter(), count);
}

std::string BaseCountableFilter::Description() const {
    throw std::logic_error("not implemented: a countable filter has no description");
}

std::string BaseCountableFilter::ReplaceKeywords(const std::string& text) const {
    std::string out = text;
    // Each target rewrites the output of the one before; the cast passes over null targets and
    // those without keywords.
    for (const FilterPtr& target : targets)
        if (const auto* keyword = dynamic_cast<const IKeywordFilter*>(target.get())) out = keyword->ReplaceKeywords(out);
    return out;
}

bool BaseCountableFilter::IsAvatarAchievementFilter() const {
    for (const FilterPtr& target : targets)
        if (target && target->IsAvatarAchievementFilter()) return true;
    return false;
}

void NoneVolatineCountableFilter::IncreaseCounter() {
    StorageServices::Instance().GetAchievementStorage().IncreaseCounter(achievementId);
}

int NoneVolatineCountableFilter::GetCounter() {
    return StorageServices::Instance().GetAchievementStorage().GetCounter(achievementId);
}

}  // namespace bb
