/*
 * Finds content files under a root and extra search folders, and hands out typed objects made by
 * registered loaders or factories. A load looks for a built-in first, then a cached object, then
 * the type's loader, whose result is cached by type and path. One mutex guards the shared state
 * and is let go before loaders and factories run or dropped entries are destroyed, since these may
 * call back in. Cleaning up takes two steps: MarkUnused starts a round, loads stamp what they use,
 * and ReleaseMarked drops older entries that nobody else holds.
 */
#include "engine/core/scene/Resources.h"

#include <algorithm>
#include <cstdint>
#include <fstream>
#include <iterator>
#include <map>
#include <mutex>
#include <sstream>
#include <system_error>
#include <utility>
#include <vector>

#if defined(__GNUG__)
#include <cxxabi.h>

#include <cstdlib>
#endif

#include "engine/core/base/Log.h"

namespace eng {
namespace fs = std::filesystem;

namespace {

using Key = std::pair<std::type_index, std::string>;

struct Entry {
    std::shared_ptr<void> object;
    // The round of the last load that returned this entry. One stamped 3 can be dropped by
    // ReleaseMarked once the round is 4.
    std::uint64_t usedInRound = 0;
};

struct ResourceState {
    std::mutex mutex;
    fs::path root;
    std::vector<fs::path> searchRoots;
    std::map<std::type_index, std::function<std::shared_ptr<void>(const std::string&)>> loaders;
    // The key holds the type as well as the path, so one path can give a different object for each
    // type.
    std::map<Key, std::function<std::shared_ptr<void>()>> builtIns;
    std::map<Key, Entry> cache;
    // Rounds of MarkUnused; an entry used in the current round is stamped with it.
    std::uint64_t round = 0;
};

ResourceState& State() {
    // Built on the first call, so it is ready even when another static's constructor uses
    // Resources.
    static ResourceState state;
    return state;
}

// Paths come from content files, so they are shown with control bytes escaped.
std::string Printable(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (char c : text) {
        // Where char is signed, UTF-8 bytes are negative and would count as below 0x20 without
        // this cast. A newline, 0x0a, comes out as \x0a.
        auto u = static_cast<unsigned char>(c);
        if (u < 0x20 || u == 0x7f) {
            static const char* hex = "0123456789abcdef";
            out += "\\x";
            out += hex[u >> 4];
            out += hex[u & 0xf];
        } else {
            out += c;
        }
    }
    return out;
}

std::string TypeName(std::type_index type) {
#if defined(__GNUG__)
    int status = 0;
    // The name comes from malloc, so both ways out free it; freeing null does nothing.
    char* name = abi::__cxa_demangle(type.name(), nullptr, nullptr, &status);
    if (status == 0 && name) {
        std::string result(name);
        std::free(name);
        return result;
    }
    std::free(name);
#endif
    return type.name();
}

// Why a content path is refused, or nullptr when it is a plain relative path of ordinary names.
const char* PathProblem(std::string_view path) {
    if (path.empty()) return "empty path";
    if (path.find('\0') != std::string_view::npos) return "NUL byte";
    if (path.find('\\') != std::string_view::npos) return "backslash";
    // A drive ("C:") or an alternate stream on some systems.
    if (path.find(':') != std::string_view::npos) return "colon";
    if (path.front() == '/') return "absolute path";
    std::size_t start = 0;
    // The <= lets a trailing slash be seen: for "a/" the size is 2 and start becomes 2, which
    // gives an empty segment and a refusal.
    while (start <= path.size()) {
        std::size_t end = path.find('/', start);
        if (end == std::string_view::npos) end = path.size();
        std::string_view segment = path.substr(start, end - start);
        if (segment.empty()) return "empty segment";
        if (segment == "." || segment == "..") return "dot segment";
        start = end + 1;
    }
    return nullptr;
}

// Compares whole path elements, so "/data/root2" is not inside "/data/root", and the root is not
// inside itself. Both paths must be canonical, because links and dot segments are not resolved
// here.
bool IsInside(const fs::path& file, const fs::path& root) {
    auto [rootIt, fileIt] = std::mismatch(root.begin(), root.end(), file.begin(), file.end());
    return rootIt == root.end() && fileIt != file.end();
}

}  // namespace

void Resources::SetRoot(fs::path root) {
    std::lock_guard lock(State().mutex);
    State().root = std::move(root);
}

fs::path Resources::Root() {
    std::lock_guard lock(State().mutex);
    return State().root;
}

void Resources::AddSearchRoot(fs::path folder) {
    std::lock_guard lock(State().mutex);
    std::vector<fs::path>& roots = State().searchRoots;
    // Folders are searched in the order they were added, and adding one again keeps its first
    // place. They are compared as written, not by where they lead.
    if (std::find(roots.begin(), roots.end(), folder) == roots.end()) roots.push_back(std::move(folder));
}

void Resources::RemoveSearchRoot(const fs::path& folder) {
    std::lock_guard lock(State().mutex);
    std::vector<fs::path>& roots = State().searchRoots;
    roots.erase(std::remove(roots.begin(), roots.end(), folder), roots.end());
}

std::optional<fs::path> Resources::FindFile(std::string_view path, std::initializer_list<std::string_view> extensions) {
    if (const char* problem = PathProblem(path)) {
        Log::Warning("Resources :: refused path (" + std::string(problem) + ") :: " + Printable(path));
        return std::nullopt;
    }
    // Copied so that the disk is searched without holding the lock. The main root, when set, comes
    // before the search folders.
    std::vector<fs::path> roots;
    {
        std::lock_guard lock(State().mutex);
        if (!State().root.empty()) roots.push_back(State().root);
        roots.insert(roots.end(), State().searchRoots.begin(), State().searchRoots.end());
    }
    // Each root tries the plain name and every extension before the next root gets a turn, so
    // "icon.png" in the first root wins over "icon" in the second.
    for (const fs::path& root : roots)
        if (auto found = FindUnder(root, path, extensions)) return found;
    return std::nullopt;
}

std::optional<fs::path> Resources::FindUnder(const fs::path& root, std::string_view path,
                                             std::initializer_list<std::string_view> extensions) {
    std::error_code ec;
    // A root that cannot be resolved, such as a missing folder, finds nothing and the search goes
    // on. IsInside needs this resolved form to compare with.
    const fs::path realRoot = fs::canonical(root, ec);
    if (ec) return std::nullopt;

    auto tryName = [&](const std::string& name) -> std::optional<fs::path> {
        std::error_code err;
        const fs::path candidate = realRoot / fs::path(name);
        // status follows symlinks: a dangling link reads as missing.
        if (!fs::is_regular_file(fs::status(candidate, err)) || err) return std::nullopt;
        // The check needs the resolved path, since the name alone does not show where a link
        // leads.
        fs::path real = fs::canonical(candidate, err);
        if (err) return std::nullopt;
        if (!IsInside(real, realRoot)) {
            Log::Warning("Resources :: refused path (leads outside the content root) :: " + Printable(name));
            return std::nullopt;
        }
        return real;
    };

    std::string name(path);
    if (auto found = tryName(name)) return found;
    for (std::string_view ext : extensions) {
        std::string withExt = name + std::string(ext);
        // An extension can bring in a slash or a dot segment, so the joined name is checked again.
        // A refused extension is skipped and the next one tried.
        if (const char* problem = PathProblem(withExt)) {
            Log::Warning("Resources :: refused extension (" + std::string(problem) + ") :: " + Printable(ext));
            continue;
        }
        if (auto found = tryName(withExt)) return found;
    }
    return std::nullopt;
}

std::optional<std::string> Resources::LoadText(std::string_view path, std::initializer_list<std::string_view> extensions) {
    auto file = FindFile(path, extensions);
    if (!file) return std::nullopt;
    std::ifstream in(*file, std::ios::binary);
    std::ostringstream text;
    // An empty file sets the fail bit on text, not on in, so it still loads as an empty string.
    if (in) text << in.rdbuf();
    if (!in || in.bad()) {
        Log::Warning("Resources :: could not read :: " + file->string());
        return std::nullopt;
    }
    return std::move(text).str();
}

void Resources::SetLoader(std::type_index type, ErasedLoader loader) {
    std::lock_guard lock(State().mutex);
    // An empty loader removes the type's entry. Objects already cached stay, so a new loader
    // counts only for paths that are not in the cache.
    if (loader) {
        State().loaders[type] = std::move(loader);
    } else {
        State().loaders.erase(type);
    }
}

void Resources::SetBuiltIn(std::type_index type, std::string path, ErasedFactory factory) {
    std::lock_guard lock(State().mutex);
    Key key{type, std::move(path)};
    if (factory) {
        State().builtIns[std::move(key)] = std::move(factory);
    } else {
        State().builtIns.erase(key);
    }
}

std::shared_ptr<void> Resources::LoadErased(std::type_index type, std::string_view path) {
    ResourceState& s = State();
    Key key{type, std::string(path)};
    ErasedFactory factory;
    ErasedLoader loader;
    {
        std::lock_guard lock(s.mutex);
        // Built-ins come first, so registering one hides an object already cached under the same
        // key.
        if (auto it = s.builtIns.find(key); it != s.builtIns.end()) {
            factory = it->second;
        } else if (auto cached = s.cache.find(key); cached != s.cache.end()) {
            // The new stamp keeps the entry through the next ReleaseMarked of this round. The
            // returned copy is made under the lock, so ReleaseUnheld sees the higher count.
            cached->second.usedInRound = s.round;
            return cached->second.object;
        } else if (auto l = s.loaders.find(type); l != s.loaders.end()) {
            loader = l->second;
        }
    }
    // Loaders and factories run unlocked: they may load other resources.
    const std::string& name = key.second;
    std::shared_ptr<void> result;
    try {
        if (factory) {
            result = factory();
        } else if (loader) {
            result = loader(name);
        } else {
            Log::Warning("Resources :: no loader for " + TypeName(type) + " :: " + Printable(name));
            return nullptr;
        }
    } catch (const std::exception& e) {
        Log::Error("Resources :: loading failed :: " + Printable(name) + " :: " + e.what());
        return nullptr;
    } catch (...) {
        Log::Error("Resources :: loading failed :: " + Printable(name));
        return nullptr;
    }
    if (!result) {
        Log::Warning("Resources :: not found :: " + TypeName(type) + " " + Printable(name));
        // Failures are not cached, so the next call tries again.
        return nullptr;
    }
    // Built-in results skip the cache: the factory runs on each load and decides whether to share
    // its object.
    if (factory) return result;
    std::lock_guard lock(s.mutex);
    // Another thread may have loaded it meanwhile; everyone shares the first one cached.
    Entry& entry = s.cache.emplace(std::move(key), Entry{std::move(result), s.round}).first->second;
    // An entry that was already there may carry an older stamp, so it is renewed. The key has been
    // moved from by now, so name must not be used here.
    entry.usedInRound = s.round;
    return entry.object;
}

namespace {

// Drops cached objects held by nobody but the cache and not used since `round`, again and again,
// since a dropped object may have been the last holder of others.
std::size_t ReleaseUnheld(std::uint64_t round) {
    ResourceState& s = State();
    std::size_t total = 0;
    for (;;) {
        // Say an old material is held only by the cache and holds an old texture. The first pass
        // sees counts of 1 and 2 and drops the material, the second drops the texture, and the
        // third finds nothing and returns 2.
        std::vector<std::shared_ptr<void>> dropped;
        {
            std::lock_guard lock(s.mutex);
            for (auto it = s.cache.begin(); it != s.cache.end();) {
                // Copies only come from the cache under this lock or from other holders, so a
                // count of one cannot rise while the lock is held.
                if (it->second.usedInRound < round && it->second.object.use_count() == 1) {
                    // Moved out before the erase, so erasing destroys an empty pointer and no
                    // object dies under the lock.
                    dropped.push_back(std::move(it->second.object));
                    it = s.cache.erase(it);
                } else {
                    ++it;
                }
            }
        }
        if (dropped.empty()) return total;
        total += dropped.size();
        // Released unlocked: destructors may touch Resources.
        dropped.clear();
    }
}

}  // namespace

void Resources::MarkUnused() {
    std::lock_guard lock(State().mutex);
    // This puts every present entry below the current round until a load stamps it again.
    ++State().round;
}

std::size_t Resources::ReleaseMarked() {
    std::uint64_t round = 0;
    {
        std::lock_guard lock(State().mutex);
        round = State().round;
    }
    // Before the first MarkUnused the round is 0 and no stamp is below it, so nothing is dropped.
    return ReleaseUnheld(round);
}

// The largest round is above the stamps, so the use count alone decides.
std::size_t Resources::ReleaseUnused() { return ReleaseUnheld(UINT64_MAX); }

std::size_t Resources::CachedCount() {
    std::lock_guard lock(State().mutex);
    return State().cache.size();
}

void Resources::UnloadAll() {
    // Objects held elsewhere live on, but a later load makes a new one beside them.
    std::map<Key, Entry> dropped;
    {
        std::lock_guard lock(State().mutex);
        dropped.swap(State().cache);
    }
    // Objects are released unlocked, in case their destructors touch Resources.
}

void Resources::Reset() {
    ResourceState& s = State();
    // Declared outside the locked block, so they are destroyed after the unlock, in reverse order:
    // cached objects go before the factories and loaders. The round keeps its value, which does no
    // harm with an empty cache.
    std::map<std::type_index, ErasedLoader> loaders;
    std::map<Key, ErasedFactory> builtIns;
    std::map<Key, Entry> cache;
    {
        std::lock_guard lock(s.mutex);
        s.root.clear();
        s.searchRoots.clear();
        loaders.swap(s.loaders);
        builtIns.swap(s.builtIns);
        cache.swap(s.cache);
    }
}

}  // namespace eng
