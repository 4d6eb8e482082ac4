/*
 * Reads the backend settings and runs single HTTP requests as routines. GetRequest hosts the
 * routine on the component with the component's own settings, while Request is static so that
 * another component can host it. Request picks the address, sends, suspends until the reply has
 * arrived, and then calls success or fail, never both; either may be null.
 */
#include "game/services/backend/GSRestAPI.h"

#include "engine/net/HttpClient.h"
#include "game/services/banners/ServiceSettings.h"

namespace bb {

BackendSettings BackendSettings::FromSettings() {
    BackendSettings s;
    s.api_key = ServiceSettings::Get("backendKey", "BEATBOUT_BACKEND_KEY");
    s.credential = ServiceSettings::Get("backendCredential", "BEATBOUT_BACKEND_CREDENTIAL");
    s.credential_secret = ServiceSettings::Get("backendSecret", "BEATBOUT_BACKEND_SECRET");
    s.domain = ServiceSettings::Get("backendDomain", "BEATBOUT_BACKEND_DOMAIN");
    s.baseUrl = ServiceSettings::Get("backendBaseUrl", "BEATBOUT_BACKEND_BASE_URL");
    s.backupServerUrl = ServiceSettings::Get("backupServerUrl", "BEATBOUT_BACKUP_SERVER_URL");
    // The text must match exactly; anything else, "preview" in small letters included, leaves the
    // stage LIVE.
    if (ServiceSettings::Get("backendStage", "BEATBOUT_BACKEND_STAGE") == "PREVIEW") s.stage = Stage::PREVIEW;
    return s;
}

bool BackendSettings::Complete() const {
    // The backup address is not counted, because the backup branch of Request does not ask
    // Complete.
    return !api_key.empty() && !credential.empty() && !credential_secret.empty() &&
           (!domain.empty() || !baseUrl.empty());
}

std::string BackendSettings::CallbackUrl() const {
    // No dot is put between stage and domain, so the domain setting has to bring its own: key "k",
    // stage PREVIEW and domain ".d" give the host "k.preview.d".
    const std::string base =
        !baseUrl.empty() ? baseUrl : "https://" + api_key + "." + (stage == Stage::LIVE ? "live" : "preview") + domain;
    return base + "/callback/" + api_key + "/" + credential + "/" + credential_secret;
}

void GSRestAPI::Awake() { Instance = eng::Ref<GSRestAPI>(this); }

void GSRestAPI::GetRequest(const std::string& json, Success success, Fail fail, const std::string& backupObject) {
    StartRoutine(Request(settings, isUseBackupServer, json, std::move(success), std::move(fail), backupObject));
}

// Parameters are taken by value because the routine stays suspended while the reply is on its way,
// when references into the caller could be gone.
eng::Routine GSRestAPI::Request(BackendSettings settings, bool useBackup, std::string json, Success success, Fail fail,
                                std::string backupObject) {
    eng::net::HttpRequest request;
    request.method = "POST";
    // With the backup in use but no address set for it, the url stays empty and the request fails
    // below; it does not turn to the backend instead.
    if (useBackup && !backupObject.empty()) {
        request.url = settings.backupServerUrl.empty() ? "" : settings.backupServerUrl + "/" + backupObject;
        request.method = "GET";
    } else if (settings.Complete()) {
        request.url = settings.CallbackUrl();
    }
    if (request.url.empty()) {
        eng::Log::Warning("Error While Sending: the backend is not set up");
        if (fail) fail();
        co_return;
    }
    // Plain http is allowed only for an address on this machine.
    request.allowHttp = ServiceSettings::IsLoopbackUrl(request.url);
    request.body = std::move(json);
    request.headers = {{"Content-Type", kContentType}};

    struct Pending {
        bool arrived = false;
        eng::net::HttpResponse reply;
    };
    // Shared with the transport's callback, which therefore still has somewhere to write if the
    // routine is gone by the time it runs.
    auto pending = std::make_shared<Pending>();
    eng::net::HttpTransport& transport = eng::net::HttpClient::Default();
    const unsigned long id = transport.Send(request, [pending](eng::net::HttpResponse reply) {
        pending->reply = std::move(reply);
        pending->arrived = true;
    });
    // Destroying the suspended routine destroys this guard too, which cancels the request still
    // under way. Once the reply has arrived there is nothing to cancel, so the id is left alone.
    struct CancelOnDrop {
        eng::net::HttpTransport* transport;
        unsigned long id;
        std::shared_ptr<Pending> pending;
        ~CancelOnDrop() {
            if (!pending->arrived) transport->Cancel(id);
        }
    } guard{&transport, id, pending};
    auto arrived = [pending] { return pending->arrived; };
    co_await eng::WaitUntil{arrived};

    const eng::net::HttpResponse& reply = pending->reply;
    if (reply.error != eng::net::HttpError::None) {
        eng::Log::Warning("Error While Sending: " + reply.errorText);
        if (fail) fail();
    } else if (!reply.ok()) {
        // The address is not logged: it holds the credentials.
        eng::Log::Warning("Error While Sending: HTTP status " + std::to_string(reply.status));
        if (fail) fail();
    } else if (success) {
        success(reply.body);
    }
}

}  // namespace bb
