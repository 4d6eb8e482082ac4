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

}  // namespace eng
