#include "engine/storage/FileIO.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <charconv>
#include <ctime>
#include <system_error>

#include "engine/core/base/Log.h"

namespace fs = std::filesystem;

namespace eng {
namespace {

std::string ErrnoText(int err) { return std::error_code(err, std::generic_category()).message(); }

// Closes the descriptor on every path out.
class Fd {
public:
    explicit Fd(int fd) : fd_(fd) {}
    ~Fd() {
        if (fd_ >= 0) ::close(fd_);
    }
    Fd(const Fd&) = delete;
    Fd& operator=(const Fd&) = delete;
    int Get() const { return fd_; }
    // Closes now and reports the result: close can be where a write error shows.
    int Close() {
        int rc = ::close(fd_);
        fd_ = -1;
        return rc;
    }

private:
    int fd_;
};

// Unlinks the temp file unless the rename has taken it over.
struct TempRemover {
    const fs::path& path;
    bool armed = true;
    ~TempRemover() {
        if (armed) ::unlink(path.c_str());
    }
};

bool WriteAll(int fd, std::string_view bytes) {
    const char* p = bytes.data();
    size_t left = bytes.size();
    while (left > 0) {
        ssize_t n = ::write(fd, p, left);
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        p += n;
        left -= static_cast<size_t>(n);
    }
    return true;
}

// Opens a new, unused temp file in `folder`; the name is hidden and says what it is for.
int CreateTemp(const fs::path& folder, const fs::path& target, fs::path& tempOut) {
    static std::atomic<unsigned> counter{0};
    // Cut long names so the temp name stays within the file system's limit
    // even when the target's own name is close to it.
    const std::string stem = target.filename().string().substr(0, 96);
    for (int attempt = 0; attempt < 100; ++attempt) {
        tempOut = folder / ("." + stem + ".tmp-" + std::to_string(::getpid()) + "-" +
                            std::to_string(counter.fetch_add(1)));
        int fd = ::open(tempOut.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd >= 0 || errno != EEXIST) return fd;
    }
    errno = EEXIST;
    return -1;
}

constexpr std::string_view kTempMark = ".tmp-";

// The writer's pid when `name` is one of CreateTemp's names, else 0.
pid_t TempWriter(std::string_view name) {
    if (name.size() < 2 || name.front() != '.') return 0;
    const size_t mark = name.rfind(kTempMark);
    if (mark == std::string_view::npos || mark < 2) return 0;
    std::string_view rest = name.substr(mark + kTempMark.size());
    const size_t dash = rest.find('-');
    if (dash == std::string_view::npos) return 0;
    auto allDigits = [](std::string_view s) {
        return !s.empty() && s.find_first_not_of("0123456789") == std::string_view::npos;
    };
    std::string_view pidText = rest.substr(0, dash), countText = rest.substr(dash + 1);
    if (!allDigits(pidText) || !allDigits(countText)) return 0;
    pid_t pid = 0;
    auto [end, ec] = std::from_chars(pidText.data(), pidText.data() + pidText.size(), pid);
    if (ec != std::errc() || end != pidText.data() + pidText.size() || pid <= 0) return 0;
    return pid;
}

// A live writer may still rename its temp into place. EPERM: alive, someone else's.
bool ProcessAlive(pid_t pid) { return pid == ::getpid() || ::kill(pid, 0) == 0 || errno == EPERM; }

}  // namespace

bool WriteFileAtomic(const fs::path& file, std::string_view bytes) noexcept {
    try {
        fs::path folder = file.parent_path();
        if (folder.empty()) folder = ".";
        auto fail = [&](const std::string& what, int err) {
            Log::Error("WriteFileAtomic: " + what + " for " + file.string() + ": " + ErrnoText(err));
            return false;
        };
        if (!file.has_filename()) return fail("no file name", EINVAL);

        fs::path temp;
        Fd fd(CreateTemp(folder, file, temp));
        if (fd.Get() < 0) return fail("cannot create a temp file", errno);
        TempRemover remover{temp};

        if (!WriteAll(fd.Get(), bytes)) return fail("write failed", errno);
        if (::fsync(fd.Get()) != 0) return fail("fsync failed", errno);
        if (fd.Close() != 0) return fail("close failed", errno);
        if (::rename(temp.c_str(), file.c_str()) != 0) return fail("cannot replace the file", errno);
        remover.armed = false;

        // The rename is only durable once the folder entry is on disk. The new
        // content is already in place, so a failure here is a warning only.
        int dirFd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        if (dirFd >= 0) {
            if (::fsync(dirFd) != 0) {
                int err = errno;
                if (err != EINVAL && err != ENOTSUP)
                    Log::Warning("WriteFileAtomic: folder fsync failed for " + file.string() + ": " + ErrnoText(err));
            }
            ::close(dirFd);
        }
        return true;
    } catch (...) {
        // Only string building can throw here (out of memory); the temp is already gone.
        return false;
    }
}

std::optional<std::string> ReadFile(const fs::path& file) noexcept {
    try {
        Fd fd(::open(file.c_str(), O_RDONLY | O_CLOEXEC));
        if (fd.Get() < 0) {
            int err = errno;
            if (err != ENOENT) Log::Warning("ReadFile: cannot open " + file.string() + ": " + ErrnoText(err));
            return std::nullopt;
        }
        std::string out;
        struct stat st {};
        if (::fstat(fd.Get(), &st) == 0 && S_ISREG(st.st_mode) && st.st_size > 0)
            out.reserve(static_cast<size_t>(st.st_size));
        char buf[64 * 1024];
        for (;;) {
            ssize_t n = ::read(fd.Get(), buf, sizeof buf);
            if (n < 0) {
                int err = errno;
                if (err == EINTR) continue;
                Log::Warning("ReadFile: cannot read " + file.string() + ": " + ErrnoText(err));
                return std::nullopt;
            }
            if (n == 0) break;
            out.append(buf, static_cast<size_t>(n));
        }
        return out;
    } catch (...) {
        // bad_alloc on a huge file, or a failed log line.
        return std::nullopt;
    }
}

std::optional<fs::path> MoveAsideCorrupt(const fs::path& file) noexcept {
    try {
        std::error_code ec;
        const std::string stamp = ".corrupt-" + std::to_string(static_cast<long long>(std::time(nullptr)));
        fs::path aside = fs::path(file) += stamp;
        for (int n = 1; fs::exists(fs::symlink_status(aside, ec)); ++n)
            aside = fs::path(file) += stamp + "-" + std::to_string(n);
        fs::rename(file, aside, ec);
        if (ec) {
            Log::Error("MoveAsideCorrupt: cannot move " + file.string() + " to " + aside.string() + ": " +
                       ec.message());
            return std::nullopt;
        }
        return aside;
    } catch (...) {
        return std::nullopt;
    }
}

int RemoveStaleTemps(const fs::path& folder) noexcept {
    int removed = 0;
    try {
        std::error_code ec;
        fs::recursive_directory_iterator it(folder, fs::directory_options::skip_permission_denied, ec);
        for (; !ec && it != fs::recursive_directory_iterator(); it.increment(ec)) {
            const fs::path& path = it->path();
            const pid_t writer = TempWriter(path.filename().native());
            if (writer == 0 || ProcessAlive(writer)) continue;
            struct stat st {};
            if (::lstat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode) || st.st_uid != ::geteuid()) continue;
            if (::unlink(path.c_str()) == 0) ++removed;
        }
        if (removed > 0)
            Log::Info("RemoveStaleTemps: removed " + std::to_string(removed) + " temp files of interrupted writes in " +
                      folder.string());
    } catch (...) {
        // A failed log line or path copy: what was removed stays removed.
    }
    return removed;
}

}  // namespace eng
