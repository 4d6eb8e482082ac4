// The built-in song with a cut-scene, played through from the built content: the intro's
// animation events reach the battle (focus, zoom, health, an action activity), the song's
// dialogue (JSON) and its outro (line form, CRLF) show their lines with the singers' faces and
// expressions, and the song ends at its result.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "engine/input/Input.h"
#include "engine/render/animation/Animator.h"
#include "engine/render/backend/RenderSystem.h"
#include "engine/render/backend/SdlRenderBackend.h"
#include "engine/ui/UI.h"
#include "game/battle/BattleTestSupport.h"
#include "game/battle/stage/characters/Character.h"
#include "game/progression/ActionEvent.h"
#include "game/progression/AnimationActionActivity.h"
#include "game/screens/dialog/Dialog.h"

namespace bb::test {
namespace {

namespace fs = std::filesystem;

// The song's id, used both to put it in the catalogue and to start it, so the two cannot drift
// apart.
constexpr const char* kSong = "fan-blade-fandango";

class CutSceneSongTest : public BattleTest {
protected:
    void SetUp() override {
        BattleTest::SetUp();
        // Set after the base setup so that this root is the one in force. The built content lies
        // beside the folder of the binaries.
        eng::Resources::SetRoot(fs::path(BEATBOUT_BIN_DIR) / ".." / "content");
    }
    void TearDown() override {
        // The flag is static and outlives the battle. The intro test turns it on, and left on it
        // would reach whichever test runs next in this process.
        GameController::notDie = false;
        BattleTest::TearDown();
    }

    // Builds the way into the battle in order: a catalogue with this one song, the bus for
    // activities, the level controller with the game started in story mode, and the battle scene
    // last. The stage is not there yet on return, so callers tick until it is.
    void Start() {
        auto catalogue = std::make_shared<SongData>();
        auto song = std::make_shared<Song>(kSong, "fan_blade_fandango", "Fan Blade Fandango", "Test", true, false, true, false);
        song->week = song->authoredWeek = 2;
        song->weekId = "week2";
        catalogue->listSong.push_back(song);
        eng::GameObject::Create("ActivityBus")->AddComponent<GameActivityCenter>();
        level = eng::GameObject::Create("LevelController")->AddComponent<LevelController>(catalogue);
        level->StartGame(GameMode::StoryMode, kSong);
        BattleScene::Register();
        shot_ = std::getenv("BEATBOUT_DIALOGUE_SHOT");
        // The drawing backend is replaced before the scene is built, and only when a picture was
        // asked for; other runs leave it alone.
        if (shot_) eng::World::Current().GetSystem<eng::RenderSystem>().SetBackend(eng::SdlRenderBackend::Offscreen());
        battle = BattleScene::Build();
    }

    // The picture of the frame just drawn, when one is asked for.
    void Picture() {
        if (!shot_) return;
        EXPECT_TRUE(eng::World::Current().GetSystem<eng::RenderSystem>().SaveScreenshot(shot_));
        // Clearing the path makes this a single picture per run, that of the first line shown
        // whole. The text belongs to the environment, so there is nothing to free.
        shot_ = nullptr;
    }

    const char* shot_ = nullptr;

    // The open dialogue box, if any.
    static Dialog* OpenBox() {
        // Hidden boxes stay in the world and are passed over, so null means that no dialogue is on
        // screen now.
        for (Dialog* d : eng::World::Current().FindObjectsOfType<Dialog>())
            if (d->gameObject()->activeInHierarchy()) return d;
        return nullptr;
    }

    // What one line of a box showed: "speaker:text:expression" with the speaker's state.
    static std::string Shown(Dialog& box) {
        // The box shows the portrait of whoever speaks, so the active one tells the speaker.
        // Without an animator the expression is empty and the text ends in a colon.
        const bool player = box.myPlayer->activeSelf();
        eng::GameObject* portrait = player ? box.myPlayer.get() : box.opPlayer.get();
        const eng::Animator* animator = portrait->GetComponent<eng::Animator>();
        return std::string(player ? "pl" : "op") + ":" + box.dialogText->text() + ":" +
               (animator ? animator->CurrentStateName() : "");
    }
};

TEST_F(CutSceneSongTest, IntroDrivesTheBattleAndBothDialoguesShowTheirLines) {
    // Checked first so that unbuilt content fails with a clear message instead of a long wait for
    // a stage.
    ASSERT_TRUE(fs::is_regular_file(fs::path(BEATBOUT_BIN_DIR) / ".." / "content" / "anims" / "fan-blade-intro.json"))
        << "build the content first";
    Start();
    ASSERT_TRUE(TickUntil([this] { return battle->mapData != nullptr; }, 600)) << "no stage";
    MapData* stage = battle->mapData.get();
    ASSERT_EQ(stage->listStartAnimation.size(), 2u) << "the cut-scene and the dialogue";
    ASSERT_EQ(stage->listEndAnimation.size(), 1u);
    // Taken before the intro's events have run, as the base for measuring what they cost.
    const float fullHealth = battle->healthBar->currentHealth;

    std::set<const Character*> focused;
    // Both start where the first real sample can only improve on them: 1 is the map without zoom,
    // and no camera is as large as 1e9.
    float widestMapZoom = 1.f, smallestCamera = 1e9f;
    std::vector<std::string> intro, outro;
    // Points at the list being filled. It moves to the outro when a second box turns up, so the
    // recording code below serves both dialogues.
    std::vector<std::string>* lines = &intro;
    Dialog* last = nullptr;
    bool facesShown = false;
    float healthAtDialogue = -1.f;
    // The condition does the work here: each time it is asked, it samples the camera and health,
    // reads the open box and pages it on. It turns true only at the song's end.
    const bool ended = TickUntil(
        [&] {
            if (battle->focusedCharacter) focused.insert(battle->focusedCharacter.get());
            widestMapZoom = std::max(widestMapZoom, battle->mapZoom);
            smallestCamera = std::min(smallestCamera, battle->mainCamera->orthographicSize);
            if (Dialog* box = OpenBox()) {
                // A negative value means that no box has been seen yet. Health is therefore read
                // once, after the intro and before any note can be missed, and only then is dying
                // switched off.
                if (healthAtDialogue < 0.f) {
                    healthAtDialogue = battle->healthBar->currentHealth;
                    GameController::notDie = true;  // nobody taps the notes
                }
                // The two dialogues are told apart by their box objects: a box other than the last
                // one seen belongs to the outro.
                if (last && box != last) lines = &outro;
                last = box;
                // A line is recorded only once it is typed out, and the skip right after it moves
                // on, so each line is written down a single time and never half finished.
                if (!box->IsTyping()) {
                    if (const eng::Image* face = box->opPlayer->GetComponent<eng::Image>())
                        facesShown = facesShown || (stage->opPlayer && face->sprite() == stage->opPlayer->icon);
                    lines->push_back(Shown(*box));
                    Picture();
                    box->OnSkip();
                }
            }
            // All four outro lines must have been read and the box gone. The state alone would not
            // show that the closing dialogue was played.
            return battle->gameUI && battle->gameState == GameState::PRE_GAME_OVER && outro.size() == 4 && !OpenBox();
        },
        60 * 90);
    ASSERT_TRUE(ended) << "the song did not play through both dialogues";

    EXPECT_TRUE(focused.count(stage->opPlayer.get()) && focused.count(stage->myPlayer.get()))
        << "the camera visited both singers";
    EXPECT_FLOAT_EQ(widestMapZoom, 1.1f);
    EXPECT_LT(smallestCamera, battle->baseCameraSize);
    // The intro takes three health points, each worth the loss factor on the bar.
    EXPECT_NEAR(healthAtDialogue, fullHealth - 3.f * static_cast<float>(AppConstants::HEALTH_LOSS_FACTOR), 1e-3f) << "the gust took health before the song";
    // The activity posted during the intro is still waiting on the bus after the whole song, so it
    // can be looked at here.
    auto gust = PendingActivity<AnimationActionActivity>();
    ASSERT_TRUE(gust && gust->GetEvent());
    EXPECT_EQ(gust->GetEvent()->EventId(), "fan-blade-gust");

    EXPECT_TRUE(facesShown) << "the opponent's portrait shows its face";
    EXPECT_EQ(intro, (std::vector<std::string>{
                         "op:Feel that breeze? My blades spin at <color=#9ad7ff>three speeds</color>.:smile",
                         "pl:Only three? I brought a whole song of them.:smile",
                         "op:Then keep up, or the gust carries you off the stage!:worried",
                         "pl:Hold on, I lost my hat in that last spin...:worried",
                     }));
    // The outro's text has CRLF line ends, so an exact match also shows that no carriage return
    // stays on an expression.
    EXPECT_EQ(outro, (std::vector<std::string>{
                         "op:Whirr... my motor is running hot.:worried",
                         "pl:Told you! Steady beats beat fast blades.:smile",
                         "op:Fine, fine. Next time I switch to full power.:smile",
                         "pl:Wait, how many speeds do you have now?:worried",
                     }));
}

// The story scene's dialogue box read from the keyboard alone: each key completes the line
// being typed, the next one shows the next line, and Enter, Space and a lane key all do it.
TEST_F(CutSceneSongTest, TheSongsDialoguePagesByKeysAlone) {
    Start();
    ASSERT_TRUE(TickUntil([] { return OpenBox() != nullptr; }, 60 * 30)) << "no dialogue before the song";
    Dialog* box = OpenBox();
    const eng::Key keys[] = {SDLK_RETURN, SDLK_SPACE, SDLK_d, SDLK_KP_ENTER};
    std::vector<std::string> lines;
    // Counted to stop the loop: four lines need at most two presses each, so 40 is reached only if
    // the keys have no effect.
    int presses = 0;
    // Held as a Ref and tested before use, because a key press may close the box and take it away
    // between two ticks.
    eng::Ref<Dialog> open(box);
    while (open && open->gameObject()->activeInHierarchy() && presses < 40) {
        // A key on the last line while it types closes the box at once, as a tap does: that
        // line is read to its end first.
        if (open->lineIndex + 1 >= static_cast<int>(open->lines.size()))
            TickUntil([&] { return !open || !open->IsTyping(); }, 600);
        // A whole line is added unless it is the one added last, so turns that find the same line
        // again do not count it twice.
        if (!open->IsTyping() && (lines.empty() || lines.back() != Shown(*open))) lines.push_back(Shown(*open));
        // Both are read before the key goes down, since the right outcome depends on the state the
        // key met.
        const bool wasTyping = open->IsTyping();
        const int index = open->lineIndex;
        // Press and release each get a tick of their own, so the box sees a full stroke. The four
        // keys take turns.
        eng::Input::InjectKey(keys[presses % 4], true);
        Tick();
        eng::Input::InjectKey(keys[presses % 4], false);
        Tick();
        ++presses;
        // After the last line the box is gone and there is no next index to compare.
        if (!open || !open->gameObject()->activeInHierarchy()) break;
        // A line thus takes two strokes when the first comes while it types: the index stays at 0
        // as the text fills in, then goes to 1.
        if (wasTyping) {
            EXPECT_EQ(open->lineIndex, index) << "a key while typing shows the whole line first";
            EXPECT_FALSE(open->IsTyping());
        } else {
            EXPECT_EQ(open->lineIndex, index + 1) << "a key on a whole line shows the next";
        }
    }
    EXPECT_FALSE(open && open->gameObject()->activeInHierarchy()) << "the keys did not close the box";
    EXPECT_EQ(lines.size(), 4u) << "each line of the song's dialogue was shown whole";
}

}  // namespace
}  // namespace bb::test
