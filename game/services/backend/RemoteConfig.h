#pragma once
// Tunes the game from the remote-configuration service without a new release: each of the
// keys below sets one AppConstants field. Applied twice per run: on waking from the texts the
// last run stored under the keys, and again in the first frame in which the analytics
// service's remote values are ready (storing every text for the next run). Listeners of
// onRemoteConfigLoad hear each application. A missing or unparsable text leaves its field as
// it is, so the compiled values are the last fallback.
//
// Numbers are read the same on every device (a point for decimals, whatever the locale).
//
// One instance for the run: the first copy to wake keeps itself, later copies remove their
// objects. The kept one starts the service's fetch (engine/sdk/analytics/RemoteValues).
#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "engine/core/Core.h"
#include "engine/core/base/Event.h"
#include "engine/render/image/Color.h"

namespace eng {
class RemoteConfigService;
class RemoteValuesFetch;
}

namespace bb {

class RemoteConfig : public eng::Component {
public:
    static inline eng::Ref<RemoteConfig> ins;
    static constexpr std::size_t MAX_KEY_LENGTH = 12;

    // The kept instance, made on its own object when no scene placed one.
    static RemoteConfig* GetOrCreate();

    RemoteConfig();
    ~RemoteConfig() override;

    // The service's values have been applied in this run (the banner systems wait for it).
    bool isLoad = false;
    using RemoteConfigLoadHandler = eng::Event<>;
    RemoteConfigLoadHandler onRemoteConfigLoad;

    // The current text of a key: the stored one until the service is ready, then the
    // service's (stored under the key, the default too when the service lacks it).
    static std::string GetRemoteString(std::string_view key);
    static std::string GetRemoteString(std::string_view key, std::string_view def);
    static int GetRemoteInt(std::string_view key, int def);
    static float GetRemoteFloat(std::string_view key, float def);
    static eng::Color GetRemoteColor(std::string_view key, const eng::Color& def);

    // Reads every key with its field's current value as the default and writes it back.
    static void LoadNewConfig();

    // The engine's remote-configuration service (JSON settings by key, fetched on request), at
    // the address the deployment names ("configServiceUrl" of the service settings); made on
    // first use and kept with this instance.
    eng::RemoteConfigService& ConfigService();

    // One key and the field it sets, in the order they are applied.
    struct Entry {
        const char* key;
        std::variant<int*, float*, eng::Color*, std::string*> field;
    };
    static const std::vector<Entry>& Keys();

protected:
    void Awake() override;
    void Update() override;

private:
    void Apply();

    std::unique_ptr<eng::RemoteValuesFetch> fetch_;
    std::unique_ptr<eng::RemoteConfigService> configService_;
};

}  // namespace bb
