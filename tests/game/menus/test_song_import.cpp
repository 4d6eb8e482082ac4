// Importing a song from a music file, through the program's own scenes: the analysis of a click
// track whose beats are known, the files that cannot be used, and an imported song played by a
// bot to its result and then found in free play.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <thread>
#include <cmath>
#include <fstream>
#include <vector>

#include "app/StoryBot.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/RhythmAnalyzer.h"
#include "engine/core/base/Log.h"
#include "game/battle/hud/GameUI.h"
#include "game/battle/stage/setup/MapDataLoader.h"
#include "game/music/playback/MusicController.h"
#include "game/screens/convert/ImportedSongs.h"
#include "game/screens/convert/RhythmDataConverter.h"
#include "game/screens/select/CharacterSelect.h"
#include "game/state/ui/CommonPopup.h"
#include "game/state/scene/GameStatic.h"
#include "game/state/catalogue/LevelController.h"
#include "game/state/catalogue/ListSongController.h"
#include "game/menus/ClickTrack.h"
#include "support/ProgramWorld.h"

namespace fs = std::filesystem;
using bb::RhythmDataConverter;

namespace {

// ---------------------------------------------------------------- beats of a click track

struct ClickCase {
    double bpm;
    int rate;
};

class ClickTrackBeats : public eng::test::StorageTestDir, public ::testing::WithParamInterface<ClickCase> {};

TEST_P(ClickTrackBeats, AreFoundWithin30Ms) {
    const ClickCase c = GetParam();
    const fs::path file = Dir() / "clicks.wav";
    const std::vector<double> truth = bb::test::WriteClickTrack(file, c.bpm, 60.0, 0.5, c.rate);
    std::shared_ptr<eng::AudioClip> clip = eng::AudioClip::LoadFile(file);
    ASSERT_NE(clip, nullptr);
    const eng::RhythmData rhythm = eng::RhythmAnalyzer::Analyse(*clip, RhythmDataConverter::kAnalysisSetting);

    int found = 0;
    double worst = 0.0;
    for (double t : truth) {
        auto near = std::lower_bound(rhythm.beats.begin(), rhythm.beats.end(), t - 0.030);
        if (near != rhythm.beats.end() && std::abs(*near - t) <= 0.030) {
            ++found;
            worst = std::max(worst, std::abs(*near - t));
        }
    }
    EXPECT_GE(found, static_cast<int>(std::ceil(0.95 * static_cast<double>(truth.size()))))
        << found << " of " << truth.size() << " beats at " << c.bpm << " bpm";
    EXPECT_NEAR(rhythm.bpm, c.bpm, 2.0);
    // Every click is a hit of its own, and nothing else is.
    EXPECT_NEAR(static_cast<double>(rhythm.onsets.size()), static_cast<double>(truth.size()), 2.0);
    EXPECT_NEAR(rhythm.length, 60.0, 0.01);
}

INSTANTIATE_TEST_SUITE_P(Tempos, ClickTrackBeats,
                         ::testing::Values(ClickCase{90.0, 44100}, ClickCase{120.0, 48000}, ClickCase{150.0, 44100}));

// ---------------------------------------------------------------- the program's import flow

class ImportProgram : public bb::test::ProgramWorld {
protected:
    ImportProgram() {
        dataFolder_ = "data";
        screenWidth_ = 720;
        screenHeight_ = 1280;
    }

    void SetUp() override {
        ProgramWorld::SetUp();
        world_->LoadScene(bb::SceneController::SCENE_MODE_SELECT);
        world_->RunFrames(3);
    }
    void TearDown() override {
        ProgramWorld::TearDown();
        bb::ListSongController::listAllSongs.clear();
    }

    bool Shown(const char* name) {
        eng::GameObject* go = eng::GameObject::Find(name);
        return go && go->activeInHierarchy();
    }
    // Starts an import on the mode-select screen and waits until it has failed or made a song.
    RhythmDataConverter* Import(const fs::path& file) {
        RhythmDataConverter* converter = RhythmDataConverter::CreateOnModeSelect();
        if (!converter) return nullptr;
        converter->Import(file);
        using State = RhythmDataConverter::State;
        // The decode and the analysis run on threads of their own, in real time.
        TickUntil([&] { return converter->state == State::Failed || converter->state == State::Choosing; }, 20000,
                  [] { std::this_thread::sleep_for(std::chrono::microseconds(500)); });
        world_->RunFrames(60);  // the overlay fades out
        return converter;
    }

};

struct BadFile {
    const char* name;
    std::function<void(const fs::path&)> make;  // leaves nothing at the path when empty
    const char* reason;                          // a part of the message the player reads
};

void WriteText(const fs::path& file, const std::string& text) { std::ofstream(file, std::ios::binary) << text; }

TEST_F(ImportProgram, FilesThatCannotBeUsedAreRefusedWithAMessageAndTheMenuGoesOn) {
    const std::vector<BadFile> cases = {
        {"missing.mp3", nullptr, "does not exist"},
        {"folder.mp3", [](const fs::path& f) { fs::create_directory(f); }, "folder"},
        {"empty.wav", [](const fs::path& f) { WriteText(f, ""); }, "empty"},
        {"text.mp3", [](const fs::path& f) { WriteText(f, std::string(4000, 'x')); }, "not an mp3"},
        {"picture.wav", [](const fs::path& f) { WriteText(f, "\x89PNG\r\n\x1a\n0000000000000000"); }, "not a wave"},
        {"notes.txt", [](const fs::path& f) { WriteText(f, "la la la"); }, "only .mp3 and .wav"},
        // The header promises a minute; the file ends after it.
        {"truncated.wav",
         [](const fs::path& f) {
             std::ofstream out(f, std::ios::binary);
             bb::test::WriteWaveHeader(out, 44100, 1, 44100 * 2 * 60);
             out.write(std::string(44100, '\0').data(), 44100);
         },
         "too short"},
        {"zero.wav",
         [](const fs::path& f) {
             std::ofstream out(f, std::ios::binary);
             bb::test::WriteWaveHeader(out, 44100, 2, 0);
         },
         "too short (0 s"},
        // Two hours, sparse on disk: refused from its header, never decoded.
        {"two-hours.wav",
         [](const fs::path& f) {
             const std::uint32_t bytes = 8000u * 2u * 7200u;
             {
                 std::ofstream out(f, std::ios::binary);
                 bb::test::WriteWaveHeader(out, 8000, 1, bytes);
             }
             fs::resize_file(f, 44 + bytes);
         },
         "too long (120 min"},
        // Music-length silence: nothing to make notes of.
        {"silence.wav",
         [](const fs::path& f) {
             std::ofstream out(f, std::ios::binary);
             bb::test::WriteWaveHeader(out, 8000, 1, 8000 * 2 * 10);
             out.write(std::string(8000 * 2 * 10, '\0').data(), 8000 * 2 * 10);
         },
         "no beats"},
    };
    for (const BadFile& c : cases) {
        SCOPED_TRACE(c.name);
        const fs::path file = Dir() / c.name;
        if (c.make) c.make(file);
        eng::LogCapture log;
        RhythmDataConverter* converter = Import(file);
        ASSERT_NE(converter, nullptr);
        EXPECT_EQ(converter->state, RhythmDataConverter::State::Failed);
        EXPECT_NE(converter->error.find(c.reason), std::string::npos) << converter->error;
        // A file that does not load says so in the log, before any analysis.
        EXPECT_EQ(log.Contains(std::string(RhythmDataConverter::kFileLoadErrorLog) + converter->error),
                  std::string(c.reason) != "no beats");
        // The player reads it in the message box, and no song is held for the battle.
        bb::CommonPopup* popup = bb::CommonPopup::ins.get();
        ASSERT_NE(popup, nullptr);
        ASSERT_TRUE(popup->container && popup->container->activeInHierarchy());
        EXPECT_NE(popup->messageText->text().find(c.reason), std::string::npos) << popup->messageText->text();
        EXPECT_EQ(bb::LevelController::ins->customSongData, nullptr);
        EXPECT_EQ(bb::LevelController::ins->customAudioClip, nullptr);
        EXPECT_FALSE(Shown(RhythmDataConverter::kPlayButtonName));
        Click(popup->button1->gameObject());
        world_->RunFrames(40);
        EXPECT_FALSE(popup->container->activeInHierarchy());
        eng::Object::Destroy(converter->gameObject());
        world_->RunFrames(1);
    }
    // Nothing was stored, and the menu still leads on.
    EXPECT_FALSE(fs::exists(eng::DataFolder::Path() / bb::ImportedSongs::kListFile));
    EXPECT_FALSE(fs::exists(eng::DataFolder::Path() / "MusicData"));
    Click(eng::GameObject::Find("BtnFreePlay"));
    EXPECT_TRUE(TickUntil([&] { return ActiveScene() == bb::SceneController::SCENE_LEVEL_SELECT; }, 600));
}

TEST_F(ImportProgram, AnImportedSongPlaysToItsResultAndStaysInFreePlay) {
    const fs::path file = Dir() / "My Song (demo).wav";
    bb::test::WriteClickTrack(file, 120.0, 20.0, 1.0, 44100);
    RhythmDataConverter* converter = Import(file);
    ASSERT_NE(converter, nullptr);
    ASSERT_EQ(converter->state, RhythmDataConverter::State::Choosing) << converter->error;
    const std::string id = converter->importedSong->id;
    EXPECT_EQ(id, "imported-my-song-demo");
    EXPECT_EQ(converter->importedSong->songName, "My Song (demo)");
    // The singer panel is open with its Play button; the converter's overlay is gone again.
    ASSERT_TRUE(converter->characterSelect && converter->characterSelect->gameObject()->activeInHierarchy());
    ASSERT_TRUE(Shown(RhythmDataConverter::kPlayButtonName));
    EXPECT_FALSE(Shown("BtnNext")) << "the panels' own NEXT would sit under PLAY";
    EXPECT_EQ(eng::FindObjectOfType<bb::AlphaLoading>(), nullptr) << "the analysis overlay is still up";

    Click(eng::GameObject::Find(RhythmDataConverter::kPlayButtonName));
    ASSERT_TRUE(TickUntil([&] { return ActiveScene() == bb::SceneController::SCENE_GAME; }, 900)) << ActiveScene();
    EXPECT_EQ(bb::LevelController::ins->gameMode, bb::GameMode::FreePlay);

    ASSERT_TRUE(TickUntil([] { return bb::GameController::THIS != nullptr; }, 600));
    bb::GameController& battle = *bb::GameController::THIS;
    bb::test::Bot bot(battle);
    // A stage may open with its intro and dialogue: the bot taps through them.
    ASSERT_TRUE(TickUntil([&] { return battle.IsMusicStarted(); }, 60 * 60, [&] { bot.BeforeFrame(); }));
    EXPECT_EQ(battle.songID, id);
    EXPECT_EQ(eng::FindObjectOfType<bb::AlphaLoading>(), nullptr) << "the start's overlay covers the battle";
    // No stage was chosen: a built-in song's stage dresses the import.
    ASSERT_TRUE(battle.mapDataLoader);
    const std::string stage = battle.mapDataLoader->selectedMapId;
    EXPECT_NE(bb::LevelController::ins->GetSong(stage), nullptr) << stage;
    EXPECT_EQ(stage.rfind(bb::ImportedSongs::kIdPrefix, 0), std::string::npos) << stage;
    bb::GameUI& ui = *battle.gameUI;
    auto over = [&] {
        return bb::test::IsShown(ui.gGameResult) || bb::test::IsShown(ui.gGameOver) ||
               bb::test::IsShown(ui.gReplayScreen);
    };
    ASSERT_TRUE(TickUntil(over, 60 * 40, [&] { bot.BeforeFrame(); }));
    bot.LiftAll();
    ASSERT_TRUE(bb::test::IsShown(ui.gGameResult)) << "the song ended in a loss panel: " << battle.missCount
                                                   << " missed, " << bot.presses << " pressed, music at "
                                                   << battle.musicController->GetCurrentTimePlay();
    EXPECT_GT(bot.presses, 5);
    EXPECT_EQ(battle.missCount, 0);
    EXPECT_GT(battle.score, 0);

    // Kept for later runs: a fresh catalogue finds it with its chart and music.
    bb::SongData fresh;
    EXPECT_EQ(bb::ImportedSongs::AddTo(fresh), 1);
    ASSERT_NE(fresh.FindSong(id), nullptr);
    EXPECT_EQ(fresh.FindSong(id)->songName, "My Song (demo)");
    EXPECT_TRUE(bb::GameStatic::isSongUnlock(id));
    // The free-play list, reached the way a player goes there, holds it.
    world_->LoadScene(bb::SceneController::SCENE_MODE_SELECT);
    ASSERT_TRUE(TickUntil([&] { return ActiveScene() == bb::SceneController::SCENE_MODE_SELECT; }, 600));
    world_->RunFrames(60);
    Click(eng::GameObject::Find("BtnFreePlay"));
    ASSERT_TRUE(TickUntil([&] { return ActiveScene() == bb::SceneController::SCENE_LEVEL_SELECT; }, 600));
    world_->RunFrames(5);
    EXPECT_NE(std::find_if(bb::ListSongController::listAllSongs.begin(), bb::ListSongController::listAllSongs.end(),
                           [&](const bb::SongPtr& s) { return s->id == id; }),
              bb::ListSongController::listAllSongs.end())
        << "not in the free-play list";
}

TEST_F(ImportProgram, WithoutAnAdTheSongWaitsOnThePanel) {
    ads_.SetWhenEmpty({false, eng::ScriptedShow::Watched});
    const fs::path file = Dir() / "waits.wav";
    bb::test::WriteClickTrack(file, 100.0, 12.0, 0.5, 44100);
    RhythmDataConverter* converter = Import(file);
    ASSERT_NE(converter, nullptr);
    ASSERT_EQ(converter->state, RhythmDataConverter::State::Choosing) << converter->error;
    eng::LogCapture log;
    Click(eng::GameObject::Find(RhythmDataConverter::kPlayButtonName));
    world_->RunFrames(120);
    // Told, and still on the panel with the song held for another try.
    EXPECT_TRUE(log.Contains(RhythmDataConverter::kNoAdsLog));
    EXPECT_EQ(ActiveScene(), bb::SceneController::SCENE_MODE_SELECT);
    EXPECT_EQ(converter->state, RhythmDataConverter::State::Choosing);
    EXPECT_TRUE(Shown(RhythmDataConverter::kPlayButtonName));
    EXPECT_NE(bb::LevelController::ins->customSongData, nullptr);
    EXPECT_EQ(eng::FindObjectOfType<bb::AlphaLoading>(), nullptr) << "the ad's overlay is still up";

    // The player gives up on it and plays a built-in song: that song's own chart and music.
    Click(eng::GameObject::Find("BtnBack"));
    bb::LevelController::ins->StartGame(bb::GameMode::FreePlay, "banh-xeo-boogie");
    world_->LoadScene(bb::SceneController::SCENE_GAME);
    ASSERT_TRUE(TickUntil([] { return bb::GameController::THIS && bb::GameController::THIS->IsMusicStarted(); }, 1200));
    const bb::MusicController& music = *bb::GameController::THIS->musicController;
    ASSERT_NE(music.levelData, nullptr);
    EXPECT_NE(music.levelData, bb::LevelController::ins->customSongData);
    EXPECT_EQ(music.levelData->songName.value_or(""), "Bánh Xèo Boogie");
    EXPECT_GT(music.bpm, 0);
    EXPECT_NE(music.bpm, bb::LevelController::ins->customSongData->bpm);
}

// ---------------------------------------------------------------- names made from file names

TEST(ImportedSongNames, AreConfinedToTheDataFolder) {
    const struct {
        const char* file;
        const char* id;
        const char* name;
    } cases[] = {
        {"/music/Cool Track.mp3", "imported-cool-track", "Cool Track"},
        {"../../etc/passwd.wav", "imported-passwd", "passwd"},
        {"..wav", "imported-song", "."},
        {"/m/..\\..\\evil.mp3", "imported-evil", "..\\..\\evil"},
        {"/m/Bài hát.mp3", "imported-b-i-h-t", "Bài hát"},
        {"/m/\x01\x02tab\there.wav", "imported-tab-here", "tabhere"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        EXPECT_EQ(bb::ImportedSongs::SongIdFor(c.file), c.id);
        EXPECT_EQ(bb::ImportedSongs::SongNameFor(c.file), c.name);
    }
    const std::string longId = bb::ImportedSongs::SongIdFor("/m/" + std::string(300, 'a') + ".mp3");
    EXPECT_EQ(longId.size(), std::string(bb::ImportedSongs::kIdPrefix).size() + bb::ImportedSongs::kMaxNameLength);
}

}  // namespace

namespace {

// The kept list of imported songs, read back at start: broken text is set aside, entries with
// a bad id or without their files are left out, the rest join the catalogue.
class ImportedSongList : public eng::test::StorageTestDir {
protected:
    void SetUp() override {
        StorageTestDir::SetUp();
        eng::DataFolder::SetPath(Dir());
    }
    void TearDown() override {
        eng::DataFolder::SetPath({});
        StorageTestDir::TearDown();
    }
    void Write(const std::string& name, const std::string& text) {
        fs::create_directories((Dir() / name).parent_path());
        std::ofstream(Dir() / name, std::ios::binary) << text;
    }
};

TEST_F(ImportedSongList, BrokenTextIsSetAsideAndAddsNothing) {
    Write(bb::ImportedSongs::kListFile, "{not json");
    bb::SongData catalogue;
    EXPECT_EQ(bb::ImportedSongs::AddTo(catalogue), 0);
    EXPECT_TRUE(catalogue.listSong.empty());
    EXPECT_FALSE(fs::exists(Dir() / bb::ImportedSongs::kListFile));
}

TEST_F(ImportedSongList, OnlyConfinedEntriesWithTheirFilesAreAdded) {
    Write(bb::ImportedSongs::kListFile, R"([
        {"id": "imported-../../prefs", "songName": "climbs out"},
        {"id": "imported-Caps", "songName": "not confined"},
        {"id": "imported-gone", "songName": "no files"},
        {"id": "imported-no-music", "songName": "chart only"},
        {"id": "imported-kept", "songName": "Kept"},
        {"id": 7, "songName": "not a text"},
        "not an entry"
    ])");
    Write("imported-no-music.json", "{}");
    Write("imported-kept.json", "{}");
    Write("MusicData/imported-kept.mp3", "x");
    bb::SongData catalogue;
    EXPECT_EQ(bb::ImportedSongs::AddTo(catalogue), 1);
    ASSERT_EQ(catalogue.listSong.size(), 1u);
    const bb::Song& song = *catalogue.listSong.front();
    EXPECT_EQ(song.id, "imported-kept");
    EXPECT_EQ(song.songName, "Kept");
    EXPECT_TRUE(song.isFreePlayOnly);
    EXPECT_FALSE(song.hasVocal);
}

}  // namespace
