/*
 * Sends HTTP requests through one worker thread per client, which drives a curl multi handle, and
 * delivers replies on the main thread. Send queues a Transfer and wakes the worker; Run prepares
 * it, lets curl call OnHeader, OnBody and OnProgress on it, then passes it through Complete and
 * Finish, which posts the callback. `mutex` guards the queue and the lazy start, while the
 * separate Live table maps ids to cancel flags. Cancelling only sets a flag, which the worker and
 * the posted reply each check before going on.
 */
#include "engine/net/HttpClient.h"

#include <algorithm>
#include <atomic>
#include <cctype>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>
#include <unordered_map>

#include "engine/core/base/Log.h"
#include "engine/net/CurlLibrary.h"
#include "engine/sdk/platform/MainThreadDispatcher.h"

namespace eng::net {

namespace {

std::string Lower(std::string s) {
    // Takes unsigned char because tolower is undefined for negative char values.
    std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return s;
}

// The scheme of a URL curl can parse, lower-cased; "" when it cannot.
std::string SchemeOf(const CurlLibrary& curl, const std::string& url) {
    // Curl's own parser names the scheme, so the check in Prepare agrees with what curl will
    // fetch. With flags 0 a URL without a scheme, or with one curl does not support, is refused
    // and gives "".
    CURLU* u = curl.urlNew();
    std::string scheme;
    if (u && curl.urlSet(u, CURLUPART_URL, url.c_str(), 0) == CURLUE_OK) {
        char* part = nullptr;
        if (curl.urlGet(u, CURLUPART_SCHEME, &part, 0) == CURLUE_OK && part) scheme = Lower(part);
        curl.free(part);
    }
    curl.urlCleanup(u);
    return scheme;
}

}  // namespace

// One request on the worker: its handle, what it gathers, where it reports.
struct Transfer {
    unsigned long id = 0;
    HttpRequest request;
    std::function<void(HttpResponse)> done;
    MainThreadPoster poster;
    // Shared with the Live table and the posted closures, so the flag outlives the Transfer.
    std::shared_ptr<std::atomic<bool>> cancelled = std::make_shared<std::atomic<bool>>(false);
    const CurlLibrary* curl = nullptr;  // set with the handle
    CURL* easy = nullptr;
    curl_slist* headerList = nullptr;
    HttpResponse response;
    bool tooLarge = false;
    std::size_t expected = 0;  // Content-Length when given
    // The last fraction reported: -2 before the first report, -1 after one with an unknown total.
    double lastProgress = -2.0;

    // An easy handle must have left the multi handle before this runs; Run sees to that. `curl` is
    // set before either resource is made, so it is valid here whenever one exists.
    ~Transfer() {
        if (headerList) curl->slistFreeAll(headerList);
        if (easy) curl->easyCleanup(easy);
    }
};

struct HttpClient::Impl {
    std::mutex mutex;
    std::deque<std::unique_ptr<Transfer>> queued;
    // id -> cancel flag, from Send until the completion has run (or been dropped) on the main
    // thread: a request cancelled after it finished but before its reply ran stays silent.
    struct Live {
        std::mutex mutex;
        std::unordered_map<unsigned long, std::shared_ptr<std::atomic<bool>>> flags;
        void Erase(unsigned long id) {
            std::lock_guard lock(mutex);
            flags.erase(id);
        }
    };
    // A posted reply keeps its own reference, since it may run after the client is destroyed and
    // still has to erase its entry.
    std::shared_ptr<Live> live = std::make_shared<Live>();
    std::atomic<bool> stopping{false};
    unsigned long nextId = 1;
    // The library and the worker come with the first request; until then a client costs
    // nothing. Without the library every request fails with the reason.
    bool started = false;
    const CurlLibrary* curl = nullptr;
    std::string unavailable;
    CURLM* multi = nullptr;
    std::thread worker;

    // Under `mutex`.
    void Start() {
        if (started) return;
        // Set before the attempt, so a failed start is not repeated: later requests fail with the
        // reason kept in `unavailable`.
        started = true;
        curl = CurlLibrary::Shared(&unavailable);
        if (!curl) return;
        multi = curl->multiInit();
        if (!multi) {
            unavailable = "no curl handle";
            return;
        }
        // Started last, because Run reads `curl` and `multi` without taking the mutex.
        worker = std::thread([this] { Run(); });
    }
    // A null `multi` means no worker was started. Otherwise the stop flag goes up before the
    // wakeup, or the worker could wake, find it unset and sleep again. The multi handle is freed
    // only after the join, when Run has detached its remaining transfers.
    ~Impl() {
        if (!multi) return;
        stopping = true;
        curl->multiWakeup(multi);
        worker.join();
        curl->multiCleanup(multi);
    }

    // Curl delivers the body in pieces and takes any return other than the piece's size as an
    // abort. The limit is inclusive: with maxReplyBytes 10 and 8 bytes held, 2 more are kept,
    // while 3 more set tooLarge.
    static size_t OnBody(char* data, size_t size, size_t count, void* user) {
        auto* t = static_cast<Transfer*>(user);
        const size_t n = size * count;
        if (t->response.body.size() + n > t->request.maxReplyBytes) {
            t->tooLarge = true;
            return 0;  // aborts the transfer
        }
        t->response.body.append(data, n);
        return n;
    }

    // Curl calls this once per header line, status lines and the closing blank line included.
    // Names are stored in lower case, and a repeated name keeps its last value.
    static size_t OnHeader(char* data, size_t size, size_t count, void* user) {
        auto* t = static_cast<Transfer*>(user);
        const size_t n = size * count;
        std::string line(data, n);
        if (line.rfind("HTTP/", 0) == 0) {
            t->response.headers.clear();  // a redirect's or a 100's headers are not the reply's
            return n;
        }
        const size_t colon = line.find(':');
        if (colon == std::string::npos) return n;
        std::string name = Lower(line.substr(0, colon));
        std::string value = line.substr(colon + 1);
        const size_t first = value.find_first_not_of(" \t");
        const size_t last = value.find_last_not_of(" \t\r\n");
        value = first == std::string::npos ? std::string() : value.substr(first, last - first + 1);
        if (name == "content-length") {
            t->expected = static_cast<size_t>(std::strtoull(value.c_str(), nullptr, 10));
            // Refuses early on the announced length. A missing or unreadable length passes here,
            // and the running count in OnBody still applies.
            if (t->expected > t->request.maxReplyBytes) {
                t->tooLarge = true;
                return 0;  // no need to read what will be refused
            }
        }
        t->response.headers[name] = value;
        return n;
    }

    // A nonzero return aborts the transfer, so a cancel can also take effect while curl is at
    // work.
    static int OnProgress(void* user, curl_off_t total, curl_off_t now, curl_off_t, curl_off_t) {
        auto* t = static_cast<Transfer*>(user);
        if (t->cancelled->load()) return 1;
        if (!t->request.onProgress) return 0;
        // With total 200 and now 50 the fraction is 0.25; after that report 0.255 is dropped and
        // 0.27 goes out. An unknown total gives -1, posted once and then held back while it stays
        // unknown.
        const double fraction = total > 0 ? static_cast<double>(now) / static_cast<double>(total) : -1.0;
        // At most a hundred reports a transfer: each is a post to the main thread.
        if (fraction >= 0.0 && fraction - t->lastProgress < 0.01 && fraction < 1.0) return 0;
        if (fraction < 0.0 && t->lastProgress == -1.0) return 0;
        t->lastProgress = fraction;
        // The post copies the callback and the flag because the Transfer may be gone when it runs.
        // It checks the flag again, which silences reports already on their way.
        auto progress = t->request.onProgress;
        auto cancelled = t->cancelled;
        const auto bytes = static_cast<std::size_t>(now);
        t->poster.Post([progress, cancelled, fraction, bytes] {
            if (!cancelled->load()) progress(fraction, bytes);
        });
        return 0;
    }

    // Sets the handle up; false with the response's error when the request cannot go out.
    bool Prepare(Transfer& t) {
        const CurlLibrary& c = *curl;
        const std::string scheme = SchemeOf(c, t.request.url);
        if (scheme.empty()) {
            t.response.error = HttpError::BadUrl;
            t.response.errorText = "not a URL";
            return false;
        }
        if (scheme != "https" && !(scheme == "http" && t.request.allowHttp)) {
            t.response.error = HttpError::SchemeNotAllowed;
            t.response.errorText = "scheme not allowed :: " + scheme;
            return false;
        }
        // Redirects get the same list, so an https request cannot be sent on to plain http unless
        // allowHttp is set.
        const char* protocols = t.request.allowHttp ? "http,https" : "https";
        t.curl = curl;
        CURL* e = t.easy = c.easyInit();
        if (!e) {
            t.response.error = HttpError::Transfer;
            t.response.errorText = "no curl handle";
            return false;
        }
        c.easySetopt(e, CURLOPT_URL, t.request.url.c_str());
        c.easySetopt(e, CURLOPT_PROTOCOLS_STR, protocols);
        c.easySetopt(e, CURLOPT_REDIR_PROTOCOLS_STR, protocols);
        c.easySetopt(e, CURLOPT_FOLLOWLOCATION, 1L);
        c.easySetopt(e, CURLOPT_MAXREDIRS, 5L);
        c.easySetopt(e, CURLOPT_SSL_VERIFYPEER, 1L);
        c.easySetopt(e, CURLOPT_SSL_VERIFYHOST, 2L);
        // Keeps curl from using signals for timeouts, which would not suit a program with several
        // threads.
        c.easySetopt(e, CURLOPT_NOSIGNAL, 1L);
        c.easySetopt(e, CURLOPT_TIMEOUT_MS, static_cast<long>(t.request.timeoutSeconds * 1000.0));
        // Connecting gets at most 15 s of the total: timeoutSeconds 60 gives 15000 ms, 5 gives
        // 5000 ms.
        c.easySetopt(e, CURLOPT_CONNECTTIMEOUT_MS,
                         static_cast<long>(std::min(t.request.timeoutSeconds, 15.0) * 1000.0));
        // Gives up when the speed stays under 1 byte per second for stallSeconds. Zero would
        // switch the check off, hence the minimum of 1.
        c.easySetopt(e, CURLOPT_LOW_SPEED_LIMIT, 1L);
        c.easySetopt(e, CURLOPT_LOW_SPEED_TIME, std::max(1L, static_cast<long>(t.request.stallSeconds)));
        c.easySetopt(e, CURLOPT_WRITEFUNCTION, &Impl::OnBody);
        // The callbacks hold this address, so the Transfer must stay put while attached. Moving
        // its unique_ptr into `running` does not move the object.
        c.easySetopt(e, CURLOPT_WRITEDATA, &t);
        c.easySetopt(e, CURLOPT_HEADERFUNCTION, &Impl::OnHeader);
        c.easySetopt(e, CURLOPT_HEADERDATA, &t);
        c.easySetopt(e, CURLOPT_XFERINFOFUNCTION, &Impl::OnProgress);
        c.easySetopt(e, CURLOPT_XFERINFODATA, &t);
        c.easySetopt(e, CURLOPT_NOPROGRESS, 0L);
        c.easySetopt(e, CURLOPT_PRIVATE, &t);
        // No CURLOPT_ACCEPT_ENCODING: replies come uncompressed. libcurl 7.88 can lose the
        // decoder it builds for a compressed reply when a transfer is cut short (the sanitizer
        // caught it once, in a test ending while a reply was on its way), and what we fetch is
        // small JSON or archives that are compressed already.
        const std::string method = t.request.method;
        if (method == "POST" || method == "PUT") {
            c.easySetopt(e, CURLOPT_POST, 1L);
            // Curl keeps this pointer without copying, so request.body must stay unchanged until
            // the transfer ends. The explicit size lets the body contain zero bytes.
            c.easySetopt(e, CURLOPT_POSTFIELDS, t.request.body.data());
            c.easySetopt(e, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(t.request.body.size()));
            // Replaces only the verb; the body goes out as for a POST.
            if (method == "PUT") c.easySetopt(e, CURLOPT_CUSTOMREQUEST, "PUT");
        } else if (method != "GET") {
            t.response.error = HttpError::BadUrl;
            t.response.errorText = "method not supported :: " + method;
            return false;
        }
        for (const auto& [name, value] : t.request.headers) {
            // A header line with a line break would start another header.
            if (name.find_first_of("\r\n:") != std::string::npos || value.find_first_of("\r\n") != std::string::npos)
                continue;
            t.headerList = c.slistAppend(t.headerList, (name + ": " + value).c_str());
        }
        // Curl does not copy the list, so it stays with the Transfer until the destructor frees
        // it.
        if (t.headerList) c.easySetopt(e, CURLOPT_HTTPHEADER, t.headerList);
        return true;
    }

    // Runs on the worker, or on the sender's thread when curl is unavailable. A cancelled request
    // only loses its Live entry and gets no callback.
    void Finish(std::unique_ptr<Transfer> t) {
        if (t->cancelled->load()) {
            live->Erase(t->id);
            return;
        }
        auto done = std::move(t->done);
        auto cancelled = t->cancelled;
        auto response = std::make_shared<HttpResponse>(std::move(t->response));
        const unsigned long id = t->id;
        // The closure holds nothing of the client except the shared Live table. The flag is read
        // just before `done`, so a Cancel made after posting still silences the reply.
        const bool posted = t->poster.Post([done = std::move(done), cancelled, response, id, live = live]() mutable {
            live->Erase(id);
            if (!cancelled->load()) done(std::move(*response));
        });
        // A refused post never runs the closure, so the entry is removed here instead.
        if (!posted) live->Erase(id);
    }

    // The status stays 0 if no response arrived. A 404 is CURLE_OK to curl, so it sets no error
    // and keeps its body; callers must look at the status.
    void Complete(Transfer& t, CURLcode code) {
        long status = 0;
        curl->easyGetinfo(t.easy, CURLINFO_RESPONSE_CODE, &status);
        t.response.status = status;
        // Tested before the code, because an abort by OnBody or OnHeader comes back as a write
        // error and would be reported as Transfer.
        if (t.tooLarge) {
            t.response.error = HttpError::TooLarge;
            t.response.errorText = "reply too large";
        } else if (code != CURLE_OK) {
            switch (code) {
                case CURLE_OPERATION_TIMEDOUT: t.response.error = HttpError::Timeout; break;
                case CURLE_COULDNT_CONNECT:
                case CURLE_COULDNT_RESOLVE_HOST:
                case CURLE_COULDNT_RESOLVE_PROXY: t.response.error = HttpError::Connect; break;
                case CURLE_UNSUPPORTED_PROTOCOL: t.response.error = HttpError::SchemeNotAllowed; break;
                case CURLE_SSL_CONNECT_ERROR:
                case CURLE_PEER_FAILED_VERIFICATION:
                case CURLE_SSL_CACERT_BADFILE:
                case CURLE_SSL_CERTPROBLEM: t.response.error = HttpError::Tls; break;
                case CURLE_ABORTED_BY_CALLBACK: t.response.error = HttpError::Cancelled; break;
                default: t.response.error = HttpError::Transfer; break;
            }
            t.response.errorText = curl->easyStrerror(code);
        }
        if (t.response.error != HttpError::None) t.response.body.clear();  // a part is never the reply
    }

    void Run() {
        // Owns the attached transfers, keyed by easy handle because that is what curl's messages
        // carry. Only the worker touches it, so it needs no lock.
        std::unordered_map<CURL*, std::unique_ptr<Transfer>> running;
        while (!stopping) {
            std::deque<std::unique_ptr<Transfer>> fresh;
            {
                std::lock_guard lock(mutex);
                // Takes the whole queue at once, so Send never waits for curl's work.
                fresh.swap(queued);
            }
            for (auto& t : fresh) {
                if (t->cancelled->load()) {
                    live->Erase(t->id);
                    continue;
                }
                if (!Prepare(*t)) {
                    Finish(std::move(t));
                    continue;
                }
                curl->multiAddHandle(multi, t->easy);
                // Read before the move: within one call, `t` could already be empty when its
                // handle is looked up.
                CURL* key = t->easy;
                running.emplace(key, std::move(t));
            }
            int still = 0;
            curl->multiPerform(multi, &still);
            int left = 0;
            while (CURLMsg* msg = curl->multiInfoRead(multi, &left)) {
                if (msg->msg != CURLMSG_DONE) continue;
                auto it = running.find(msg->easy_handle);
                if (it == running.end()) continue;
                // Ownership leaves the map before the entry is erased, so the Transfer lives on
                // into Finish.
                std::unique_ptr<Transfer> t = std::move(it->second);
                running.erase(it);
                curl->multiRemoveHandle(multi, t->easy);
                Complete(*t, msg->data.result);
                Finish(std::move(t));
            }
            // Cancelled transfers stop at once, without waiting for their next progress call.
            for (auto it = running.begin(); it != running.end();) {
                if (it->second->cancelled->load()) {
                    // Detached first, since erasing the entry destroys the Transfer and its easy
                    // handle.
                    curl->multiRemoveHandle(multi, it->first);
                    live->Erase(it->second->id);
                    it = running.erase(it);
                } else {
                    ++it;
                }
            }
            // Sleeps until a socket is ready or a wakeup arrives, 100 ms at most.
            curl->multiPoll(multi, nullptr, 0, 100, nullptr);
        }
        // Transfers cut off by shutdown get no reply. Detaching them lets `running` destroy them
        // before ~Impl frees the multi handle.
        for (auto& [easy, t] : running) curl->multiRemoveHandle(multi, easy);
    }
};

HttpClient::HttpClient() : impl_(std::make_unique<Impl>()) {}

// The flags go up first, so replies already posted stay silent and running transfers can abort.
// The lock is released before the reset, because the worker takes it in Erase and joining while
// holding it would deadlock.
HttpClient::~HttpClient() {
    {
        std::lock_guard lock(impl_->live->mutex);
        for (auto& [id, flag] : impl_->live->flags) *flag = true;
    }
    impl_.reset();
}

unsigned long HttpClient::Send(HttpRequest request, std::function<void(HttpResponse)> done) {
    auto t = std::make_unique<Transfer>();
    t->request = std::move(request);
    t->done = std::move(done);
    t->poster = MainThreadDispatcher::Current().poster();
    unsigned long id = 0;
    {
        std::lock_guard lock(impl_->mutex);
        impl_->Start();
        id = t->id = impl_->nextId++;
        {
            // Registered before queueing, so even a fast completion finds its entry. Both locks
            // are held only here, `mutex` first; other code must not nest them the other way
            // round.
            std::lock_guard liveLock(impl_->live->mutex);
            impl_->live->flags.emplace(id, t->cancelled);
        }
        if (impl_->multi) impl_->queued.push_back(std::move(t));
    }
    // Queueing moves `t` out, so a non-null `t` means there is no multi handle.
    if (t) {
        // No library: the request fails as one that could not go out, in the next frame.
        t->response.error = HttpError::Transfer;
        t->response.errorText = impl_->unavailable;
        impl_->Finish(std::move(t));
        return id;
    }
    // Cuts the worker's sleep short; a wakeup sent before the poll begins still counts.
    impl_->curl->multiWakeup(impl_->multi);
    return id;
}

// An unknown or already answered id is ignored. The flag alone silences the reply; the wakeup just
// lets the worker drop the transfer sooner.
void HttpClient::Cancel(unsigned long id) {
    {
        std::lock_guard lock(impl_->live->mutex);
        auto it = impl_->live->flags.find(id);
        if (it == impl_->live->flags.end()) return;
        *it->second = true;
    }
    std::lock_guard lock(impl_->mutex);
    if (impl_->multi) impl_->curl->multiWakeup(impl_->multi);
}

namespace {
// Not owned: an installed transport must stay alive until Use replaces it.
HttpTransport* g_installed = nullptr;
}

// An installed transport wins; the shared client is built on the first call made without one.
HttpTransport& HttpClient::Default() {
    if (g_installed) return *g_installed;
    static HttpClient shared;
    return shared;
}

// Null brings back the shared client.
void HttpClient::Use(HttpTransport* transport) { g_installed = transport; }

std::string HttpClient::Escape(std::string_view text) {
    // Everything but letters, digits and "-._~" as %XX (upper-case hex), byte by byte.
    static const char* hex = "0123456789ABCDEF";
    std::string out;
    out.reserve(text.size());
    for (unsigned char c : text) {
        // The 0x80 bound keeps a locale's accented letters from passing unescaped.
        if (std::isalnum(c) && c < 0x80) {
            out += static_cast<char>(c);
        } else if (c == '-' || c == '.' || c == '_' || c == '~') {
            out += static_cast<char>(c);
        } else {
            out += '%';
            // High half first: a space, 0x20, gives hex[2] and hex[0], so "%20".
            out += hex[c >> 4];
            out += hex[c & 0xf];
        }
    }
    return out;
}

}  // namespace eng::net
