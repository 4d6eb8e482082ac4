#pragma once
// A library the program opens at run time, the first time one of its features is used, rather
// than linking it: a linked library and everything it needs load before main on every start.
// The callers keep their own table of the functions they call, typed from the library's own
// header, so a changed signature fails the build, not the run.
#include <dlfcn.h>

#include <cstdlib>
#include <mutex>
#include <string>

#include "engine/core/base/Log.h"

namespace eng {

class SharedLibrary {
public:
    // The library named by the environment variable `variable` when set (a missing one shows
    // the feature failing), else `soname`.
    static std::string NameFrom(const char* variable, const char* soname) {
        const char* named = variable ? std::getenv(variable) : nullptr;
        return named && *named ? std::string(named) : std::string(soname);
    }

    // Opens `soname` for good (never unloaded: what the library's start-up allocated stays
    // owned); null with "<what> <soname> cannot be loaded (...)" in `why`.
    static void* Open(const std::string& soname, const std::string& what, std::string& why) {
        void* handle = dlopen(soname.c_str(), RTLD_NOW | RTLD_LOCAL | RTLD_NODELETE);
        if (!handle) {
            const char* detail = dlerror();
            why = what + " " + soname + " cannot be loaded" + (detail ? std::string(" (") + detail + ")" : std::string());
        }
        return handle;
    }

    // Looks `name` up in `handle`; false with "<what> has no <name>" in `why` when it is missing.
    template <typename F>
    static bool Resolve(void* handle, const char* name, F& into, const std::string& what, std::string& why) {
        into = reinterpret_cast<F>(dlsym(handle, name));
        if (into) return true;
        why = what + " has no " + name;
        return false;
    }

    // The program's one `Table` of the library named by `variable` or `soname`, made by
    // `make(name, why)` (a unique_ptr, null with the reason) the first time it is asked for, the
    // failure logged under `tag` once. Never freed: a worker may still use it while the program
    // exits. Null with the reason in `why` when it cannot be had.
    template <class Table, class Make>
    static const Table* OpenOnce(const char* variable, const char* soname, const char* tag, Make make, std::string* why) {
        static std::once_flag once;
        static const Table* shared = nullptr;
        static std::string failure;
        std::call_once(once, [&] {
            shared = make(NameFrom(variable, soname), failure).release();
            if (!shared) Log::Error(std::string(tag) + " :: " + failure);
        });
        if (!shared && why) *why = failure;
        return shared;
    }
};

}  // namespace eng
