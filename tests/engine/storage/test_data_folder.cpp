/*
 * Checks where the data folder is and which names may be turned into a path inside it. The fixture
 * points DataFolder at a folder within the test's own temp folder, and the tests lay out files and
 * links around it. Two tables feed names to Resolve, one for the text of a name and one for
 * symlinks on disk. A refusal must both return nullopt and log a warning.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>

#include "StorageTestDir.h"
#include "engine/core/base/Log.h"
#include "engine/storage/DataFolder.h"

namespace eng {
namespace {

namespace fs = std::filesystem;
using namespace std::string_literals;

class DataFolderTest : public test::StorageTestDir {
protected:
    void SetUp() override {
        StorageTestDir::SetUp();
        // Not created here: the first test relies on SetPath being what creates it.
        data_ = Dir() / "data";
        DataFolder::SetPath(data_);
    }
    void TearDown() override {
        // The path outlives the test object, so it is reset before the folder it names is deleted.
        DataFolder::SetPath({});
        StorageTestDir::TearDown();
    }
    fs::path data_;
};

TEST_F(DataFolderTest, SetPathCreatesTheFolder) {
    EXPECT_EQ(DataFolder::Path(), data_);
    EXPECT_TRUE(fs::is_directory(data_));
    // Neither level exists yet, so missing parents must be created too.
    const fs::path nested = Dir() / "a" / "b";
    DataFolder::SetPath(nested);
    EXPECT_EQ(DataFolder::Path(), nested);
    EXPECT_TRUE(fs::is_directory(nested));
}

TEST_F(DataFolderTest, DefaultIsTheUserDataFolderForBeatbout) {
    const char* old = std::getenv("XDG_DATA_HOME");
    // Copied because a later setenv may overwrite or free the text that getenv points to.
    const std::optional<std::string> saved = old ? std::optional<std::string>(old) : std::nullopt;
    ::setenv("XDG_DATA_HOME", (Dir() / "xdg").c_str(), 1);
    DataFolder::SetPath({});
    // Read before the variable is put back, as the default depends on it. The checks wait until
    // after the restore.
    const fs::path path = DataFolder::Path();
    if (saved) ::setenv("XDG_DATA_HOME", saved->c_str(), 1);
    else ::unsetenv("XDG_DATA_HOME");

    EXPECT_EQ(path, Dir() / "xdg" / "beatbout");
    EXPECT_TRUE(fs::is_directory(path));
}

struct NameCase {
    // A std::string rather than a C string, so the rows with a NUL inside reach Resolve whole. As
    // a plain literal, "a\0b" would end after "a".
    std::string name;
    // The accepted path relative to the data folder; nullopt when refused.
    std::optional<std::string> resolved;
};

TEST_F(DataFolderTest, ResolveKeepsNamesInsideTheFolder) {
    const NameCase cases[] = {
        {"prefs.db", "prefs.db"},
        {"MusicData/abc.mp3", "MusicData/abc.mp3"},
        {"a/./b", "a/b"},
        {"./x", "x"},
        {"a/../b", "b"},
        {"..hidden", "..hidden"},
        {"x/..y", "x/..y"},
        {"Nhạc/bài hát.mp3", "Nhạc/bài hát.mp3"},
        {"", std::nullopt},
        {".", std::nullopt},
        {"..", std::nullopt},
        {"../x", std::nullopt},
        {"./../x", std::nullopt},
        {"a/..", std::nullopt},
        {"a/../../x", std::nullopt},
        {"MusicData/../../data/x", std::nullopt},
        {"/etc/passwd", std::nullopt},
        {"//etc/passwd", std::nullopt},
        {"a\0b"s, std::nullopt},
        {"x\0/../../etc/passwd"s, std::nullopt},
    };
    for (const NameCase& c : cases) {
        SCOPED_TRACE("name \"" + c.name + "\"");
        LogCapture log;
        std::optional<fs::path> got = DataFolder::Resolve(c.name);
        if (c.resolved) {
            // Compared with the tidied name: "a/../b" must come back as the data folder plus "b",
            // not as the text passed in.
            EXPECT_EQ(got, data_ / *c.resolved);
            EXPECT_FALSE(log.Contains(LogLevel::Warning, ""));
        } else {
            EXPECT_EQ(got, std::nullopt);
            EXPECT_TRUE(log.Contains(LogLevel::Warning, "refused"));
        }
    }
}

TEST_F(DataFolderTest, ResolveRefusesSymlinksThatLeadOutside) {
    const fs::path outside = Dir() / "outside";
    fs::create_directories(outside);
    fs::create_directories(data_ / "MusicData");
    fs::create_directory_symlink(outside, data_ / "out");
    // Relative to the folder that holds the link, so this is the parent of the data folder:
    // "up/outside/x" lands outside, while "up/data/x" comes back in.
    fs::create_directory_symlink("..", data_ / "up");
    // The target does not exist, so the refusal has to come from where the link points, not from
    // finding a file there.
    fs::create_symlink(Dir() / "nowhere" / "file", data_ / "dangling");
    fs::create_directory_symlink("MusicData", data_ / "songs");
    // Same target as the link above but stored as an absolute path, so being absolute is not in
    // itself a reason to refuse a link.
    fs::create_directory_symlink(data_ / "MusicData", data_ / "songs.absolute");

    const NameCase cases[] = {
        {"out", std::nullopt},
        {"out/secret", std::nullopt},
        {"up/outside/x", std::nullopt},
        {"up/data/x", "up/data/x"},  // climbs out and back in: still inside
        {"dangling", std::nullopt},
        {"songs/abc.mp3", "songs/abc.mp3"},
        {"songs.absolute/abc.mp3", "songs.absolute/abc.mp3"},
        {"songs/../x", "x"},
    };
    for (const NameCase& c : cases) {
        SCOPED_TRACE("name \"" + c.name + "\"");
        LogCapture log;
        std::optional<fs::path> got = DataFolder::Resolve(c.name);
        if (c.resolved) {
            // The accepted path keeps the link's name, so "songs/abc.mp3" is not rewritten to
            // "MusicData/abc.mp3".
            EXPECT_EQ(got, data_ / *c.resolved);
        } else {
            EXPECT_EQ(got, std::nullopt);
            EXPECT_TRUE(log.Contains(LogLevel::Warning, "refused"));
        }
    }
}

}  // namespace
}  // namespace eng
