#pragma once
// The game backend: JSON commands POSTed to its callback path, or, when the backup server is in
// use, a static file read from it instead. The key, credential and secret are deployment
// settings (ServiceSettings); the address holds them, so it is never written to the log.
// Missing settings: every request fails at once.
#include <functional>
#include <memory>
#include <string>

#include "engine/core/Core.h"

namespace bb {

struct BackendSettings {
    enum class Stage { LIVE, PREVIEW };
    Stage stage = Stage::LIVE;
    std::string api_key, credential, credential_secret;
    std::string domain;           // after "<key>.<stage>"
    std::string baseUrl;          // replaces "https://<key>.<stage><domain>" (a server on this machine)
    std::string backupServerUrl;

    static BackendSettings FromSettings();
    bool Complete() const;
    std::string CallbackUrl() const;
};

class GSRestAPI : public eng::Component {
public:
    static inline eng::Ref<GSRestAPI> Instance;
    static constexpr const char* kContentType = "application/json;charset=utf-8";

    BackendSettings settings = BackendSettings::FromSettings();
    bool isUseBackupServer = false;

    using Success = std::function<void(const std::string& reply)>;
    using Fail = std::function<void()>;
    // success hears a 2xx reply's text; fail a failed request or any other status.
    void GetRequest(const std::string& json, Success success, Fail fail, const std::string& backupObject);
    // The same request as a routine of any host (the update notice runs its own).
    static eng::Routine Request(BackendSettings settings, bool useBackup, std::string json, Success success, Fail fail,
                                std::string backupObject);

protected:
    void Awake() override;
};

}  // namespace bb
