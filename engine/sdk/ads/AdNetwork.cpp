/*
 * Holds the pair of advertising networks in use as two atomic pointers, and words error codes for
 * the log. Each getter reads its pointer anew and falls back to one built-in network, created on
 * first need, that plays both roles.
 */
#include "engine/sdk/ads/AdNetwork.h"

#include <atomic>

#include "engine/sdk/ads/ScriptedAdNetwork.h"

namespace eng {

namespace {

const char* CodeName(AdErrorCode code) {
    switch (code) {
        case AdErrorCode::NoFill: return "no fill";
        case AdErrorCode::NotReady: return "not ready";
        case AdErrorCode::NotInitialized: return "not initialized";
        case AdErrorCode::AlreadyShowing: return "already showing";
        case AdErrorCode::Internal: return "internal error";
    }
    return "unknown";
}

ScriptedAdNetwork& BuiltIn() {
    static ScriptedAdNetwork network;
    return network;
}

std::atomic<IPrimaryAdNetwork*> g_primary{nullptr};
std::atomic<ISecondAdNetwork*> g_second{nullptr};

}  // namespace

std::string AdError::ToString() const { return std::string(CodeName(code)) + ": " + message; }

IPrimaryAdNetwork& AdNetworks::Primary() {
    IPrimaryAdNetwork* p = g_primary.load();
    return p ? *p : BuiltIn();
}

ISecondAdNetwork& AdNetworks::Second() {
    ISecondAdNetwork* s = g_second.load();
    return s ? *s : BuiltIn();
}

// Either argument may be null on its own, which puts just that side back on the built-in network.
void AdNetworks::Use(IPrimaryAdNetwork* primary, ISecondAdNetwork* second) {
    g_primary.store(primary);
    g_second.store(second);
}

}  // namespace eng
