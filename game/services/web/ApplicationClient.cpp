/*
 * Keeps the first instance across scenes, destroys later ones as they wake, and builds the JSON
 * client when first asked.
 */
#include "game/services/web/ApplicationClient.h"

namespace bb {

void ApplicationClient::Awake() {
    if (Instance && Instance.get() != this) {
        eng::Object::Destroy(gameObject());
        return;
    }
    Instance = this;
    eng::DontDestroyOnLoad(gameObject());
}

void ApplicationClient::OnDestroy() {
    // A destroyed duplicate leaves the first instance registered.
    if (Instance.get() == this) Instance = nullptr;
}

HttpJsonClient& ApplicationClient::JsonClient() {
    if (!jsonClient_) jsonClient_ = std::make_unique<HttpJsonClient>(this);
    return *jsonClient_;
}

}  // namespace bb
