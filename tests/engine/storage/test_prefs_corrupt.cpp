// A store file we cannot read is kept aside, byte for byte, and the game
// carries on with a fresh store.
#include <gtest/gtest.h>

#include <functional>
#include <random>
#include <regex>
#include <string>
#include <vector>

#include "ExternalDb.h"
#include "StorageTestDir.h"
#include "engine/core/base/Log.h"
#include "engine/storage/FileIO.h"
#include "engine/storage/PrefsStore.h"

namespace eng {
namespace {

namespace fs = std::filesystem;
using test::ExternalDb;

// The generator's sequence is fixed by the C++ standard, so a seed gives the same bytes on each
// run and a failure can be repeated.
std::string Garbage(size_t size, unsigned seed) {
    std::mt19937 rng(seed);
    std::string bytes(size, '\0');
    for (char& c : bytes) c = static_cast<char>(rng() & 0xff);
    return bytes;
}

// Each maker builds the bad bytes, using `scratch` as a work folder.
struct CorruptCase {
    const char* name;
    // Run inside the test rather than when the table is built, because some makers need a folder
    // to work in.
    std::function<std::string(const fs::path& scratch)> makeBytes;
};

std::string RealStoreBytes(const fs::path& scratch) {
    const fs::path file = scratch / "real.db";
    PrefsStore store(file);
    // 400 values of 300 bytes are 120,000 bytes before any keys, enough to spread the store over
    // many pages.
    for (int i = 0; i < 400; ++i) store.SetString("key" + std::to_string(i), std::string(300, 'v'));
    EXPECT_TRUE(store.Save());
    store = PrefsStore();  // closes and folds the journal back into the file
    return ReadFile(file).value_or("");
}

std::string ForeignDatabase(const fs::path& scratch, const char* schemaSql) {
    const fs::path file = scratch / "foreign.db";
    {
        // The inner scope closes the connection before the file is read back.
        ExternalDb db(file);
        db.Exec(schemaSql);
    }
    return ReadFile(file).value_or("");
}

void PrintTo(const CorruptCase& c, std::ostream* os) { *os << c.name; }

const CorruptCase kCorruptCases[] = {
    {"Garbage", [](const fs::path&) { return Garbage(8192, 1); }},
    {"TruncatedDatabase",
     [](const fs::path& scratch) {
         std::string bytes = RealStoreBytes(scratch);
         // Guards the case itself: in a file of one or two pages, cutting it in half would not
         // leave a database with whole pages missing.
         EXPECT_GT(bytes.size(), 16384u) << "the store should span many pages";
         return bytes.substr(0, bytes.size() / 2);
     }},
    {"ValidHeaderThenGarbage",
     [](const fs::path& scratch) {
         std::string bytes = RealStoreBytes(scratch);
         // An SQLite header is 100 bytes long. Keeping it intact gets the file past a check of the
         // header, so the damage shows only when the pages are read.
         return bytes.substr(0, 100) + Garbage(bytes.size() - 100, 2);
     }},
    {"OtherTables",
     [](const fs::path& scratch) {
         // A sound SQLite file without the prefs table, so opening it raises no SQLite error by
         // itself.
         return ForeignDatabase(scratch,
                                "CREATE TABLE scores (song TEXT, points INTEGER); INSERT INTO scores VALUES ('a', 1)");
     }},
    {"PrefsTableOfAnotherShape",
     [](const fs::path& scratch) { return ForeignDatabase(scratch, "CREATE TABLE prefs (name TEXT, v INTEGER)"); }},
};

class PrefsCorruptTest : public test::StorageTestDir, public ::testing::WithParamInterface<CorruptCase> {
protected:
    fs::path File() const { return Dir() / "prefs.db"; }

    // Files next to the store that hold a moved-aside store (not its side files).
    std::vector<fs::path> AsideFiles() const {
        // Anchored to the whole name by regex_match, so "prefs.db.corrupt-17-wal" is not counted.
        // The optional second number allows for two files moved in one second.
        static const std::regex kAsideName(R"(prefs\.db\.corrupt-\d+(-\d+)?)");
        std::vector<fs::path> found;
        // Looks only at the top level, so the files the makers leave in the scratch folder are not
        // seen.
        for (const auto& entry : fs::directory_iterator(Dir()))
            if (std::regex_match(entry.path().filename().string(), kAsideName)) found.push_back(entry.path());
        return found;
    }
};

TEST_P(PrefsCorruptTest, BadFileIsKeptAsideAndAFreshStoreTakesOver) {
    const fs::path scratch = Dir() / "scratch";
    fs::create_directories(scratch);
    const std::string bad = GetParam().makeBytes(scratch);
    ASSERT_FALSE(bad.empty());
    ASSERT_TRUE(WriteFileAtomic(File(), bad));

    {
        LogCapture log;
        PrefsStore store(File());
        std::vector<fs::path> aside = AsideFiles();
        ASSERT_EQ(aside.size(), 1u);
        EXPECT_TRUE(log.Contains(LogLevel::Error, File().string()));
        EXPECT_TRUE(log.Contains(LogLevel::Error, aside[0].string())) << "the message says where the file went";
        // Compared inside EXPECT_TRUE so that a mismatch does not print kilobytes of binary data.
        EXPECT_TRUE(ReadFile(aside[0]) == bad) << "the bad file is kept unchanged";

        EXPECT_TRUE(store.IsOpen());
        // The cases cut from a real store once held this key, so finding it would mean old data
        // had leaked into the fresh store.
        EXPECT_FALSE(store.HasKey("key0"));
        store.SetInt("fresh", 7);
        ASSERT_TRUE(store.Save());
    }
    LogCapture log;
    PrefsStore reopened(File());
    // The second opening must accept the replacement as a good store; otherwise the recovery would
    // repeat at each start.
    EXPECT_FALSE(log.Contains(LogLevel::Error, ""));
    EXPECT_EQ(reopened.GetInt("fresh"), 7);
    EXPECT_EQ(AsideFiles().size(), 1u);
}

std::string CaseName(const ::testing::TestParamInfo<CorruptCase>& param) { return param.param.name; }

INSTANTIATE_TEST_SUITE_P(Files, PrefsCorruptTest, ::testing::ValuesIn(kCorruptCases), CaseName);

class PrefsCorruptRepeatTest : public test::StorageTestDir {};

// Two bad files in a row (quite possibly within one second) are both kept.
TEST_F(PrefsCorruptRepeatTest, SecondBadFileDoesNotOverwriteTheFirst) {
    const fs::path file = Dir() / "prefs.db";
    // Different seeds give different bytes, so the two kept files can be told apart.
    const std::string first = Garbage(4096, 10), second = Garbage(4096, 11);
    ASSERT_TRUE(WriteFileAtomic(file, first));
    { PrefsStore store(file); }
    // Overwrites the fresh store that the previous line left under the same name.
    ASSERT_TRUE(WriteFileAtomic(file, second));
    { PrefsStore store(file); }

    std::vector<std::string> kept;
    for (const auto& entry : fs::directory_iterator(Dir()))
        if (entry.path().filename().string().rfind("prefs.db.corrupt-", 0) == 0)
            kept.push_back(ReadFile(entry.path()).value_or(""));
    ASSERT_EQ(kept.size(), 2u);
    // A directory is listed in no fixed order, so either arrangement is accepted.
    EXPECT_TRUE((kept[0] == first && kept[1] == second) || (kept[0] == second && kept[1] == first));
}

// A store another process holds locked is fine, just busy: it must not be
// mistaken for a bad file and moved away.
TEST_F(PrefsCorruptRepeatTest, LockedFileIsNotMovedAside) {
    const fs::path file = Dir() / "prefs.db";
    {
        // The file has to be a good store first, so that the lock is the only reason the later
        // opening can fail.
        PrefsStore store(file);
        store.SetInt("saved", 1);
        ASSERT_TRUE(store.Save());
    }
    {
        ExternalDb other(file);
        // An exclusive lock keeps out readers as well as writers, so the store cannot even check
        // the file's contents.
        ASSERT_TRUE(other.Exec("PRAGMA locking_mode=EXCLUSIVE; BEGIN EXCLUSIVE"));
        LogCapture log;
        PrefsStore store(file);
        EXPECT_FALSE(store.IsOpen());
        EXPECT_TRUE(log.Contains(LogLevel::Error, file.string()));
        EXPECT_FALSE(log.Contains("corrupt"));
        store.SetInt("saved", 2);
        // Although the store runs from memory, a save that cannot reach its file has to report
        // failure.
        EXPECT_FALSE(store.Save());
        other.Exec("ROLLBACK");
    }
    for (const auto& entry : fs::directory_iterator(Dir()))
        EXPECT_EQ(entry.path().filename().string().find("corrupt"), std::string::npos) << entry.path();
    PrefsStore store(file);
    // Still the value saved before the lock: the 2 was held only by the store that never opened.
    EXPECT_EQ(store.GetInt("saved"), 1);
}

}  // namespace
}  // namespace eng
