/*
 * Writes files below one root and records their relative paths, with CopyTree passing each file it
 * reads through Write so that Files reports copied and generated files alike.
 */
#include "OutputFolder.h"

#include <algorithm>
#include <fstream>
#include <sstream>

#include "ContentError.h"
#include "common/BuildTool.h"

namespace content {

namespace fs = std::filesystem;

std::string ReadFileBytes(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) throw ContentError(file, "cannot be read");
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

void OutputFolder::CopyTree(const fs::path& source) {
    std::vector<fs::path> files;
    for (const fs::directory_entry& e : fs::recursive_directory_iterator(source))
        if (e.is_regular_file()) files.push_back(e.path());
    // Directory iteration has no fixed order; sorting makes the order of writes repeatable.
    std::sort(files.begin(), files.end());
    for (const fs::path& f : files) Write(fs::relative(f, source).generic_string(), ReadFileBytes(f));
}

void OutputFolder::Write(const std::string& relative, const std::string& bytes) {
    // Written outside the lock, so threads do not wait on each other's disk work; a write that
    // throws is not recorded.
    buildtool::WriteIfChanged(root_ / relative, bytes);
    std::lock_guard<std::mutex> hold(lock_);
    files_.push_back(relative);
}

std::vector<std::string> OutputFolder::Files() const {
    std::lock_guard<std::mutex> hold(lock_);
    std::vector<std::string> out = files_;
    std::sort(out.begin(), out.end());
    // A path may be written twice; unique drops only neighbours, so the sort must come first.
    out.erase(std::unique(out.begin(), out.end()), out.end());
    return out;
}

}  // namespace content
