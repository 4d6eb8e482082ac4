/*
 * Turns each network event into a closure over its arguments, which Forward posts to the main
 * thread to be replayed on the AdsManager. The relay keeps no record of events, and its two
 * members are set once in the constructor.
 */
#include "game/services/ads/SecondNetworkRelay.h"

#include <utility>

#include "game/services/ads/AdsManager.h"

namespace bb {

SecondNetworkRelay::SecondNetworkRelay(eng::MainThreadPoster poster, eng::Ref<AdsManager> target)
    : poster_(std::move(poster)), target_(std::move(target)) {}

// The closure takes the listener as a parameter, so callers never touch target_ themselves and the
// check for a live facade stays in one place.
void SecondNetworkRelay::Forward(std::function<void(eng::ISecondNetworkListener&)> call) const {
    // Copying the handle is safe on any thread; whether it still points at a live facade is
    // only asked on the main thread.
    poster_.Post([target = target_, call = std::move(call)] {
        // The facade is itself an ISecondNetworkListener, so each closure ends in its method of
        // the same name.
        if (AdsManager* ads = target.get()) call(*ads);
    });
}

// Placement and error are captured by value, here and in the methods below, because the closure
// runs after this method has returned and the caller's references may be gone. Capturing by
// reference would leave them dangling.
void SecondNetworkRelay::OnShowFailure(const std::string& placement, const eng::AdError& error) {
    Forward([placement, error](eng::ISecondNetworkListener& l) { l.OnShowFailure(placement, error); });
}

void SecondNetworkRelay::OnShowStart(const std::string& placement) {
    Forward([placement](eng::ISecondNetworkListener& l) { l.OnShowStart(placement); });
}

void SecondNetworkRelay::OnShowClick(const std::string& placement) {
    Forward([placement](eng::ISecondNetworkListener& l) { l.OnShowClick(placement); });
}

void SecondNetworkRelay::OnShowComplete(const std::string& placement, eng::ShowCompletionState state) {
    Forward([placement, state](eng::ISecondNetworkListener& l) { l.OnShowComplete(placement, state); });
}

void SecondNetworkRelay::OnInitializationComplete() {
    Forward([](eng::ISecondNetworkListener& l) { l.OnInitializationComplete(); });
}

void SecondNetworkRelay::OnInitializationFailed(const eng::AdError& error) {
    Forward([error](eng::ISecondNetworkListener& l) { l.OnInitializationFailed(error); });
}

void SecondNetworkRelay::OnAdLoaded(const std::string& placement) {
    Forward([placement](eng::ISecondNetworkListener& l) { l.OnAdLoaded(placement); });
}

void SecondNetworkRelay::OnAdFailedToLoad(const std::string& placement, const eng::AdError& error) {
    Forward([placement, error](eng::ISecondNetworkListener& l) { l.OnAdFailedToLoad(placement, error); });
}

}  // namespace bb
