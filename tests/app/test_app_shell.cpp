// Runs the real beatbout program headless and checks how it starts and ends.
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "engine/storage/PrefsStore.h"

namespace fs = std::filesystem;

namespace {

const fs::path kProgram = fs::path(BEATBOUT_BIN_DIR) / "beatbout";

struct Child {
    pid_t pid = -1;
};

Child Start(const std::vector<std::string>& args) {
    Child run;
    run.pid = fork();
    if (run.pid == 0) {
        std::vector<char*> argv;
        std::string program = kProgram.string();
        argv.push_back(program.data());
        std::vector<std::string> copy = args;
        for (auto& a : copy) argv.push_back(a.data());
        argv.push_back(nullptr);
        execv(program.c_str(), argv.data());
        _exit(127);
    }
    return run;
}

// Exit status, or -1 when the program did not end in time (it is killed then).
int Wait(const Child& run, std::chrono::seconds limit = std::chrono::seconds(60)) {
    auto deadline = std::chrono::steady_clock::now() + limit;
    int status = 0;
    while (std::chrono::steady_clock::now() < deadline) {
        pid_t done = waitpid(run.pid, &status, WNOHANG);
        if (done == run.pid) return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    kill(run.pid, SIGKILL);
    waitpid(run.pid, &status, 0);
    return -1;
}

class AppShell : public ::testing::Test {
protected:
    void SetUp() override {
        dir = fs::temp_directory_path() /
              ("beatbout-app-" + std::to_string(getpid()) + "-" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir);
    }
    void TearDown() override { fs::remove_all(dir); }
    fs::path dir;
};

struct ExitCase {
    std::vector<std::string> args;
    int status;
};

TEST_F(AppShell, ExitStatusOfFlags) {
    const ExitCase cases[] = {
        {{"--help"}, 0},
        {{"--headless", "--frames", "30", "--data-dir", dir.string()}, 0},
        {{"--headless", "--frames", "0", "--data-dir", dir.string()}, 0},
        {{"--bogus"}, 2},
        {{"--frames"}, 2},
        {{"--frames", "ten"}, 2},
        {{"--frames", "-5"}, 2},
        {{"--data-dir", ""}, 2},
    };
    for (const auto& c : cases) {
        std::string joined;
        for (auto& a : c.args) joined += a + " ";
        EXPECT_EQ(Wait(Start(c.args)), c.status) << joined;
    }
}

TEST_F(AppShell, AFreshRunStoresTheOneTimeSongUnlockSetUp) {
    ASSERT_EQ(Wait(Start({"--headless", "--frames", "30", "--data-dir", dir.string()})), 0);
    eng::PrefsStore stored(dir / "prefs.db");
    EXPECT_TRUE(stored.HasKey("setup_song_data_version"));
    EXPECT_EQ(stored.GetInt("unlock_song_tutorial"), 1) << "the tutorial song is unlocked from the start";
}

TEST_F(AppShell, InterruptEndsCleanlyAndKeepsTheStore) {
    // Seed the store so we can see it survives the run untouched.
    fs::create_directories(dir);
    {
        eng::PrefsStore store(dir / "prefs.db");
        store.SetInt("kept", 7);
        ASSERT_TRUE(store.Save());
    }
    Child run = Start({"--headless", "--data-dir", dir.string()});  // runs until stopped
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    kill(run.pid, SIGINT);
    EXPECT_EQ(Wait(run), 0);
    eng::PrefsStore reopened(dir / "prefs.db");
    EXPECT_EQ(reopened.GetInt("kept"), 7);
    for (auto& entry : fs::directory_iterator(dir))
        EXPECT_EQ(entry.path().string().find(".corrupt-"), std::string::npos) << entry.path();
}

}  // namespace
