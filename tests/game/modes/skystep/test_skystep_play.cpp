// The ball mode played whole through the program's own scenes: from its song list to the
// result panel, a bot steering the ball by dragging onto every platform. With
// BEATBOUT_MODE_SHOTS naming a folder the frames are drawn by the software renderer and
// pictures of three moments of the play are saved there.
#include <gtest/gtest.h>

#include <cstdlib>
#include <set>

#include "engine/render/camera/Camera.h"
#include "game/battle/hud/GameUI.h"
#include "game/battle/hud/bars/HealthBar.h"
#include "game/modes/skystep/ball/Player.h"
#include "game/modes/skystep/flow/SkyStepGameController.h"
#include "game/modes/skystep/track/LevelGenerator.h"
#include "game/music/playback/MusicController.h"
#include "game/progression/MatchRecorder.h"
#include "game/screens/home/HomeController.h"
#include "game/screens/songs/SongUI.h"
#include "game/state/scene/GameStatic.h"
#include "game/state/catalogue/LevelController.h"
#include "game/state/scene/SceneNames.h"
#include "game/modes/ModePlayWorld.h"
#include "support/ProgramWorld.h"

namespace fs = std::filesystem;

namespace bb::test {
namespace {

// Frame budgets for TickUntil. At 60 frames a second this is ten seconds for a scene to come up,
// and kSongFrames is 14400 frames, or 240 seconds, for a whole song.
constexpr int kSceneFrames = 600;
constexpr int kSongFrames = 60 * 240;
constexpr float kGroundY = -0.3f;

// The reference is tested before it is followed, so a panel that is absent counts as not shown.
bool IsShown(const eng::Ref<eng::GameObject>& object) { return object && object->activeInHierarchy(); }

// Drags the ball over the platform it hops to: a finger put down on the road, then moved
// so that the drag times the sensitivity is the platform's x.
class BallBot {
public:
    // The controller is held through a Ref, so BeforeFrame asks again on each call whether it is
    // still there.
    explicit BallBot(SkyStepGameController& game) : game_(&game) {}

    // Sends at most one touch event a call. Nothing is sent until the game is PLAYING and the ball
    // is moving. The finger is never lifted, so the whole song is steered by one long drag.
    void BeforeFrame() {
        SkyStepGameController* game = game_.get();
        Player* player = game ? game->player : nullptr;
        eng::Camera* camera = player ? player->mainCamera.get() : nullptr;
        if (!player || !camera || game->gameState != GameState::PLAYING || !player->isMoving) return;
        // The touched point keeps six units ahead of the ball, so it travels with the ball down
        // the road and only its x carries the steering.
        const float ahead = player->transform().position().z + 6.f;
        // The press gets a frame to itself, because the drags that follow are measured from
        // player->pressPoint.
        if (!down_) {
            Finger(*camera, eng::TouchPhase::Began, {0.f, kGroundY, ahead});
            down_ = true;
            return;
        }
        // With no platform to hop to, the bot aims at the middle of the road, x 0. A sensitivity
        // of zero is replaced by 1, as it is the divisor below.
        const float aim = player->toPlatform ? player->toPlatform->position().x : 0.f;
        const float sensitivity = player->sensitivity != 0.f ? player->sensitivity : 1.f;
        // The drag is the aim divided by the sensitivity. With the press at x 0, an aim of 3 and a
        // sensitivity of 2, the finger goes to x 1.5, and 1.5 times 2 is the platform's 3.
        Finger(*camera, eng::TouchPhase::Moved, {player->pressPoint.x + aim / sensitivity, kGroundY, ahead});
    }

private:
    // Takes a point on the road and sends it as the screen position where the camera shows it.
    // Press and drag share touch id 1, so they read as one finger.
    static void Finger(eng::Camera& camera, eng::TouchPhase phase, glm::vec3 ground) {
        const glm::vec3 screen = camera.WorldToScreenPoint(ground);
        eng::Input::InjectTouch(1, phase, {screen.x, screen.y});
    }
    eng::Ref<SkyStepGameController> game_;
    bool down_ = false;
};

class SkyStepPlay : public PhoneAtHome {
protected:
    // Meant to be called every frame: the first frame on which the moment holds takes the picture
    // and later ones are ignored. The name is noted before the save, so a failed save is reported
    // once and not tried again on each frame.
    void ShotWhen(bool now, const char* name) {
        if (shotDir_.empty() || shotTaken_.count(name) || !now) return;
        shotTaken_.insert(name);
        EXPECT_TRUE(world_->GetSystem<eng::RenderSystem>().SaveScreenshot(fs::path(shotDir_) / name));
    }

    std::set<std::string> shotTaken_;
};

TEST_F(SkyStepPlay, ABotSteersTheBallOntoEveryPlatformFromTheListToTheResult) {
    LevelController* level = LevelController::ins.get();
    ASSERT_TRUE(level);
    // Every song gets status 1 under its ball mode key before the list scene loads, so the rows
    // are built with songs open to play.
    for (const SongPtr& song : level->listSong) GameStatic::setSongStatus(GameStatic::MakeKeyForSkyStepMode(song->id), 1);
    eng::SceneManager::LoadScene(SceneNames::SCENE_LEVEL_SELECT_SKY_STEP);
    auto rows = [] { return eng::FindObjectsOfType<SongUI>(); };
    // The scene's name alone is not enough: the rows must exist as well. The lambda searches
    // afresh on each call, so no pointer from an earlier search is kept.
    ASSERT_TRUE(TickUntil([&] { return ActiveScene() == SceneNames::SCENE_LEVEL_SELECT_SKY_STEP && !rows().empty(); },
                          kSceneFrames));
    world_->RunFrames(5);
    SongUI* row = nullptr;
    // The first open row is taken, and "banh-xeo-boogie" replaces it if the list has it, so the
    // test still runs without that song. The tutorial is left out because it plays on with no
    // health, and reaching its end would prove little.
    for (SongUI* r : rows())
        if (r->gameObject()->activeInHierarchy() && r->song && r->songID != Song::TutorialId && r->unlockGroup &&
            r->unlockGroup->activeSelf() && (!row || r->songID == "banh-xeo-boogie"))
            row = r;
    ASSERT_TRUE(row) << "the ball mode's list shows no open song";
    Click(row->unlockGroup->transform().Find("Play")->gameObject());
    ASSERT_TRUE(TickUntil([] { return ActiveScene() == SceneNames::SCENE_GAME_SKY_STEP; }, kSceneFrames * 3));
    // The ball scene being active does not mean that play has begun, so the cast and the checks
    // below wait for the music.
    ASSERT_TRUE(TickUntil([] { return GameController::THIS && GameController::THIS->IsMusicStarted(); }, kSceneFrames * 3));
    auto* game = dynamic_cast<SkyStepGameController*>(GameController::THIS.get());
    ASSERT_TRUE(game) << "the ball scene runs the ball mode's controller";
    ASSERT_TRUE(game->player && game->levelGenerator);
    EXPECT_EQ(level->gameMode, GameMode::SkyStepFreePlay);

    BallBot bot(*game);
    Player& ball = *game->player;
    GameUI& ui = *game->gameUI;
    // Either panel ends the wait, so a lost song stops here and is reported as a loss instead of
    // using up all 14400 frames. In each call the pictures are considered first and the bot steers
    // after them.
    const bool ended = TickUntil([&] { return IsShown(ui.gGameResult) || IsShown(ui.gGameOver); }, kSongFrames, [&] {
        ShotWhen(ball.isMoving && ball.landedCount >= 2, "skystep-1-rolling.png");
        ShotWhen(ball.landedCount >= 12 && ball.jumpProgress > 0.4f, "skystep-2-hop.png");
        ShotWhen(ball.landedCount >= 30 && ball.jumpProgress < 0.15f, "skystep-3-landing.png");
        bot.BeforeFrame();
    });
    ASSERT_TRUE(ended) << "the song did not end (music at " << game->musicController->GetCurrentTimePlay() << " s)";
    ASSERT_TRUE(IsShown(ui.gGameResult)) << "the ball song ended in a loss";
    EXPECT_GT(ball.landedCount, 20);
    EXPECT_EQ(ball.missedCount, 0) << "every platform landed";
    EXPECT_EQ(game->missCount, 0);
    // If each landing gave one point, score and landedCount would be equal. A greater score shows
    // that some landings earned more.
    EXPECT_GT(game->score, ball.landedCount) << "landings near the middle score above a bad one's point";
    EXPECT_GE(game->perfectCount, 1);
    EXPECT_EQ(game->matchRecorder->GameMode(), MatchGameMode::SkyStepFreePlay);
}

// The first song of the list cannot be lost: with its health run out the ball keeps rolling
// and the song plays on, as the battle does.
TEST_F(SkyStepPlay, TheBallRollsOnWhenHealthRunsOutOnTheSongThatCannotBeLost) {
    LevelController* level = LevelController::ins.get();
    ASSERT_TRUE(level);
    // Only the tutorial is opened here, as it is the row this test looks for by its id.
    GameStatic::setSongStatus(GameStatic::MakeKeyForSkyStepMode(Song::TutorialId), 1);
    eng::SceneManager::LoadScene(SceneNames::SCENE_LEVEL_SELECT_SKY_STEP);
    auto rows = [] { return eng::FindObjectsOfType<SongUI>(); };
    ASSERT_TRUE(TickUntil([&] { return ActiveScene() == SceneNames::SCENE_LEVEL_SELECT_SKY_STEP && !rows().empty(); },
                          kSceneFrames));
    world_->RunFrames(5);
    SongUI* row = nullptr;
    for (SongUI* r : rows())
        if (r->songID == Song::TutorialId) row = r;
    ASSERT_TRUE(row && row->unlockGroup && row->unlockGroup->activeSelf());
    Click(row->unlockGroup->transform().Find("Play")->gameObject());
    ASSERT_TRUE(TickUntil([] { return GameController::THIS && GameController::THIS->IsMusicStarted(); }, kSceneFrames * 3));
    auto* game = dynamic_cast<SkyStepGameController*>(GameController::THIS.get());
    ASSERT_TRUE(game && game->player && game->healthBar);
    EXPECT_EQ(level->currentSongId, 0) << "the fixture needs the song that cannot be lost";

    // Nobody steers: the ball stays in the middle lane and misses what lies beside it.
    Player& ball = *game->player;
    // The missed platforms have to drain the health to zero before the song's budget of frames is
    // used up.
    ASSERT_TRUE(TickUntil([&] { return game->healthBar->currentHealth <= 0.f; }, kSongFrames))
        << "health never ran out (missed " << ball.missedCount << ")";
    // Two seconds pass first, so an ending set off by the empty health bar has time to show. The
    // position is taken only then, and the next second must carry the ball more than five units
    // on.
    world_->RunFrames(120);
    const float z = ball.transform().position().z;
    world_->RunFrames(60);
    EXPECT_EQ(game->gameState, GameState::PLAYING);
    EXPECT_TRUE(ball.isMoving);
    EXPECT_GT(ball.transform().position().z, z + 5.f) << "the ball stopped while the song plays on";
}

}  // namespace
}  // namespace bb::test
