// The song's audio decoded from its files: the data folder's copy before the packaged one,
// files that are missing (an error at once) or do not decode (an error later, never a song
// that counts as loaded), and disposal of the decoded clips.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "PlayerTestSupport.h"
#include "engine/audio/AudioClipLoad.h"
#include "engine/core/Core.h"
#include "game/music/playback/MusicPlayer.h"

namespace bb {
namespace {

namespace fs = std::filesystem;
using test::MakeSong;

// Where a test puts a track. Corrupt is a file in the data folder that is found but cannot be
// decoded, so it fails later than None, which fails at the lookup.
enum class File { None, Data, Content, Corrupt };

// Both events are hooked up before a test can start a load. They are counted rather than flagged,
// so that a second report of the same load shows up as 2.
class MusicPlayerFilesTest : public test::MediaFolders {
protected:
    void SetUp() override {
        MediaFolders::SetUp();
        // The world owns the component; the raw pointer is good for as long as the world lives,
        // which here is the whole test.
        player = world.CreateGameObject("music")->AddComponent<MusicPlayer>();
        player->onLoadMusicCompleted += [this] { ++completed; };
        player->onLoadMusicError += [this] { ++errors; };
    }
    // Writes `name`.mp3 of `frames` frames where `where` says.
    void Put(File where, const std::string& name, int frames = 4800) {
        // At 48000 Hz the default 4800 frames make a clip of 0.1 s, the length the tests expect
        // back. A failed write ends Put but not the test that called it.
        const std::string file = name + ".mp3";
        switch (where) {
            case File::None: break;
            case File::Data: ASSERT_TRUE(eng::test::WriteMp3(data / "MusicData" / file, frames, 48000, 2)); break;
            case File::Content:
                ASSERT_TRUE(eng::test::WriteMp3(content / "MusicData" / file, frames, 48000, 2));
                break;
            case File::Corrupt: WriteText(data / "MusicData" / file, std::string(4096, '\x5a')); break;
        }
    }

    eng::World world;
    MusicPlayer* player = nullptr;
    int completed = 0;
    int errors = 0;
};

struct FileCase {
    const char* name;
    bool hasVocal;
    File inst;
    File voices;
    bool completes;
    bool errorAtOnce;  // raised inside LoadSongAudio
};

// The base is already a test fixture, so the parameter comes in through WithParamInterface;
// TestWithParam would bring in a second Test base.
class MusicPlayerFileCaseTest : public MusicPlayerFilesTest, public ::testing::WithParamInterface<FileCase> {};

// A missing file is known during the call, so its error is counted before a frame has run. A
// decode, good or bad, is answered while frames run.
TEST_P(MusicPlayerFileCaseTest, LoadsOrReportsTheErrorOnce) {
    const FileCase& c = GetParam();
    SongPtr song = MakeSong("tune", c.hasVocal);
    // The song itself supplies the file names, so the test writes exactly what the player will
    // look for.
    Put(c.inst, song->GetInstFileName());
    if (c.hasVocal) Put(c.voices, song->GetVoicesFileName());

    player->LoadSongAudio(song, StageMedia{});
    EXPECT_EQ(errors, c.errorAtOnce ? 1 : 0) << "in the call itself";
    EXPECT_EQ(completed, 0) << "a decode is answered in a later frame";
    if (c.completes) {
        ASSERT_TRUE(test::TickUntil(world, [&] { return completed > 0; }));
        EXPECT_TRUE(player->isLoadedFromFiles);
        EXPECT_TRUE(player->isCompletionReported);
        EXPECT_FLOAT_EQ(player->GetLength(), 0.1f);
        EXPECT_EQ(player->voiceSource->clip() != nullptr, c.hasVocal);
    } else {
        // For a missing file the error is already counted and the condition holds from the start;
        // for a corrupt one this waits for the decode to fail.
        ASSERT_TRUE(test::TickUntil(world, [&] { return errors > 0; }));
        // The other file may still be decoding; give it the time to finish and show that
        // nothing reports the song as loaded.
        world.RunFrames(30);
        // The condition cannot come true, so this spends its whole limit of 60, and the result is
        // ignored on purpose.
        test::TickUntil(world, [] { return false; }, 60);
        EXPECT_EQ(completed, 0);
        EXPECT_FALSE(player->isCompletionReported);
    }
    // Extra frames after the outcome, so that a repeated report has a chance to arrive before the
    // counts are checked.
    world.RunFrames(10);
    EXPECT_EQ(errors, c.completes ? 0 : 1) << "one report per load";
    EXPECT_LE(completed, 1);
}

// BothMissing still expects a single error for two absent files. VoicesDoNotDecode pairs a good
// instrumental with bad voices, so one finished clip must not be enough to complete.
const FileCase kFileCases[] = {
    {"InstrumentalInTheDataFolder", false, File::Data, File::None, true, false},
    {"PackagedCopies", true, File::Content, File::Content, true, false},
    {"OneOfEach", true, File::Data, File::Content, true, false},
    {"InstrumentalMissing", false, File::None, File::None, false, true},
    {"VoicesMissing", true, File::Data, File::None, false, true},
    {"BothMissing", true, File::None, File::None, false, true},
    {"InstrumentalDoesNotDecode", false, File::Corrupt, File::None, false, false},
    {"VoicesDoNotDecode", true, File::Content, File::Corrupt, false, false},
};

INSTANTIATE_TEST_SUITE_P(Files, MusicPlayerFileCaseTest, ::testing::ValuesIn(kFileCases),
                         [](const auto& tp) { return std::string(tp.param.name); });

// The two copies differ in length so that the result tells them apart: 9600 frames at 48000 Hz are
// 0.2 s, the packaged 4800 are 0.1 s.
TEST_F(MusicPlayerFilesTest, TheDataFolderCopyWinsAndIsLogged) {
    eng::LogCapture log;
    SongPtr song = MakeSong("tune", false);
    Put(File::Data, "tune", 9600);
    Put(File::Content, "tune", 4800);
    player->LoadSongAudio(song, StageMedia{});
    ASSERT_TRUE(test::TickUntil(world, [&] { return completed > 0; }));
    EXPECT_FLOAT_EQ(player->GetLength(), 0.2f);
    // The expected path is made canonical because a temporary folder may be reached through a
    // symbolic link, and the logged text has to match exactly.
    const fs::path expected = fs::canonical(data) / "MusicData" / "tune.mp3";
    EXPECT_TRUE(log.Contains("load from directory :: path :: file://" + expected.string()))
        << "the address of the data folder's copy";
    EXPECT_TRUE(log.Contains("Load song complete  audio 1 "));
}

TEST_F(MusicPlayerFilesTest, FileNamesCannotLeaveTheirFolders) {
    SongPtr song = MakeSong("tune", false);
    song->fileId = "../../outside";
    WriteText(Dir() / "outside.mp3", "not reachable");
    player->LoadSongAudio(song, StageMedia{});
    // No frame has run yet, so this error comes from the lookup. A file that was found but did not
    // decode would be reported in a later frame.
    EXPECT_EQ(errors, 1);
    EXPECT_EQ(completed, 0);
}

TEST_F(MusicPlayerFilesTest, ClipsOfAnEarlierSongDoNotCountForTheNext) {
    SongPtr first = MakeSong("first", true);
    StageMedia stage;
    stage.musicInst = test::Clip(2);
    stage.musicVoice = test::Clip(2);
    player->LoadSongAudio(first, stage);
    world.RunFrames(3);
    // Sets the baseline: completed has to stay at 1 through the second load, and both sources held
    // a clip before it.
    ASSERT_EQ(completed, 1);

    // The second song's voices are missing: the first song's voice clip must not stand in.
    SongPtr second = MakeSong("second", true);
    Put(File::Data, second->GetInstFileName());
    player->LoadSongAudio(second, StageMedia{});
    EXPECT_EQ(errors, 1);
    // The result is not asserted, since the wait just gives the second instrumental time to
    // arrive. What counts is that no completion follows and the old voice clip is gone.
    test::TickUntil(world, [&] { return player->instSource->clip() != nullptr; });
    world.RunFrames(5);
    EXPECT_EQ(completed, 1);
    EXPECT_EQ(player->voiceSource->clip(), nullptr);
}

TEST_F(MusicPlayerFilesTest, StageWithoutTheVoiceTrackTakesTheVoicesFile) {
    SongPtr song = MakeSong("tune", true);
    // No instrumental file is written, so that track can come from the stage alone, while the
    // voices can come from the file alone.
    Put(File::Data, song->GetVoicesFileName());
    StageMedia stage;
    stage.musicInst = test::Clip(0.1);
    player->LoadSongAudio(song, stage);
    ASSERT_TRUE(test::TickUntil(world, [&] { return completed > 0; }));
    EXPECT_EQ(player->instSource->clip(), stage.musicInst);
    ASSERT_NE(player->voiceSource->clip(), nullptr);
    EXPECT_EQ(errors, 0);
}

// A stage read moments ago hands over its tracks while they still decode: the song becomes
// ready only with every track in, a track that does not decode is the load's one error, and
// the clips stay the stage's (a dispose leaves them).
struct DecodingStageCase {
    const char* name;
    bool hasVocal;
    File inst;
    File voices;
    bool completes;
};

class MusicPlayerDecodingStageTest : public MusicPlayerFilesTest,
                                     public ::testing::WithParamInterface<DecodingStageCase> {};

TEST_P(MusicPlayerDecodingStageTest, WaitsForTheStagesDecodes) {
    const DecodingStageCase& c = GetParam();
    SongPtr song = MakeSong("tune", c.hasVocal);
    Put(c.inst, "stage-inst");
    Put(c.voices, "stage-voices");
    // Mirrors Put: Content is the packaged folder, and the other values resolve to the data
    // folder, where Corrupt files are written as well.
    auto fileOf = [&](File where, const char* name) {
        return (where == File::Content ? content : data) / "MusicData" / (std::string(name) + ".mp3");
    };
    StageMedia stage;
    stage.musicInstLoad = eng::AudioClipLoad::Start(fileOf(c.inst, "stage-inst"));
    // Without a voice track the load pointer stays empty; starting one on an absent file would
    // turn the case into a failed decode.
    if (c.voices != File::None) stage.musicVoiceLoad = eng::AudioClipLoad::Start(fileOf(c.voices, "stage-voices"));
    player->LoadSongAudio(song, stage);
    EXPECT_EQ(completed + errors, 0) << "answered in a later frame, never inside the call";
    if (c.completes) {
        ASSERT_TRUE(test::TickUntil(world, [&] { return completed > 0; }));
        // Compared after completion because the load has its clip only once the decode is done.
        // Sharing the same clip shows that the player did not decode a copy.
        EXPECT_EQ(player->instSource->clip(), stage.musicInstLoad->clip());
        if (c.hasVocal) {
            EXPECT_EQ(player->voiceSource->clip(), stage.musicVoiceLoad->clip());
        }
        EXPECT_FALSE(player->isLoadedFromFiles) << "the clips are the stage's";
        // The counterpart of DisposeReleasesDecodedClips: clips that came with the stage stay on
        // the source, those read by the player are dropped.
        player->Dispose();
        EXPECT_NE(player->instSource->clip(), nullptr);
    } else {
        ASSERT_TRUE(test::TickUntil(world, [&] { return errors > 0; }));
        world.RunFrames(30);
        EXPECT_EQ(completed, 0);
    }
    world.RunFrames(5);
    EXPECT_EQ(errors, c.completes ? 0 : 1) << "one report per load";
    EXPECT_LE(completed, 1);
}

// BothTracks takes its tracks from different folders. In VoicesDoNotDecode the instrumental is
// good, so the single error has to come from the voices.
const DecodingStageCase kDecodingStageCases[] = {
    {"Instrumental", false, File::Data, File::None, true},
    {"BothTracks", true, File::Content, File::Data, true},
    {"InstrumentalDoesNotDecode", false, File::Corrupt, File::None, false},
    {"VoicesDoNotDecode", true, File::Data, File::Corrupt, false},
};

INSTANTIATE_TEST_SUITE_P(Stage, MusicPlayerDecodingStageTest, ::testing::ValuesIn(kDecodingStageCases),
                         [](const auto& tp) { return std::string(tp.param.name); });

TEST_F(MusicPlayerFilesTest, DisposeReleasesDecodedClips) {
    SongPtr song = MakeSong("tune", true);
    Put(File::Data, song->GetInstFileName());
    Put(File::Data, song->GetVoicesFileName());
    player->LoadSongAudio(song, StageMedia{});
    ASSERT_TRUE(test::TickUntil(world, [&] { return completed > 0; }));
    // Weak pointers watch the clips without keeping them alive. A shared_ptr held here would stop
    // expired() from ever becoming true.
    std::weak_ptr<eng::AudioClip> inst = player->instSource->clip();
    std::weak_ptr<eng::AudioClip> voices = player->voiceSource->clip();
    // Playback is started first so that Dispose has to stop a source that is using its clip.
    player->Play();
    world.RunFrames(2);

    player->Dispose();
    EXPECT_EQ(player->instSource->clip(), nullptr);
    EXPECT_EQ(player->voiceSource->clip(), nullptr);
    EXPECT_FALSE(player->instSource->isPlaying());
    EXPECT_TRUE(inst.expired()) << "the samples go with the player's reference";
    EXPECT_TRUE(voices.expired());
    EXPECT_FALSE(player->isLoadedFromFiles);
}

TEST_F(MusicPlayerFilesTest, DisposeDuringALoadStopsIt) {
    SongPtr song = MakeSong("tune", false);
    Put(File::Data, song->GetInstFileName());
    player->LoadSongAudio(song, StageMedia{});
    // Called before a frame has run, so the load has not been answered. The long wait then shows
    // that a decode finishing late neither reports completion nor puts its clip on the source.
    player->Dispose();
    test::TickUntil(world, [] { return false; }, 100);
    EXPECT_EQ(completed, 0);
    EXPECT_EQ(player->instSource->clip(), nullptr);
}

}  // namespace
}  // namespace bb
