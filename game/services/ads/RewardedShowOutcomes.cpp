/*
 * Lets one of three callbacks run, guarded by a shared flag.
 */
#include "game/services/ads/RewardedShowOutcomes.h"

#include <utility>

namespace bb {

RewardedShowOutcomes::RewardedShowOutcomes(Callback success, Callback fail, Callback skip)
    : success_(std::move(success)), fail_(std::move(fail)), skip_(std::move(skip)) {}

bool RewardedShowOutcomes::Success() { return Run(success_); }
bool RewardedShowOutcomes::Fail() { return Run(fail_); }
bool RewardedShowOutcomes::Skip() { return Run(skip_); }

bool RewardedShowOutcomes::Run(Callback& chosen) {
    if (done_) return false;
    done_ = true;
    // Moved to a local because the members are cleared before the call. An empty callback still
    // uses up the show and returns true.
    Callback run = std::move(chosen);
    success_ = nullptr;
    fail_ = nullptr;
    skip_ = nullptr;
    if (run) run();
    return true;
}

}  // namespace bb
