#pragma once
// The key-value store as the game code sees it: static calls that forward to
// the store in use. The app opens a PrefsStore in the data folder and hands
// it to Use; until then (and in tests that never set one up) a private
// memory-only store answers, so no call ever needs a null check.
//
// Main thread only: there is no locking here or in PrefsStore.
#include <string>
#include <string_view>

#include "engine/storage/PrefsStore.h"

namespace eng {

class Prefs {
public:
    static int GetInt(std::string_view key, int def = 0) { return Current().GetInt(key, def); }
    static float GetFloat(std::string_view key, float def = 0.f) { return Current().GetFloat(key, def); }
    static std::string GetString(std::string_view key, std::string_view def = "") {
        return Current().GetString(key, def);
    }

    static void SetInt(std::string_view key, int value) { Current().SetInt(key, value); }
    static void SetFloat(std::string_view key, float value) { Current().SetFloat(key, value); }
    static void SetString(std::string_view key, std::string_view value) { Current().SetString(key, value); }

    static bool HasKey(std::string_view key) { return Current().HasKey(key); }
    static void DeleteKey(std::string_view key) { Current().DeleteKey(key); }
    static void DeleteAll() { Current().DeleteAll(); }
    static bool Save() { return Current().Save(); }

    // Forwards to `store` from now on; it must outlive its use (or be replaced
    // first). nullptr goes back to a fresh, empty memory-only store.
    static void Use(PrefsStore* store);
    static PrefsStore& Current();
};

}  // namespace eng
