#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <set>
#include <string>

#include "StorageTestDir.h"
#include "engine/core/Log.h"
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
    const std::string bytes[] = {"first version", ""s, "\0\x01\xff binary\r\n"s, std::string(3'000'000, 'z'), "short"};
    for (const std::string& b : bytes) {
        SCOPED_TRACE("size " + std::to_string(b.size()));
        ASSERT_TRUE(WriteFileAtomic(file, b));
        EXPECT_EQ(ReadFile(file), b);
        EXPECT_EQ(Listing(), std::set<fs::path>{file}) << "no temp file left behind";
    }
}

TEST_F(FileIOTest, NameNearTheLengthLimitStillWrites) {
    const fs::path file = Dir() / std::string(250, 'n');
    ASSERT_TRUE(WriteFileAtomic(file, "old"));
    ASSERT_TRUE(WriteFileAtomic(file, "new"));
    EXPECT_EQ(ReadFile(file), "new");
    EXPECT_EQ(Listing(), std::set<fs::path>{file});
}

struct FailCase {
    const char* name;
    // Prepares the folder and returns the path to write to.
    std::function<fs::path(const fs::path& dir)> setUp;
};

void PrintTo(const FailCase& c, std::ostream* os) { *os << c.name; }

const FailCase kFailCases[] = {
    {"TargetIsADirectory",
     [](const fs::path& dir) {
         fs::create_directories(dir / "target");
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

std::string FailCaseName(const ::testing::TestParamInfo<FailCase>& param) { return param.param.name; }

INSTANTIATE_TEST_SUITE_P(Cases, FileIOFailTest, ::testing::ValuesIn(kFailCases), FailCaseName);

TEST_F(FileIOTest, ReadFileOfMissingOrFolderIsEmpty) {
    LogCapture log;
    EXPECT_EQ(ReadFile(Dir() / "absent"), std::nullopt);
    EXPECT_FALSE(log.Contains(LogLevel::Warning, "")) << "a missing file is an ordinary first run";
    EXPECT_EQ(ReadFile(Dir()), std::nullopt);
    EXPECT_TRUE(log.Contains(LogLevel::Warning, Dir().string()));
}

}  // namespace
}  // namespace eng
