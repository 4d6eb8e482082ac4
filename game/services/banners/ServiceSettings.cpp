/*
 * Looks up deployment settings by name and answers whether the configured services run on this
 * machine. Nothing is cached: a lookup that the environment does not answer reads and parses the
 * file again, so an edited file counts from the next call.
 */
#include "game/services/banners/ServiceSettings.h"

#include <cstdlib>
#include <utility>

#include <nlohmann/json.hpp>

#include "engine/core/base/Log.h"
#include "engine/storage/DataFolder.h"
#include "engine/storage/FileIO.h"
#include "game/services/packs/PackServerDelivery.h"

namespace bb {

std::string ServiceSettings::Get(const char* key, const char* envName) {
    // A variable that is set but empty counts as not set and falls through to the file.
    if (const char* env = std::getenv(envName); env && *env) return env;
    const std::optional<std::string> text = eng::ReadFile(eng::DataFolder::Path() / kFileName);
    if (!text) return {};
    // With exceptions turned off, broken JSON gives a discarded value, which fails the object test
    // below just as an array would.
    const nlohmann::json settings = nlohmann::json::parse(*text, nullptr, false);
    if (!settings.is_object()) {
        eng::Log::Warning(std::string("ServiceSettings :: ") + kFileName + " is not a JSON object; online services stay off");
        return {};
    }
    auto it = settings.find(key);
    // Only text counts: a number written without quotes reads as not set.
    if (it == settings.end() || !it->is_string()) return {};
    return it->get<std::string>();
}

bool ServiceSettings::IsLoopbackUrl(const std::string& url) { return PackServerDelivery::IsLoopbackUrl(url); }

// Empty addresses are skipped, one address elsewhere decides for false, and no address at all is
// false too. Two loopback addresses with the rest empty give true.
bool ServiceSettings::ServicesAreLocal() {
    static constexpr std::pair<const char*, const char*> kAddresses[] = {
        {"bannerEndpoint", "BEATBOUT_BANNER_ENDPOINT"},   {"backendBaseUrl", "BEATBOUT_BACKEND_BASE_URL"},
        {"backendDomain", "BEATBOUT_BACKEND_DOMAIN"},     {"backupServerUrl", "BEATBOUT_BACKUP_SERVER_URL"},
        {"configServiceUrl", "BEATBOUT_CONFIG_SERVICE_URL"}, {"timeServiceUrl", "BEATBOUT_TIME_SERVICE_URL"},
        {"hitCounterUrl", "BEATBOUT_HIT_COUNTER_URL"},
    };
    bool any = false;
    for (const auto& [key, envName] : kAddresses) {
        const std::string address = Get(key, envName);
        if (address.empty()) continue;
        // A backend domain never reads as this machine: the backend is elsewhere.
        if (!IsLoopbackUrl(address)) return false;
        any = true;
    }
    return any;
}

}  // namespace bb
