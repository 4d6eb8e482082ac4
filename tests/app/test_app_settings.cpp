// The program opens its settings panel for a picture: headless, through the first song's pause
// panel, and the picture of that frame is written.
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace fs = std::filesystem;

namespace {

const fs::path kProgram = fs::path(BEATBOUT_BIN_DIR) / "beatbout";

class AppSettings : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id keeps test processes that run at the same time out of each other's
        // folders; clearing first drops what a killed run with the same id left.
        dir = fs::temp_directory_path() / ("beatbout-app-settings-" + std::to_string(getpid()));
        fs::remove_all(dir);
        fs::create_directories(dir);
    }
    void TearDown() override { fs::remove_all(dir); }

    // The exit status; the program's output goes to `log`.
    int Run(const std::string& args) {
        // The shell splits `args` into flags, so a path inside it must bring its own quotes. Each
        // run truncates the log, and 2>&1 comes after the redirect so that standard error lands
        // there too.
        const std::string command = "'" + kProgram.string() + "' " + args + " --data-dir '" + (dir / "data").string() +
                                    "' > '" + log().string() + "' 2>&1";
        const int status = std::system(command.c_str());
        // system() returns a wait status, not the exit code: exit 1 arrives as 256 and is unpacked
        // to 1. An abnormal end gives -1, which never passes for 0.
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
    std::string Log() const {
        // A log that cannot be opened reads as empty text.
        std::ifstream in(log());
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }
    fs::path log() const { return dir / "run.log"; }
    fs::path dir;
};

TEST_F(AppSettings, TheFlagOpensTheSettingsOverThePausedSongForAPicture) {
    const fs::path picture = dir / "settings.png";
    ASSERT_EQ(Run("--headless --frames 240 --scene Game --open-settings --screenshot '" + picture.string() + "'"), 0) << Log();
    EXPECT_NE(Log().find("App :: settings panel open"), std::string::npos) << Log();
    EXPECT_EQ(Log().find("the settings panel could not be opened"), std::string::npos) << Log();
    // file_size throws when the picture is missing, so that fails the test as well.
    EXPECT_GT(fs::file_size(picture), 0u);
}

TEST_F(AppSettings, WithoutTheFlagNoSettingsOpen) {
    ASSERT_EQ(Run("--headless --frames 60"), 0) << Log();
    EXPECT_EQ(Log().find("App :: settings panel open"), std::string::npos);
}

}  // namespace
