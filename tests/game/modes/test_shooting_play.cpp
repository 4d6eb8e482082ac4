// The shooting mode through the program's own scenes, on the built content: the gun picker on
// the shooting list, and a song played from its row to the result panel by a keyboard player
// whose lane keys move the sight. With BEATBOUT_MODE_SHOTS naming a folder the frames are drawn
// by the software renderer and pictures of the picker and of the song in play are saved there.
#include <gtest/gtest.h>

#include <cstdlib>
#include <set>

#include "engine/render/sprites/ParticleEmitter.h"
#include "engine/ui/text/Text.h"
#include "game/battle/highway/BoxBase.h"
#include "game/battle/stage/content/MapData.h"
#include "game/battle/hud/GameUI.h"
#include "game/battle/panels/VOXGameResult.h"
#include "game/modes/shooting/GunController.h"
#include "game/modes/shooting/ShottingGameController.h"
#include "game/modes/shooting/SelectGunController.h"
#include "game/modes/shooting/weapons/WeaponSelect.h"
#include "game/modes/shooting/weapons/WeaponSelectCell.h"
#include "engine/storage/Prefs.h"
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

constexpr int kSceneFrames = 600;
constexpr int kSongFrames = 60 * 240;

bool IsShown(const eng::Ref<eng::GameObject>& object) { return object && object->activeInHierarchy(); }

// One lane key at a time, as one hand on the keyboard: down as a note meets the line (its lane
// key puts the sight there and fires), up the next frame for a tap, after the tail for a hold.
class ShootBot {
public:
    explicit ShootBot(GameController& battle) : battle_(&battle) {}

    int presses = 0, holds = 0;
    std::set<int> lanesAimed;

    void BeforeFrame() {
        GameController* battle = battle_.get();
        if (!battle) return;
        const bool inPlay = battle->gameState == GameState::PLAYING;
        if (lane_ >= 0) {
            const BoxBase* note = note_.get();
            const bool keep = inPlay && hold_ && note && note->isTouched && !note->IsTouchEnd() && !note->IsHoldPassedLine();
            if (!keep) Lift();
            return;  // a new key waits a frame: a lift and a press in one frame would swap the first finger
        }
        if (!inPlay) return;
        if (BoxBase* note = NoteAtLine(*battle)) Press(note);
    }

    void Lift() {
        if (lane_ < 0) return;
        eng::Input::InjectKey(Key(lane_), false);
        lane_ = -1;
        note_ = nullptr;
    }

private:
    static eng::Key Key(int lane) {
        static constexpr eng::Key kKeys[] = {SDLK_d, SDLK_f, SDLK_j, SDLK_k};
        return kKeys[lane];
    }

    BoxBase* NoteAtLine(GameController& battle) {
        const float line = battle.PerfectLineY(false);
        const float step = battle.boxSpeed * static_cast<float>(eng::Time::deltaTime());
        BoxBase* best = nullptr;
        float bestGap = 0.f;
        battle.ForEachNoteObjectInUse([&](eng::GameObject* object) {
            BoxBase* note = object->GetComponent<BoxBase>();
            if (!note || !object->activeInHierarchy() || note->isOpponent || note->isTouched || !note->IsMustTouch() ||
                note->isTriggerMissed)
                return;
            const float gap = battle.BoxWorldY(note) - step - line;  // above the line after the next frame's move
            if (gap > step / 2.f || gap < -AppConstants::TOUCH_LINE_TOLERANCE) return;
            if (!best || gap < bestGap) {
                best = note;
                bestGap = gap;
            }
        });
        return best;
    }

    void Press(BoxBase* note) {
        lane_ = note->lane;
        note_ = note;
        hold_ = note->IsLongNote();
        eng::Input::InjectKey(Key(lane_), true);
        lanesAimed.insert(lane_);
        ++presses;
        if (hold_) ++holds;
    }

    eng::Ref<GameController> battle_;
    int lane_ = -1;
    eng::Ref<BoxBase> note_;
    bool hold_ = false;
};

class ShootingPlay : public PhoneAtHome {
protected:
    void SetUp() override {
        PhoneAtHome::SetUp();
        if (HasFatalFailure()) return;
        LevelController* level = LevelController::ins.get();
        ASSERT_TRUE(level);
        for (const SongPtr& song : level->listSong)
            GameStatic::setSongStatus(GameStatic::MakeKeyForShottingGameMode(song->id), 1);
    }

    void OpenShootingList() {
        eng::SceneManager::LoadScene(SceneNames::SCENE_LEVEL_SELECT_SHOTTING_GAME);
        ASSERT_TRUE(TickUntil([] {
            return ActiveScene() == SceneNames::SCENE_LEVEL_SELECT_SHOTTING_GAME && !eng::FindObjectsOfType<SongUI>().empty();
        }, kSceneFrames));
        world_->RunFrames(5);
    }

    // The row of `id` on the open list, or null.
    static SongUI* RowOf(const std::string& id) {
        for (SongUI* r : eng::FindObjectsOfType<SongUI>())
            if (r->gameObject()->activeInHierarchy() && r->song && r->songID == id) return r;
        return nullptr;
    }

    // From the shooting list into the song of `id`, until its stage has loaded.
    ShottingGameController* PlayFromList(const std::string& id) {
        OpenShootingList();
        SongUI* row = RowOf(id);
        EXPECT_TRUE(row) << "the shooting list shows " << id;
        if (!row) return nullptr;
        Click(row->unlockGroup->transform().Find("Play")->gameObject());
        const bool loaded = TickUntil([] { return ActiveScene() == SceneNames::SCENE_GAME_SHOTTING_GAME && app::IsBattleShown(); },
                                      kSceneFrames * 3);
        EXPECT_TRUE(loaded);
        return loaded ? dynamic_cast<ShottingGameController*>(GameController::THIS.get()) : nullptr;
    }

    void Shot(const char* name) {
        if (shotDir_.empty() || !shotTaken_.insert(name).second) return;
        EXPECT_TRUE(Render().SaveScreenshot(fs::path(shotDir_) / name));
    }

    std::set<std::string> shotTaken_;
};

TEST_F(ShootingPlay, ThePickerPagesRoundTheGunsAndAWatchedAdChoosesTheOneShown) {
    PlayerStats::SetCurrentGunId("gun-gone");  // a stored gun the content no longer has
    PlayerStats::ResetRunState();
    OpenShootingList();
    auto* picker = eng::FindObjectOfType<SelectGunController>(true);
    ASSERT_TRUE(picker) << "the shooting list has a gun picker";
    eng::GameObject* open = nullptr;
    for (eng::Button* button : eng::FindObjectsOfType<eng::Button>())
        if (button->gameObject()->name() == "Guns") open = button->gameObject();
    ASSERT_TRUE(open) << "the list's top bar has the picker's button";
    Click(open);
    ASSERT_TRUE(picker->gameObject()->activeInHierarchy());
    world_->Tick();
    Shot("gun-picker.png");
    ASSERT_GE(picker->listGuns.size(), 2u);
    const int count = static_cast<int>(picker->listGuns.size());
    // The unknown id plays the first gun, so the first is shown, as chosen.
    EXPECT_EQ(picker->currentIndex(), 0);
    ASSERT_TRUE(picker->CurrentModel());
    EXPECT_EQ(picker->CurrentModel()->name(), "gun-1");
    EXPECT_FALSE(IsShown(picker->btnSelectGun));
    EXPECT_EQ(picker->guideText->text(), SelectGunController::kSelectedText);

    eng::GameObject* box = picker->gameObject()->transform().Find("Box")->gameObject();
    auto page = [&](const char* arrow) { Click(box->transform().Find(arrow)->gameObject()); };
    struct Step {
        const char* arrow;
        int index;
    };
    const Step steps[] = {{"Prev", count - 1}, {"Next", 0}, {"Next", 1}};
    for (const Step& s : steps) {
        page(s.arrow);
        EXPECT_EQ(picker->currentIndex(), s.index) << s.arrow;
        int shown = 0;
        for (const auto& model : picker->listGuns) shown += IsShown(model) ? 1 : 0;
        EXPECT_EQ(shown, 1) << "one model at a time";
    }
    ASSERT_EQ(picker->CurrentModel()->name(), "gun-2");
    EXPECT_TRUE(IsShown(picker->btnSelectGun));
    EXPECT_EQ(picker->guideText->text(), SelectGunController::kWatchAdsText);

    // A watched ad chooses the gun shown, for the game and the store.
    EXPECT_EQ(PlayerStats::GetCurrentGunId(), "gun-gone");
    Click(picker->btnSelectGun.get());
    ASSERT_TRUE(TickUntil([] { return PlayerStats::GetCurrentGunId() == "gun-2"; }, 600));
    EXPECT_EQ(PlayerStats::currentGunId(), "gun-2");
    EXPECT_FALSE(IsShown(picker->btnSelectGun));
    EXPECT_EQ(picker->guideText->text(), SelectGunController::kSelectedText);
}

TEST_F(ShootingPlay, TheWeaponPickerMarksItsCellsAndUnlocksAndUsesTheCellClicked) {
    OpenShootingList();
    eng::GameObject* guns = nullptr;
    for (eng::Button* button : eng::FindObjectsOfType<eng::Button>())
        if (button->gameObject()->name() == "Guns") guns = button->gameObject();
    ASSERT_TRUE(guns);
    Click(guns);
    auto* gunPicker = eng::FindObjectOfType<SelectGunController>();
    ASSERT_TRUE(gunPicker);
    Click(gunPicker->gameObject()->transform().Find("Box/Weapons")->gameObject());
    auto* picker = eng::FindObjectOfType<WeaponSelect>();
    ASSERT_TRUE(picker) << "the gun picker opens the weapon picker";
    world_->RunFrames(70);  // the cells scroll back to their left end
    Shot("weapon-picker.png");

    auto cell = [&](const std::string& id) -> WeaponSelectCell* {
        eng::Transform* t = picker->tParentIcon->transform().Find("Cell-" + id);
        return t ? t->gameObject()->GetComponent<WeaponSelectCell>() : nullptr;
    };
    struct Marks {
        const char* id;
        bool locked, selected, inUse;
    };
    auto expectMarks = [&](std::initializer_list<Marks> marks, const char* when) {
        for (const Marks& m : marks) {
            SCOPED_TRACE(std::string(when) + ": " + m.id);
            WeaponSelectCell* c = cell(m.id);
            ASSERT_TRUE(c);
            EXPECT_EQ(c->gLock->activeSelf(), m.locked);
            EXPECT_EQ(c->gSelect->activeSelf(), m.selected);
            EXPECT_EQ(c->gInUse->activeSelf(), m.inUse);
        }
    };
    // The free weapon is unlocked and, as the first cell, in use and current.
    expectMarks({{"foam-sword", false, true, true}, {"neon-saber", true, false, false},
                 {"thunder-drumstick", true, false, false}}, "opened");
    EXPECT_EQ(eng::Prefs::GetInt("UnlockWeaponfoam-sword"), 1);
    EXPECT_FALSE(IsShown(picker->gButtonUse)) << "the weapon in use";
    EXPECT_EQ(cell("neon-saber")->GetDisplayName(), "neon saber");

    // A click makes its cell the one the buttons act on: a locked one offers its unlock.
    Click(cell("neon-saber")->gameObject());
    EXPECT_EQ(picker->currentCell(), cell("neon-saber"));
    EXPECT_TRUE(IsShown(picker->gButtonUnlockAds));
    EXPECT_FALSE(IsShown(picker->gButtonUnlockCoin));
    Click(cell("thunder-drumstick")->gameObject());
    EXPECT_TRUE(IsShown(picker->gButtonUnlockCoin)) << "priced in coins";
    EXPECT_FALSE(IsShown(picker->gButtonUnlockAds));

    // A watched ad unlocks the clicked weapon and puts it in use.
    Click(cell("neon-saber")->gameObject());
    Click(picker->gButtonUnlockAds.get());
    ASSERT_TRUE(TickUntil([] { return WeaponSelect::IsUnlocked("neon-saber"); }, 600));
    ASSERT_TRUE(OverlayGone());
    expectMarks({{"foam-sword", false, false, false}, {"neon-saber", false, true, true}}, "unlocked");
    EXPECT_EQ(eng::Prefs::GetString("InUseWeapon"), "neon-saber");

    // Back to the free one with Use.
    Click(cell("foam-sword")->gameObject());
    ASSERT_TRUE(IsShown(picker->gButtonUse));
    Click(picker->gButtonUse.get());
    expectMarks({{"foam-sword", false, true, true}, {"neon-saber", false, false, false}}, "used");
    EXPECT_EQ(picker->GetWeapon(), cell("foam-sword")->weaponModel.get());
}

TEST_F(ShootingPlay, AStageWithStartAnimationsShowsTheGunWhenTheyEnd) {
    ShottingGameController* shooting = PlayFromList("fan-blade-fandango");
    ASSERT_TRUE(shooting);
    ASSERT_TRUE(shooting->mapData && !shooting->mapData->listStartAnimation.empty()) << "the stage opens with animations";
    ASSERT_TRUE(TickUntil([&] { return shooting->Gun() != nullptr; }, kSceneFrames));
    GunController* gun = shooting->Gun();
    world_->RunFrames(3);
    EXPECT_FALSE(shooting->isReadyToStart) << "the animations still play";
    EXPECT_FALSE(gun->gameObject()->activeInHierarchy()) << "hidden while they play";
    // The stage's opening talks: the player reads it through with Enter.
    int frame = 0;
    ASSERT_TRUE(TickUntil([&] { return shooting->isReadyToStart; }, 60 * 120, [&] {
        eng::Input::InjectKey(SDLK_RETURN, ++frame % 20 == 0);
    }));
    eng::Input::InjectKey(SDLK_RETURN, false);
    world_->Tick();
    EXPECT_TRUE(gun->gameObject()->activeInHierarchy()) << "shown again once they have ended";
}

TEST_F(ShootingPlay, AKeyboardPlayerShootsASongFromItsRowToTheResultPanel) {
    ShottingGameController* shooting = PlayFromList("banh-xeo-boogie");
    ASSERT_TRUE(shooting) << "the scene runs the shooting controller";
    ASSERT_TRUE(TickUntil([] { return GameController::THIS && GameController::THIS->IsMusicStarted(); }, kSceneFrames * 3));
    EXPECT_EQ(LevelController::ins->gameMode, GameMode::FreePlayShottingGame);
    GunController* gun = shooting->Gun();
    ASSERT_TRUE(gun) << "the built-in guns file gives the default gun";
    EXPECT_EQ(gun->gunID, AppConstants::DEFAULT_GUN_ID);
    ASSERT_TRUE(gun->gameObject()->activeInHierarchy()) << "shown once the song has begun";
    EXPECT_NEAR(gun->gunSightTrans->transform().position().y, shooting->tTapArea->transform().position().y, 1e-4f);

    ShootBot bot(*shooting);
    GameUI& ui = *shooting->gameUI;
    int shotsSeen = 0;
    const bool ended = TickUntil([&] { return IsShown(ui.gGameResult) || IsShown(ui.gGameOver); }, kSongFrames, [&] {
        int onScreen = 0;
        shooting->ForEachNoteObjectInUse([&](eng::GameObject* o) {
            const BoxBase* box = o->GetComponent<BoxBase>();
            const float y = box ? shooting->BoxWorldY(box) : 0.f;
            if (box && !box->isTouched && !box->isOpponent && y > -2.f && y < 3.f) ++onScreen;
        });
        if (onScreen >= 2 && gun->gunShotEff->particleCount() > 0) Shot("shooting-in-play.png");
        shotsSeen = std::max(shotsSeen, gun->shotCount());
        bot.BeforeFrame();
    });
    bot.Lift();
    ASSERT_TRUE(ended) << "the song did not end (music at " << shooting->musicController->GetCurrentTimePlay() << " s)";
    ASSERT_TRUE(IsShown(ui.gGameResult)) << "the song ended in a loss: " << shooting->missCount << " misses";
    world_->RunFrames(60);
    Shot("shooting-result.png");
    EXPECT_GT(bot.presses, 0);
    EXPECT_GT(bot.holds, 0) << "the song's holds are fired to their tails";
    EXPECT_GE(bot.lanesAimed.size(), 3u) << "the keys moved the sight from lane to lane";
    EXPECT_GT(shotsSeen, 0);
    EXPECT_GT(shooting->perfectCount, 0);
    EXPECT_GT(shooting->score, 0);
    EXPECT_EQ(shooting->matchRecorder->GameMode(), MatchGameMode::FreePlayShottingGame);

    // Home goes back to the shooting list, not to the key prefix the rows play under.
    auto* result = ui.gGameResult->GetComponentInChildren<VOXGameResult>(true);
    ASSERT_TRUE(result && IsShown(result->btnHome));
    ASSERT_TRUE(OverlayGone());
    Click(result->btnHome.get());
    ASSERT_TRUE(TickUntil([] { return ActiveScene() == SceneNames::SCENE_LEVEL_SELECT_SHOTTING_GAME; }, kSceneFrames));
    EXPECT_TRUE(LevelController::ins->eventId.empty());
}

}  // namespace
}  // namespace bb::test
