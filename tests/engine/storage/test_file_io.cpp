/*
 * Checks file writes that replace the whole target or change nothing, along with reading, clearing
 * temp files left by ended processes and moving a bad file aside. Tests compare a listing of the
 * test folder with what should be there, so a stray temp file fails them even when the bytes are
 * right. A captured log shows that failures name the path, while a missing file on read stays
 * quiet.
 */
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <functional>
#include <map>
#include <set>
#include <string>

#include "StorageTestDir.h"
#include "engine/core/base/Log.h"
#include "engine/storage/FileIO.h"

namespace eng {
namespace {

namespace fs = std::filesystem;
using namespace std::string_literals;

class FileIOTest : public test::StorageTestDir {
protected:
    // Every path under the test folder, to see that nothing (no temp) was left over.
    std::set<fs::path> Listing() const {
        std::set<fs::path> out;
        for (const auto& entry : fs::recursive_directory_iterator(Dir())) out.insert(entry.path());
        return out;
    }
};

TEST_F(FileIOTest, WritesAndReplacesWholeFiles) {
    const fs::path file = Dir() / "save.bin";
    // Runs from longer to shorter contents as well as the reverse, so old bytes left past the new
    // end would show. The NUL, 0xff and CRLF must come back untouched, as no text conversion is
    // allowed.
    const std::string bytes[] = {"first version", ""s, "\0\x01\xff binary\r\n"s, std::string(3'000'000, 'z'), "short"};
    for (const std::string& b : bytes) {
        SCOPED_TRACE("size " + std::to_string(b.size()));
        ASSERT_TRUE(WriteFileAtomic(file, b));
        EXPECT_EQ(ReadFile(file), b);
        EXPECT_EQ(Listing(), std::set<fs::path>{file}) << "no temp file left behind";
    }
}

TEST_F(FileIOTest, NameNearTheLengthLimitStillWrites) {
    // Common file systems allow 255 bytes in a name. A temp name made of the full 250 plus a dot,
    // ".tmp-", a process id and a number would go past that.
    const fs::path file = Dir() / std::string(250, 'n');
    ASSERT_TRUE(WriteFileAtomic(file, "old"));
    // The second write covers replacing an existing file, not just creating one.
    ASSERT_TRUE(WriteFileAtomic(file, "new"));
    EXPECT_EQ(ReadFile(file), "new");
    EXPECT_EQ(Listing(), std::set<fs::path>{file});
}

struct FailCase {
    const char* name;
    // Prepares the folder and returns the path to write to.
    std::function<fs::path(const fs::path& dir)> setUp;
};

// Google Test finds this by its name and prints the case with it instead of dumping the object's
// bytes.
void PrintTo(const FailCase& c, std::ostream* os) { *os << c.name; }

const FailCase kFailCases[] = {
    {"TargetIsADirectory",
     [](const fs::path& dir) {
         fs::create_directories(dir / "target");
         // Makes the folder non-empty, so both the folder and what it holds can be checked after
         // the failed write.
         EXPECT_TRUE(WriteFileAtomic(dir / "target" / "inside", "keep me"));
         return dir / "target";
     }},
    {"FolderMissing", [](const fs::path& dir) { return dir / "missing" / "file"; }},
    {"ParentIsAFile",
     [](const fs::path& dir) {
         EXPECT_TRUE(WriteFileAtomic(dir / "plain", "keep me"));
         return dir / "plain" / "file";
     }},
};

class FileIOFailTest : public FileIOTest, public ::testing::WithParamInterface<FailCase> {};

TEST_P(FileIOFailTest, FailureLeavesEverythingAsItWas) {
    const fs::path target = GetParam().setUp(Dir());
    // Taken after the case has prepared the folder, so its own files count as the state to keep.
    const std::set<fs::path> before = Listing();
    std::map<fs::path, std::string> contents;
    for (const fs::path& p : before)
        if (fs::is_regular_file(p)) contents[p] = ReadFile(p).value_or("?");

    LogCapture log;
    EXPECT_FALSE(WriteFileAtomic(target, "new bytes"));
    EXPECT_TRUE(log.Contains(LogLevel::Error, target.string()));

    EXPECT_EQ(Listing(), before) << "no temp file left, nothing replaced";
    for (const auto& [path, bytes] : contents) EXPECT_EQ(ReadFile(path), bytes) << path;
}

// Becomes the last part of the test's name, so case names may hold only letters, digits and
// underscores.
std::string FailCaseName(const ::testing::TestParamInfo<FailCase>& param) { return param.param.name; }

INSTANTIATE_TEST_SUITE_P(Cases, FileIOFailTest, ::testing::ValuesIn(kFailCases), FailCaseName);

TEST_F(FileIOTest, ReadFileOfMissingOrFolderIsEmpty) {
    LogCapture log;
    EXPECT_EQ(ReadFile(Dir() / "absent"), std::nullopt);
    EXPECT_FALSE(log.Contains(LogLevel::Warning, "")) << "a missing file is an ordinary first run";
    EXPECT_EQ(ReadFile(Dir()), std::nullopt);
    EXPECT_TRUE(log.Contains(LogLevel::Warning, Dir().string()));
}

// The pid of a process that has ended.
pid_t EndedPid() {
    // The child leaves through _exit, which skips exit handlers and the flushing of buffers copied
    // from the test process.
    pid_t pid = ::fork();
    if (pid == 0) ::_exit(0);
    int status = 0;
    ::waitpid(pid, &status, 0);
    // The wait has reaped the child, so the id no longer belongs even to a zombie. The system may
    // hand it out again later.
    return pid;
}

enum class Entry { File, Folder, Link };

struct TempCase {
    std::string path;  // under the test folder
    Entry kind;
    // Whether RemoveStaleTemps should delete it. The count expected below must match the number of
    // rows marked true.
    bool removed;
};

// Only a leftover of ours goes: a write still running elsewhere, and whatever merely looks
// like a temp, are left alone.
TEST_F(FileIOTest, StaleTempsOfEndedWritersAreRemoved) {
    // The parent is a process other than this one that is still running, which stands for a writer
    // elsewhere.
    const std::string gone = std::to_string(EndedPid()), live = std::to_string(::getppid()),
                      self = std::to_string(::getpid());
    const fs::path outside = Dir() / "outside" / "kept.txt";
    fs::create_directories(outside.parent_path());
    ASSERT_TRUE(WriteFileAtomic(outside, "keep me"));
    // A removable name is a dot, a base name, ".tmp-", the id of an ended process, a dash and
    // digits. The other rows each miss something: the leading dot, the base name, the id, the
    // number, or being a regular file. In ".a.tmp-1.tmp-<id>-2" the last ".tmp-" is the one that
    // counts.
    const TempCase cases[] = {
        {".prefs.db.tmp-" + gone + "-0", Entry::File, true},
        {".gamedata.dat.tmp-" + gone + "-17", Entry::File, true},
        {"songs/week1/.song-1.json.tmp-" + gone + "-3", Entry::File, true},
        {".a.tmp-1.tmp-" + gone + "-2", Entry::File, true},
        {".song.dat.tmp-" + live + "-0", Entry::File, false},
        {".song.dat.tmp-" + self + "-0", Entry::File, false},
        {"song.dat.tmp-" + gone + "-0", Entry::File, false},
        {".tmp-" + gone + "-0", Entry::File, false},
        {".song.dat.tmp-" + gone + "-", Entry::File, false},
        {".song.dat.tmp-" + gone + "-0x", Entry::File, false},
        {".song.dat.tmp--0", Entry::File, false},
        {".song.dat.tmp-0-0", Entry::File, false},
        {".song.dat.tmp-" + gone, Entry::File, false},
        {"gamedata.dat", Entry::File, false},
        {"prefs.db.corrupt-1700000000", Entry::File, false},
        {".folder.tmp-" + gone + "-0", Entry::Folder, false},
        {".link.tmp-" + gone + "-0", Entry::Link, false},
    };
    for (const TempCase& c : cases) {
        const fs::path p = Dir() / c.path;
        fs::create_directories(p.parent_path());
        if (c.kind == Entry::File) {
            ASSERT_TRUE(WriteFileAtomic(p, "part of a save"));
        }
        if (c.kind == Entry::Folder) fs::create_directory(p);
        // Points at a real file, so following the link instead of leaving it would damage
        // something the test can see.
        if (c.kind == Entry::Link) fs::create_symlink(outside, p);
    }
    LogCapture log;
    EXPECT_EQ(RemoveStaleTemps(Dir()), 4);
    for (const TempCase& c : cases)
        EXPECT_EQ(fs::exists(fs::symlink_status(Dir() / c.path)), !c.removed) << c.path;
    EXPECT_EQ(ReadFile(outside), "keep me");
    EXPECT_TRUE(log.Contains(LogLevel::Info, Dir().string()));
    // A second pass finds nothing more, so the count covers files really removed and not names
    // that merely match.
    EXPECT_EQ(RemoveStaleTemps(Dir()), 0);
    EXPECT_EQ(RemoveStaleTemps(Dir() / "absent"), 0);
}

TEST_F(FileIOTest, MoveAsideCorruptNeverReplacesAnEarlierOne) {
    const fs::path file = Dir() / "gamedata.dat";
    std::set<std::string> kept;
    // Three rounds will usually fall within one second, so a name built from the time alone would
    // collide.
    for (const std::string bytes : {"first", "second", "third"}) {
        ASSERT_TRUE(WriteFileAtomic(file, bytes));
        const std::optional<fs::path> aside = MoveAsideCorrupt(file);
        ASSERT_TRUE(aside.has_value());
        EXPECT_EQ(aside->parent_path(), Dir());
        // Searching backwards from position 0 can match only at the start, so this is a prefix
        // test.
        EXPECT_EQ(aside->filename().string().rfind("gamedata.dat.corrupt-", 0), 0u) << *aside;
        EXPECT_FALSE(fs::exists(file));
        // A set of the contents: had one move replaced another, fewer than three would be left.
        kept.insert(ReadFile(*aside).value_or(""));
    }
    EXPECT_EQ(kept, (std::set<std::string>{"first", "second", "third"}));
    LogCapture log;
    // The last round moved the file away, so there is nothing to move and the call has to report
    // it.
    EXPECT_EQ(MoveAsideCorrupt(file), std::nullopt);
    EXPECT_TRUE(log.Contains(LogLevel::Error, file.string()));
}

}  // namespace
}  // namespace eng
