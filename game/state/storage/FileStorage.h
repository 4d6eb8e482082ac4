#pragma once
#include "game/state/storage/IFileStorage.h"

namespace bb {

// Files in the data folder, by a path relative to it (checked with DataFolder::Resolve, so a
// name from the network cannot reach outside). Writes replace the whole file atomically.
class FileStorage : public IFileStorage {
public:
    bool Exists(std::string_view path) override;
    std::vector<std::uint8_t> LoadBytes(std::string_view path) override;
    std::string Save(std::string_view path, const std::vector<std::uint8_t>& bytes) override;
    std::string Save(std::string_view path, std::string_view text) override;

private:
    std::string Write(std::string_view path, std::string_view bytes);
};

}  // namespace bb
