// A data folder the program cannot write: the player is told once, on screen, and the run goes
// on with its progress in memory. The program's own loop and scenes, headless, in a child.
#include <gtest/gtest.h>

#include <sys/prctl.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "app/ProgramInChild.h"
#include "engine/core/Core.h"
#include "engine/storage/Prefs.h"
#include "engine/ui/UI.h"
#include "game/screens/popups/SomethingWentWrong.h"
#include "game/screens/popups/StorageNotice.h"
#include "game/state/scene/SceneController.h"

namespace fs = std::filesystem;

namespace {

using app::test::ChildRun;
using app::test::RunInChild;

constexpr long long kFrames = 420;
// A while on the home screen, then the mode select.
constexpr long long kNextScreenFrame = 200;

bool NoticeOnScreen() {
    for (bb::SomethingWentWrong* panel : eng::FindObjectsOfType<bb::SomethingWentWrong>())
        if (panel->gameObject()->activeInHierarchy() && panel->txtContent &&
            panel->txtContent->text() == bb::StorageNotice::kText)
            return true;
    return false;
}

// Logs each time the notice comes on screen, goes on to the mode select, and at the end logs
// the in-memory value the home screen's first-run set-up stores.
void Watch(long long frame) {
    static bool shown = false;
    const bool now = NoticeOnScreen();
    if (now && !shown) eng::Log::Info("Player :: the notice is on screen :: " + eng::SceneManager::ActiveSceneName());
    shown = now;
    if (frame == kNextScreenFrame) eng::SceneManager::LoadScene(bb::SceneController::SCENE_MODE_SELECT);
    if (frame == kFrames - 20)
        eng::Log::Info("Player :: unlock_song_tutorial=" + std::to_string(eng::Prefs::GetInt("unlock_song_tutorial")) +
                       " on " + eng::SceneManager::ActiveSceneName());
}

// Without root's way past permissions, as a player's own account is.
void AsAnOrdinaryUser() {
    if (geteuid() != 0) return;
    if (setgid(65534) != 0 || setuid(65534) != 0) _exit(125);
    prctl(PR_SET_DUMPABLE, 1);  // the leak checker of the sanitizer build attaches to its threads
}

size_t Count(const std::string& text, const std::string& part) {
    size_t n = 0;
    for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + part.size())) ++n;
    return n;
}

class AppDataFolder : public ::testing::Test {
protected:
    void SetUp() override {
        dir = fs::temp_directory_path() /
              ("beatbout-datafolder-" + std::to_string(getpid()) + "-" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir);
        fs::create_directories(dir);
        fs::permissions(dir, fs::perms::all);  // the ordinary user writes its log here
    }
    void TearDown() override {
        std::error_code ec;
        fs::permissions(dir / "read-only", fs::perms::owner_all, ec);
        fs::remove_all(dir, ec);
    }
    fs::path dir;
};

TEST_F(AppDataFolder, AFolderThatCannotBeWrittenIsToldOnceAndPlayGoesOn) {
    struct Case {
        const char* what;
        std::string dataDir;
        bool ordinaryUser;
        size_t notices;
    };
    std::ofstream(dir / "a-file") << "not a folder";
    fs::create_directories(dir / "read-only");
    fs::permissions(dir / "read-only", fs::perms::owner_read | fs::perms::owner_exec | fs::perms::group_read |
                                           fs::perms::group_exec | fs::perms::others_read | fs::perms::others_exec);
    fs::create_directories(dir / "writable");
    fs::permissions(dir / "writable", fs::perms::all);
    const Case cases[] = {
        {"a file", (dir / "a-file").string(), false, 1},
        {"a file further down", (dir / "a-file" / "data").string(), false, 1},
        {"a read-only folder", (dir / "read-only").string(), true, 1},
        {"a folder it can write", (dir / "writable").string(), true, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        app::AppOptions options;
        options.headless = true;
        options.frames = kFrames;
        options.dataDir = c.dataDir;
        const ChildRun run = RunInChild(options, Watch, dir / "child.log", c.ordinaryUser ? AsAnOrdinaryUser : nullptr);
        EXPECT_EQ(run.status, 0) << run.log;
        EXPECT_EQ(Count(run.log, "Player :: the notice is on screen :: Home"), c.notices) << run.log;
        EXPECT_EQ(Count(run.log, "Player :: the notice is on screen"), c.notices) << "once a run: " << run.log;
        // The first-run set-up holds in memory, whether or not it reached the disk.
        EXPECT_NE(run.log.find("Player :: unlock_song_tutorial=1 on ModeSelect2"), std::string::npos) << run.log;
    }
}

}  // namespace
