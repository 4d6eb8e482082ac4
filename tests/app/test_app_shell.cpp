// Runs the real beatbout program headless and checks how it starts and ends.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "engine/storage/FileIO.h"
#include "engine/storage/PrefsStore.h"
#include "game/menus/ClickTrack.h"

namespace fs = std::filesystem;

namespace {

const fs::path kProgram = fs::path(BEATBOUT_BIN_DIR) / "beatbout";

struct Child {
    pid_t pid = -1;
};

// `log`, when given, receives the program's output (its log is on stderr).
Child Start(const std::vector<std::string>& args, const fs::path& log = {}) {
    Child run;
    run.pid = fork();
    if (run.pid == 0) {
        if (!log.empty()) {
            int fd = open(log.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
            if (fd < 0) _exit(126);
            dup2(fd, STDOUT_FILENO);
            dup2(fd, STDERR_FILENO);
            close(fd);
        }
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

// True once `log` holds `line`; false when the program ended or `limit` passed first.
bool WaitForLine(const Child& run, const fs::path& log, const std::string& line,
                 std::chrono::seconds limit = std::chrono::seconds(60)) {
    auto deadline = std::chrono::steady_clock::now() + limit;
    while (std::chrono::steady_clock::now() < deadline) {
        std::ifstream in(log);
        std::stringstream text;
        text << in.rdbuf();
        if (text.str().find(line) != std::string::npos) return true;
        siginfo_t ended{};
        if (waitid(P_PID, static_cast<id_t>(run.pid), &ended, WEXITED | WNOHANG | WNOWAIT) == 0 &&
            ended.si_pid == run.pid)
            return false;  // still to be reaped by Wait
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return false;
}

// The line the program logs once its loop runs.
const std::string kReady = "App :: running";

// The pid of a process that has ended.
pid_t EndedPid() {
    pid_t pid = fork();
    if (pid == 0) _exit(0);
    waitpid(pid, nullptr, 0);
    return pid;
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
        {{"--headless", "--quit-on-battle", "--data-dir", dir.string()}, 0},
        {{"--bogus"}, 2},
        {{"--frames"}, 2},
        {{"--frames", "ten"}, 2},
        {{"--frames", "-5"}, 2},
        {{"--data-dir", ""}, 2},
        {{"--pref"}, 2},
        {{"--pref", "no-value"}, 2},
        {{"--pref", "=1"}, 2},
        {{"--popup"}, 2},
        {{"--popup", "settings"}, 2},
        {{"--headless", "--frames", "30", "--data-dir", dir.string(), "--popup", "exit"}, 0},
        {{"--scene"}, 2},
        {{"--scene", ""}, 2},
        {{"--headless", "--frames", "30", "--data-dir", dir.string(), "--scene", "NoSuchScene"}, 2},
        {{"--headless", "--frames", "30", "--data-dir", dir.string(), "--scene", "ModeSelect2"}, 0},
        {{"--headless", "--frames", "30", "--data-dir", dir.string(), "--scene", "Game"}, 0},
    };
    for (const auto& c : cases) {
        std::string joined;
        for (auto& a : c.args) joined += a + " ";
        EXPECT_EQ(Wait(Start(c.args)), c.status) << joined;
    }
}

// --import-song tells the outcome on the command line: the reason on standard error and status
// 1 for a file it cannot use, the song made and status 0 for music.
TEST_F(AppShell, ImportSongTellsItsOutcome) {
    fs::create_directories(dir);
    const fs::path music = dir / "Tune.wav";
    bb::test::WriteClickTrack(music, 110.0, 8.0);
    std::ofstream(dir / "words.mp3") << "not music";
    const struct {
        std::string file;
        int status;
        std::string said;
    } cases[] = {
        {(dir / "missing.mp3").string(), 1,
         "cannot import '" + (dir / "missing.mp3").string() + "' :: the file does not exist"},
        {(dir / "words.mp3").string(), 1, ":: not an mp3 file"},
        {dir.string(), 1, ":: that is a folder, not a music file"},
        {music.string(), 0, "as imported-tune :: "},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        const fs::path log = dir / "run.log";
        const Child run = Start({"--headless", "--frames", "3000", "--data-dir", (dir / "data").string(),
                                 "--import-song", c.file},
                                log);
        EXPECT_EQ(Wait(run), c.status);
        std::ifstream in(log);
        std::stringstream text;
        text << in.rdbuf();
        EXPECT_NE(text.str().find(c.said), std::string::npos) << text.str().substr(0, 2000);
    }
    EXPECT_EQ(Wait(Start({"--import-song"})), 2);
    // Opened elsewhere, the import never starts: told as a failure when the run ends.
    const fs::path log = dir / "elsewhere.log";
    EXPECT_EQ(Wait(Start({"--headless", "--frames", "30", "--data-dir", (dir / "data").string(), "--scene", "Home",
                          "--import-song", music.string()},
                         log)),
              1);
    std::ifstream in(log);
    std::stringstream text;
    text << in.rdbuf();
    EXPECT_NE(text.str().find("the run ended before the import did"), std::string::npos);
    EXPECT_TRUE(fs::exists(dir / "data" / "MusicData" / "imported-tune.wav"));
}

// The run ends by itself on the first frame that shows the battle, its log says which, and
// nothing it started (the song's decode included) keeps it from a clean end.
TEST_F(AppShell, QuitOnBattleEndsOnTheFirstBattleFrame) {
    const fs::path log = dir / "run.log";
    fs::create_directories(dir);
    ASSERT_EQ(Wait(Start({"--headless", "--quit-on-battle", "--data-dir", dir.string()}, log)), 0);
    const std::string output = eng::ReadFile(log).value_or("");
    const size_t shown = output.find("App :: the battle is shown :: frame ");
    ASSERT_NE(shown, std::string::npos) << output;
    EXPECT_EQ(output.find("[error]"), std::string::npos) << output;
    const int frame = std::stoi(output.substr(shown + std::string("App :: the battle is shown :: frame ").size()));
    EXPECT_GE(frame, 1);
    EXPECT_LE(frame, 3) << "the stage is in place at once, the music decoding behind the overlay";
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
    const fs::path log = dir / "run.log";
    Child run = Start({"--headless", "--data-dir", dir.string()}, log);  // runs until stopped
    ASSERT_TRUE(WaitForLine(run, log, kReady)) << eng::ReadFile(log).value_or("");
    kill(run.pid, SIGINT);
    EXPECT_EQ(Wait(run), 0);
    eng::PrefsStore reopened(dir / "prefs.db");
    EXPECT_EQ(reopened.GetInt("kept"), 7);
    for (auto& entry : fs::directory_iterator(dir))
        EXPECT_EQ(entry.path().string().find(".corrupt-"), std::string::npos) << entry.path();
}

// Changes nothing has saved yet (--pref sets them after the run, past any save the game
// makes in play) are written by the quit, also when the quit is Ctrl+C.
TEST_F(AppShell, InterruptSavesChangesThatWereNotSaved) {
    fs::create_directories(dir);
    const fs::path log = dir / "run.log";
    Child run = Start({"--headless", "--data-dir", dir.string(), "--pref", "quit_int=42", "--pref",
                       "quit_float=0.25", "--pref", "quit_text=on Ctrl+C"},
                      log);
    ASSERT_TRUE(WaitForLine(run, log, kReady)) << eng::ReadFile(log).value_or("");
    kill(run.pid, SIGINT);
    ASSERT_EQ(Wait(run), 0);
    eng::PrefsStore after(dir / "prefs.db");
    EXPECT_EQ(after.GetInt("quit_int"), 42);
    EXPECT_EQ(after.GetFloat("quit_float"), 0.25f);
    EXPECT_EQ(after.GetString("quit_text"), "on Ctrl+C");
}

// The start sweeps what killed saves left behind, and only that.
TEST_F(AppShell, StartRemovesTempsOfEndedWritesOnly) {
    const fs::path stale = dir / (".gamedata.dat.tmp-" + std::to_string(EndedPid()) + "-0");
    const fs::path live = dir / "songs" / (".song-1.dat.tmp-" + std::to_string(getpid()) + "-0");
    fs::create_directories(live.parent_path());
    ASSERT_TRUE(eng::WriteFileAtomic(stale, "half a save"));
    ASSERT_TRUE(eng::WriteFileAtomic(live, "a save in progress"));
    EXPECT_EQ(Wait(Start({"--headless", "--frames", "2", "--data-dir", dir.string()})), 0);
    EXPECT_FALSE(fs::exists(stale));
    EXPECT_TRUE(fs::exists(live));
}

// A prefs.db that links out of the data folder is neither read, written nor moved.
TEST_F(AppShell, PrefsLinkOutOfTheDataFolderIsNotFollowed) {
    const fs::path outside = dir / "outside.db";
    const fs::path data = dir / "data";
    fs::create_directories(data);
    {
        eng::PrefsStore store(outside);
        store.SetInt("kept", 7);
        ASSERT_TRUE(store.Save());
    }
    const std::string bytes = eng::ReadFile(outside).value_or("");
    fs::create_symlink(outside, data / "prefs.db");
    const fs::path log = dir / "run.log";
    EXPECT_EQ(Wait(Start({"--headless", "--frames", "2", "--data-dir", data.string(), "--pref", "kept=8"}, log)),
              0);
    const std::string output = eng::ReadFile(log).value_or("");
    EXPECT_NE(output.find("PrefsStore :: refused"), std::string::npos) << output;
    EXPECT_TRUE(fs::is_symlink(data / "prefs.db"));
    EXPECT_EQ(eng::ReadFile(outside), bytes);
    for (auto& entry : fs::directory_iterator(dir))
        EXPECT_EQ(entry.path().string().find("outside.db-"), std::string::npos) << entry.path();
}

}  // namespace
