/*
 * Unpacks a pack held in memory and supplies the digest and name checks that go with it.
 * UnpackPackArchive borrows the shared archive library, makes the destination folder, then walks
 * the headers in order: an entry passes the name, link, type and size checks before WriteEntry
 * streams its data to disk. One running byte total is shared by all entries. Errors travel as
 * text, with an empty string for success, and the first one ends the walk and leaves what was
 * already written in place.
 */
#include "engine/sdk/packs/PackArchive.h"

#include <openssl/evp.h>

#include <fstream>
#include <memory>
#include <system_error>

#include "engine/sdk/packs/ArchiveLibrary.h"

namespace eng {
namespace fs = std::filesystem;

namespace {

// Why an entry name is refused, or nullptr for a plain relative path.
const char* EntryNameProblem(std::string_view name) {
    if (name.empty()) return "empty name";
    if (name.find('\0') != std::string_view::npos) return "NUL byte";
    if (name.find('\\') != std::string_view::npos) return "backslash";
    if (name.find(':') != std::string_view::npos) return "colon";
    if (name.front() == '/') return "absolute path";
    // Segments are compared whole, so "a/../b" splits into "a", "..", "b" and is refused at the
    // second, while "a..b" is a single segment and passes.
    std::size_t start = 0;
    while (start < name.size()) {
        std::size_t end = name.find('/', start);
        // The last segment has no slash after it; taking the name's length as its end puts start
        // past the end and stops the loop.
        if (end == std::string_view::npos) end = name.size();
        const std::string_view segment = name.substr(start, end - start);
        // "a//b" and a trailing "/" (a folder entry) are harmless; "." and ".." are not.
        if (segment == "..") return "\"..\" segment";
        if (segment == ".") return "\".\" segment";
        start = end + 1;
    }
    return nullptr;
}

// The deleter carries the library's function table because the free function is reached through
// it. unique_ptr skips the deleter for a null reader.
struct ReaderFree {
    const ArchiveLibrary* lib = nullptr;
    void operator()(archive* a) const { lib->readFree(a); }
};

// Copies the current entry's data to target and adds it to total, the caller's sum over the whole
// archive. Returns "" on success. It must run right after the entry's header was read, since
// readData continues from the reader's position.
std::string WriteEntry(const ArchiveLibrary& lib, archive* a, const fs::path& target, std::uint64_t declared, const PackLimits& limits,
                       std::uint64_t& total) {
    std::error_code ec;
    // Archives may list a file without listing its folder first, so the parents are made here.
    fs::create_directories(target.parent_path(), ec);
    if (ec) return "cannot make folder " + target.parent_path().string();
    // The folder is new and holds no links, so an existing name here is a repeated entry.
    if (fs::exists(fs::symlink_status(target, ec))) return "repeated entry " + target.filename().string();
    std::ofstream out(target, std::ios::binary | std::ios::trunc);
    if (!out) return "cannot write " + target.string();
    std::uint64_t written = 0;
    char buffer[64 * 1024];
    for (;;) {
        const la_ssize_t n = lib.readData(a, buffer, sizeof buffer);
        if (n < 0) return std::string("archive broken: ") + lib.errorString(a);
        if (n == 0) break;
        written += static_cast<std::uint64_t>(n);
        total += static_cast<std::uint64_t>(n);
        // Sizes in headers can lie; the bytes themselves are counted too.
        if (written > limits.maxEntryBytes || written > declared) return "entry larger than allowed";
        if (total > limits.maxTotalBytes) return "pack larger than allowed";
        out.write(buffer, n);
    }
    // Flushing now brings out a failed buffered write, such as on a full disk, while it can still
    // be reported; the stream's destructor would swallow it.
    out.flush();
    if (!out) return "cannot write " + target.string();
    return "";
}

}  // namespace

std::string UnpackPackArchive(std::string_view bytes, const fs::path& folder, const PackLimits& limits) {
    std::string missing;
    const ArchiveLibrary* found = ArchiveLibrary::Shared(&missing);
    if (!found) return "archive reader not available: " + missing;
    const ArchiveLibrary& lib = *found;
    std::error_code ec;
    // symlink_status looks at the name itself, so even a link that points nowhere counts as
    // existing.
    if (fs::exists(fs::symlink_status(folder, ec))) return "destination already exists";
    // create_directories returns false without an error when the folder is already there, so both
    // results are tested: this call must be the one that made it.
    if (!fs::create_directories(folder, ec) || ec) return "cannot make " + folder.string();

    std::unique_ptr<archive, ReaderFree> a(lib.readNew(), ReaderFree{&lib});
    if (!a) return "archive reader not available";
    // Only tar, plain or gzipped, is enabled; other formats the library knows stay unrecognised.
    lib.supportFilterGzip(a.get());
    lib.supportFilterNone(a.get());
    lib.supportFormatTar(a.get());
    if (lib.openMemory(a.get(), bytes.data(), bytes.size()) != ARCHIVE_OK)
        return std::string("not a pack archive: ") + lib.errorString(a.get());

    std::size_t entries = 0;
    std::uint64_t total = 0;
    for (;;) {
        archive_entry* entry = nullptr;
        const int r = lib.nextHeader(a.get(), &entry);
        if (r == ARCHIVE_EOF) break;
        if (r != ARCHIVE_OK) return std::string("archive broken: ") + lib.errorString(a.get());
        // Folder entries count too. With the default limit of 512, entry 512 passes and entry 513
        // stops the unpacking.
        if (++entries > limits.maxEntries) return "too many entries";
        const char* rawName = lib.entryPathname(entry);
        // A missing path becomes "", which the name check refuses as empty.
        const std::string name = rawName ? rawName : "";
        if (const char* problem = EntryNameProblem(name)) return "refused entry (" + std::string(problem) + ") :: " + name;
        // Hard links carry a regular type in some formats: their link target gives them away.
        if (lib.entryHardlink(entry) || lib.entrySymlink(entry))
            return "refused entry (link) :: " + name;
        const fs::path target = folder / fs::path(name);
        switch (lib.entryFiletype(entry)) {
            case AE_IFDIR:
                // A folder that already exists is no error here, so a folder entry may follow the
                // files inside it.
                fs::create_directories(target, ec);
                if (ec) return "cannot make folder " + target.string();
                break;
            case AE_IFREG: {
                // An entry without a size is refused, because the limits below and the count in
                // WriteEntry need a declared bound.
                const la_int64_t size = lib.entrySizeIsSet(entry) ? lib.entrySize(entry) : -1;
                if (size < 0) return "refused entry (no size) :: " + name;
                const auto declared = static_cast<std::uint64_t>(size);
                if (declared > limits.maxEntryBytes) return "entry larger than allowed :: " + name;
                // Checked before the file is created: with the default 96 MiB total, 70 MiB
                // written and 30 MiB declared make 100, so the entry is refused.
                if (total + declared > limits.maxTotalBytes) return "pack larger than allowed";
                std::string problem = WriteEntry(lib, a.get(), target, declared, limits, total);
                if (!problem.empty()) return problem + " :: " + name;
                break;
            }
            case AE_IFLNK: return "refused entry (link) :: " + name;
            default: return "refused entry (device, pipe or socket) :: " + name;
        }
    }
    if (entries == 0) return "empty archive";
    return "";
}

std::string Sha256Hex(std::string_view bytes) {
    std::unique_ptr<EVP_MD_CTX, decltype(&EVP_MD_CTX_free)> ctx(EVP_MD_CTX_new(), &EVP_MD_CTX_free);
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int length = 0;
    // The steps run in this order and stop at the first failure; a null context is caught before
    // it is used.
    if (!ctx || EVP_DigestInit_ex(ctx.get(), EVP_sha256(), nullptr) != 1 ||
        EVP_DigestUpdate(ctx.get(), bytes.data(), bytes.size()) != 1 ||
        EVP_DigestFinal_ex(ctx.get(), digest, &length) != 1)
        return "";
    static const char* hex = "0123456789abcdef";
    std::string out;
    out.reserve(length * 2);
    for (unsigned int i = 0; i < length; ++i) {
        // High half first: byte 0xaf gives index 10, 'a', then index 15, 'f'.
        out += hex[digest[i] >> 4];
        out += hex[digest[i] & 0xf];
    }
    return out;
}

bool IsPlainPackName(std::string_view name) {
    if (name.empty() || name.size() > 64 || name.front() == '.') return false;
    for (char c : name) {
        const bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' ||
                        c == '_' || c == '.';
        if (!ok) return false;
    }
    // Single dots inside a name are fine, as in "a.tar.gz", but "a..b" is refused although each
    // character passes the loop.
    return name.find("..") == std::string_view::npos;
}

}  // namespace eng
