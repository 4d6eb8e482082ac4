#include "engine/storage/DataFolder.h"

#include <SDL.h>
#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <mutex>
#include <string>
#include <system_error>

#include "engine/core/base/Log.h"

namespace fs = std::filesystem;

namespace eng {
namespace {

constexpr const char* kAppName = "beatbout";

// Resolve may run on loader threads, so the override is guarded.
std::mutex& OverrideMutex() {
    static std::mutex m;
    return m;
}

fs::path& Override() {
    static fs::path p;
    return p;
}

fs::path WithoutTrailingSlash(fs::path p) {
    if (!p.has_filename() && p.has_parent_path() && p != p.root_path()) p = p.parent_path();
    return p;
}

fs::path PlatformFolder() {
    // An empty org keeps the folder at <data home>/beatbout rather than
    // <data home>/<org>/beatbout.
    if (char* pref = SDL_GetPrefPath("", kAppName)) {
        fs::path p = WithoutTrailingSlash(fs::path(pref));
        SDL_free(pref);
        return p;
    }
    std::error_code ec;
    fs::path fallback = fs::current_path(ec) / "beatbout-data";
    Log::Warning("DataFolder: no per-user data folder (" + std::string(SDL_GetError()) + "); using " +
                 fallback.string());
    fs::create_directories(fallback, ec);
    return fallback;
}

// Log text for a name that may hold control bytes.
std::string Printable(std::string_view name) {
    std::string out;
    for (char c : name) {
        auto u = static_cast<unsigned char>(c);
        if (u < 0x20 || u == 0x7f) {
            char buf[8];
            std::snprintf(buf, sizeof buf, "\\x%02x", u);
            out += buf;
        } else {
            out += c;
        }
    }
    return out;
}

std::nullopt_t Refuse(std::string_view name, const char* why) {
    Log::Warning("DataFolder: refused file name \"" + Printable(name) + "\": " + why);
    return std::nullopt;
}

// True when `inner` is `outer` followed by at least one more component.
bool IsStrictlyInside(const fs::path& outer, const fs::path& inner) {
    auto o = outer.begin(), oe = outer.end();
    auto i = inner.begin(), ie = inner.end();
    for (; o != oe; ++o, ++i) {
        if (o->empty()) continue;  // a trailing separator on the folder
        if (i == ie || *o != *i) return false;
    }
    for (; i != ie; ++i)
        if (!i->empty()) return true;
    return false;
}

}  // namespace

fs::path DataFolder::Path() {
    {
        std::lock_guard lock(OverrideMutex());
        if (!Override().empty()) return Override();
    }
    return PlatformFolder();
}

void DataFolder::SetPath(const fs::path& folder) {
    fs::path chosen;
    if (!folder.empty()) {
        std::error_code ec;
        // Absolute, so a later change of working directory cannot move it.
        chosen = fs::absolute(folder, ec);
        if (ec) chosen = folder;
        chosen = WithoutTrailingSlash(chosen.lexically_normal());
        fs::create_directories(chosen, ec);
        if (ec) Log::Error("DataFolder: cannot create " + chosen.string() + ": " + ec.message());
    }
    std::lock_guard lock(OverrideMutex());
    Override() = chosen;
}

std::optional<fs::path> DataFolder::Resolve(std::string_view fileName) {
    try {
        if (fileName.empty()) return Refuse(fileName, "empty name");
        if (fileName.find('\0') != std::string_view::npos) return Refuse(fileName, "contains a NUL byte");

        fs::path name{std::string(fileName)};
        if (name.has_root_path()) return Refuse(fileName, "absolute path");

        fs::path rel = name.lexically_normal();
        if (rel.empty() || rel == ".") return Refuse(fileName, "names the folder itself");
        if (*rel.begin() == "..") return Refuse(fileName, "climbs out of the data folder");

        fs::path folder = Path();
        fs::path result = folder / rel;

        // Lexically fine; now make sure no symlink on the way leads outside.
        std::error_code ec;
        fs::path realFolder = fs::weakly_canonical(folder, ec);
        if (ec) return Refuse(fileName, "data folder cannot be resolved");
        fs::path realResult = fs::weakly_canonical(result, ec);
        if (ec) return Refuse(fileName, "path cannot be resolved");
        if (!IsStrictlyInside(realFolder, realResult))
            return Refuse(fileName, "a symlink leads outside the data folder");
        // weakly_canonical stops at a dangling symlink, yet creating the file
        // would follow it wherever it points.
        fs::path prefix = folder;
        for (const fs::path& part : rel) {
            prefix /= part;
            if (fs::is_symlink(fs::symlink_status(prefix, ec)) && !fs::exists(prefix, ec))
                return Refuse(fileName, "a dangling symlink is on the way");
        }
        return result;
    } catch (const std::exception& e) {
        return Refuse(fileName, e.what());
    }
}

bool DataFolder::CanWrite() {
    const fs::path folder = Path();
    std::error_code ec;
    if (!fs::is_directory(folder, ec)) return false;
    // Permission bits alone miss a read-only mount, and say nothing true for root: try it.
    const fs::path probe = folder / (".write-check-" + std::to_string(::getpid()));
    const int fd = ::open(probe.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (fd < 0) return false;
    ::close(fd);
    ::unlink(probe.c_str());
    return true;
}

}  // namespace eng
