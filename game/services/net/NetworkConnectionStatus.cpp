/*
 * Adds up frame time while checking is on and sends one small web request whenever the interval
 * has passed. The outcome raises or clears a failure count, and reaching the limit marks the
 * network as lost and ends the periodic checks. A one-off check uses the same request but leaves
 * that count and isConnected alone.
 */
#include "game/services/net/NetworkConnectionStatus.h"

#include <utility>

#include "engine/net/HttpClient.h"

namespace bb {

void NetworkConnectionStatus::Start() { ins = this; }

void NetworkConnectionStatus::OnEnable() {
    if (activeOnEnable) SetActive(true);
}

void NetworkConnectionStatus::OnDestroy() {
    // Another instance may have taken `ins` since; that one stays registered.
    if (ins.get() == this) ins = nullptr;
}

void NetworkConnectionStatus::SetActive(bool active) {
    isChecking = active;
    currentTime = 0.f;
}

void NetworkConnectionStatus::checkNetwork(std::function<void(bool)> callback) {
    // Here the callback runs before this call returns, not on a later reply.
    if (checkNetworkURL.empty()) {
        eng::Log::Warning("NetworkConnectionStatus :: no address to check");
        if (callback) callback(false);
        return;
    }
    eng::net::HttpRequest request;
    request.url = checkNetworkURL;
    request.allowHttp = allowHttp;
    request.timeoutSeconds = timeoutSeconds;
    request.maxReplyBytes = 64u << 10;  // an answer, not a download
    // Captures the callback but not `this`, so the reply needs no live component.
    eng::net::HttpClient::Default().Send(std::move(request), [callback = std::move(callback)](eng::net::HttpResponse r) {
        if (callback) callback(r.ok());
    });
}

void NetworkConnectionStatus::Update() {
    if (!isChecking) return;
    // Real time: a paused game still notices a lost network.
    currentTime += eng::Time::unscaledDeltaTime();
    if (currentTime > checkNetworkTime) {
        currentTime = 0.f;
        PingOnce();
    }
}

void NetworkConnectionStatus::PingOnce() {
    // A slow reply is not stacked on by the next interval's ping.
    if (pinging_) return;
    pinging_ = true;
    eng::Ref<NetworkConnectionStatus> self(this);
    checkNetwork([self](bool ok) {
        if (self) self->OnPinged(ok);
    });
}

void NetworkConnectionStatus::OnPinged(bool ok) {
    pinging_ = false;
    // With checkNetworkCount at 3, failures 1 and 2 leave isConnected true and the third clears
    // it; one success restarts the count.
    numberError = ok ? 0 : numberError + 1;
    if (numberError < checkNetworkCount) {
        isConnected = true;
        return;
    }
    isConnected = false;
    eng::Log::Info("CHECKED NETWORK ERROR :: PING URL " + checkNetworkURL);
    isChecking = false;
}

}  // namespace bb
