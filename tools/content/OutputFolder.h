#pragma once
// The built content folder. Files are written whole through a temporary file, and left alone
// when their bytes are already there, so an unchanged file keeps its time stamp.
#include <filesystem>
#include <mutex>
#include <string>
#include <vector>

namespace content {

class OutputFolder {
public:
    explicit OutputFolder(std::filesystem::path root) : root_(std::move(root)) {}

    // Copies every file under `source` to the same relative path. Throws ContentError.
    void CopyTree(const std::filesystem::path& source);
    // Writes `bytes` at the relative path. Thread-safe. Throws std::runtime_error naming the file.
    void Write(const std::string& relative, const std::string& bytes);

    // Every relative path written or copied, sorted.
    std::vector<std::string> Files() const;

private:
    std::filesystem::path root_;
    mutable std::mutex lock_;
    std::vector<std::string> files_;
};

// Reads a whole file; throws ContentError.
std::string ReadFileBytes(const std::filesystem::path& file);

}  // namespace content
