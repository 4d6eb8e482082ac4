/*
 * Reads standard input on a worker thread and passes complete lines to the main thread through a
 * vector guarded by a mutex. Read fills it, TakeLines empties it, and the destructor raises the
 * stop flag and joins the thread.
 */
#ifndef NDEBUG
#include "game/dev/DevConsole.h"

#include <poll.h>
#include <unistd.h>

#include <utility>

#include "game/dev/DebugList.h"

namespace bb {

// The thread is the last member declared, so the flag, the mutex and the vector are already built
// when Read starts using them.
DevConsole::DevConsole() : reader_([this] { Read(); }) {}

DevConsole::~DevConsole() {
    stop_ = true;
    reader_.join();
}

void DevConsole::Read() {
    std::string pending;
    char buffer[256];
    while (!stop_) {
        // A short wait, so the game's quit never hangs on a console nobody types into.
        pollfd in{STDIN_FILENO, POLLIN, 0};
        if (::poll(&in, 1, 100) <= 0) continue;
        const ssize_t n = ::read(STDIN_FILENO, buffer, sizeof buffer);
        if (n <= 0) return;  // closed: nothing more will come
        pending.append(buffer, static_cast<size_t>(n));
        // One read may end in the middle of a line, so the rest waits in pending: "uw 3\nkc" hands
        // over "uw 3" and keeps "kc" until its newline comes.
        for (size_t end; (end = pending.find('\n')) != std::string::npos; pending.erase(0, end + 1)) {
            std::string line = pending.substr(0, end);
            if (!line.empty() && line.back() == '\r') line.pop_back();
            if (line.empty()) continue;
            std::lock_guard lock(mutex_);
            lines_.push_back(std::move(line));
        }
    }
}

std::vector<std::string> DevConsole::TakeLines() {
    std::lock_guard lock(mutex_);
    return std::exchange(lines_, {});
}

void DevConsole::RunTypedCommands() {
    // The lines are taken out first, so commands run without the mutex held and the reader can go
    // on adding.
    for (const std::string& line : TakeLines())
        if (DebugList* commands = DebugList::Instance()) commands->RunCommand(line);
}

}  // namespace bb
#endif
