#pragma once
// Hears the second advertising network on whatever thread it calls from and hands each call to
// the facade on the main thread, in the next frame. A call that arrives after the facade is
// gone is dropped.
#include <functional>
#include <string>

#include "engine/core/scene/Object.h"
#include "engine/sdk/ads/AdNetwork.h"
#include "engine/sdk/platform/MainThreadDispatcher.h"

namespace bb {

class AdsManager;

class SecondNetworkRelay : public eng::ISecondNetworkListener {
public:
    SecondNetworkRelay(eng::MainThreadPoster poster, eng::Ref<AdsManager> target);

    void OnShowFailure(const std::string& placement, const eng::AdError& error) override;
    void OnShowStart(const std::string& placement) override;
    void OnShowClick(const std::string& placement) override;
    void OnShowComplete(const std::string& placement, eng::ShowCompletionState state) override;
    void OnInitializationComplete() override;
    void OnInitializationFailed(const eng::AdError& error) override;
    void OnAdLoaded(const std::string& placement) override;
    void OnAdFailedToLoad(const std::string& placement, const eng::AdError& error) override;

private:
    void Forward(std::function<void(eng::ISecondNetworkListener&)> call) const;

    eng::MainThreadPoster poster_;
    eng::Ref<AdsManager> target_;  // read on the main thread only
};

}  // namespace bb
