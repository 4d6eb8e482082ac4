/*
 * Writes log messages to stderr and passes them to registered sinks, with one shared state behind
 * a mutex holding the sinks, the minimum level and the stderr switch. Write filters and prints
 * under the lock, then calls copies of the sinks after releasing it. LogCapture registers a sink
 * on construction, stores records under its own mutex for queries, and unregisters on destruction.
 */
#include "engine/core/base/Log.h"

#include <cstdio>
#include <map>

namespace eng {
namespace {

struct LogState {
    std::mutex mutex;
    std::map<int, Log::Sink> sinks;
    int nextId = 1;
    LogLevel minLevel = LogLevel::Info;
    bool stderrEnabled = true;
};

LogState& State() {
    // Built on first use, so logging from another file's static initialiser finds it ready.
    static LogState state;
    return state;
}

}  // namespace

const char* Log::LevelName(LogLevel level) {
    switch (level) {
        case LogLevel::Debug: return "debug";
        case LogLevel::Info: return "info";
        case LogLevel::Warning: return "warning";
        case LogLevel::Error: return "error";
    }
    return "?";
}

void Log::Write(LogLevel level, std::string_view text) {
    LogState& s = State();
    std::vector<Sink> sinks;
    {
        std::lock_guard lock(s.mutex);
        // Filters stderr and sinks alike: with the default Info, a Debug message reaches neither.
        if (level < s.minLevel) return;
        if (s.stderrEnabled) {
            // A string_view need not end in a null, so its length is passed as the precision.
            std::fprintf(stderr, "[%s] %.*s\n", LevelName(level), static_cast<int>(text.size()), text.data());
        }
        sinks.reserve(s.sinks.size());
        // Map order is id order, so sinks run in the order they were added.
        for (auto& [id, sink] : s.sinks) sinks.push_back(sink);
    }
    // Sinks run outside the lock so a sink may log or remove itself.
    LogRecord record{level, std::string(text)};
    for (auto& sink : sinks) sink(record);
}

void Log::SetMinLevel(LogLevel level) {
    std::lock_guard lock(State().mutex);
    State().minLevel = level;
}

LogLevel Log::MinLevel() {
    std::lock_guard lock(State().mutex);
    return State().minLevel;
}

int Log::AddSink(Sink sink) {
    LogState& s = State();
    std::lock_guard lock(s.mutex);
    int id = s.nextId++;
    s.sinks.emplace(id, std::move(sink));
    return id;
}

void Log::RemoveSink(int id) {
    std::lock_guard lock(State().mutex);
    State().sinks.erase(id);
}

void Log::SetStderrEnabled(bool on) {
    std::lock_guard lock(State().mutex);
    State().stderrEnabled = on;
}

LogCapture::LogCapture() {
    sinkId_ = Log::AddSink([this](const LogRecord& r) {
        std::lock_guard lock(mutex_);
        records_.push_back(r);
    });
}

LogCapture::~LogCapture() { Log::RemoveSink(sinkId_); }

std::vector<LogRecord> LogCapture::Records() const {
    std::lock_guard lock(mutex_);
    // Returns a copy, so the caller can walk it while other threads keep logging.
    return records_;
}

bool LogCapture::Contains(std::string_view fragment) const {
    std::lock_guard lock(mutex_);
    for (auto& r : records_)
        if (r.text.find(fragment) != std::string::npos) return true;
    return false;
}

bool LogCapture::Contains(LogLevel level, std::string_view fragment) const {
    std::lock_guard lock(mutex_);
    for (auto& r : records_)
        if (r.level == level && r.text.find(fragment) != std::string::npos) return true;
    return false;
}

void LogCapture::Clear() {
    std::lock_guard lock(mutex_);
    records_.clear();
}

}  // namespace eng
