#pragma once
// Where the local analytics service gets its remote-configuration values: one JSON document of
// key/value texts, fetched once per run from an address the player's machine names, e.g.
//   {"TBTAVIDEO": "30", "OBOXT": 2.5, "ISBINGAME": true, "COUNTRYNCA": "CN,VN"}
// Texts are kept as they are, numbers as written, true/false become "1"/"0"; a value of any
// other kind is left out (the key then reads as missing). A good reply hands every value to the
// service and marks it ready, `{}` too (ready with none). A failure (no address, refused,
// unreachable, not 2xx, too large, not a flat JSON object) leaves the service never ready, so
// the values cached at the last run stay in force.
//
// The address: the environment variable BEATBOUT_REMOTE_CONFIG_URL, else the stored setting
// "remote_config_url"; neither means off. https, or http to this machine only.
#include <cstddef>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "engine/core/base/Event.h"

namespace eng {

class LocalAnalytics;

namespace net {
class HttpTransport;
}

class RemoteValuesFetch {
public:
    static constexpr const char* kUrlEnvironment = "BEATBOUT_REMOTE_CONFIG_URL";
    static constexpr const char* kUrlSetting = "remote_config_url";
    static constexpr std::size_t kMaxDocumentBytes = 64 * 1024;
    static constexpr std::size_t kMaxValues = 512;
    static constexpr std::size_t kMaxTextBytes = 1024;

    using Values = std::map<std::string, std::string>;

    // The values go to `target`; requests go through `transport` (the game's client when null,
    // looked up at Start). Both must outlive this object.
    explicit RemoteValuesFetch(LocalAnalytics& target, net::HttpTransport* transport = nullptr);
    ~RemoteValuesFetch();  // a reply still on its way is dropped
    RemoteValuesFetch(const RemoteValuesFetch&) = delete;
    RemoteValuesFetch& operator=(const RemoteValuesFetch&) = delete;

    // The address in use; "" when remote configuration is off.
    static std::string ConfiguredUrl();

    // Sends the request; false (and a log line) when `url` is empty or not allowed. Once per
    // object: a later call does nothing and answers false.
    bool Start(const std::string& url);
    bool waiting() const { return requestId_ != 0; }

    // The document's values, or nullopt with the reason in `error`.
    static std::optional<Values> ParseDocument(std::string_view text, std::string& error);

private:
    void Finish(const std::string& url, long status, bool transportOk, const std::string& errorText,
                const std::string& body);

    LocalAnalytics& target_;
    net::HttpTransport* transport_;
    unsigned long requestId_ = 0;
    bool started_ = false;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

// The engine's remote-configuration service: settings fetched for an environment with the
// player's and the app's attributes, read back as JSON by key. A fetch POSTs
//   {"environmentId": "...", "userAttributes": {...}, "appAttributes": {...}}
// to the service's address and takes a JSON object of settings in reply, whose values may be of
// any JSON kind. Each fetch ends with FetchCompleted, telling where the values now come from:
// - Remote: the service answered (2xx, a JSON object); the reply is kept in the data folder;
// - Cached: it did not, and the copy a previous run kept is read instead;
// - Default: it did not and nothing was kept: every key answers its default.
// The address is https, or http to this machine only; an empty one fails every fetch.
class RemoteConfigService {
public:
    enum class ConfigOrigin { Default, Cached, Remote };
    struct ConfigResponse {
        ConfigOrigin requestOrigin = ConfigOrigin::Default;
    };

    static constexpr const char* kCacheFile = "remote-config-cache.json";
    static constexpr std::size_t kMaxDocumentBytes = 256 * 1024;
    static constexpr int kMaxDepth = 16;

    // Requests go through `transport` (the game's client when null); it must outlive this.
    explicit RemoteConfigService(std::string url, net::HttpTransport* transport = nullptr);
    ~RemoteConfigService();  // a reply still on its way is dropped
    RemoteConfigService(const RemoteConfigService&) = delete;
    RemoteConfigService& operator=(const RemoteConfigService&) = delete;

    void SetEnvironmentID(std::string environmentId) { environmentId_ = std::move(environmentId); }

    // One fetch at a time: a call while one is on its way does nothing. FetchCompleted runs on
    // the main thread, in a later frame (a refused address: in this call).
    void FetchConfigs(const nlohmann::json& userAttributes, const nlohmann::json& appAttributes);
    bool waiting() const { return requestId_ != 0; }
    Event<const ConfigResponse&> FetchCompleted;

    // The value of `key` as JSON text; a text value as it is written, so a document kept as a
    // text reads the same as one kept as an object. `def` when the key has no value.
    std::string GetJson(std::string_view key, std::string_view def) const;

    // A reply's settings, or nullopt with the reason in `error`.
    static std::optional<nlohmann::json> ParseConfigs(std::string_view text, std::string& error);

private:
    void Finish(bool ok, const std::string& reason, const std::string& body);
    void Complete(ConfigOrigin origin);

    std::string url_;
    net::HttpTransport* transport_;
    std::string environmentId_;
    nlohmann::json configs_ = nlohmann::json::object();
    unsigned long requestId_ = 0;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace eng
