#pragma once
// What stops a content build: a broken source file or a file that cannot be written.
#include <filesystem>
#include <stdexcept>
#include <string>

namespace content {

class ContentError : public std::runtime_error {
public:
    ContentError(const std::filesystem::path& file, const std::string& what);
    explicit ContentError(const std::string& what);
};

}  // namespace content
