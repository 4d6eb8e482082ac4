#pragma once
// The long-lived host of the game's web clients, kept across scenes; a later copy removes itself
// when it wakes. Its JSON client runs requests on it, so they outlive the scene that asked.
// The cross-promotion banner client is an HttpJsonClient made here on first use as well; it
// comes with the banners.
#include <memory>

#include "engine/core/Core.h"
#include "game/services/web/HttpJsonClient.h"

namespace bb {

class ApplicationClient : public eng::Component {
public:
    static inline eng::Ref<ApplicationClient> Instance;

    // The JSON client hosted here, made on first use.
    HttpJsonClient& JsonClient();

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    std::unique_ptr<HttpJsonClient> jsonClient_;
};

}  // namespace bb
