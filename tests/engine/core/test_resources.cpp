/*
 * Exercises the Resources lookup against a real temporary folder: which paths FindFile accepts,
 * what LoadText reads, and how typed loading chooses between built-ins, cache and registered
 * loaders. Resources holds its root, loaders, built-ins and cache in static state, so the fixture
 * calls Reset before and after each test and sets the root anew. The path table separates refused
 * paths, which log a warning, from files that are simply not there, which stay quiet. The typed
 * tests count loader calls to tell a cached result from a fresh one.
 */
#include "engine/core/scene/Resources.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <atomic>
#include <fstream>
#include <ostream>
#include <stdexcept>
#include <string>

#include "engine/core/base/Log.h"

namespace eng {
namespace {

namespace fs = std::filesystem;
using namespace std::string_literals;

// A content root with a few files, and a folder beside it that lookups must never reach.
class ResourcesFiles : public ::testing::Test {
protected:
    void SetUp() override {
        // Together with the process id this gives each test a folder of its own, also when several
        // test processes run at once.
        static std::atomic<int> counter{0};
        base_ = fs::temp_directory_path() /
                ("bb-resources-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
        // Process ids are reused, so a run that ended early may have left a folder of the same
        // name.
        fs::remove_all(base_);
        root_ = base_ / "content";
        outside_ = base_ / "outside";
        fs::create_directories(root_ / "maps");
        fs::create_directories(root_ / "chars");
        fs::create_directories(outside_);

        Write(root_ / "maps/default-map.json", R"({"map":"file"})");
        // Two files with one stem, so that the order of extensions decides which is found. The
        // pair below sets an exact name against the same name with an extension.
        Write(root_ / "maps/both.json", "json");
        Write(root_ / "maps/both.txt", "txt");
        Write(root_ / "maps/plain", "no extension");
        Write(root_ / "maps/plain.json", "with extension");
        Write(root_ / "chars/default-pl.png", "png");
        Write(root_ / "SceneLoadingCanvas.json", "canvas");
        Write(root_ / "notes.txt", "notes");
        Write(outside_ / "secret.txt", "secret");
        Write(outside_ / "secret.json", "secret");

        // Four kinds of link: to a file inside the root, to a file outside, to a folder outside,
        // and to nothing. The relative target of "linkdir" is resolved from the folder holding the
        // link, so it leads to the outside folder.
        fs::create_symlink(root_ / "maps/default-map.json", root_ / "inner-link.json");
        fs::create_symlink(outside_ / "secret.txt", root_ / "escape.json");
        fs::create_symlink("../outside", root_ / "linkdir");
        fs::create_symlink(root_ / "nothing-here.json", root_ / "dangling.json");

        // Reset also clears the root, so it has to come before SetRoot.
        Resources::Reset();
        Resources::SetRoot(root_);
    }

    void TearDown() override {
        // Drops loaders and built-ins that captured the fixture or locals of the test, before the
        // fixture goes away.
        Resources::Reset();
        std::error_code ec;
        // The overload with an error code does not throw on file system errors, so a failed
        // cleanup does not fail the test.
        fs::remove_all(base_, ec);
    }

    static void Write(const fs::path& file, const std::string& text) {
        std::ofstream out(file, std::ios::binary);
        out << text;
    }

    // Relies on the log levels being ordered by severity, so errors count here too.
    static bool AnyWarning(const LogCapture& cap) {
        for (const auto& r : cap.Records())
            if (r.level >= LogLevel::Warning) return true;
        return false;
    }

    fs::path base_, root_, outside_;
};

// `warns` is what tells a refused path from a missing one, since both give no file.
struct PathCase {
    const char* label;
    std::string path;
    const char* expected;  // relative to the root, or nullptr when refused or missing
    bool warns;
};

void PrintTo(const PathCase& c, std::ostream* os) { *os << c.label; }

// The fixture already derives from ::testing::Test, so only the parameter interface is added;
// TestWithParam would bring in a second Test base.
class ResourcesFindFile : public ResourcesFiles, public ::testing::WithParamInterface<PathCase> {};

TEST_P(ResourcesFindFile, AcceptsOrRefuses) {
    const PathCase& c = GetParam();
    // Has to exist before the call to record its warnings.
    LogCapture cap;
    auto found = Resources::FindFile(c.path, {".json", ".png"});
    if (c.expected) {
        ASSERT_TRUE(found.has_value()) << c.path;
        // Compares the files themselves and not their spelling, so a path through a symlink
        // matches its target.
        EXPECT_TRUE(fs::equivalent(*found, root_ / c.expected)) << found->string();
    } else {
        // The message is built only when the check fails, and then `found` does hold a path.
        EXPECT_FALSE(found.has_value()) << found->string();
    }
    EXPECT_EQ(AnyWarning(cap), c.warns);
}

// "ParentAndBack" would end inside the root and is refused all the same: any ".." segment is
// enough. "NulByte" needs the s suffix, since a plain literal would end at the zero byte and
// become the valid "maps/default-map". The two escaping links have harmless-looking paths and are
// caught only by where they lead.
const PathCase kPathCases[] = {
    {"ExtensionAdded", "maps/default-map", "maps/default-map.json", false},
    {"AsGiven", "maps/default-map.json", "maps/default-map.json", false},
    {"SecondExtension", "chars/default-pl", "chars/default-pl.png", false},
    {"TopLevel", "SceneLoadingCanvas", "SceneLoadingCanvas.json", false},
    {"SymlinkInsideRoot", "inner-link", "maps/default-map.json", false},
    {"Missing", "maps/no-such-map", nullptr, false},
    {"DirectoryIsNotAFile", "maps", nullptr, false},
    {"DanglingSymlink", "dangling", nullptr, false},
    {"Empty", "", nullptr, true},
    {"Absolute", "/etc/passwd", nullptr, true},
    {"ParentSegment", "../outside/secret", nullptr, true},
    {"ParentInside", "maps/../../outside/secret", nullptr, true},
    {"ParentAndBack", "../content/maps/default-map", nullptr, true},
    {"DotSegment", "./maps/default-map", nullptr, true},
    {"EmptySegment", "maps//default-map", nullptr, true},
    {"TrailingSlash", "maps/", nullptr, true},
    {"BackslashParent", "maps\\..\\..\\outside\\secret", nullptr, true},
    {"BackslashSeparator", "maps\\default-map", nullptr, true},
    {"DriveLetter", "C:/maps/default-map", nullptr, true},
    {"NulByte", "maps/default-map\0/../../outside/secret"s, nullptr, true},
    {"SymlinkedFileEscapes", "escape", nullptr, true},
    {"SymlinkedFolderEscapes", "linkdir/secret", nullptr, true},
};

// The labels become part of the test names, so they have to be unique and made of letters, digits
// or underscores.
INSTANTIATE_TEST_SUITE_P(Paths, ResourcesFindFile, ::testing::ValuesIn(kPathCases),
                         [](const auto& p) { return std::string(p.param.label); });

TEST_F(ResourcesFiles, AbsolutePathIntoTheRootIsStillRefused) {
    LogCapture cap;
    EXPECT_FALSE(Resources::FindFile((root_ / "maps/default-map.json").string()).has_value());
    EXPECT_TRUE(cap.Contains(LogLevel::Warning, "absolute"));
}

TEST_F(ResourcesFiles, NulByteIsEscapedInTheWarning) {
    LogCapture cap;
    Resources::FindFile("a\0b"s);
    // The doubled backslash stands for one, so the log is expected to hold the readable text \x00
    // in place of the zero byte.
    EXPECT_TRUE(cap.Contains("a\\x00b"));
}

TEST_F(ResourcesFiles, TriesThePathAsGivenThenExtensionsInOrder) {
    // "maps/plain.json" exists too, but the name as given is tried first.
    EXPECT_TRUE(fs::equivalent(*Resources::FindFile("maps/plain", {".json"}), root_ / "maps/plain"));
    EXPECT_TRUE(fs::equivalent(*Resources::FindFile("maps/both", {".json", ".txt"}), root_ / "maps/both.json"));
    EXPECT_TRUE(fs::equivalent(*Resources::FindFile("maps/both", {".txt", ".json"}), root_ / "maps/both.txt"));
    EXPECT_FALSE(Resources::FindFile("maps/default-map").has_value()) << "no extensions: exact name only";
}

TEST_F(ResourcesFiles, RootReachedThroughASymlinkWorks) {
    // Files resolve to the real folder and not to the link, so a containment check has to resolve
    // the root in the same way or it would refuse everything here. Root() still returns the path
    // as it was set.
    fs::create_symlink(root_, base_ / "root-link");
    Resources::SetRoot(base_ / "root-link");
    EXPECT_EQ(Resources::Root(), base_ / "root-link");
    auto found = Resources::FindFile("maps/default-map", {".json"});
    ASSERT_TRUE(found.has_value());
    EXPECT_TRUE(fs::equivalent(*found, root_ / "maps/default-map.json"));
}

// An unset root and one that does not exist are treated as nothing found, not as a bad path, so
// there is no warning.
TEST_F(ResourcesFiles, NoUsableRootFindsNothingQuietly) {
    LogCapture cap;
    Resources::SetRoot({});
    EXPECT_FALSE(Resources::FindFile("maps/default-map", {".json"}).has_value());
    Resources::SetRoot(base_ / "no-such-root");
    EXPECT_FALSE(Resources::FindFile("maps/default-map", {".json"}).has_value());
    EXPECT_FALSE(AnyWarning(cap));
}

TEST_F(ResourcesFiles, LoadTextReadsJsonBeforeTxt) {
    EXPECT_EQ(Resources::LoadText("maps/default-map"), R"({"map":"file"})");
    EXPECT_EQ(Resources::LoadText("maps/both"), "json");
    EXPECT_EQ(Resources::LoadText("notes"), "notes");
    // An explicit list of extensions takes the place of the default .json and .txt.
    EXPECT_EQ(Resources::LoadText("chars/default-pl", {".png"}), "png");
    EXPECT_EQ(Resources::LoadText("maps/no-such-map"), std::nullopt);
    EXPECT_EQ(Resources::LoadText("escape"), std::nullopt);
}

// Callers can tell an empty file from a missing one: the first gives an empty string, the second
// no value.
TEST_F(ResourcesFiles, LoadTextOfEmptyFileIsEmptyNotMissing) {
    Write(root_ / "empty.json", "");
    EXPECT_EQ(Resources::LoadText("empty"), std::string());
}

// --- typed loading ---

struct Map {
    std::string source;
};
// Same shape as Map but a different type, to show that the type is part of what a resource is
// looked up by.
struct Skin {
    std::string source;
};

class ResourcesTyped : public ResourcesFiles {
protected:
    void SetUp() override {
        // The base has to run first: its Reset would remove a loader registered before it.
        ResourcesFiles::SetUp();
        Resources::RegisterLoader<Map>([this](const std::string& path) -> std::shared_ptr<Map> {
            // Counted before the read, so attempts that find no file count as well.
            ++mapLoads_;
            auto text = Resources::LoadText(path);
            if (!text) return nullptr;
            return std::make_shared<Map>(Map{*text});
        });
    }
    int mapLoads_ = 0;
};

TEST_F(ResourcesTyped, LoaderReadsFileAndCachesUntilUnloadAll) {
    auto first = Resources::Load<Map>("maps/default-map");
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->source, R"({"map":"file"})");
    EXPECT_EQ(Resources::Load<Map>("maps/default-map"), first);
    EXPECT_EQ(mapLoads_, 1);

    Resources::UnloadAll();
    auto second = Resources::Load<Map>("maps/default-map");
    ASSERT_NE(second, nullptr);
    // `first` is still held, so its address cannot have been reused and a different pointer really
    // means a new object.
    EXPECT_NE(second, first);
    EXPECT_EQ(mapLoads_, 2);
    EXPECT_EQ(first->source, second->source) << "held objects survive UnloadAll";
}

TEST_F(ResourcesTyped, BuiltInWinsOverFileAndIsFreshEachCall) {
    int made = 0;
    // Registered under the name of an existing file. The file's loader is never called, and the
    // factory runs once per Load because its results are not cached.
    Resources::RegisterBuiltIn<Map>("maps/default-map", [&] {
        ++made;
        return std::make_shared<Map>(Map{"built-in"});
    });
    auto a = Resources::Load<Map>("maps/default-map");
    auto b = Resources::Load<Map>("maps/default-map");
    ASSERT_NE(a, nullptr);
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(a->source, "built-in");
    EXPECT_NE(a, b);
    EXPECT_EQ(made, 2);
    EXPECT_EQ(mapLoads_, 0);

    // Built-ins need no file at all.
    Resources::RegisterBuiltIn<Map>("SceneLoadingCanvas-inline", [] { return std::make_shared<Map>(Map{"x"}); });
    EXPECT_NE(Resources::Load<Map>("SceneLoadingCanvas-inline"), nullptr);
}

TEST_F(ResourcesTyped, BuiltInWinsOverAnAlreadyCachedLoad) {
    auto cached = Resources::Load<Map>("maps/default-map");
    ASSERT_NE(cached, nullptr);
    // Registered after the path is already in the cache, which shows that built-ins are looked up
    // before cached objects.
    Resources::RegisterBuiltIn<Map>("maps/default-map", [] { return std::make_shared<Map>(Map{"built-in"}); });
    EXPECT_EQ(Resources::Load<Map>("maps/default-map")->source, "built-in");
}

TEST_F(ResourcesTyped, TypesAreSeparateForLoadersBuiltInsAndCache) {
    int skinLoads = 0;
    Resources::RegisterLoader<Skin>([&](const std::string& path) {
        ++skinLoads;
        return std::make_shared<Skin>(Skin{"skin:" + path});
    });
    Resources::RegisterBuiltIn<Skin>("maps/both", [] { return std::make_shared<Skin>(Skin{"built-in skin"}); });

    auto map = Resources::Load<Map>("maps/default-map");
    // The same path is now cached as a Map; asking for a Skin must run the Skin loader and not
    // return that entry.
    auto skin = Resources::Load<Skin>("maps/default-map");
    ASSERT_NE(map, nullptr);
    ASSERT_NE(skin, nullptr);
    EXPECT_EQ(map->source, R"({"map":"file"})");
    EXPECT_EQ(skin->source, "skin:maps/default-map");
    EXPECT_EQ(Resources::Load<Map>("maps/both")->source, "json") << "Skin's built-in must not shadow Map";
    // Two Map loads, for "maps/default-map" and "maps/both", against a single Skin load.
    EXPECT_EQ(mapLoads_, 2);
    EXPECT_EQ(skinLoads, 1);
}

// `level` is what the log line must carry: Warning when the loader returns null, Error when it
// throws.
struct LoadFailureCase {
    const char* label;
    std::function<std::shared_ptr<Skin>(const std::string&)> loader;
    LogLevel level;
};

void PrintTo(const LoadFailureCase& c, std::ostream* os) { *os << c.label; }

class ResourcesLoadFailure : public ResourcesFiles, public ::testing::WithParamInterface<LoadFailureCase> {};

TEST_P(ResourcesLoadFailure, GivesNullptrAndALogLineAndIsRetried) {
    int calls = 0;
    // Wraps the loader of the case to count its calls; two calls for two loads show that the
    // failure was not remembered.
    Resources::RegisterLoader<Skin>([&](const std::string& path) {
        ++calls;
        return GetParam().loader(path);
    });
    LogCapture cap;
    EXPECT_EQ(Resources::Load<Skin>("skins/broken"), nullptr);
    EXPECT_TRUE(cap.Contains(GetParam().level, "skins/broken"));
    // Failures are not cached: the content may be fixed or added later.
    EXPECT_EQ(Resources::Load<Skin>("skins/broken"), nullptr);
    EXPECT_EQ(calls, 2);
}

// The last case throws an int, which a handler for std::exception alone would let through to the
// caller.
INSTANTIATE_TEST_SUITE_P(
    Loaders, ResourcesLoadFailure,
    ::testing::Values(
        LoadFailureCase{"ReturnsNull", [](const std::string&) { return std::shared_ptr<Skin>(); }, LogLevel::Warning},
        LoadFailureCase{"ThrowsException",
                        [](const std::string&) -> std::shared_ptr<Skin> { throw std::runtime_error("corrupt"); },
                        LogLevel::Error},
        LoadFailureCase{"ThrowsSomethingElse", [](const std::string&) -> std::shared_ptr<Skin> { throw 42; },
                        LogLevel::Error}),
    [](const auto& p) { return std::string(p.param.label); });

TEST_F(ResourcesTyped, ThrowingBuiltInGivesNullptr) {
    Resources::RegisterBuiltIn<Map>("maps/default-map",
                                    []() -> std::shared_ptr<Map> { throw std::runtime_error("bad template"); });
    LogCapture cap;
    // A file and a Map loader exist for this path, yet a failing built-in does not fall back to
    // them.
    EXPECT_EQ(Resources::Load<Map>("maps/default-map"), nullptr);
    EXPECT_TRUE(cap.Contains(LogLevel::Error, "bad template"));
}

TEST_F(ResourcesTyped, MissingFileOrMissingLoaderGivesNullptr) {
    LogCapture cap;
    EXPECT_EQ(Resources::Load<Map>("maps/no-such-map"), nullptr);
    // The file is there, but nothing is registered that could make a Skin from it.
    EXPECT_EQ(Resources::Load<Skin>("maps/default-map"), nullptr) << "no loader for Skin";
    EXPECT_TRUE(cap.Contains("maps/no-such-map"));
    EXPECT_TRUE(cap.Contains("no loader"));
}

TEST_F(ResourcesTyped, LoaderMayLoadOtherResources) {
    Resources::RegisterLoader<Skin>([](const std::string& path) -> std::shared_ptr<Skin> {
        // Runs while the outer Load<Skin> is still inside its loader, so Load must allow being
        // called again from there. A failed inner load is passed on as null.
        auto map = Resources::Load<Map>(path);
        return map ? std::make_shared<Skin>(Skin{"from " + map->source}) : nullptr;
    });
    auto skin = Resources::Load<Skin>("maps/both");
    ASSERT_NE(skin, nullptr);
    EXPECT_EQ(skin->source, "from json");
}

TEST_F(ResourcesTyped, ResetForgetsEverything) {
    Resources::RegisterBuiltIn<Skin>("skins/a", [] { return std::make_shared<Skin>(); });
    ASSERT_NE(Resources::Load<Map>("maps/default-map"), nullptr);
    Resources::Reset();
    EXPECT_TRUE(Resources::Root().empty());
    EXPECT_EQ(Resources::Load<Skin>("skins/a"), nullptr);
    // With the root back in place, a null result can no longer be put down to a file that was not
    // found; only the forgotten loader and cache explain it.
    Resources::SetRoot(root_);
    EXPECT_EQ(Resources::Load<Map>("maps/default-map"), nullptr) << "loader and cache are gone";
}

}  // namespace
}  // namespace eng
