#include "OutputFolder.h"

#include <algorithm>
#include <fstream>
#include <sstream>

#include "ContentError.h"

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
    std::sort(files.begin(), files.end());
    for (const fs::path& f : files) Write(fs::relative(f, source).generic_string(), ReadFileBytes(f));
}

void OutputFolder::Write(const std::string& relative, const std::string& bytes) {
    const fs::path target = root_ / relative;
    std::error_code ec;
    fs::create_directories(target.parent_path(), ec);
    if (ec) throw ContentError(target.parent_path(), "cannot be made: " + ec.message());

    bool same = false;
    if (fs::is_regular_file(target, ec) && fs::file_size(target, ec) == bytes.size()) {
        std::ifstream in(target, std::ios::binary);
        std::ostringstream old;
        old << in.rdbuf();
        same = old.str() == bytes;
    }
    if (!same) {
        fs::path temp = target;
        temp += ".part";
        {
            std::ofstream out(temp, std::ios::binary | std::ios::trunc);
            out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
            out.flush();
            if (!out) throw ContentError(temp, "cannot be written");
        }
        fs::rename(temp, target, ec);
        if (ec) throw ContentError(target, "cannot be replaced: " + ec.message());
    }
    std::lock_guard<std::mutex> hold(lock_);
    files_.push_back(relative);
}

std::vector<std::string> OutputFolder::Files() const {
    std::lock_guard<std::mutex> hold(lock_);
    std::vector<std::string> out = files_;
    std::sort(out.begin(), out.end());
    out.erase(std::unique(out.begin(), out.end()), out.end());
    return out;
}

}  // namespace content
