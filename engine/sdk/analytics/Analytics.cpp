/*
 * Turns game events into JSON lines, one per event, and appends them to a log in the data folder.
 * The event methods build an AnalyticsEvent and pass it to Record, which keeps it in memory and
 * either queues its line, before Initialize, or hands it to Append. Initialize writes the queued
 * lines in one batch. A single mutex guards the queues, flags, size limit and remote values, while
 * the disk work in Append runs outside it. Analytics::Instance hands out the service set by Use,
 * or else the local one.
 */
#include "engine/sdk/analytics/Analytics.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <system_error>

#include <nlohmann/json.hpp>

#include "engine/core/base/Log.h"
#include "engine/storage/DataFolder.h"

namespace eng {

// These strings end up in the written lines, so changing one makes new lines differ from those
// already on disk. With no default case, a compiler can warn when an enumerator is added without a
// string; the return after the switch only serves values outside the enum.
const char* ToString(ProgressionStatus status) {
    switch (status) {
        case ProgressionStatus::Start: return "start";
        case ProgressionStatus::Complete: return "complete";
        case ProgressionStatus::Fail: return "fail";
    }
    return "start";
}

const char* ToString(AdAction action) {
    switch (action) {
        case AdAction::Show: return "show";
        case AdAction::FailedShow: return "failed_show";
        case AdAction::Clicked: return "clicked";
        case AdAction::RewardReceived: return "reward_received";
        case AdAction::Loaded: return "loaded";
        case AdAction::FailedLoad: return "failed_load";
    }
    return "show";
}

const char* ToString(AdType type) {
    switch (type) {
        case AdType::Interstitial: return "interstitial";
        case AdType::RewardedVideo: return "rewarded_video";
        case AdType::RewardedInterstitial: return "rewarded_interstitial";
        case AdType::Banner: return "banner";
        case AdType::AppOpen: return "app_open";
    }
    return "interstitial";
}

const char* ToString(AnalyticsEventKind kind) {
    switch (kind) {
        case AnalyticsEventKind::Design: return "design";
        case AnalyticsEventKind::Progression: return "progression";
        case AnalyticsEventKind::Ad: return "ad";
    }
    return "design";
}

// Fills only the fields its kind uses, the same ones ToJsonLine reads for that kind. The name is
// copied, so the event may outlive the caller's text.
AnalyticsEvent AnalyticsEvent::Design(std::string_view name, std::optional<float> value) {
    AnalyticsEvent e;
    e.kind = AnalyticsEventKind::Design;
    e.name = std::string(name);
    e.value = value;
    return e;
}

AnalyticsEvent AnalyticsEvent::Progression(ProgressionStatus status, std::string_view name, std::optional<int> score) {
    AnalyticsEvent e;
    e.kind = AnalyticsEventKind::Progression;
    e.status = status;
    e.name = std::string(name);
    e.score = score;
    return e;
}

AnalyticsEvent AnalyticsEvent::Ad(AdAction action, AdType type, std::string_view network, std::string_view placement) {
    AnalyticsEvent e;
    e.kind = AnalyticsEventKind::Ad;
    e.adAction = action;
    e.adType = type;
    e.network = std::string(network);
    e.placement = std::string(placement);
    return e;
}

// The ordered JSON type keeps insertion order, so "type" comes first. A completed progression
// named level_3 with score 120 gives
// {"type":"progression","status":"complete","name":"level_3","score":120}; without a score that
// key is left out. Line breaks inside a name are escaped by the dump, so one event stays one line.
std::string AnalyticsEvent::ToJsonLine() const {
    nlohmann::ordered_json j;
    j["type"] = ToString(kind);
    switch (kind) {
        case AnalyticsEventKind::Design:
            j["name"] = name;
            if (value) j["value"] = *value;
            break;
        case AnalyticsEventKind::Progression:
            j["status"] = ToString(status);
            j["name"] = name;
            if (score) j["score"] = *score;
            break;
        case AnalyticsEventKind::Ad:
            j["action"] = ToString(adAction);
            j["ad_type"] = ToString(adType);
            j["network"] = network;
            j["placement"] = placement;
            break;
    }
    // Names built from content may hold broken UTF-8; it must not cost the line.
    return j.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
}

void LocalAnalytics::Initialize() {
    std::deque<std::string> lines;
    {
        std::lock_guard lock(mutex_);
        if (initialized_) return;
        initialized_ = true;
        // Taken under the same lock that sets the flag: an event recorded at the same moment is
        // either in this batch or sees the flag and goes to Append itself, not both.
        lines.swap(unwritten_);
    }
    Log::Info("Analytics :: started");
    if (!lines.empty()) Append(lines);
}

bool LocalAnalytics::IsInitialized() const {
    std::lock_guard lock(mutex_);
    return initialized_;
}

void LocalAnalytics::DesignEvent(std::string_view name) { Record(AnalyticsEvent::Design(name)); }

void LocalAnalytics::DesignEvent(std::string_view name, float value) { Record(AnalyticsEvent::Design(name, value)); }

void LocalAnalytics::ProgressionEvent(ProgressionStatus status, std::string_view name) {
    Record(AnalyticsEvent::Progression(status, name));
}

void LocalAnalytics::ProgressionEvent(ProgressionStatus status, std::string_view name, int score) {
    Record(AnalyticsEvent::Progression(status, name, score));
}

void LocalAnalytics::AdEvent(AdAction action, AdType type, std::string_view network, std::string_view placement) {
    Record(AnalyticsEvent::Ad(action, type, network, placement));
}

bool LocalAnalytics::RemoteValuesReady() const {
    std::lock_guard lock(mutex_);
    return remoteReady_;
}

// Looks only at the stored values; whether they count as ready is a separate flag that the caller
// checks through RemoteValuesReady.
std::string LocalAnalytics::GetRemoteValue(std::string_view key, std::string_view def) const {
    std::lock_guard lock(mutex_);
    auto it = remote_.find(key);
    return it != remote_.end() ? it->second : std::string(def);
}

std::vector<AnalyticsEvent> LocalAnalytics::recorded() const {
    std::lock_guard lock(mutex_);
    return {recorded_.begin(), recorded_.end()};
}

// Drops only the in-memory record. Lines still waiting for Initialize stay queued and are written
// then.
void LocalAnalytics::Clear() {
    std::lock_guard lock(mutex_);
    recorded_.clear();
}

void LocalAnalytics::SetRemoteValue(std::string_view key, std::string_view value) {
    std::lock_guard lock(mutex_);
    remote_.insert_or_assign(std::string(key), std::string(value));
}

// Replaces the whole set: a key missing from the new values falls back to the caller's default
// again.
void LocalAnalytics::SetRemoteValues(std::map<std::string, std::string> values) {
    std::lock_guard lock(mutex_);
    remote_.clear();
    for (auto& [k, v] : values) remote_.emplace(k, std::move(v));
}

void LocalAnalytics::ClearRemoteValues() {
    std::lock_guard lock(mutex_);
    remote_.clear();
}

void LocalAnalytics::SetRemoteValuesReady(bool ready) {
    std::lock_guard lock(mutex_);
    remoteReady_ = ready;
}

void LocalAnalytics::SetFileSizeLimit(std::uintmax_t bytes) {
    std::lock_guard lock(mutex_);
    fileSizeLimit_ = bytes;
}

void LocalAnalytics::Record(AnalyticsEvent event) {
    // Built before the event is moved into recorded_ below, and before the lock so that other
    // threads don't wait on the formatting.
    std::string line = event.ToJsonLine();
    bool write = false;
    {
        std::lock_guard lock(mutex_);
        // A long session must not grow the memory without end: the oldest go.
        recorded_.push_back(std::move(event));
        if (recorded_.size() > kMaxKeptEvents) recorded_.pop_front();
        if (initialized_) {
            write = true;
        } else {
            unwritten_.push_back(std::move(line));
            // One push and at most one pop per call keep the queue at kMaxKeptEvents; past that,
            // the oldest lines never reach the file.
            if (unwritten_.size() > kMaxKeptEvents) unwritten_.pop_front();
        }
    }
    // Outside the lock because Append takes mutex_ itself. The line is still intact here, as it is
    // moved away only on the path that queues it.
    if (write) Append({line});
}

namespace {

std::string ErrnoText(int err) { return std::error_code(err, std::generic_category()).message(); }

// A write may take only part of the bytes, so the loop goes on with the rest, and a call
// interrupted by a signal is repeated. On false, errno still holds the reason.
bool WriteAll(int fd, std::string_view bytes) {
    while (!bytes.empty()) {
        ssize_t n = ::write(fd, bytes.data(), bytes.size());
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        bytes.remove_prefix(static_cast<size_t>(n));
    }
    return true;
}

}  // namespace

bool LocalAnalytics::Append(const std::deque<std::string>& lines) {
    // Takes mutex_, so it must not be called while the lock is held. The flag it sets is cleared
    // by the next successful write, after which a new failure is logged again.
    auto fail = [this](const std::string& why) {
        bool first;
        {
            std::lock_guard lock(mutex_);
            first = !writeFailing_;
            writeFailing_ = true;
        }
        // One line per failing stretch, not one per event.
        if (first) Log::Warning("Analytics :: events not written: " + why);
        return false;
    };
    std::optional<std::filesystem::path> file = DataFolder::Resolve(kFileName);
    if (!file) return fail("no place for " + std::string(kFileName));
    std::uintmax_t limit;
    {
        std::lock_guard lock(mutex_);
        limit = fileSizeLimit_;
    }

    std::string added;
    for (const std::string& line : lines) {
        added += line;
        added += '\n';
    }

    // Read access is needed for the pread of the last byte below; append mode puts each write at
    // the current end of the file.
    int fd = ::open(file->c_str(), O_RDWR | O_CREAT | O_APPEND | O_CLOEXEC, 0644);
    if (fd < 0) return fail(file->string() + ": " + ErrnoText(errno));
    struct stat st {};
    const bool sized = ::fstat(fd, &st) == 0;
    // With a limit of 1000, a 990-byte file and 20 new bytes make 1010, so the file is moved
    // aside; at 980 bytes the total is exactly 1000 and it stays. An empty file is never moved, so
    // a batch larger than the limit still gets written.
    if (sized && st.st_size > 0 && static_cast<std::uintmax_t>(st.st_size) + added.size() > limit) {
        // Too big to grow: the file goes aside (over the one before) and a new one begins.
        ::close(fd);
        std::optional<std::filesystem::path> old = DataFolder::Resolve(kOldFileName);
        std::error_code ec;
        if (old) std::filesystem::rename(*file, *old, ec);
        if (!old || ec) return fail("cannot move " + file->string() + " aside: " + (ec ? ec.message() : "no place"));
        fd = ::open(file->c_str(), O_RDWR | O_CREAT | O_APPEND | O_CLOEXEC, 0644);
        if (fd < 0) return fail(file->string() + ": " + ErrnoText(errno));
        // The new file has no last line to check, so the old size must not carry over to the test
        // below.
        st = {};
    }

    std::string bytes;
    // A crash mid-line leaves a torn last line; start on a fresh one so the next event stays readable.
    if (st.st_size > 0) {
        // Starts as a line break so that a failed read adds nothing. If the file ends in
        // {"type":"des, the new bytes begin with a line break and only that torn line is
        // unreadable.
        char last = '\n';
        if (::pread(fd, &last, 1, st.st_size - 1) == 1 && last != '\n') bytes += '\n';
    }
    bytes += added;
    const bool ok = WriteAll(fd, bytes);
    // Saved before close, which may overwrite errno.
    const int err = errno;
    ::close(fd);
    if (!ok) return fail(file->string() + ": " + ErrnoText(err));
    std::lock_guard lock(mutex_);
    writeFailing_ = false;
    return true;
}

namespace {

// Returns a reference to the static pointer, so Use can assign through it while Instance reads it.
// No lock guards it.
IAnalytics*& InUse() {
    static IAnalytics* service = nullptr;
    return service;
}

}  // namespace

IAnalytics& Analytics::Instance() {
    IAnalytics* service = InUse();
    return service ? *service : Local();
}

// Keeps the bare pointer without owning it: the service must stay alive while it is set. Passing
// null brings back the local one.
void Analytics::Use(IAnalytics* service) { InUse() = service; }

LocalAnalytics& Analytics::Local() {
    // Built on the first call, so code running during static initialization can already record
    // events.
    static LocalAnalytics local;
    return local;
}

}  // namespace eng
