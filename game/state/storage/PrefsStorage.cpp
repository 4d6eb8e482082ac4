/*
 * Turns type codes and C++ types into readable names and writes the log lines for PrefsStorage.
 * Nothing here touches the store: the Load and Save templates decide whether a value is accepted
 * and call these helpers to report it.
 */
#include "game/state/storage/PrefsStorage.h"

#include <cxxabi.h>

#include <cstdlib>

namespace bb {

const char* PrefsTypeCodeName(PrefsTypeCode code) {
    switch (code) {
        case PrefsTypeCode::Empty: return "Empty";
        case PrefsTypeCode::Object: return "Object";
        case PrefsTypeCode::Boolean: return "Boolean";
        case PrefsTypeCode::Char: return "Char";
        case PrefsTypeCode::SByte: return "SByte";
        case PrefsTypeCode::Byte: return "Byte";
        case PrefsTypeCode::Int16: return "Int16";
        case PrefsTypeCode::UInt16: return "UInt16";
        case PrefsTypeCode::Int32: return "Int32";
        case PrefsTypeCode::UInt32: return "UInt32";
        case PrefsTypeCode::Int64: return "Int64";
        case PrefsTypeCode::UInt64: return "UInt64";
        case PrefsTypeCode::Single: return "Single";
        case PrefsTypeCode::Double: return "Double";
        case PrefsTypeCode::String: return "String";
    }
    // Reached only by a value outside the enumerators, such as one cast from 2.
    return "Object";
}

std::string PrefsStorage::TypeLabel(const std::type_info& type) {
    // The whole name, namespaces included: "double", "std::vector<int, std::allocator<int> >".
    int status = 0;
    char* demangled = abi::__cxa_demangle(type.name(), nullptr, nullptr, &status);
    // Falls back to the raw name when demangling fails. The text is copied before the malloc'ed
    // buffer is freed.
    std::string name = (status == 0 && demangled) ? demangled : type.name();
    std::free(demangled);
    return name;
}

void PrefsStorage::Unsupported(const std::string& what) { eng::Log::Error("Unsupport type: " + what); }

// Load<std::int16_t> comes here when 40000 is stored (its limit is 32767); Save does for a 64-bit
// 3000000000.
void PrefsStorage::OutOfRange(std::string_view key, const std::string& type) {
    eng::Log::Error("PrefsStorage :: value out of range for " + type + " :: " + std::string(key));
}

// Save calls this before its checks, so the line also appears for values it then refuses.
void PrefsStorage::LogTypeCode(PrefsTypeCode code) {
    eng::Log::Debug(std::string("typecode: ") + PrefsTypeCodeName(code) + ", " +
                    std::to_string(static_cast<int>(code)));
}

}  // namespace bb
