/*
 * Sends an HTTP request from a routine, waits for the reply and sorts it into a response or an
 * error. The transport's callback only fills a shared Pending record; the routine polls it and
 * then calls Settle, which sets exactly one of the two results.
 */
#include "game/services/web/WebRequest.h"

#include <utility>

#include "engine/core/base/Log.h"

namespace bb {

namespace {

// Shared by the routine and the transport's callback, which may outlive each other.
struct Pending {
    bool arrived = false;
    eng::net::HttpResponse reply;
};

// Cancels the transfer when the routine's frame goes before the reply came.
struct CancelOnDrop {
    eng::net::HttpTransport* transport = nullptr;
    unsigned long id = 0;
    std::shared_ptr<Pending> pending;
    ~CancelOnDrop() {
        // Once the reply has arrived there is nothing left to cancel.
        if (transport && !pending->arrived) transport->Cancel(id);
    }
};

}  // namespace

WebRequest::WebRequest(eng::net::HttpRequest request, std::string connectionErrorText)
    : request_(std::move(request)), connectionErrorText_(std::move(connectionErrorText)) {}

std::string WebRequest::StatusErrorText(long status) { return "HTTP error :: " + std::to_string(status); }

eng::Routine WebRequest::Run(std::shared_ptr<WebRequest> self) {
    // A request goes out once; running it again ends immediately and leaves its result untouched.
    if (!self || self->sent_) co_return;
    self->sent_ = true;
    auto pending = std::make_shared<Pending>();
    eng::net::HttpTransport& transport = eng::net::HttpClient::Default();
    const unsigned long id = transport.Send(self->request_, [pending](eng::net::HttpResponse reply) {
        pending->reply = std::move(reply);
        // Set after the reply is stored, because the waiting routine takes the reply as soon as it
        // sees the flag.
        pending->arrived = true;
    });
    CancelOnDrop guard{&transport, id, pending};
    auto arrived = [pending] { return pending->arrived; };
    co_await eng::WaitUntil{arrived};
    self->Settle(std::move(pending->reply));
}

void WebRequest::Settle(eng::net::HttpResponse reply) {
    if (reply.error != eng::net::HttpError::None) {
        eng::Log::Warning("WebRequest :: no reply :: " + request_.url + " :: " + reply.errorText);
        error_ = WebRequestError{connectionErrorText_};
        return;
    }
    // Only 200 to 299 count as success: 204 passes, 304 becomes an error.
    if (reply.status < 200 || reply.status >= 300) {
        eng::Log::Warning("WebRequest :: error status :: " + request_.url + " :: " + std::to_string(reply.status));
        error_ = WebRequestError{StatusErrorText(reply.status)};
        return;
    }
    WebResponse response;
    response.status = reply.status;
    // Copied before the next line moves the body away; the other order would lose the bytes.
    response.data.assign(reply.body.begin(), reply.body.end());
    response.text = std::move(reply.body);
    response_ = std::move(response);
}

}  // namespace bb
