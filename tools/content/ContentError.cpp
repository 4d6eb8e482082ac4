/*
 * Builds the text that what() returns, with the file's path and a colon in front when a file is
 * given.
 */
#include "ContentError.h"

namespace content {

ContentError::ContentError(const std::filesystem::path& file, const std::string& what)
    : std::runtime_error(file.string() + ": " + what) {}

ContentError::ContentError(const std::string& what) : std::runtime_error(what) {}

}  // namespace content
