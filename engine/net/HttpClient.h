#pragma once
// Asynchronous HTTP over libcurl. A request runs on the client's worker thread; its completion
// (and progress) reach the caller on the main thread, through the world's MainThreadDispatcher,
// in the next frame. TLS peer and host checks are always on. Only https is accepted, and http
// only when `allowHttp` is set (loopback servers in tests, a local pack server on a desktop).
// libcurl is opened by the first request (CurlLibrary); when it cannot be, every request fails
// with HttpError::Transfer and the reason in errorText.
#include <cstddef>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace eng::net {

struct HttpRequest {
    std::string method = "GET";  // GET, POST, PUT
    std::string url;
    std::vector<std::pair<std::string, std::string>> headers;
    std::string body;                        // bytes as they are (UTF-8 text or binary)
    double timeoutSeconds = 30.0;            // whole request; a stalled transfer fails sooner
    double stallSeconds = 15.0;              // no byte for this long: failed as a timeout
    std::size_t maxReplyBytes = 8u << 20;    // a longer reply fails ("reply too large")
    bool allowHttp = false;
    // Progress of the reply body, 0..1 when the size is known, else -1; main thread.
    std::function<void(double fraction, std::size_t bytes)> onProgress;
};

enum class HttpError { None, BadUrl, SchemeNotAllowed, Connect, Timeout, TooLarge, Tls, Transfer, Cancelled };

struct HttpResponse {
    HttpError error = HttpError::None;
    std::string errorText;  // curl's or ours, for logs
    long status = 0;        // the HTTP status when a reply came
    std::map<std::string, std::string> headers;  // names lower-cased
    std::string body;
    bool ok() const { return error == HttpError::None && status >= 200 && status < 300; }
};

// What sends requests: the curl client in the game, a scripted one in tests that need an
// outcome a real server cannot give.
class HttpTransport {
public:
    virtual ~HttpTransport() = default;
    // Returns an id that Cancel takes; `done` runs once, on the main thread.
    virtual unsigned long Send(HttpRequest request, std::function<void(HttpResponse)> done) = 0;
    virtual void Cancel(unsigned long id) = 0;
};

class HttpClient : public HttpTransport {
public:
    HttpClient();
    ~HttpClient() override;  // cancels and joins: no callback after it
    unsigned long Send(HttpRequest request, std::function<void(HttpResponse)> done) override;
    void Cancel(unsigned long id) override;

    // The transport the game uses (a shared curl client unless one was installed), main thread.
    static HttpTransport& Default();
    static void Use(HttpTransport* transport);  // null: back to the curl client
    // "a b&c" -> "a%20b%26c".
    static std::string Escape(std::string_view text);

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace eng::net
