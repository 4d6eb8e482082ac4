#pragma once
// Whole files in the data folder. Paths are relative to it and may not leave it.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace bb {

class IFileStorage {
public:
    virtual ~IFileStorage() = default;
    virtual bool Exists(std::string_view path) = 0;
    // The whole file; empty (with a log line) when it cannot be read.
    virtual std::vector<std::uint8_t> LoadBytes(std::string_view path) = 0;
    // Write the whole file, making its folder when needed. The full path on success, "" on
    // failure (logged); never throws.
    virtual std::string Save(std::string_view path, const std::vector<std::uint8_t>& bytes) = 0;
    virtual std::string Save(std::string_view path, std::string_view text) = 0;
};

}  // namespace bb
