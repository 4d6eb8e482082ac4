/*
 * Answers pack requests over HTTP from a map of file names to bytes held in memory. Serve and
 * ServeBuilt fill the map from the test's thread, and the route handler reads it on the server's
 * side, so both take the same mutex. The manifest is also kept as JSON and written into the map
 * again by each of the two, so the listing follows the archives. MakeTar returns an archive as a
 * string that can go straight to Serve, and StallAfterHalf makes later archive downloads break off
 * midway.
 */
#pragma once
// A pack server on the loopback interface: serves "manifest.json" and archives the test sets,
// the built packs (build/<flavour>/packs) by default. Also writes small tar archives of any
// entry kind, hostile ones included.
#include <archive.h>
#include <archive_entry.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <mutex>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/sdk/packs/PackArchive.h"
#include "support/LoopbackServer.h"

namespace bb::test {

// The folder above the one the binaries are in; BEATBOUT_BIN_DIR has to be defined by the build.
inline std::filesystem::path BuiltDir() { return std::filesystem::path(BEATBOUT_BIN_DIR) / ".."; }

// A file that cannot be opened gives an empty string, not an error. Binary mode keeps the
// archive's bytes, and so its digest, unchanged.
inline std::string ReadAll(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return std::move(bytes).str();
}

// One entry to write. `bytes` counts only for a File and `link` only for the two link kinds; other
// kinds ignore them.
struct TarEntry {
    enum Kind { File, Folder, Symlink, Hardlink, CharDevice } kind = File;
    std::string name;
    std::string bytes;  // a file's content
    std::string link;   // a link's target
};

// Writes a gzipped tar into a string. Names and link targets go in as given, so a test can include
// paths that an unpacker has to refuse.
inline std::string MakeTar(const std::vector<TarEntry>& entries) {
    std::string out;
    archive* a = archive_write_new();
    archive_write_set_format_pax_restricted(a);
    archive_write_add_filter_gzip(a);
    // The library takes a plain C function, so the lambda captures nothing and gets the string
    // through the `to` pointer. Returning the full size says that all of it was taken.
    auto append = [](archive*, void* to, const void* data, size_t size) -> la_ssize_t {
        static_cast<std::string*>(to)->append(static_cast<const char*>(data), size);
        return static_cast<la_ssize_t>(size);
    };
    archive_write_open(a, &out, nullptr, append, nullptr);
    for (const TarEntry& e : entries) {
        archive_entry* entry = archive_entry_new();
        archive_entry_set_pathname(entry, e.name.c_str());
        archive_entry_set_perm(entry, 0644);
        switch (e.kind) {
            case TarEntry::File:
                archive_entry_set_filetype(entry, AE_IFREG);
                // The size is part of the entry's header, so it has to be set before the header is
                // written.
                archive_entry_set_size(entry, static_cast<la_int64_t>(e.bytes.size()));
                break;
            case TarEntry::Folder: archive_entry_set_filetype(entry, AE_IFDIR); break;
            case TarEntry::Symlink:
                archive_entry_set_filetype(entry, AE_IFLNK);
                archive_entry_set_symlink(entry, e.link.c_str());
                break;
            case TarEntry::Hardlink:
                // A hard link is a regular file entry with a link target and no content of its
                // own.
                archive_entry_set_filetype(entry, AE_IFREG);
                archive_entry_set_hardlink(entry, e.link.c_str());
                break;
            case TarEntry::CharDevice:
                archive_entry_set_filetype(entry, AE_IFCHR);
                archive_entry_set_rdevmajor(entry, 1);
                archive_entry_set_rdevminor(entry, 3);
                break;
        }
        archive_write_header(a, entry);
        if (e.kind == TarEntry::File && !e.bytes.empty()) archive_write_data(a, e.bytes.data(), e.bytes.size());
        archive_entry_free(entry);
    }
    // Closing writes the end of the tar and of the gzip stream; before it, `out` is not a complete
    // archive.
    archive_write_close(a);
    archive_write_free(a);
    return out;
}

class PackServer {
public:
    PackServer() {
        // Short keep-alive, so stopping the server does not wait for idle connections.
        server_.server().set_keep_alive_timeout(1);
        // The part after "/packs/" is the key in the map: "/packs/a.tar.gz" looks up "a.tar.gz".
        server_.server().Get(R"(/packs/(.+))", [this](const httplib::Request& q, httplib::Response& r) {
            std::string body;
            double stallAfterHalf = 0;
            {
                std::lock_guard lock(mutex_);
                auto it = files_.find(q.matches[1]);
                if (it == files_.end()) {
                    r.status = 404;
                    return;
                }
                // Copied under the lock, so the sending, and a stall of seconds, happens without
                // holding it and a test can call Serve meanwhile.
                body = it->second;
                // Only archives stall: the listing comes whole.
                if (it->first != "manifest.json") stallAfterHalf = stallSeconds;
                ++requests;
            }
            if (stallAfterHalf <= 0) {
                r.set_content(body, "application/octet-stream");
                return;
            }
            // Half the bytes, then nothing for a while.
            r.set_content_provider(body.size(), "application/octet-stream",
                                   [body, stallAfterHalf](size_t offset, size_t, httplib::DataSink& sink) {
                                       // The reply announces the full size. For 1000 bytes the
                                       // first call sends 500; the next comes with offset 500,
                                       // sleeps, and returns false, which breaks the transfer off.
                                       if (offset == 0) return sink.write(body.data(), body.size() / 2);
                                       std::this_thread::sleep_for(std::chrono::duration<double>(stallAfterHalf));
                                       return false;
                                   });
        });
    }

    std::string Url() const { return server_.Url("/packs"); }

    // Serves `archive` as pack `name`, listed with its real size and digest unless told otherwise.
    void Serve(const std::string& name, const std::string& archive, std::string sha256 = "", long long size = -1) {
        // A given size or digest goes into the listing as it is, so a test can list a pack that
        // does not match its bytes. A size of 0 counts as given; only a negative one means the
        // real size.
        std::lock_guard lock(mutex_);
        files_[name + ".tar.gz"] = archive;
        manifest_["packs"][name] = {{"file", name + ".tar.gz"},
                                    {"size", size >= 0 ? static_cast<unsigned long long>(size) : archive.size()},
                                    {"sha256", sha256.empty() ? eng::Sha256Hex(archive) : sha256}};
        files_["manifest.json"] = manifest_.dump();
    }
    // The packs the build made.
    void ServeBuilt() {
        std::lock_guard lock(mutex_);
        const std::filesystem::path packs = BuiltDir() / "packs";
        // Replaces the whole listing: packs served earlier are no longer listed, though their
        // files can still be fetched.
        manifest_ = nlohmann::json::parse(ReadAll(packs / "manifest.json"));
        files_["manifest.json"] = manifest_.dump();
        for (auto& [name, entry] : manifest_["packs"].items()) {
            const std::string file = entry["file"];
            files_[file] = ReadAll(packs / file);
        }
    }
    void StallAfterHalf(double seconds) {
        std::lock_guard lock(mutex_);
        stallSeconds = seconds;
    }

    // Counts the files found, the manifest included; a 404 is not counted.
    int requests = 0;

private:
    std::mutex mutex_;
    // Until a pack is served the map has no "manifest.json", so the listing itself answers 404.
    nlohmann::json manifest_ = {{"packs", nlohmann::json::object()}};
    std::map<std::string, std::string> files_;
    double stallSeconds = 0;
    // Declared last and so destroyed first, while the mutex and the map its handler uses still
    // exist.
    LoopbackServer server_;
};

}  // namespace bb::test
