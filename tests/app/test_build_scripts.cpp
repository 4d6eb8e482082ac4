// The build and test scripts: the job cap reaches the build and the test runner. They run from a
// copy of the scripts folder, with stand-ins for cmake and ctest that only write down their
// arguments, so nothing is built.
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace fs = std::filesystem;

namespace {

const fs::path kScripts = fs::path(BEATBOUT_TEST_FIXTURES) / ".." / ".." / "scripts";

void WriteScript(const fs::path& file, const std::string& body) {
    std::ofstream(file) << "#!/usr/bin/env bash\n" << body;
    fs::permissions(file, fs::perms::owner_all);
}

// What `nproc` says: the scripts' default job count.
std::string Processors() {
    std::string out;
    if (FILE* p = popen("nproc", "r")) {
        char line[32] = {};
        if (fgets(line, sizeof line, p)) out = line;
        pclose(p);
    }
    while (!out.empty() && (out.back() == '\n' || out.back() == ' ')) out.pop_back();
    return out;
}

std::string ReadAll(const fs::path& file) {
    std::ifstream in(file);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

class BuildScripts : public ::testing::Test {
protected:
    void SetUp() override {
        root = fs::temp_directory_path() / ("beatbout-scripts-" + std::to_string(getpid()));
        fs::remove_all(root);
        fs::create_directories(root / "scripts");
        fs::create_directories(root / "tools");
        for (const char* name : {"build", "test", "play"}) {
            fs::copy_file(kScripts / name, root / "scripts" / name);
            fs::permissions(root / "scripts" / name, fs::perms::owner_all);
        }
        WriteScript(root / "scripts" / "setup", "exit 0\n");
        // cmake makes the folder it configures, as the real one does; both write down the call.
        WriteScript(root / "tools" / "cmake",
                    "for ((i = 1; i <= $#; ++i)); do [ \"${!i}\" = -B ] && { j=$((i + 1)); mkdir -p \"${!j}\"; }; "
                    "done\necho \"cmake $*\" >> \"" + (root / "calls").string() + "\"\n");
        WriteScript(root / "tools" / "ctest", "echo \"ctest $*\" >> \"" + (root / "calls").string() + "\"\n");
    }
    void TearDown() override { fs::remove_all(root); }

    // Runs a script with its arguments; the exit status, what it said on stderr in `err`.
    int Run(const std::string& script, const std::string& args, std::string& err) {
        const std::string command = "PATH=\"" + (root / "tools").string() + ":$PATH\" \"" +
                                    (root / "scripts" / script).string() + "\" " + args + " >/dev/null 2>\"" +
                                    (root / "err").string() + "\"";
        const int status = std::system(command.c_str());
        err = ReadAll(root / "err");
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }

    std::string Calls() const { return ReadAll(root / "calls"); }

    fs::path root;
};

TEST_F(BuildScripts, TheJobCapReachesTheBuildAndTheTests) {
    const std::string all = Processors();
    ASSERT_FALSE(all.empty());
    struct Case {
        const char* script;
        const char* args;
        std::string build;  // the build call's folder and job count
        std::string ctest;  // the test runner's arguments; empty: not run
    };
    const Case cases[] = {
        {"build", "-j 3 debug", "build/debug --parallel 3", ""},
        {"build", "sanitize -j5", "build/sanitize --parallel 5", ""},
        {"build", "", "build/release --parallel " + all, ""},
        {"build", "--target beatbout -j 2", "build/release --parallel 2 --target beatbout", ""},
        {"build", "debug --target a --target b", "build/debug --parallel " + all + " --target a --target b", ""},
        {"test", "-j 2 -L engine", "build/release --parallel 2", "--output-on-failure --parallel 2 --timeout 600 -L engine"},
        {"test", "--sanitize -j 4 -R Chart", "build/sanitize --parallel 4", "--parallel 4 --timeout 600 -R Chart"},
        {"test", "-L app", "build/release --parallel " + all, "--parallel " + all + " --timeout 600 -L app"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.script) + " " + c.args);
        fs::remove(root / "calls");
        std::string err;
        ASSERT_EQ(Run(c.script, c.args, err), 0) << err;
        const std::string calls = Calls();
        EXPECT_NE(calls.find("cmake --build " + (root / c.build).string() + "\n"), std::string::npos) << calls;
        if (!c.ctest.empty()) {
            EXPECT_NE(calls.find(c.ctest + "\n"), std::string::npos) << calls;
        } else {
            EXPECT_EQ(calls.find("ctest"), std::string::npos) << calls;
        }
    }
}

TEST_F(BuildScripts, ABadJobCapStopsBeforeAnythingRuns) {
    for (const char* args : {"-j 0", "-j many", "-j", "-j -2 release", "release debug", "release --target"}) {
        SCOPED_TRACE(args);
        fs::remove(root / "calls");
        std::string err;
        EXPECT_EQ(Run("build", args, err), 2);
        EXPECT_FALSE(err.empty());
        EXPECT_FALSE(fs::exists(root / "calls")) << Calls();
    }
}

// The first play builds the game (its content comes with it), not the tests and benchmarks,
// then starts it with the player's arguments.
TEST_F(BuildScripts, PlayBuildsOnlyTheGameAndStartsIt) {
    fs::create_directories(root / "build" / "release" / "bin");
    WriteScript(root / "build" / "release" / "bin" / "beatbout",
                "echo \"beatbout $*\" >> \"" + (root / "calls").string() + "\"\n");
    std::string err;
    ASSERT_EQ(Run("play", "--data-dir /tmp/somewhere --frames 1", err), 0) << err;
    const std::string calls = Calls();
    const std::string build = "cmake --build " + (root / "build" / "release").string() + " --parallel " +
                              Processors() + " --target beatbout\n";
    const size_t built = calls.find(build);
    const size_t started = calls.find("beatbout --data-dir /tmp/somewhere --frames 1\n");
    ASSERT_NE(built, std::string::npos) << calls;
    ASSERT_NE(started, std::string::npos) << calls;
    EXPECT_LT(built, started) << calls;
    EXPECT_EQ(calls.find("cmake --build", built + build.size()), std::string::npos) << "built once: " << calls;
}

}  // namespace
