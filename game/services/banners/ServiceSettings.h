#pragma once
// Deployment settings of the online services (addresses, tokens, backend keys): an environment
// variable, else the same key in "services.json" in the data folder, else empty. They are never
// written to the log; a service whose settings are empty stays off.
#include <string>

namespace bb {

class ServiceSettings {
public:
    static constexpr const char* kFileName = "services.json";
    // The app's package identifier, as the promotion services know it.
    static constexpr const char* kGamePackageId = "game.beatbout";

    // `key` in the file; `envName` wins when set and not empty.
    static std::string Get(const char* key, const char* envName);
    // Plain http is allowed for a server on this machine only.
    static bool IsLoopbackUrl(const std::string& url);
    // Every service address the settings name is on this machine (and there is one): a local
    // try against fixture services, whose replies may point at more of this machine.
    static bool ServicesAreLocal();
};

}  // namespace bb
