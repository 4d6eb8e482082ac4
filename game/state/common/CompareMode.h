#pragma once
// How a progress value is checked against a target (quests, achievements, unlock rules).

namespace bb {

enum class CompareMode : int {
    EQUALS = 0,
    LESS_THAN = 1,
    MORE_THAN = 2,
};

}  // namespace bb
