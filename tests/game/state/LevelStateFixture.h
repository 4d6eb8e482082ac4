/*
 * Gives each test its own world, preferences and data folder, and builds small catalogues by hand.
 * SetUp points the engine's shared services at these before a test creates any component. TearDown
 * then clears the static lists and hooks, since they outlive the test object and would leak into
 * the next test of the same process.
 */
#pragma once
// A fresh world, an empty key-value store, the repo's content root and a private data folder
// for tests of the level state and the catalogue; every process-wide value they touch is put
// back afterwards.
#include <gtest/gtest.h>
#include <unistd.h>

#include <atomic>
#include <filesystem>
#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Core.h"
#include "engine/core/base/Random.h"
#include "engine/core/scene/Resources.h"
#include "engine/storage/DataFolder.h"
#include "engine/storage/Prefs.h"
#include "engine/storage/PrefsStore.h"
#include "game/state/common/AppConstants.h"
#include "game/state/scene/GameStatic.h"
#include "game/state/catalogue/LevelController.h"
#include "game/state/catalogue/ListSongController.h"
#include "game/state/catalogue/SongData.h"

namespace bb::test {

inline std::filesystem::path RepoRoot() {
    // Climbs three levels from the fixtures path, so /r/tests/a/fixtures gives /r. A trailing
    // slash in the macro would use up one of the steps.
    return std::filesystem::path(BEATBOUT_TEST_FIXTURES).parent_path().parent_path().parent_path();
}

// One catalogue entry for hand-made catalogues.
struct SongEntry {
    // The defaults let a test name just the fields it cares about, as in {.id = "s1", .week = 1}.
    std::string id;
    int week = 1;
    bool freePlayOnly = false;
    bool noteUp = true;
    std::string weekId = {};
    std::string name = {};
    std::string singer = {};
};

inline std::shared_ptr<SongData> MakeCatalogue(std::initializer_list<SongEntry> entries) {
    auto data = std::make_shared<SongData>();
    for (const SongEntry& s : entries) {
        // The file id is left empty, so GetFileId falls back to the song id; an entry without a
        // name shows its id as well.
        auto song = std::make_shared<Song>(s.id, "", s.name.empty() ? s.id : s.name, s.singer, false, false, true, true);
        // The two weeks are separate fields and start out equal, as they do in a loaded catalogue.
        song->week = song->authoredWeek = s.week;
        song->isFreePlayOnly = s.freePlayOnly;
        song->hasNoteUpMode = s.noteUp;
        song->weekId = s.weekId;
        data->listSong.push_back(song);
    }
    return data;
}

inline std::vector<std::string> Ids(const std::vector<SongPtr>& songs) {
    std::vector<std::string> out;
    // A null song becomes visible text, so a comparison fails with a readable difference; Weeks
    // below has no such guard and needs non-null songs.
    for (const SongPtr& s : songs) out.push_back(s ? s->id : "<null>");
    return out;
}

inline std::vector<int> Weeks(const std::vector<SongPtr>& songs) {
    std::vector<int> out;
    for (const SongPtr& s : songs) out.push_back(s->week);
    return out;
}

class LevelStateTest : public ::testing::Test {
protected:
    void SetUp() override {
        static std::atomic<int> counter{0};
        // The process id separates test programs running side by side, and the counter separates
        // tests within one. A folder left by an earlier process with the same id is removed before
        // use.
        dataDir_ = std::filesystem::temp_directory_path() /
                   ("bb-level-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
        std::filesystem::remove_all(dataDir_);
        eng::DataFolder::SetPath(dataDir_);
        eng::Prefs::Use(&store);
        eng::Resources::SetRoot(RepoRoot() / "content");
        // A fixed seed makes draws from the default generator repeat from run to run.
        eng::Random::Default().Seed(7);
    }

    void TearDown() override {
        AppConstants::ResetToDefaults();
        ListSongController::listSongIds.clear();
        // This list returns to its starting content, the tutorial, and not to empty.
        ListSongController::listSongIdsDefaultUnlock = {Song::TutorialId};
        ListSongController::listAllSongs.clear();
        ListSongController::listOnlineSongs.clear();
        ListSongController::readChartTitle = nullptr;
        LevelController::stageHooks = {};
        LevelController::remoteWeekBannerCount = nullptr;
        Song::isSwapCharacterFreeByDefault = nullptr;
        GameStatic::openUrl = nullptr;
        GameStatic::startFadeOverlay = nullptr;
        GameStatic::endFadeOverlay = nullptr;
        GameStatic::signInToPlayService = nullptr;
        GameStatic::IsConnectedPlayService = false;
        // The store is a member of the test object, so Prefs must let go of it before that object
        // is destroyed.
        eng::Prefs::Use(nullptr);
        eng::Resources::Reset();
        eng::DataFolder::SetPath({});
        std::error_code ec;
        // The error_code form keeps a failed removal from throwing out of TearDown.
        std::filesystem::remove_all(dataDir_, ec);
    }

    // The level state, woken on an object of its own.
    LevelController* MakeLevel(std::shared_ptr<SongData> catalogue) {
        // With a null catalogue the level loads the built-in one from the current content root,
        // which the catalogue tests rely on.
        return eng::GameObject::Create("level")->AddComponent<LevelController>(std::move(catalogue));
    }

    GameStatic* MakeHub(std::shared_ptr<SongData> catalogue) {
        return eng::GameObject::Create("hub")->AddComponent<GameStatic>(std::move(catalogue));
    }

    const std::filesystem::path& dataDir() const { return dataDir_; }

    eng::World world;
    eng::PrefsStore store;

private:
    std::filesystem::path dataDir_;
};

}  // namespace bb::test
