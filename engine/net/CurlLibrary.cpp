/*
 * Loads libcurl at run time and binds the curl functions into a table of typed pointers, through
 * which callers reach curl. Open does the loading and the symbol lookup and runs nothing in curl
 * itself; Shared adds curl's global initialisation and hands both to OpenOnce as one step. A
 * failure while opening, resolving or initialising gives null.
 */
#include "engine/net/CurlLibrary.h"

#include <memory>

#include "engine/core/base/SharedLibrary.h"

namespace eng::net {

std::unique_ptr<CurlLibrary> CurlLibrary::Open(const std::string& soname, std::string& why) {
    static const std::string what = "the HTTP library";
    void* handle = SharedLibrary::Open(soname, what, why);
    if (!handle) return nullptr;
    auto lib = std::make_unique<CurlLibrary>();
    auto resolve = [&](const char* name, auto& into) { return SharedLibrary::Resolve(handle, name, into, what, why); };
    // The && chain stops at the first name that fails to resolve, so no later lookup touches
    // `why`. A table with an unresolved pointer is never returned, so callers need no null check
    // per function.
    const bool all = resolve("curl_global_init", lib->globalInit) && resolve("curl_url", lib->urlNew) &&
                     resolve("curl_url_set", lib->urlSet) && resolve("curl_url_get", lib->urlGet) &&
                     resolve("curl_url_cleanup", lib->urlCleanup) && resolve("curl_free", lib->free) &&
                     resolve("curl_slist_append", lib->slistAppend) &&
                     resolve("curl_slist_free_all", lib->slistFreeAll) && resolve("curl_easy_init", lib->easyInit) &&
                     resolve("curl_easy_setopt", lib->easySetopt) && resolve("curl_easy_getinfo", lib->easyGetinfo) &&
                     resolve("curl_easy_strerror", lib->easyStrerror) &&
                     resolve("curl_easy_cleanup", lib->easyCleanup) && resolve("curl_multi_init", lib->multiInit) &&
                     resolve("curl_multi_add_handle", lib->multiAddHandle) &&
                     resolve("curl_multi_remove_handle", lib->multiRemoveHandle) &&
                     resolve("curl_multi_perform", lib->multiPerform) &&
                     resolve("curl_multi_info_read", lib->multiInfoRead) && resolve("curl_multi_poll", lib->multiPoll) &&
                     resolve("curl_multi_wakeup", lib->multiWakeup) && resolve("curl_multi_cleanup", lib->multiCleanup);
    if (!all) return nullptr;
    return lib;
}

const CurlLibrary* CurlLibrary::Shared(std::string* why) {
    auto make = [](const std::string& soname, std::string& failure) {
        std::unique_ptr<CurlLibrary> lib = Open(soname, failure);
        // Global initialisation waits until the whole table is resolved. If it fails, dropping the
        // table makes this look like a missing library to the caller.
        if (lib && lib->globalInit(CURL_GLOBAL_DEFAULT) != CURLE_OK) {
            failure = "the HTTP library could not start";
            lib.reset();
        }
        return lib;
    };
    return SharedLibrary::OpenOnce<CurlLibrary>(kSonameVariable, kSoname, "CurlLibrary", make, why);
}

}  // namespace eng::net
