// A committed save must survive the process being killed at any moment,
// including halfway through the next save.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "StorageTestDir.h"
#include "engine/core/base/Log.h"
#include "engine/storage/PrefsStore.h"

namespace eng {
namespace {

namespace fs = std::filesystem;

std::string Key(int round, int i) { return "r" + std::to_string(round) + ".k" + std::to_string(i); }

// Saves one new key after another, acknowledging each committed save on
// `ackFd`, until it is killed. Never returns into the test framework.
[[noreturn]] void SaveForever(const fs::path& file, int round, int ackFd) {
    ::signal(SIGPIPE, SIG_IGN);
    PrefsStore store(file);
    for (int i = 0; i < 10'000'000; ++i) {
        store.SetInt(Key(round, i), i);
        int ack = store.Save() ? i : -1;
        if (::write(ackFd, &ack, sizeof ack) != static_cast<ssize_t>(sizeof ack)) ::_exit(3);
        if (ack < 0) ::_exit(2);
    }
    ::_exit(0);
}

bool ReadInt(int fd, int& out) {
    char* p = reinterpret_cast<char*>(&out);
    size_t got = 0;
    while (got < sizeof out) {
        ssize_t n = ::read(fd, p + got, sizeof out - got);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        got += static_cast<size_t>(n);
    }
    return true;
}

// Kills and reaps the child however the test leaves.
struct Child {
    pid_t pid;
    int status = 0;
    bool reaped = false;
    void KillAndWait() {
        if (reaped) return;
        ::kill(pid, SIGKILL);
        while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
        }
        reaped = true;
    }
    ~Child() { KillAndWait(); }
};

class PrefsCrashTest : public test::StorageTestDir {};

TEST_F(PrefsCrashTest, AcknowledgedSavesSurviveSigkill) {
    const fs::path file = Dir() / "prefs.db";
    constexpr int kAcksBeforeKill = 50;
    std::vector<std::vector<int>> acked;  // per round

    // Several rounds, so later children also start from a file whose last
    // writer was killed.
    for (int round = 0; round < 3; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        int fds[2];
        ASSERT_EQ(::pipe(fds), 0);
        pid_t pid = ::fork();
        ASSERT_GE(pid, 0);
        if (pid == 0) {
            ::close(fds[0]);
            SaveForever(file, round, fds[1]);
        }
        ::close(fds[1]);
        Child child{pid};

        std::vector<int>& acks = acked.emplace_back();
        int ack = 0;
        while (acks.size() < kAcksBeforeKill) {
            ASSERT_TRUE(ReadInt(fds[0], ack)) << "the child stopped early";
            ASSERT_EQ(ack, static_cast<int>(acks.size())) << "a save failed in the child";
            acks.push_back(ack);
        }
        // The child is busy with the next save when this lands.
        child.KillAndWait();
        ASSERT_TRUE(WIFSIGNALED(child.status) && WTERMSIG(child.status) == SIGKILL);
        // Acknowledgements already in the pipe count too.
        while (ReadInt(fds[0], ack)) acks.push_back(ack);
        ::close(fds[0]);

        LogCapture log;
        PrefsStore store(file);
        EXPECT_FALSE(log.Contains(LogLevel::Error, "")) << "the file opens cleanly after the kill";
        EXPECT_TRUE(store.IsOpen());
        for (int r = 0; r <= round; ++r)
            for (int i : acked[static_cast<size_t>(r)]) ASSERT_EQ(store.GetInt(Key(r, i), -1), i) << Key(r, i);
    }
}

}  // namespace
}  // namespace eng
