#pragma once
// The three outcomes of one rewarded show (success, fail, skip), of which exactly one runs:
// the first to run clears the other two, so a late or repeated SDK event is a no-op.
#include <functional>

namespace bb {

class RewardedShowOutcomes {
public:
    using Callback = std::function<void()>;

    RewardedShowOutcomes(Callback success, Callback fail, Callback skip);

    // Each runs its outcome when none has run yet and answers whether it did. The callbacks are
    // cleared before the outcome runs, so an outcome that starts the next show is safe.
    bool Success();
    bool Fail();
    bool Skip();

    bool pending() const { return !done_; }

private:
    bool Run(Callback& chosen);

    Callback success_;
    Callback fail_;
    Callback skip_;
    bool done_ = false;
};

}  // namespace bb
