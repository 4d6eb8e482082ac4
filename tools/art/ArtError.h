#pragma once
// What stops an art build: a broken source file, a value out of range, a file that cannot be
// written. The message names the file (and key) at fault.
#include <filesystem>
#include <stdexcept>
#include <string>

namespace art {

class ArtError : public std::runtime_error {
public:
    ArtError(const std::filesystem::path& file, const std::string& what)
        : std::runtime_error(file.string() + ": " + what) {}
    explicit ArtError(const std::string& what) : std::runtime_error(what) {}
};

}  // namespace art
