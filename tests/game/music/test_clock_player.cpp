// The song clock on a real music player: load events, play time, pause, seek, and a player that
// goes away under it.
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/Core.h"
#include "engine/core/base/Log.h"
#include "game/music/playback/MusicController.h"
#include "game/music/playback/MusicPlayer.h"
#include "PlayerTestSupport.h"
#include "test_clock_fakes.h"

namespace bb {
namespace {

// Runs the controller against a real MusicPlayer, with the fake host only recording starts.
// host.clock stays null, so a test here must not make the host skip time, which would read through
// it.
class ClockOnPlayerTest : public test::MediaFolders {
protected:
    void SetUp() override {
        MediaFolders::SetUp();
        player = eng::GameObject::Create("player")->AddComponent<MusicPlayer>();
        controller = eng::GameObject::Create("music")->AddComponent<MusicController>();
        controller->SetMusicPlayer(player);
        host.controller = controller;
        host.stageCharts = {"", test::ChartWithGroups({{0.25f}}), ""};
        song = test::MakeSong("tune", false);
        controller->Init(song, &host);
    }

    eng::World world;
    MusicPlayer* player = nullptr;
    MusicController* controller = nullptr;
    test::FakeHost host;
    SongPtr song;
};

TEST_F(ClockOnPlayerTest, MissingAudioIsALoadErrorAndALaterLoadStartsTheSong) {
    eng::LogCapture log;
    controller->LoadMusic(song);  // no audio files anywhere
    world.Tick();
    EXPECT_TRUE(log.Contains("SongAudioLoadError"));
    EXPECT_FALSE(controller->CanStartGame());

    // This load goes to the player directly. The controller still listens after the earlier error,
    // so the completion reaches it without a second LoadMusic.
    player->LoadSongAudio(song, test::Clip(2.0));
    EXPECT_TRUE(controller->CanStartGame());
    EXPECT_EQ(host.starts, (std::vector<int>{1}));
    EXPECT_NEAR(controller->songLength, 2.f, 1e-4);
}

TEST_F(ClockOnPlayerTest, PlayTimeIsThePlayersPosition) {
    controller->LoadMusic(song);
    player->LoadSongAudio(song, test::Clip(2.0));
    controller->PlayMusic();
    // Real playback need not land on an exact time, so the test waits, within a limit of 120
    // ticks, until the group at 0.25 s is due.
    ASSERT_TRUE(test::TickUntil(world, [&] { return controller->GetCurrentTimePlay() >= 0.25f; }, 120));
    EXPECT_NE(controller->getNextNotes(false, controller->GetCurrentTimePlay()), nullptr);

    controller->PauseMusic();
    float paused = controller->GetCurrentTimePlay();
    world.RunFrames(10);
    EXPECT_FLOAT_EQ(controller->GetCurrentTimePlay(), paused);

    controller->SetTimePlayMusic(1.5f);
    // The seek is made while paused and must show at once, without a tick.
    EXPECT_NEAR(controller->GetCurrentTimePlay(), 1.5f, 1e-3);
}

TEST_F(ClockOnPlayerTest, PlayerThatIsGoneReadsAsNone) {
    controller->LoadMusic(song);
    player->LoadSongAudio(song, test::Clip(2.0));
    controller->SetTimePlayMusic(1.f);
    eng::Object::Destroy(player->gameObject());
    // Destroy only marks the object; the flush removes it, while the controller still holds its
    // reference to the player.
    world.FlushDestroyed();
    EXPECT_FLOAT_EQ(controller->GetCurrentTimePlay(), 0.f);
    // These calls have nothing to check afterwards: the test passes if they and the following
    // frames run without touching the destroyed player.
    controller->PlayMusic();
    controller->PauseMusic();
    controller->Dispose();
    world.RunFrames(3);
}

}  // namespace
}  // namespace bb
