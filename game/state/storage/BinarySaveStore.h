#pragma once
// Saves one whole object to a named file in the data folder (name + ".dat", "gamedata.dat"
// without a name) and loads it back.
//
// File layout (all numbers little-endian):
//   magic "BBSV" (4 bytes) | format version (u32) | payload length (u64) | CRC-32 of the payload (u32) | payload
// The payload is one typed value:
//   bool    tag 1, one byte 0/1
//   integer tag 2, i64 (any integer type; read back only into a type it fits)
//   float   tag 3, IEEE-754 binary32
//   double  tag 4, IEEE-754 binary64
//   string  tag 5, u32 byte count, bytes
//   list    tag 6, u32 element count, the elements (std::vector of any supported type)
//   record  tag 7, u32 name length, name, u32 body length, body (the fields, each a value)
// A record type has `void SaveTo(SaveWriter&) const` and `bool LoadFrom(SaveReader&)` that
// write and read its fields in the same order; its name is the class name, so a file saved
// as another type never loads as this one.
//
// Files are written whole through WriteFileAtomic, so a crash leaves the old or the new save
// and a shorter save leaves no old tail. A file that is torn, not ours, from a newer format,
// fails its checksum or holds another type loads as missing (with a log line), never as a
// wrong object. The first four are also renamed to "<file>.corrupt-<unix time>" so the next
// save does not destroy them.
#include <bit>
#include <concepts>
#include <cstdint>
#include <filesystem>
#include <limits>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/core/base/TypeName.h"

namespace bb {

class SaveWriter;
class SaveReader;

template <class T>
concept SaveRecord = requires(const T& c, T& m, SaveWriter& w, SaveReader& r) {
    { c.SaveTo(w) } -> std::same_as<void>;
    { m.LoadFrom(r) } -> std::same_as<bool>;
};

enum class SaveTag : std::uint8_t { Bool = 1, Integer = 2, Float = 3, Double = 4, String = 5, List = 6, Record = 7 };

template <class T> struct IsVector : std::false_type {};
template <class T, class A> struct IsVector<std::vector<T, A>> : std::true_type {};

template <class T>
constexpr bool IsSaveable() {
    if constexpr (std::is_same_v<T, bool> || std::is_integral_v<T> || std::is_same_v<T, float> ||
                  std::is_same_v<T, double> || std::is_same_v<T, std::string> || SaveRecord<T>)
        return true;
    else if constexpr (IsVector<T>::value)
        return IsSaveable<typename T::value_type>();
    else
        return false;
}

class SaveWriter {
public:
    template <class T>
    void Write(const T& value) {
        static_assert(IsSaveable<T>(), "BinarySaveStore: no encoding for this type");
        if constexpr (std::is_same_v<T, bool>) {
            Tag(SaveTag::Bool);
            PutU8(value ? 1 : 0);
        } else if constexpr (std::is_integral_v<T>) {
            Tag(SaveTag::Integer);
            PutU64(static_cast<std::uint64_t>(static_cast<std::int64_t>(value)));
        } else if constexpr (std::is_same_v<T, float>) {
            Tag(SaveTag::Float);
            PutU32(std::bit_cast<std::uint32_t>(value));
        } else if constexpr (std::is_same_v<T, double>) {
            Tag(SaveTag::Double);
            PutU64(std::bit_cast<std::uint64_t>(value));
        } else if constexpr (std::is_same_v<T, std::string>) {
            Tag(SaveTag::String);
            PutString(value);
        } else if constexpr (IsVector<T>::value) {
            Tag(SaveTag::List);
            PutU32(static_cast<std::uint32_t>(value.size()));
            for (const auto& element : value) Write(static_cast<const typename T::value_type&>(element));
        } else {
            Tag(SaveTag::Record);
            PutString(eng::TypeName<T>());
            const size_t lengthAt = bytes_.size();
            PutU32(0);
            const size_t bodyAt = bytes_.size();
            value.SaveTo(*this);
            PatchU32(lengthAt, static_cast<std::uint32_t>(bytes_.size() - bodyAt));
        }
    }

    const std::string& bytes() const { return bytes_; }

private:
    void Tag(SaveTag tag) { PutU8(static_cast<std::uint8_t>(tag)); }
    void PutU8(std::uint8_t v) { bytes_.push_back(static_cast<char>(v)); }
    void PutU32(std::uint32_t v);
    void PutU64(std::uint64_t v);
    void PutString(std::string_view s);
    void PatchU32(size_t at, std::uint32_t v);

    std::string bytes_;
};

class SaveReader {
public:
    explicit SaveReader(std::string_view bytes) : bytes_(bytes) {}

    // False (leaving `out` in some valid state) when the next value is not a T.
    template <class T>
    bool Read(T& out) {
        static_assert(IsSaveable<T>(), "BinarySaveStore: no encoding for this type");
        if constexpr (std::is_same_v<T, bool>) {
            std::uint8_t v = 0;
            if (!Expect(SaveTag::Bool) || !GetU8(v) || v > 1) return false;
            out = v == 1;
            return true;
        } else if constexpr (std::is_integral_v<T>) {
            std::uint64_t raw = 0;
            if (!Expect(SaveTag::Integer) || !GetU64(raw)) return false;
            const auto v = static_cast<std::int64_t>(raw);
            if constexpr (std::is_unsigned_v<T> && sizeof(T) == sizeof(std::uint64_t)) {
                out = static_cast<T>(raw);
            } else {
                constexpr auto kMax = static_cast<std::uint64_t>(std::numeric_limits<T>::max());
                if (v < static_cast<std::int64_t>(std::numeric_limits<T>::min()) ||
                    (v > 0 && static_cast<std::uint64_t>(v) > kMax))
                    return false;
                out = static_cast<T>(v);
            }
            return true;
        } else if constexpr (std::is_same_v<T, float>) {
            std::uint32_t raw = 0;
            if (!Expect(SaveTag::Float) || !GetU32(raw)) return false;
            out = std::bit_cast<float>(raw);
            return true;
        } else if constexpr (std::is_same_v<T, double>) {
            std::uint64_t raw = 0;
            if (!Expect(SaveTag::Double) || !GetU64(raw)) return false;
            out = std::bit_cast<double>(raw);
            return true;
        } else if constexpr (std::is_same_v<T, std::string>) {
            return Expect(SaveTag::String) && GetString(out);
        } else if constexpr (IsVector<T>::value) {
            std::uint32_t count = 0;
            if (!Expect(SaveTag::List) || !GetU32(count)) return false;
            // Every element takes at least its tag byte: a count beyond that is damage, not a list.
            if (count > Remaining()) return false;
            T list;
            list.reserve(count);
            for (std::uint32_t i = 0; i < count; ++i) {
                typename T::value_type element{};
                if (!Read(element)) return false;
                list.push_back(std::move(element));
            }
            out = std::move(list);
            return true;
        } else {
            std::string name;
            std::uint32_t length = 0;
            if (!Expect(SaveTag::Record) || !GetString(name) || name != eng::TypeName<T>() || !GetU32(length) ||
                length > Remaining())
                return false;
            SaveReader body(bytes_.substr(pos_, length));
            pos_ += length;
            return out.LoadFrom(body) && body.AtEnd();
        }
    }

    bool AtEnd() const { return pos_ == bytes_.size(); }

private:
    size_t Remaining() const { return bytes_.size() - pos_; }
    bool Expect(SaveTag tag);
    bool GetU8(std::uint8_t& v);
    bool GetU32(std::uint32_t& v);
    bool GetU64(std::uint64_t& v);
    bool GetString(std::string& s);

    std::string_view bytes_;
    size_t pos_ = 0;
};

class BinarySaveStore {
public:
    static constexpr const char* kDefaultFile = "gamedata.dat";
    static constexpr char kMagic[4] = {'B', 'B', 'S', 'V'};
    static constexpr std::uint32_t kFormatVersion = 1;
    static constexpr size_t kHeaderSize = 4 + 4 + 8 + 4;

    static BinarySaveStore& Instance();

    // Writes the object as the whole file. False (logged) when the name is refused or the
    // write fails; the previous save is then untouched.
    template <class T>
    bool Save(const T& object, std::string_view name = "") {
        SaveWriter writer;
        writer.Write(object);
        return SavePayload(writer.bytes(), name);
    }

    // The saved object, or nullopt when there is none, it cannot be read, or it is not a T.
    template <class T>
    std::optional<T> Load(std::string_view name = "") {
        std::optional<std::string> payload = LoadPayload(name);
        if (!payload) return std::nullopt;
        SaveReader reader(*payload);
        T object{};
        if (!reader.Read(object) || !reader.AtEnd()) {
            LogUnreadable(name, "holds another kind of object");
            return std::nullopt;
        }
        return object;
    }

    // The file a name saves to: name + ".dat" in the data folder, "gamedata.dat" for "".
    static std::optional<std::filesystem::path> PathFor(std::string_view name);

    // Header + payload as written to disk, and the check that takes them apart again
    // (nullopt with the reason in `why` for a file that must count as missing).
    static std::string Encode(std::string_view payload);
    static std::optional<std::string> Decode(std::string_view file, std::string& why);

    static std::uint32_t Crc32(std::string_view bytes);

private:
    bool SavePayload(std::string_view payload, std::string_view name);
    std::optional<std::string> LoadPayload(std::string_view name);
    static void LogUnreadable(std::string_view name, std::string_view why);
};

}  // namespace bb
