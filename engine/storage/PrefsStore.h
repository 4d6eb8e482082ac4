#pragma once
// The game's key-value store: ints, floats and strings by key, on an SQLite
// file. Reads come from memory; nothing reaches the file until Save, which
// commits every change since the last one in a single transaction.
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

namespace eng {

class PrefsStore {
public:
    // Memory only: Save succeeds and keeps nothing.
    PrefsStore();

    // Opens or creates the store at `file`. A file that is not a readable
    // store is renamed to "<name>.corrupt-<unix time>" (never deleted) and a
    // fresh store takes its place. If the file cannot be opened at all (a
    // missing folder, say) the store runs from memory and Save reports false.
    explicit PrefsStore(std::filesystem::path file);

    // The store `fileName` in the data folder, opened only when DataFolder::Resolve takes
    // its name and the names of its side files, so a symlink leading out is not followed.
    // A refused name runs from memory (logged) and Save reports false.
    static PrefsStore InDataFolder(std::string_view fileName);

    // Closes the file without saving: unsaved changes are dropped.
    ~PrefsStore();

    PrefsStore(PrefsStore&&) noexcept;
    PrefsStore& operator=(PrefsStore&&) noexcept;
    PrefsStore(const PrefsStore&) = delete;
    PrefsStore& operator=(const PrefsStore&) = delete;

    // A key held with another type reads as the default.
    int GetInt(std::string_view key, int def = 0) const;
    float GetFloat(std::string_view key, float def = 0.f) const;
    std::string GetString(std::string_view key, std::string_view def = "") const;

    // A set replaces the key whatever type it held.
    void SetInt(std::string_view key, int value);
    void SetFloat(std::string_view key, float value);
    void SetString(std::string_view key, std::string_view value);

    bool HasKey(std::string_view key) const;
    void DeleteKey(std::string_view key);
    void DeleteAll();

    // Writes the changed and deleted keys in one transaction. On failure the
    // file keeps its last saved state, the reason is logged, and the changes
    // stay pending for the next Save.
    bool Save();

    // True when Save has a database to write to.
    bool IsOpen() const;

private:
    using Value = std::variant<int, float, std::string>;
    struct Connection;

    void Set(std::string_view key, Value value);
    template <class T>
    const T* Find(std::string_view key) const;

    void Open();
    bool MoveAside(const std::string& reason);

    std::filesystem::path file_;
    std::unique_ptr<Connection> conn_;
    std::map<std::string, Value, std::less<>> values_;
    // Keys changed since the last save; nullopt marks a deletion.
    std::map<std::string, std::optional<Value>, std::less<>> pending_;
    // DeleteAll since the last save: the table is emptied before `pending_` is applied.
    bool clearPending_ = false;
};

}  // namespace eng
