/*
 * Runs optional callbacks, at once or from a coroutine that waits first; an empty one is simply
 * skipped.
 */
#include "game/screens/kit/CommonUtil.h"

namespace bb {

void CommonUtil::InvokeSafe(const Action& action) {
    if (action) action();
}

eng::Routine CommonUtil::DelayOneFrame(Action action) {
    co_await eng::WaitFrame{};
    InvokeSafe(action);
}

eng::Routine CommonUtil::DelaySeconds(float seconds, Action action) {
    co_await eng::WaitSeconds{seconds};
    InvokeSafe(action);
}

}  // namespace bb
