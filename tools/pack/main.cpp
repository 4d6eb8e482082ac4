// beatbout-pack: turns the pack folders the content and art builders wrote into the archives a
// pack server hands out.
//   beatbout-pack --source <packs source dir> --out <packs dir> [--stamp <file>]
// Every folder <source>/<week id>/ becomes <out>/<week id>.tar.gz (its files, sorted, with fixed
// times and owners, so the same files give the same bytes), and <out>/manifest.json lists each
// archive with its size and SHA-256:
//   {"packs": {"week3": {"file": "week3.tar.gz", "size": 123, "sha256": "..."}}}
#include <archive.h>
#include <archive_entry.h>
#include <openssl/evp.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <memory>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "common/BuildTool.h"

namespace {

namespace fs = std::filesystem;

// An empty file gives an empty string: inserting nothing marks only the string stream as failed,
// and the check looks at the file stream, which fails when the file did not open.
std::string ReadBytes(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    if (!in) throw std::runtime_error(file.string() + " cannot be read");
    return std::move(bytes).str();
}

std::string Archive(const fs::path& folder) {
    std::vector<std::string> names;
    for (const fs::directory_entry& e : fs::recursive_directory_iterator(folder)) {
        // Tested before the file type, because is_regular_file follows a link and would take in
        // its target.
        if (e.is_symlink()) throw std::runtime_error(e.path().string() + " is a link: packs hold files only");
        // Names are relative with forward slashes on every platform. Folders get no entry of their
        // own, so an empty subfolder leaves no trace.
        if (e.is_regular_file()) names.push_back(fs::relative(e.path(), folder).generic_string());
    }
    // Directory iteration has no set order; without the sort the same files could give different
    // bytes and another hash.
    std::sort(names.begin(), names.end());
    if (names.empty()) throw std::runtime_error(folder.string() + " holds no files");

    std::unique_ptr<archive, decltype(&archive_write_free)> a(archive_write_new(), &archive_write_free);
    std::string out;
    archive_write_set_format_pax_restricted(a.get());
    archive_write_add_filter_gzip(a.get());
    // No name or time stamp in the gzip header: the same files give the same archive.
    archive_write_set_filter_option(a.get(), "gzip", "timestamp", nullptr);
    // The archive library hands over finished output here and takes the returned count as the
    // number of bytes consumed, so the full size must be reported.
    auto append = [](archive*, void* to, const void* data, size_t size) -> la_ssize_t {
        static_cast<std::string*>(to)->append(static_cast<const char*>(data), size);
        return static_cast<la_ssize_t>(size);
    };
    if (archive_write_open(a.get(), &out, nullptr, append, nullptr) != ARCHIVE_OK)
        throw std::runtime_error(std::string("archive: ") + archive_error_string(a.get()));
    for (const std::string& name : names) {
        // Read whole, since the entry's header carries the size and has to be written before the
        // data.
        const std::string bytes = ReadBytes(folder / name);
        std::unique_ptr<archive_entry, decltype(&archive_entry_free)> entry(archive_entry_new(), &archive_entry_free);
        archive_entry_set_pathname(entry.get(), name.c_str());
        archive_entry_set_size(entry.get(), static_cast<la_int64_t>(bytes.size()));
        archive_entry_set_filetype(entry.get(), AE_IFREG);
        // Mode and time are constants instead of the values on disk, which differ between machines
        // and checkouts.
        archive_entry_set_perm(entry.get(), 0644);
        archive_entry_set_mtime(entry.get(), 0, 0);
        // The header must go first, and a short write counts as a failure. For an empty file both
        // sides of the size comparison are 0.
        if (archive_write_header(a.get(), entry.get()) != ARCHIVE_OK ||
            archive_write_data(a.get(), bytes.data(), bytes.size()) != static_cast<la_ssize_t>(bytes.size()))
            throw std::runtime_error(std::string("archive: ") + archive_error_string(a.get()));
    }
    // Closing writes the end of the archive and flushes the compressor into the string, so it has
    // to come before the return.
    if (archive_write_close(a.get()) != ARCHIVE_OK)
        throw std::runtime_error(std::string("archive: ") + archive_error_string(a.get()));
    return out;
}

// Returns 64 lowercase digits for the 32 digest bytes, high half first: byte 0xa7 becomes "a7".
std::string Sha256Hex(const std::string& bytes) {
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int length = 0;
    if (EVP_Digest(bytes.data(), bytes.size(), digest, &length, EVP_sha256(), nullptr) != 1)
        throw std::runtime_error("sha256 failed");
    static const char* hex = "0123456789abcdef";
    std::string out;
    for (unsigned int i = 0; i < length; ++i) {
        out += hex[digest[i] >> 4];
        out += hex[digest[i] & 0xf];
    }
    return out;
}

int Run(int argc, char** argv) {
    const buildtool::Options o = buildtool::ParseOptions(argc, argv, "beatbout-pack", false);
    std::error_code ec;
    if (!o.stamp.empty()) fs::remove(o.stamp, ec);
    fs::create_directories(o.out, ec);
    if (ec) throw std::runtime_error(o.out.string() + " cannot be made: " + ec.message());
    // Starts as an explicit object, so a run without packs writes an empty object and not null.
    nlohmann::ordered_json packs = nlohmann::ordered_json::object();
    std::vector<fs::path> weeks;
    // A source folder that does not exist counts as having no packs and is no error. Loose files
    // and folders whose name starts with a dot are passed over.
    if (fs::is_directory(o.source, ec))
        for (const fs::directory_entry& e : fs::directory_iterator(o.source))
            if (e.is_directory() && e.path().filename().string().front() != '.') weeks.push_back(e.path());
    // The ordered JSON keeps insertion order, so this also fixes the order in the manifest. It
    // compares text: week10 comes before week2.
    std::sort(weeks.begin(), weeks.end());
    for (const fs::path& week : weeks) {
        const std::string name = week.filename().string();
        // Throws for a week folder without files, which ends the run before the manifest is
        // written.
        const std::string bytes = Archive(week);
        buildtool::WriteIfChanged(o.out / (name + ".tar.gz"), bytes);
        // Size and hash are taken from the same bytes that were handed to the writer. Each inner
        // pair starts with a string, so the list becomes a JSON object.
        packs[name] = {{"file", name + ".tar.gz"}, {"size", bytes.size()}, {"sha256", Sha256Hex(bytes)}};
    }
    // Written after every archive, so a new manifest never names one that this run failed to
    // build.
    buildtool::WriteIfChanged(o.out / "manifest.json", nlohmann::ordered_json{{"packs", packs}}.dump(2) + "\n");
    std::vector<std::string> archives;
    for (const fs::path& week : weeks) archives.push_back(week.filename().string() + ".tar.gz");
    // Comes last, since the old stamp was removed at the start: a run that throws on the way
    // leaves none.
    buildtool::WriteStamp(o.stamp, archives);
    std::cout << "beatbout-pack: " << weeks.size() << " packs in " << o.out.string() << "\n";
    return 0;
}

}  // namespace

int main(int argc, char** argv) { return buildtool::Main("beatbout-pack", Run, argc, argv); }
