// The chart maker: beats recorded from a song's music with the beat tracker, saved under a
// checked name; its song shelf and best score.
#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "app/ProgramInChild.h"
#include "engine/audio/AudioAnalysis.h"
#include "engine/ui/UI.h"
#include "game/menus/ClickTrack.h"
#include "game/modes/skystep/tools/BeatRecording.h"
#include "game/modes/skystep/tools/ChartMakerScene.h"
#include "game/modes/skystep/tools/DNBGenerateDataController.h"
#include "game/modes/skystep/tools/SavingHandler.h"
#include "game/modes/skystep/tools/SongHolder.h"
#include "game/modes/skystep/tools/SongManager.h"
#include "game/modes/skystep/tools/SongSkyStep.h"
#include "game/state/storage/BinarySaveStore.h"
#include "support/ProgramWorld.h"

namespace bb {
namespace {

namespace fs = std::filesystem;

// One beat every 60 / 100 = 0.6 s: 0.5, 1.1, 1.7 and so on, up to 11.9 within the 12 seconds.
constexpr double kBpm = 100.0;
// WriteClickTrack() is not given this offset, so it has to match where that function puts its
// first click.
constexpr double kFirstBeat = 0.5;
constexpr double kSeconds = 12.0;

// Every recorded beat lies on the track's beat grid and every click was recorded, within 30 ms.
void ExpectBeatsOfClickTrack(const std::vector<float>& recorded, const std::vector<double>& clicks) {
    const double period = 60.0 / kBpm;
    // An empty list would pass the first and the last loop without a single check. The assertion
    // leaves only this helper, not the calling test.
    ASSERT_FALSE(recorded.empty());
    for (float t : recorded) {
        // The nearest grid beat: 1.72 gives (1.72 - 0.5) / 0.6 = 2.03, so k is 2 and the beat 1.7,
        // a pass at 0.02 off; 1.74 would fail at 0.04.
        const double k = std::round((t - kFirstBeat) / period);
        EXPECT_NEAR(t, kFirstBeat + k * period, 0.030) << "a beat off the grid";
    }
    // The loop above accepts a list with beats left out, so each click must also find a recorded
    // beat near it.
    for (double click : clicks) {
        double nearest = 1e9;
        for (float t : recorded) nearest = std::min(nearest, std::fabs(t - click));
        EXPECT_LE(nearest, 0.030) << "the click at " << click << " s";
    }
    // Two records with the same time would satisfy both loops above; only this one turns them
    // down.
    for (size_t i = 1; i < recorded.size(); ++i) EXPECT_GT(recorded[i], recorded[i - 1]) << "rising";
}

// Runs the program on the chart maker scene. The recording component is found in that scene, so
// the pointer is meant for use only while the scene is loaded.
class ChartMakerScene_ : public test::ProgramWorld {
protected:
    void SetUp() override {
        ProgramWorld::SetUp();
        // A fatal failure in the base SetUp() returns only from that function, so it must be
        // looked up before world_ is used.
        if (HasFatalFailure()) return;
        world_->LoadScene(ChartMakerScene::kSceneName);
        Tick(3);
        ASSERT_EQ(ActiveScene(), ChartMakerScene::kSceneName);
        recording = eng::FindObjectOfType<BeatRecording>();
        ASSERT_NE(recording, nullptr);
    }

    BeatRecording* recording = nullptr;
};

TEST_F(ChartMakerScene_, RecordsTheBeatsOfAClickTrackAndSavesThem) {
    fs::create_directories(Dir() / "MusicData");
    const std::vector<double> clicks = test::WriteClickTrack(Dir() / "MusicData" / "clicks.wav", kBpm, kSeconds);
    eng::LogCapture log;
    recording->Begin("clicks");
    // The tracker runs on a worker while headless frames race ahead: give it real time.
    const auto aMoment = [] { std::this_thread::sleep_for(std::chrono::milliseconds(1)); };
    // The limit is 18000 frames, at least 18 seconds of real time with a 1 ms pause per frame.
    ASSERT_TRUE(TickUntil([&] { return recording->isFinished(); }, 60 * 60 * 5, aMoment)) << "a 12 s song";
    // isFinished() is also true after a failure, so the state tells the two apart.
    ASSERT_EQ(recording->state(), BeatRecording::State::Saved) << recording->message();
    EXPECT_TRUE(log.Contains("StartGenerateData :: songID :: clicks -- songName :: clicks -- singer :: "));
    EXPECT_TRUE(log.Contains("FinishGenerateData"));
    EXPECT_TRUE(log.Contains("numNote :: " + std::to_string(recording->beatCount())));
    EXPECT_TRUE(log.Contains("Beat!!! --- currentTime :: "));

    const std::optional<std::vector<float>> saved = BinarySaveStore::Instance().Load<std::vector<float>>("clicks");
    ASSERT_TRUE(saved);
    EXPECT_EQ(static_cast<int>(saved->size()), recording->beatCount());
    ExpectBeatsOfClickTrack(*saved, clicks);
    EXPECT_TRUE(fs::exists(Dir() / "clicks.dat"));
    auto* recorder = eng::FindObjectOfType<DNBGenerateDataController>();
    ASSERT_NE(recorder, nullptr);
    EXPECT_EQ(recorder->lastSpectrum().size(), static_cast<size_t>(eng::AudioAnalysis::kBands))
        << "the spectrum of the playing song reached the recorder";
}

TEST_F(ChartMakerScene_, FinishingBeforeAnyBeatSavesAnEmptyList) {
    auto* recorder = eng::FindObjectOfType<DNBGenerateDataController>();
    ASSERT_NE(recorder, nullptr);
    // The recorder is driven directly, without BeatRecording, so no song is started and no beat is
    // expected.
    recorder->songID = "quiet";
    // A list already under this name shows that finishing with no beats overwrites it instead of
    // leaving it.
    BinarySaveStore::Instance().Save(std::vector<float>{1.f, 2.f}, "quiet");
    eng::LogCapture log;
    recorder->StartGenerateData();
    Tick(2);
    EXPECT_TRUE(recorder->FinishGenerateData());
    EXPECT_TRUE(log.Contains("numNote :: 0"));
    EXPECT_FALSE(recorder->isPlaying);
    const auto saved = BinarySaveStore::Instance().Load<std::vector<float>>("quiet");
    ASSERT_TRUE(saved);
    EXPECT_TRUE(saved->empty()) << "the earlier list is replaced";

    // The name is checked on finishing, not on starting. Since a list is saved under its name plus
    // .dat in the data folder, this one would land in the parent folder, which is where the last
    // check looks.
    recorder->songID = "../quiet";
    recorder->StartGenerateData();
    EXPECT_FALSE(recorder->FinishGenerateData());
    EXPECT_TRUE(log.Contains(eng::LogLevel::Error, "DNBGenerateDataController :: refused save name :: ../quiet"));
    EXPECT_FALSE(fs::exists(Dir().parent_path() / "quiet.dat"));
}

TEST_F(ChartMakerScene_, ASongItCannotRecordIsToldAndNothingIsWritten) {
    fs::create_directories(Dir() / "MusicData");
    // The temporary stream closes at the end of the statement, so the text is in the file before
    // decoding starts.
    std::ofstream(Dir() / "MusicData" / "noise.wav") << "not a wave file";
    const struct {
        const char* id;
        const char* said;
    } cases[] = {
        {"nosuchsong", "no music for song 'nosuchsong'"},
        {"noise", "the music of 'noise' does not decode"},
        {"../outside", "cannot name a beat list"},
    };
    // The music decodes on a worker: frames that take no time at all must still wait for it.
    const auto aMoment = [] { std::this_thread::sleep_for(std::chrono::milliseconds(1)); };
    // One recording object serves all cases, so Begin() must work again after a failure; matching
    // each case's own message shows that the result is not left over from the one before.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.id);
        recording->Begin(c.id);
        ASSERT_TRUE(TickUntil([&] { return recording->isFinished(); }, 600, aMoment));
        EXPECT_EQ(recording->state(), BeatRecording::State::Failed);
        EXPECT_NE(recording->message().find(c.said), std::string::npos) << recording->message();
    }
    for (const auto& entry : fs::directory_iterator(Dir()))
        EXPECT_NE(entry.path().extension(), ".dat") << entry.path();
}

// An accepted name becomes a file name in the data folder. Separators, a colon or dots could lead
// it elsewhere, and "gamedata" would replace the player's own save.
TEST(ChartMakerNames, SaveNamesWithSeparatorsDotsOrTheGamesOwnAreRefused) {
    const struct {
        const char* name;
        bool accepted;
    } cases[] = {
        {"bopeebo", true},      {"week-2_song", true},  {"", false},           {"a/b", false},
        {"a\\b", false},        {"..", false},          {"a..b", false},       {"../x", false},
        {".hidden", false},     {"c:song", false},      {"gamedata", false},   {"list_all_songs_from_server", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(DNBGenerateDataController::IsAcceptedSaveName(c.name), c.accepted) << "'" << c.name << "'";
}

// The command line: the outcome on standard output or error, and the exit status.
class RecordBeatsCommand : public eng::test::StorageTestDir {};

TEST_F(RecordBeatsCommand, TellsTheOutcomeAndSavesTheBeats) {
    const fs::path data = Dir() / "data";
    fs::create_directories(data / "MusicData");
    const std::vector<double> clicks = test::WriteClickTrack(data / "MusicData" / "clicks.wav", kBpm, kSeconds);
    const struct {
        const char* id;
        int status;
        std::string said;
    } cases[] = {
        {"clicks", 0, "beatbout: recorded "},
        {"missing", 1, "beatbout: cannot record the beats of 'missing' :: no music for song 'missing'"},
        {"gamedata", 1, "cannot name a beat list"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.id);
        app::AppOptions options;
        options.headless = true;
        options.dataDir = data.string();
        options.recordBeats = c.id;
        const app::test::ChildRun run = app::test::RunInChild(options, nullptr, Dir() / "child.log");
        EXPECT_EQ(run.status, c.status) << run.log;
        EXPECT_NE(run.log.find(c.said), std::string::npos) << run.log;
    }
    EXPECT_FALSE(fs::exists(data / "gamedata.dat")) << "the player's save is not replaced";

    // The child wrote into its own data folder; this process has to be pointed at the same one to
    // load the list.
    eng::DataFolder::SetPath(data);
    const auto saved = BinarySaveStore::Instance().Load<std::vector<float>>("clicks");
    // The path is reset before the assertion, because a failed ASSERT returns at once and would
    // leave it set for later tests.
    eng::DataFolder::SetPath({});
    ASSERT_TRUE(saved);
    ExpectBeatsOfClickTrack(*saved, clicks);
}

// --- the song shelf and the best score

class ChartMakerShelf : public eng::test::StorageTestDir {
protected:
    void SetUp() override {
        StorageTestDir::SetUp();
        eng::Prefs::Use(&prefs);
    }
    // The store is a member of the fixture, so Prefs must let go of it before the fixture is
    // destroyed.
    void TearDown() override {
        eng::Prefs::Use(nullptr);
        StorageTestDir::TearDown();
    }
    eng::PrefsStore prefs;
    eng::World world;
};

TEST_F(ChartMakerShelf, SongsAreReadByNameAndBrokenFilesSkipped) {
    const fs::path folder = Dir() / "Songs";
    fs::create_directories(folder);
    // Written b before a, so the order checked below comes from LoadSongs() and not from the order
    // of creation.
    std::ofstream(folder / "b-song.json") << R"({"song": "Music/b.mp3", "BPM": 128})";
    std::ofstream(folder / "a-song.json") << R"({"song": "Music/a.wav", "BPM": 1e12})";
    // Well-formed JSON, but without the "song" entry that the other two have.
    std::ofstream(folder / "broken.json") << R"({"BPM": 90)";
    std::ofstream(folder / "notes.txt") << "not a song";
    eng::LogCapture log;
    const auto songs = SongManager::LoadSongs(folder);
    ASSERT_EQ(songs.size(), 2u);
    EXPECT_EQ(songs[0]->name, "a-song");
    EXPECT_EQ(songs[0]->BPM, SongSkyStep::kMaxBpm) << "a tempo from a file is bounded";
    EXPECT_EQ(songs[1]->name, "b-song");
    EXPECT_EQ(songs[1]->songFile, "Music/b.mp3");
    EXPECT_EQ(songs[1]->BPM, 128);
    EXPECT_TRUE(log.Contains("SongSkyStep :: not a song :: broken"));
    EXPECT_EQ(songs[1]->song(), nullptr) << "missing music is no crash";
    EXPECT_TRUE(SongManager::LoadSongs(Dir() / "nowhere").empty());
}

TEST_F(ChartMakerShelf, ARowLightsOneStarPerStarEarned) {
    eng::GameObject* row = eng::GameObject::Create("row");
    auto* holder = row->AddComponent<SongHolder>();
    for (auto& star : holder->stars) star = eng::GameObject::Create("star", row)->AddComponent<eng::Image>();
    holder->songName = eng::GameObject::Create("name", row)->AddComponent<eng::Text>();
    auto song = std::make_shared<SongSkyStep>();
    song->name = "hop";
    // Star i is lit when i < stars: 2 lights stars 0 and 1 and leaves star 2 dark. The count is
    // read from the preference named after the song, "hop" plus "Stars".
    for (int stars : {0, 2, 3}) {
        eng::Prefs::SetInt("hopStars", stars);
        holder->SetSong(song);
        EXPECT_EQ(song->stars, stars);
        for (int i = 0; i < 3; ++i)
            EXPECT_EQ(holder->stars[static_cast<size_t>(i)]->color(),
                      i < stars ? holder->activeStars : holder->inactiveStars)
                << stars << " stars, star " << i;
        EXPECT_EQ(holder->songName->text(), "hop");
    }
}

TEST_F(ChartMakerShelf, BestScoreIsLoadedOnWakingAndSavedUnderItsKey) {
    // Set before Instance() is called, since the handler reads the score as it wakes.
    eng::Prefs::SetInt("bestScore", 41);
    SavingHandler* handler = SavingHandler::Instance();
    ASSERT_NE(handler, nullptr);
    EXPECT_EQ(handler->bestScore, 41);
    handler->bestScore = 57;
    handler->SaveData();
    EXPECT_EQ(eng::Prefs::GetInt("bestScore"), 57);
}

}  // namespace
}  // namespace bb
