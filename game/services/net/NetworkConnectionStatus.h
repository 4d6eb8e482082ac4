#pragma once
// Is the network there? One check on request (a song, challenge or story start), or periodic
// pings that call it missing after `checkNetworkCount` failures in a row and then stop until
// switched on again. A check fetches `checkNetworkURL`; with no address set it fails.
#include <functional>
#include <string>

#include "engine/core/Core.h"

namespace bb {

class NetworkConnectionStatus : public eng::Component {
public:
    static inline eng::Ref<NetworkConnectionStatus> ins;

    bool isChecking = false;
    bool isConnected = true;
    std::string checkNetworkURL;
    float currentTime = 0.f;         // seconds since the last periodic ping
    float checkNetworkTime = 10.f;   // seconds between periodic pings
    int numberError = 0;             // failed pings in a row
    int checkNetworkCount = 3;       // failures in a row that mean "not connected"
    bool activeOnEnable = false;
    bool allowHttp = false;          // a plain-http address (a server on this machine)
    double timeoutSeconds = 10.0;

    // One check: `callback` gets true when the fetch succeeded. It runs even when this object
    // is gone by then.
    void checkNetwork(std::function<void(bool)> callback);
    // Periodic pings on or off.
    void SetActive(bool active);
    void PingOnce();

protected:
    void Start() override;
    void OnEnable() override;
    void Update() override;
    void OnDestroy() override;

private:
    void OnPinged(bool ok);
    bool pinging_ = false;
};

}  // namespace bb
