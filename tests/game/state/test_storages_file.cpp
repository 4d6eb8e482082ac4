/*
 * Exercises FileStorage on real files below the folder that the fixture hands out as Dir(). Names
 * are taken relative to that folder; Save answers with the full path, or with an empty string when
 * it fails. Failures reach the caller as empty results plus log lines rather than exceptions, so
 * the tests check both sides.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "StorageFixtures.h"
#include "engine/core/base/Log.h"
#include "engine/storage/FileIO.h"
#include "game/state/storage/FileStorage.h"

namespace bb {
namespace {

namespace fs = std::filesystem;

class FileStorageTest : public test::DataFolderFixture {
protected:
    FileStorage storage;
};

TEST_F(FileStorageTest, TextAndBytesRoundTrip) {
    const std::string path = storage.Save("note.txt", std::string_view("hello"));
    EXPECT_EQ(fs::path(path), Dir() / "note.txt");
    EXPECT_TRUE(storage.Exists("note.txt"));
    EXPECT_EQ(storage.LoadBytes("note.txt"), (std::vector<std::uint8_t>{'h', 'e', 'l', 'l', 'o'}));

    // The zero bytes in the middle matter: code that treated the data as a C string would stop
    // after four of the eight bytes.
    const std::vector<std::uint8_t> bytes = {0x89, 'P', 'N', 'G', 0x00, 0xff, 0x00, 0x10};
    EXPECT_FALSE(storage.Save("img/cache.png", bytes).empty());
    EXPECT_EQ(storage.LoadBytes("img/cache.png"), bytes);
}

TEST_F(FileStorageTest, MakesTheFoldersOnTheWay) {
    eng::LogCapture log;
    const std::string path = storage.Save("images/banners/b1.png", std::string_view("x"));
    EXPECT_EQ(fs::path(path), Dir() / "images/banners/b1.png");
    EXPECT_TRUE(log.Contains("Create directory: " + (Dir() / "images/banners").string()));
    EXPECT_TRUE(log.Contains("images/banners/b1.png"));

    // Without this clear, the line logged by the first save would still be found and the check
    // below would fail.
    log.Clear();
    storage.Save("images/banners/b2.png", std::string_view("y"));
    EXPECT_FALSE(log.Contains("Create directory: "));  // only when one is missing
}

TEST_F(FileStorageTest, AShorterSaveLeavesNoOldTail) {
    storage.Save("f.json", std::string_view("{\"a\": \"a long first version\"}"));
    storage.Save("f.json", std::string_view("{}"));
    const auto bytes = storage.LoadBytes("f.json");
    EXPECT_EQ(std::string(bytes.begin(), bytes.end()), "{}");
}

struct RefusedCase {
    const char* path;
};

TEST_F(FileStorageTest, PathsOutsideTheDataFolderAreRefused) {
    // "a/../../escape.txt" goes down one folder and up two, so it ends one level above Dir()
    // although it doesn't start with "..".
    const RefusedCase cases[] = {{""}, {"../escape.txt"}, {"a/../../escape.txt"}, {"/tmp/escape.txt"}};
    for (const RefusedCase& c : cases) {
        SCOPED_TRACE(c.path);
        eng::LogCapture log;
        EXPECT_EQ(storage.Save(c.path, std::string_view("x")), "");
        EXPECT_TRUE(log.Contains(eng::LogLevel::Error, "FileStorage :: exception"));
        EXPECT_FALSE(storage.Exists(c.path));
        EXPECT_TRUE(storage.LoadBytes(c.path).empty());
    }
    // Both relative escapes would land here, so the disk itself is checked as well as the return
    // value.
    EXPECT_FALSE(fs::exists(Dir().parent_path() / "escape.txt"));
}

TEST_F(FileStorageTest, FailuresReturnEmptyAndKeepTheOldFile) {
    storage.Save("taken", std::string_view("a file, not a folder"));
    eng::LogCapture log;
    // "taken" is a regular file, so the folder needed for inner.txt can't be made.
    EXPECT_EQ(storage.Save("taken/inner.txt", std::string_view("x")), "");
    EXPECT_TRUE(log.Contains(eng::LogLevel::Error, "FileStorage :: exception"));
    const auto kept = storage.LoadBytes("taken");
    EXPECT_EQ(std::string(kept.begin(), kept.end()), "a file, not a folder");
}

TEST_F(FileStorageTest, MissingFilesReadEmpty) {
    EXPECT_FALSE(storage.Exists("nothing.bin"));
    eng::LogCapture log;
    EXPECT_TRUE(storage.LoadBytes("nothing.bin").empty());
    EXPECT_TRUE(log.Contains(eng::LogLevel::Warning, "FileStorage :: cannot read"));
    fs::create_directories(Dir() / "folder");
    EXPECT_FALSE(storage.Exists("folder"));  // a folder is not a stored file
}

}  // namespace
}  // namespace bb
