#pragma once
// A stored key (prefix then id) built into one buffer kept between calls: rows that come on
// screen read several per-song values each, and once the buffer has grown to the longest key
// that costs no allocation. The view lasts until the next call; main thread only, as Prefs is.
#include <string>
#include <string_view>

namespace bb {

inline std::string_view StoredKey(std::string_view prefix, std::string_view id) {
    static std::string buffer = [] {
        std::string kept;
        kept.reserve(128);
        return kept;
    }();
    buffer.assign(prefix);
    buffer.append(id);
    return buffer;
}

}  // namespace bb
