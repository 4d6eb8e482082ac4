#pragma once
// Debug builds: lines typed on standard input, read on a thread of their own and handed to the
// main thread, which runs them as DebugList commands.
#ifndef NDEBUG
#include <atomic>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace bb {

class DevConsole {
public:
    DevConsole();  // starts reading
    ~DevConsole();  // stops within a tenth of a second
    DevConsole(const DevConsole&) = delete;
    DevConsole& operator=(const DevConsole&) = delete;

    // The lines read since the last call.
    std::vector<std::string> TakeLines();
    // On the main thread, once a frame: runs what was typed.
    void RunTypedCommands();

private:
    void Read();

    std::atomic<bool> stop_{false};
    std::mutex mutex_;
    std::vector<std::string> lines_;
    std::thread reader_;
};

}  // namespace bb
#endif
