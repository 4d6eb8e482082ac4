// The program without its beat tracker's library: everything that looks for beats says why it
// cannot, and exits 1; a start that does not look for beats never opens the library.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "engine/audio/AubioLibrary.h"
#include "engine/storage/StorageTestDir.h"
#include "game/menus/ClickTrack.h"

namespace {

namespace fs = std::filesystem;

const fs::path kProgram = fs::path(BEATBOUT_BIN_DIR) / "beatbout";

class BeatTrackerMissing : public eng::test::StorageTestDir {
protected:
    // The program with `args` and the tracker's library named `soname`; the exit status and output.
    int Run(const std::string& soname, const std::string& args, std::string& said) {
        const fs::path log = Dir() / "run.log";
        const std::string command = std::string(eng::AubioLibrary::kSonameVariable) + "='" + soname +
                                    "' SDL_AUDIODRIVER=dummy '" + kProgram.string() + "' --headless " + args +
                                    " --data-dir '" + (Dir() / "data").string() + "' > '" + log.string() + "' 2>&1";
        const int status = std::system(command.c_str());
        std::ifstream in(log);
        std::stringstream text;
        text << in.rdbuf();
        said = text.str();
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
};

TEST_F(BeatTrackerMissing, ImportAndChartMakerRefuseWithTheReason) {
    const fs::path data = Dir() / "data";
    fs::create_directories(data / "MusicData");
    bb::test::WriteClickTrack(data / "MusicData" / "clicks.wav", 120.0, 12.0);
    const std::string reason = "the beat tracker's library libbeatbout-no-such-tracker.so.1 cannot be loaded";
    const struct {
        std::string args;
        std::string said;
    } cases[] = {
        {"--record-beats clicks", "beatbout: cannot record the beats of 'clicks' :: " + reason},
        {"--import-song '" + (data / "MusicData" / "clicks.wav").string() + "' --frames 600",
         "beatbout: cannot import '" + (data / "MusicData" / "clicks.wav").string() + "' :: " + reason},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.args);
        std::string said;
        EXPECT_EQ(Run("libbeatbout-no-such-tracker.so.1", c.args, said), 1) << said;
        EXPECT_NE(said.find(c.said), std::string::npos) << said;
    }
    EXPECT_FALSE(fs::exists(data / "clicks.dat")) << "no beat list without a tracker";
}

// Naming a missing library changes nothing for a run that never analyses a song.
TEST_F(BeatTrackerMissing, APlainStartDoesNotNotice) {
    std::string said;
    EXPECT_EQ(Run("libbeatbout-no-such-tracker.so.1", "--frames 30", said), 0) << said;
    EXPECT_EQ(said.find("beat tracker"), std::string::npos) << said;
}

}  // namespace
