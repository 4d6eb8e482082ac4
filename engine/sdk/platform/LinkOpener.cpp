/*
 * Checks a web address, then either hands it to the desktop's opener or records it. Open runs
 * IsOpenable first, so a refused address is neither started nor recorded. HasDisplay then picks
 * the path: without a display the address joins a process-wide list behind a mutex, otherwise a
 * child process is spawned and a detached thread waits for it.
 */
#include "engine/sdk/platform/LinkOpener.h"

#include <SDL.h>
#include <spawn.h>
#include <sys/wait.h>

#include <cctype>
#include <cstring>
#include <mutex>
#include <thread>

#include "engine/core/base/Log.h"

// POSIX leaves this declaration to the program; it passes our environment on to the child.
extern char** environ;

namespace eng {
namespace {

std::mutex& RecordMutex() {
    static std::mutex mutex;
    return mutex;
}
// Hold RecordMutex for as long as the returned reference is used.
std::vector<std::string>& RecordList() {
    static std::vector<std::string> list;
    return list;
}

// Only text is lowered, so prefix must be given in lower case. The cast matters because tolower is
// undefined for negative char values.
bool StartsWithNoCase(std::string_view text, std::string_view prefix) {
    if (text.size() < prefix.size()) return false;
    for (std::size_t i = 0; i < prefix.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(text[i])) != prefix[i]) return false;
    return true;
}

}  // namespace

bool LinkOpener::IsOpenable(std::string_view url) {
    std::string_view rest;
    if (StartsWithNoCase(url, "https://")) rest = url.substr(8);
    else if (StartsWithNoCase(url, "http://")) rest = url.substr(7);
    else return false;
    for (char c : url) {
        const auto u = static_cast<unsigned char>(c);
        if (u <= 0x20 || u == 0x7F) return false;
    }
    // A host must follow: not empty, not starting with a path, query or user part.
    return !rest.empty() && rest.front() != '/' && rest.front() != '?' && rest.front() != '#' && rest.front() != '@';
}

bool LinkOpener::HasDisplay() {
    const char* driver = SDL_GetCurrentVideoDriver();
    if (!driver) return false;
    return std::strcmp(driver, "offscreen") != 0 && std::strcmp(driver, "dummy") != 0;
}

bool LinkOpener::Open(const std::string& url) {
    if (!IsOpenable(url)) {
        Log::Warning("LinkOpener :: refused to open a link that is not http or https");
        return false;
    }
    if (!HasDisplay()) {
        std::lock_guard lock(RecordMutex());
        RecordList().push_back(url);
        Log::Info("LinkOpener :: no display, link recorded: " + url);
        return true;
    }
    // argv wants writable char pointers, so both strings are local copies that live through the
    // spawn call.
    std::string program = "xdg-open";
    std::string argument = url;
    char* argv[] = {program.data(), argument.data(), nullptr};
    pid_t pid = 0;
    // Zero means the child was started, not that a page was shown; the child's exit status is
    // never reported.
    if (posix_spawnp(&pid, "xdg-open", nullptr, nullptr, argv, environ) != 0) {
        Log::Warning("LinkOpener :: could not start xdg-open");
        return false;
    }
    // Reaped on the side: the browser may keep its opener waiting.
    std::thread([pid] {
        // Without this wait the finished child would stay a zombie for as long as we run.
        int status = 0;
        waitpid(pid, &status, 0);
    }).detach();
    return true;
}

std::vector<std::string> LinkOpener::Recorded() {
    std::lock_guard lock(RecordMutex());
    return RecordList();
}

void LinkOpener::ClearRecorded() {
    std::lock_guard lock(RecordMutex());
    RecordList().clear();
}

}  // namespace eng
