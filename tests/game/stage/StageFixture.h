/*
 * Gives each stage test its own copy of the state that the engine keeps in statics, and clears it
 * again so that tests can run in any order in one process. SetUp points the data folder, the
 * key-value store and the content root at the fixture's own; TearDown removes the hooks and
 * pointers before the members behind them are destroyed. The derived fixture adds a log sink and
 * turns a few JSON members into a live stage. A fixture that extends either one has to call the
 * base SetUp first and the base TearDown last.
 */
#pragma once
// A fresh world over the stage fixtures: content root tests/game/stage/fixtures, an empty
// key-value store, a private data folder and a level state with a small catalogue. Everything
// process-wide that the stage code touches is put back afterwards.
#include <gtest/gtest.h>
#include <unistd.h>

#include <atomic>
#include <filesystem>
#include <memory>
#include <string>

#include "engine/core/Core.h"
#include "engine/core/base/Log.h"
#include "engine/core/scene/Resources.h"
#include "engine/storage/DataFolder.h"
#include "engine/storage/Prefs.h"
#include "engine/storage/PrefsStore.h"
#include "game/battle/stage/content/MapData.h"
#include "game/music/playback/MusicPlayer.h"
#include "game/state/common/AppConstants.h"
#include "game/state/catalogue/LevelController.h"
#include "game/state/catalogue/SongData.h"

namespace bb::test {

inline std::filesystem::path StageFixtures() { return std::filesystem::path(BEATBOUT_TEST_FIXTURES) / "fixtures"; }

class StageTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id keeps parallel test processes apart and the counter keeps tests within
        // one process apart: the third test of process 4321 gets "bb-stage-4321-2".
        static std::atomic<int> counter{0};
        dataDir_ = std::filesystem::temp_directory_path() /
                   ("bb-stage-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
        std::filesystem::remove_all(dataDir_);
        eng::DataFolder::SetPath(dataDir_);
        eng::Prefs::Use(&store);
        eng::Resources::SetRoot(StageFixtures());
    }

    void TearDown() override {
        AppConstants::ResetToDefaults();
        LevelController::stageHooks = {};
        MusicPlayer::stageMediaOf = nullptr;
        MapData::battleHooks = {};
        Song::isSwapCharacterFreeByDefault = nullptr;
        // The store is a member of this fixture, so the global pointer to it must be dropped
        // before the fixture is destroyed.
        eng::Prefs::Use(nullptr);
        eng::Resources::Reset();
        eng::DataFolder::SetPath({});
        // With an error code a folder that cannot be deleted is left behind instead of throwing
        // out of TearDown.
        std::error_code ec;
        std::filesystem::remove_all(dataDir_, ec);
    }

    static SongPtr MakeSong(const std::string& id, bool builtIn = true, const std::string& weekId = "week1") {
        auto song = std::make_shared<Song>(id, id, id, "singer", true, false, true, false);
        song->weekId = weekId;
        song->isIncludeInBuild = builtIn;
        return song;
    }

    LevelController* MakeLevel() {
        auto catalogue = std::make_shared<SongData>();
        // "song-1" is the beginning of "song-11", so a lookup that compared only beginnings would
        // mix them up.
        for (const char* id : {"song-1", "song-11", "locked"}) catalogue->listSong.push_back(MakeSong(id));
        return eng::GameObject::Create("level")->AddComponent<LevelController>(catalogue);
    }

    // Members are destroyed in reverse order, so the world goes after the store, when TearDown has
    // already detached it.
    eng::World world;
    eng::PrefsStore store;

private:
    std::filesystem::path dataDir_;
};

// Stages built from stage-file keys over the two sample singers, with the warnings they log.
class StageKeysTest : public StageTest {
protected:
    void SetUp() override {
        StageTest::SetUp();
        sink_ = eng::Log::AddSink([this](const eng::LogRecord& r) {
            if (r.level >= eng::LogLevel::Warning) warnings_ += r.text + "\n";
        });
    }
    void TearDown() override {
        // The sink captures this fixture, so it must be removed before the fixture dies; going
        // first also keeps the base clean-up out of the collected warnings.
        eng::Log::RemoveSink(sink_);
        StageTest::TearDown();
    }
    // `keys`: further members of the stage file's object, or "".
    MapData* Build(const std::string& keys) {
        // The comma is added only when there are keys, since JSON allows none before the closing
        // brace.
        const std::string text = R"({"myPlayer": {"character": "sample-pl"}, "opPlayer": {"character": "sample-op"})" +
                                 (keys.empty() ? std::string() : ", " + keys) + "}";
        // The template is kept in a member so that it outlives this call along with the stage
        // built from it. A text that does not load returns null and creates no background.
        stageTemplate_ = MapData::FromJson(text, "maps/keys");
        return stageTemplate_ ? stageTemplate_->Instantiate(eng::GameObject::Create("background")) : nullptr;
    }
    std::shared_ptr<MapData> stageTemplate_;
    std::string warnings_;
    int sink_ = 0;
};

}  // namespace bb::test
