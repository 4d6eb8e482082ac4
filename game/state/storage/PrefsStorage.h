#pragma once
// Typed reads and writes over the key-value store, the base of the key-value storages.
// The store keeps ints, floats and strings; Load and Save take the C++ types that map onto
// them (16-, 32- and 64-bit signed integers, float, strings). Any other type still compiles,
// so generic callers build, but logs "Unsupport type: ..." at run time and reads the default
// or writes nothing. Save does not flush the store: the next Prefs::Save does (the app makes
// one when it quits).
#include <cstdint>
#include <limits>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>

#include "engine/core/base/Log.h"
#include "engine/storage/Prefs.h"

namespace bb {

// The kind of a value as the save-path log line names it ("typecode: Int32, 9").
enum class PrefsTypeCode : int {
    Empty = 0,
    Object = 1,
    Boolean = 3,
    Char = 4,
    SByte = 5,
    Byte = 6,
    Int16 = 7,
    UInt16 = 8,
    Int32 = 9,
    UInt32 = 10,
    Int64 = 11,
    UInt64 = 12,
    Single = 13,
    Double = 14,
    String = 18,
};

const char* PrefsTypeCodeName(PrefsTypeCode code);

template <class T>
constexpr PrefsTypeCode TypeCodeOf() {
    using U = std::decay_t<T>;
    if constexpr (std::is_same_v<U, bool>) return PrefsTypeCode::Boolean;
    else if constexpr (std::is_same_v<U, char>) return PrefsTypeCode::Char;
    else if constexpr (std::is_same_v<U, signed char>) return PrefsTypeCode::SByte;
    else if constexpr (std::is_same_v<U, unsigned char>) return PrefsTypeCode::Byte;
    else if constexpr (std::is_integral_v<U> && std::is_signed_v<U> && sizeof(U) == 2) return PrefsTypeCode::Int16;
    else if constexpr (std::is_integral_v<U> && std::is_unsigned_v<U> && sizeof(U) == 2) return PrefsTypeCode::UInt16;
    else if constexpr (std::is_integral_v<U> && std::is_signed_v<U> && sizeof(U) == 4) return PrefsTypeCode::Int32;
    else if constexpr (std::is_integral_v<U> && std::is_unsigned_v<U> && sizeof(U) == 4) return PrefsTypeCode::UInt32;
    else if constexpr (std::is_integral_v<U> && std::is_signed_v<U> && sizeof(U) == 8) return PrefsTypeCode::Int64;
    else if constexpr (std::is_integral_v<U> && std::is_unsigned_v<U> && sizeof(U) == 8) return PrefsTypeCode::UInt64;
    else if constexpr (std::is_same_v<U, float>) return PrefsTypeCode::Single;
    else if constexpr (std::is_same_v<U, double>) return PrefsTypeCode::Double;
    else if constexpr (std::is_same_v<U, std::string> || std::is_same_v<U, std::string_view> ||
                       std::is_same_v<U, const char*> || std::is_same_v<U, char*>)  // string literals decay here
        return PrefsTypeCode::String;
    else return PrefsTypeCode::Object;
}

class PrefsStorage {
public:
    virtual ~PrefsStorage() = default;

    template <class T>
    static T Load(std::string_view key, const T& def) {
        constexpr PrefsTypeCode code = TypeCodeOf<T>();
        if constexpr (IsStoredInteger(code)) {
            if constexpr (sizeof(T) <= sizeof(int)) {
                const int v = eng::Prefs::GetInt(key, def);
                if (v < std::numeric_limits<T>::min() || v > std::numeric_limits<T>::max()) {
                    OutOfRange(key, TypeLabel(typeid(T)));
                    return def;
                }
                return static_cast<T>(v);
            } else {
                // The store's integers are 32-bit: a wider default is only ever read back as itself.
                if (FitsInt(def)) return eng::Prefs::GetInt(key, static_cast<int>(def));
                if (!eng::Prefs::HasKey(key)) return def;
                return eng::Prefs::GetInt(key, 0);
            }
        } else if constexpr (code == PrefsTypeCode::Single) {
            return eng::Prefs::GetFloat(key, def);
        } else if constexpr (std::is_same_v<T, std::string>) {
            return eng::Prefs::GetString(key, def);
        } else {
            Unsupported(TypeLabel(typeid(T)) + ", " + PrefsTypeCodeName(code));
            return def;
        }
    }

    // A string read with a literal default.
    static std::string Load(std::string_view key, const char* def) { return Load<std::string>(key, def ? def : ""); }

    template <class T>
    static void Save(std::string_view key, const T& value) {
        constexpr PrefsTypeCode code = TypeCodeOf<T>();
        LogTypeCode(code);
        if constexpr (IsStoredInteger(code)) {
            if (!FitsInt(value)) {
                OutOfRange(key, TypeLabel(typeid(T)));
                return;
            }
            eng::Prefs::SetInt(key, static_cast<int>(value));
        } else if constexpr (code == PrefsTypeCode::Single) {
            eng::Prefs::SetFloat(key, value);
        } else if constexpr (code == PrefsTypeCode::String) {
            if constexpr (std::is_pointer_v<std::decay_t<T>>) {
                const char* text = value;
                eng::Prefs::SetString(key, text ? std::string_view(text) : std::string_view());
            } else {
                eng::Prefs::SetString(key, value);
            }
        } else {
            Unsupported(TypeLabel(typeid(T)));
        }
    }

private:
    static constexpr bool IsStoredInteger(PrefsTypeCode code) {
        return code == PrefsTypeCode::Int16 || code == PrefsTypeCode::Int32 || code == PrefsTypeCode::Int64;
    }
    template <class T>
    static constexpr bool FitsInt(T v) {
        return v >= std::numeric_limits<int>::min() && v <= std::numeric_limits<int>::max();
    }

    static std::string TypeLabel(const std::type_info& type);
    static void Unsupported(const std::string& what);
    static void OutOfRange(std::string_view key, const std::string& type);
    static void LogTypeCode(PrefsTypeCode code);
};

}  // namespace bb
