#pragma once
// Built-in resources by path ("maps/default-map", "chars/default-pl", "SceneLoadingCanvas"):
// files under the content root, typed loaders that turn a path into an object, and named
// built-ins made in code. Lookups never leave the content root.
#include <filesystem>
#include <cstddef>
#include <functional>
#include <initializer_list>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <typeindex>
#include <typeinfo>

namespace eng {

class Resources {
public:
    static void SetRoot(std::filesystem::path root);
    static std::filesystem::path Root();
    // Further folders searched after the root, in the order added: a downloaded asset pack's
    // folder while the pack is loaded. The root's own files always win.
    static void AddSearchRoot(std::filesystem::path folder);
    static void RemoveSearchRoot(const std::filesystem::path& folder);

    // The file under the root for a content path: the path as given, then with each extension
    // appended in order. Absolute paths, "." or ".." segments, backslashes, colons, NUL bytes and
    // symlinks that lead outside the root give nullopt and a warning; a missing file gives
    // nullopt quietly.
    static std::optional<std::filesystem::path> FindFile(std::string_view path,
                                                         std::initializer_list<std::string_view> extensions = {});
    static std::optional<std::string> LoadText(std::string_view path,
                                               std::initializer_list<std::string_view> extensions = {".json", ".txt"});

    // How paths become objects of type T. Results are cached per (type, path).
    template <class T>
    static void RegisterLoader(std::function<std::shared_ptr<T>(const std::string& path)> loader) {
        ErasedLoader erased;
        if (loader) {
            erased = [fn = std::move(loader)](const std::string& p) -> std::shared_ptr<void> { return fn(p); };
        }
        SetLoader(std::type_index(typeid(T)), std::move(erased));
    }

    // A named template made in code. It wins over files and runs on every Load, so each call
    // gets a fresh object.
    template <class T>
    static void RegisterBuiltIn(std::string path, std::function<std::shared_ptr<T>()> factory) {
        ErasedFactory erased;
        if (factory) {
            erased = [fn = std::move(factory)]() -> std::shared_ptr<void> { return fn(); };
        }
        SetBuiltIn(std::type_index(typeid(T)), std::move(path), std::move(erased));
    }

    // The built-in for (T, path), else the cached or freshly loaded object, else nullptr.
    // A loader or factory that fails or throws gives nullptr and a log line.
    template <class T>
    static std::shared_ptr<T> Load(std::string_view path) {
        return std::static_pointer_cast<T>(LoadErased(std::type_index(typeid(T)), path));
    }

    // Drops cached objects; loaders and built-ins stay.
    static void UnloadAll();

    // Scene changes. MarkUnused starts a round: every cached object counts as unused until a
    // Load asks for it again. ReleaseMarked then drops what is still unused and held by nobody
    // but the cache, along with whatever only those held. A finished stage goes this way while
    // what the next scene loads or still holds stays. Each returns the objects dropped.
    static void MarkUnused();
    static std::size_t ReleaseMarked();
    // Drops every cached object held by nobody but the cache, used lately or not.
    static std::size_t ReleaseUnused();
    // Cached objects (of any type) right now.
    static std::size_t CachedCount();
    // Forgets the root, search roots, loaders, built-ins and cache.
    static void Reset();

private:
    using ErasedLoader = std::function<std::shared_ptr<void>(const std::string&)>;
    using ErasedFactory = std::function<std::shared_ptr<void>()>;

    static std::optional<std::filesystem::path> FindUnder(const std::filesystem::path& root, std::string_view path,
                                                          std::initializer_list<std::string_view> extensions);
    static void SetLoader(std::type_index type, ErasedLoader loader);
    static void SetBuiltIn(std::type_index type, std::string path, ErasedFactory factory);
    static std::shared_ptr<void> LoadErased(std::type_index type, std::string_view path);
};

}  // namespace eng
