/*
 * Turns a typed payload into a checked file and back. SaveWriter and SaveReader handle the
 * primitive values, Encode and Decode add and verify the header, and SavePayload and LoadPayload
 * connect those to the disk. Bytes are assembled by shifting, so the format does not depend on the
 * byte order of the machine. On loading, the header checks run before a typed reader sees the
 * payload.
 */
#include "game/state/storage/BinarySaveStore.h"

#include <array>
#include <cstring>

#include "engine/core/base/Log.h"
#include "engine/storage/DataFolder.h"
#include "engine/storage/FileIO.h"

namespace bb {
namespace {

// Starts at the highest byte so that the first one ends up lowest: 01 02 00 00 gives 0x0201, or
// 513. The cast to uint8_t keeps bytes above 0x7f from being sign-extended. The caller must have
// checked that four bytes exist at the offset.
std::uint32_t ReadU32(std::string_view b, size_t at) {
    std::uint32_t v = 0;
    for (int i = 3; i >= 0; --i) v = (v << 8) | static_cast<std::uint8_t>(b[at + static_cast<size_t>(i)]);
    return v;
}

std::uint64_t ReadU64(std::string_view b, size_t at) {
    std::uint64_t v = 0;
    for (int i = 7; i >= 0; --i) v = (v << 8) | static_cast<std::uint8_t>(b[at + static_cast<size_t>(i)]);
    return v;
}

void AppendU32(std::string& out, std::uint32_t v) {
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<char>((v >> (8 * i)) & 0xff));
}

void AppendU64(std::string& out, std::uint64_t v) {
    for (int i = 0; i < 8; ++i) out.push_back(static_cast<char>((v >> (8 * i)) & 0xff));
}

// Each entry is the CRC state left after shifting one byte value through eight bit steps, so Crc32
// can take a whole byte at a time. Being constexpr, the table is ready before any code runs.
constexpr std::array<std::uint32_t, 256> MakeCrcTable() {
    std::array<std::uint32_t, 256> table{};
    for (std::uint32_t n = 0; n < 256; ++n) {
        std::uint32_t c = n;
        for (int k = 0; k < 8; ++k) c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
        table[n] = c;
    }
    return table;
}

constexpr std::array<std::uint32_t, 256> kCrcTable = MakeCrcTable();

// "slot1" becomes "slot1.dat", while an empty name takes the default, which already has its
// extension.
std::string FileNameFor(std::string_view name) {
    return name.empty() ? std::string(BinarySaveStore::kDefaultFile) : std::string(name) + ".dat";
}

}  // namespace

// --- SaveWriter ------------------------------------------------------------------------------

void SaveWriter::PutU32(std::uint32_t v) { AppendU32(bytes_, v); }

void SaveWriter::PutU64(std::uint64_t v) { AppendU64(bytes_, v); }

// The count is stored in 32 bits and comes before the bytes, the order GetString relies on.
void SaveWriter::PutString(std::string_view s) {
    PutU32(static_cast<std::uint32_t>(s.size()));
    bytes_.append(s);
}

// Overwrites four bytes already in the buffer. Write uses it for records, whose body length is
// known only after SaveTo has run, so it first puts a 0 there as a placeholder.
void SaveWriter::PatchU32(size_t at, std::uint32_t v) {
    for (size_t i = 0; i < 4; ++i) bytes_[at + i] = static_cast<char>((v >> (8 * i)) & 0xff);
}

// --- SaveReader ------------------------------------------------------------------------------

bool SaveReader::Expect(SaveTag tag) {
    std::uint8_t v = 0;
    // The tag byte is consumed even when it does not match, so after a failure the reader cannot
    // simply try another type at the same place.
    return GetU8(v) && v == static_cast<std::uint8_t>(tag);
}

bool SaveReader::GetU8(std::uint8_t& v) {
    // The getters check what remains before they advance, so pos_ never passes the end and
    // Remaining cannot wrap.
    if (Remaining() < 1) return false;
    v = static_cast<std::uint8_t>(bytes_[pos_++]);
    return true;
}

bool SaveReader::GetU32(std::uint32_t& v) {
    if (Remaining() < 4) return false;
    v = ReadU32(bytes_, pos_);
    pos_ += 4;
    return true;
}

bool SaveReader::GetU64(std::uint64_t& v) {
    if (Remaining() < 8) return false;
    v = ReadU64(bytes_, pos_);
    pos_ += 8;
    return true;
}

bool SaveReader::GetString(std::string& s) {
    std::uint32_t length = 0;
    // Comparing the length with what is left comes before the copy, so a damaged count cannot ask
    // for more bytes than the file holds.
    if (!GetU32(length) || length > Remaining()) return false;
    s.assign(bytes_.substr(pos_, length));
    pos_ += length;
    return true;
}

// --- BinarySaveStore -------------------------------------------------------------------------

BinarySaveStore& BinarySaveStore::Instance() {
    static BinarySaveStore store;
    return store;
}

std::uint32_t BinarySaveStore::Crc32(std::string_view bytes) {
    // Starts from all ones and inverts at the end, as the common CRC-32 does; "123456789" gives
    // 0xCBF43926.
    std::uint32_t c = 0xFFFFFFFFu;
    for (char ch : bytes) c = kCrcTable[(c ^ static_cast<std::uint8_t>(ch)) & 0xff] ^ (c >> 8);
    return c ^ 0xFFFFFFFFu;
}

std::string BinarySaveStore::Encode(std::string_view payload) {
    std::string out;
    out.reserve(kHeaderSize + payload.size());
    out.append(kMagic, sizeof kMagic);
    AppendU32(out, kFormatVersion);
    AppendU64(out, payload.size());
    AppendU32(out, Crc32(payload));
    out.append(payload);
    return out;
}

std::optional<std::string> BinarySaveStore::Decode(std::string_view file, std::string& why) {
    if (file.size() < sizeof kMagic || std::memcmp(file.data(), kMagic, sizeof kMagic) != 0) {
        // Too short even for the magic, or someone else's bytes (zero-filled blocks land here too).
        why = file.size() < sizeof kMagic ? "torn" : "not a save file";
        return std::nullopt;
    }
    // The fixed offsets read below (version at 4, length at 8, checksum at 16) rely on these 20
    // bytes being present.
    if (file.size() < kHeaderSize) {
        why = "torn";
        return std::nullopt;
    }
    const std::uint32_t version = ReadU32(file, 4);
    // Encode writes version 1, so 0 cannot come from a finished save.
    if (version == 0) {
        why = "not a save file";
        return std::nullopt;
    }
    // Rejected before the length and checksum are read, since those fields are only known for
    // formats up to this one.
    if (version > kFormatVersion) {
        why = "written by a newer version (format " + std::to_string(version) + ")";
        return std::nullopt;
    }
    const std::uint64_t length = ReadU64(file, 8);
    // Cannot wrap, because the size is at least 20 by now. A 120-byte file has a body of 100, and
    // only a stored length of 100 passes both tests.
    const std::uint64_t body = file.size() - kHeaderSize;
    if (body < length) {
        why = "torn";
        return std::nullopt;
    }
    if (body > length) {
        why = "longer than its length";
        return std::nullopt;
    }
    std::string_view payload = file.substr(kHeaderSize);
    if (Crc32(payload) != ReadU32(file, 16)) {
        why = "bad checksum";
        return std::nullopt;
    }
    return std::string(payload);
}

std::optional<std::filesystem::path> BinarySaveStore::PathFor(std::string_view name) {
    return eng::DataFolder::Resolve(FileNameFor(name));
}

bool BinarySaveStore::SavePayload(std::string_view payload, std::string_view name) {
    std::optional<std::filesystem::path> file = PathFor(name);
    if (!file) {
        eng::Log::Error("BinarySaveStore :: cannot save :: " + FileNameFor(name));
        return false;
    }
    if (!eng::WriteFileAtomic(*file, Encode(payload))) {
        eng::Log::Error("BinarySaveStore :: cannot save :: " + file->string());
        return false;
    }
    return true;
}

std::optional<std::string> BinarySaveStore::LoadPayload(std::string_view name) {
    std::optional<std::filesystem::path> file = PathFor(name);
    if (!file) return std::nullopt;
    std::optional<std::string> bytes = eng::ReadFile(*file);
    if (!bytes) return std::nullopt;  // never saved (or unreadable, which ReadFile logged)
    std::string why;
    std::optional<std::string> payload = Decode(*bytes, why);
    if (!payload) {
        // Only files that Decode refuses are moved aside. A sound file holding another type passes
        // here and is turned down later by Load, which leaves it in place.
        LogUnreadable(name, why);
        // The next save would overwrite it: keep the bytes for whoever looks into it.
        if (std::optional<std::filesystem::path> aside = eng::MoveAsideCorrupt(*file))
            eng::Log::Warning("BinarySaveStore :: kept aside :: " + aside->string());
    }
    return payload;
}

void BinarySaveStore::LogUnreadable(std::string_view name, std::string_view why) {
    eng::Log::Warning("BinarySaveStore :: " + FileNameFor(name) + " treated as missing :: " + std::string(why));
}

}  // namespace bb
