#pragma once
// libarchive, opened at run time by the first pack unpacked: linked into the program it would
// load, with the Unicode and XML libraries it needs, before main on every start. Only the
// functions the unpacking calls are resolved, typed from libarchive's own headers.
#include <archive.h>
#include <archive_entry.h>

#include <memory>
#include <string>

namespace eng {

struct ArchiveLibrary {
    static constexpr const char* kSoname = "libarchive.so.13";
    // Names another library to open instead (a missing one shows packs failing).
    static constexpr const char* kSonameVariable = "BEATBOUT_ARCHIVE_LIBRARY";

    // The library every unpacking shares, opened once (any thread may ask first); null when it
    // or one of its functions is missing, with the reason in `why` and in the log.
    static const ArchiveLibrary* Shared(std::string* why = nullptr);
    // Opens `soname` on its own; null with the reason in `why`.
    static std::unique_ptr<ArchiveLibrary> Open(const std::string& soname, std::string& why);

    decltype(&archive_read_new) readNew = nullptr;
    decltype(&archive_read_free) readFree = nullptr;
    decltype(&archive_read_support_filter_gzip) supportFilterGzip = nullptr;
    decltype(&archive_read_support_filter_none) supportFilterNone = nullptr;
    decltype(&archive_read_support_format_tar) supportFormatTar = nullptr;
    decltype(&archive_read_open_memory) openMemory = nullptr;
    decltype(&archive_read_next_header) nextHeader = nullptr;
    decltype(&archive_read_data) readData = nullptr;
    decltype(&archive_error_string) errorString = nullptr;
    decltype(&archive_entry_pathname) entryPathname = nullptr;
    decltype(&archive_entry_hardlink) entryHardlink = nullptr;
    decltype(&archive_entry_symlink) entrySymlink = nullptr;
    decltype(&archive_entry_filetype) entryFiletype = nullptr;
    decltype(&archive_entry_size_is_set) entrySizeIsSet = nullptr;
    decltype(&archive_entry_size) entrySize = nullptr;
};

}  // namespace eng
