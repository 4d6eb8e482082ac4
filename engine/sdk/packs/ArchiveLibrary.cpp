/*
 * Loads libarchive by name at run time and fills a table of function pointers, which is handed out
 * only when every function was found. Open does the loading for one library name; Shared passes it
 * to SharedLibrary::OpenOnce, along with the environment variable that can replace the default
 * name.
 */
#include "engine/sdk/packs/ArchiveLibrary.h"

#include "engine/core/base/SharedLibrary.h"

namespace eng {

std::unique_ptr<ArchiveLibrary> ArchiveLibrary::Open(const std::string& soname, std::string& why) {
    static const std::string what = "the archive library";
    void* handle = SharedLibrary::Open(soname, what, why);
    // `why` was passed to the open call, so the caller gets its reason from there.
    if (!handle) return nullptr;
    auto lib = std::make_unique<ArchiveLibrary>();
    auto resolve = [&](const char* name, auto& into) { return SharedLibrary::Resolve(handle, name, into, what, why); };
    // The chain stops at the first function that cannot be resolved, so `why` concerns that one. A
    // function added to the struct needs its line here too, or its pointer stays null.
    const bool all = resolve("archive_read_new", lib->readNew) && resolve("archive_read_free", lib->readFree) &&
                     resolve("archive_read_support_filter_gzip", lib->supportFilterGzip) &&
                     resolve("archive_read_support_filter_none", lib->supportFilterNone) &&
                     resolve("archive_read_support_format_tar", lib->supportFormatTar) &&
                     resolve("archive_read_open_memory", lib->openMemory) &&
                     resolve("archive_read_next_header", lib->nextHeader) &&
                     resolve("archive_read_data", lib->readData) && resolve("archive_error_string", lib->errorString) &&
                     resolve("archive_entry_pathname", lib->entryPathname) &&
                     resolve("archive_entry_hardlink", lib->entryHardlink) &&
                     resolve("archive_entry_symlink", lib->entrySymlink) &&
                     resolve("archive_entry_filetype", lib->entryFiletype) &&
                     resolve("archive_entry_size_is_set", lib->entrySizeIsSet) &&
                     resolve("archive_entry_size", lib->entrySize);
    // The half-filled table is destroyed here, so callers need no null checks on single functions.
    if (!all) return nullptr;
    return lib;
}

const ArchiveLibrary* ArchiveLibrary::Shared(std::string* why) {
    return SharedLibrary::OpenOnce<ArchiveLibrary>(kSonameVariable, kSoname, "ArchiveLibrary", &Open, why);
}

}  // namespace eng
