#pragma once
// libcurl, opened at run time by the first request: linked into the program it would load,
// with the TLS, Kerberos and directory libraries it needs, before main on every start. Only the
// functions the HTTP client calls are resolved, typed from curl's own header.
#include <curl/curl.h>

#include <memory>
#include <string>

namespace eng::net {

struct CurlLibrary {
    static constexpr const char* kSoname = "libcurl.so.4";
    // Names another library to open instead (a missing one shows requests failing).
    static constexpr const char* kSonameVariable = "BEATBOUT_CURL_LIBRARY";

    // The library every client shares, opened and initialised once (any thread may ask first);
    // null when it or one of its functions is missing, with the reason in `why` and in the log.
    static const CurlLibrary* Shared(std::string* why = nullptr);
    // Opens `soname` on its own, without initialising it; null with the reason in `why`.
    static std::unique_ptr<CurlLibrary> Open(const std::string& soname, std::string& why);

    decltype(&curl_global_init) globalInit = nullptr;
    decltype(&curl_url) urlNew = nullptr;
    decltype(&curl_url_set) urlSet = nullptr;
    decltype(&curl_url_get) urlGet = nullptr;
    decltype(&curl_url_cleanup) urlCleanup = nullptr;
    decltype(&curl_free) free = nullptr;
    decltype(&curl_slist_append) slistAppend = nullptr;
    decltype(&curl_slist_free_all) slistFreeAll = nullptr;
    decltype(&curl_easy_init) easyInit = nullptr;
    decltype(&curl_easy_setopt) easySetopt = nullptr;
    decltype(&curl_easy_getinfo) easyGetinfo = nullptr;
    decltype(&curl_easy_strerror) easyStrerror = nullptr;
    decltype(&curl_easy_cleanup) easyCleanup = nullptr;
    decltype(&curl_multi_init) multiInit = nullptr;
    decltype(&curl_multi_add_handle) multiAddHandle = nullptr;
    decltype(&curl_multi_remove_handle) multiRemoveHandle = nullptr;
    decltype(&curl_multi_perform) multiPerform = nullptr;
    decltype(&curl_multi_info_read) multiInfoRead = nullptr;
    decltype(&curl_multi_poll) multiPoll = nullptr;
    decltype(&curl_multi_wakeup) multiWakeup = nullptr;
    decltype(&curl_multi_cleanup) multiCleanup = nullptr;
};

}  // namespace eng::net
