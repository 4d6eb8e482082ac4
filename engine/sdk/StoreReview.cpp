#include "engine/sdk/StoreReview.h"

#include "engine/core/Log.h"
#include "engine/core/Time.h"

namespace eng {
namespace {

IStoreReview*& InUse() {
    static IStoreReview* prompt = nullptr;
    return prompt;
}

}  // namespace

void LocalStoreReview::RequestReview() {
    // Outside a running world (no frames yet) the request still counts, at frame 0.
    requestFrames_.push_back(World::HasCurrent() ? Time::frameCount() : 0);
    Log::Info("Store review requested");
}

IStoreReview& StoreReview::Instance() {
    IStoreReview* prompt = InUse();
    return prompt ? *prompt : Local();
}

void StoreReview::Use(IStoreReview* prompt) { InUse() = prompt; }

LocalStoreReview& StoreReview::Local() {
    static LocalStoreReview local;
    return local;
}

}  // namespace eng
