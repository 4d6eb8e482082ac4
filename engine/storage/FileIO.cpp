#include "engine/storage/FileIO.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <system_error>

#include "engine/core/Log.h"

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

}  // namespace eng
