#pragma once
// Asset-pack archives: a tar archive (gzip-compressed or not) whose entries are the pack's own
// files. Unpacking keeps every entry inside the destination folder: absolute names, ".."
// segments, links of any kind and device or pipe entries are refused, and the entry count and
// sizes are bounded before anything big is written. SHA-256 digests through libcrypto.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

namespace eng {

struct PackLimits {
    std::size_t maxEntries = 512;
    std::uint64_t maxEntryBytes = 32ull << 20;
    std::uint64_t maxTotalBytes = 96ull << 20;
};

// Unpacks `archive` into `folder`, which is created and must not exist yet. Returns "" when
// every entry was written, else why it stopped; the folder may then hold part of the pack, so
// the caller unpacks into a temporary folder and throws it away on failure.
std::string UnpackPackArchive(std::string_view archive, const std::filesystem::path& folder,
                              const PackLimits& limits = {});

// Lower-case hex SHA-256 of `bytes`; "" if libcrypto fails.
std::string Sha256Hex(std::string_view bytes);

// A pack or archive name we accept from a manifest: 1..64 of a-z, A-Z, 0-9, '-', '_', '.',
// not starting with '.'.
bool IsPlainPackName(std::string_view name);

}  // namespace eng
