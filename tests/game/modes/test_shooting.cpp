// The shooting mode on a highway without a song: the sight's tests, the shots a gun fires as
// the first finger holds still over tap and hold notes, the guns file and the aim of a real
// gun from the built content.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>

#include "engine/core/scene/Resources.h"
#include "engine/render/sprites/ParticleEmitter.h"
#include "engine/storage/Prefs.h"
#include "game/battle/JudgeFixture.h"
#include "game/modes/shooting/GunController.h"
#include "game/modes/shooting/GunsConfig.h"
#include "game/modes/shooting/ShottingGameController.h"
#include "game/screens/SettingController.h"

namespace bb::test {
namespace {

// A gun that only counts what the mode asks of it.
class CountingGun : public GunController {
public:
    int shots = 0, loopStarts = 0, loopStops = 0;
    void PlayShotEff() override { ++shots; }
    void PlayShotEffLoop() override { ++loopStarts; }
    void StopShotEffLoop() override { ++loopStops; }
};

class ShootingTest : public JudgeFixture {
protected:
    GameController* MakeBattle(eng::GameObject* object) override {
        return object->AddComponent<ShottingGameController>();
    }

    void SetUp() override {
        JudgeFixture::SetUp();
        shooting = static_cast<ShottingGameController*>(battle);
        eng::Resources::SetRoot(std::filesystem::path(BEATBOUT_BIN_DIR) / ".." / "content");
    }
    void TearDown() override {
        eng::Resources::Reset();
        JudgeFixture::TearDown();
    }

    // A stand-in gun with its sight on the tap line over `lane`.
    CountingGun* GiveCountingGun(int lane) {
        eng::GameObject* root = eng::GameObject::Create("Gun");
        auto* gun = root->AddComponent<CountingGun>();
        gun->gunSightTrans = eng::GameObject::Create("Sight", root);
        shooting->UseGun(*gun);
        Frame();  // it starts: the sight goes to its rest place
        gun->AimAt(kLaneX[static_cast<size_t>(lane)]);
        return gun;
    }

    ShottingGameController* shooting = nullptr;
};

TEST_F(ShootingTest, TheSightTakesNotesNearItAndWidensWithTheNoteSpeed) {
    GiveCountingGun(1);
    struct Case {
        float dx, above, size, speed;  // speed in base speeds
        bool strict, wide;
    };
    // Strict: 0.79 either side, from half a note above the head down to the body's end. Wide:
    // a = 0.3 x speed (at most 1) either side and above, down to the body's end or a.
    const Case cases[] = {
        {0.f, 0.f, 1.6f, 1.f, true, true},
        {0.78f, 0.f, 1.6f, 1.f, true, true},
        {0.9f, 0.f, 1.6f, 1.f, false, true},
        {0.9f, 0.f, 1.6f, 0.5f, false, true},   // a = 0.15: 0.94 either side
        {1.f, 0.f, 1.6f, 0.5f, false, false},
        {1.2f, 0.f, 1.6f, 1.f, false, false},
        {1.2f, 0.f, 1.6f, 4.f, false, true},    // a fast song: a = 1 at most
        {1.9f, 0.f, 1.6f, 4.f, false, false},
        {0.f, 0.7f, 1.6f, 1.f, true, false},    // above the head: strict to 0.8, wide to a
        {0.f, 0.9f, 1.6f, 1.f, false, false},
        {0.f, 0.9f, 1.6f, 4.f, false, true},
        {0.f, -1.5f, 1.6f, 1.f, true, true},    // the sight over the note's lower half
        {0.f, -1.7f, 1.6f, 1.f, false, false},  // past it
        {0.f, -4.f, 4.8f, 1.f, true, true},     // still over a hold's body
        {0.f, -5.f, 4.8f, 1.f, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "dx " << c.dx << ", " << c.above << " above, size " << c.size << ", speed "
                                        << c.speed);
        SetSpeed(AppConstants::BASE_NOTE_SPEED * c.speed);
        BoxBase* box = Spawn(1, c.above, c.size);
        ASSERT_TRUE(box);
        glm::vec3 p = box->transform().localPosition();
        box->transform().setLocalPosition({p.x + c.dx, p.y, p.z});
        EXPECT_EQ(shooting->IsBoxUnderSight(box), c.strict);
        EXPECT_EQ(shooting->IsBoxUnderWideSight(box), c.wide);
        battle->ResetBoard(false);
    }
}

TEST_F(ShootingTest, AStillFingerShootsEachNoteOnceAndHoldsAHoldUntilItLifts) {
    CountingGun* gun = GiveCountingGun(1);
    BoxBase* tap = Spawn(1, 0.f);
    BoxBase* elsewhere = Spawn(2, 0.f);
    TouchLane(1, eng::TouchPhase::Began, 1);
    Frame();
    EXPECT_TRUE(tap->isTouched);
    EXPECT_EQ(tap->touchState, TouchState::PERFECT) << "judged where the sight met it";
    EXPECT_FALSE(elsewhere->isTouched) << "the sight is over lane 1 only";
    EXPECT_EQ(gun->shots, 1);
    Frame(3);  // the finger stays: the note is not shot again
    EXPECT_EQ(gun->shots, 1);
    EXPECT_EQ(gun->loopStarts, 0);

    // A hold coming down under the still finger is hit once, then held, its loop started once.
    BoxBase* hold = Spawn(1, 0.f, 4.8f);
    Frame();
    ASSERT_TRUE(hold->isTouched);
    EXPECT_EQ(gun->loopStarts, 1);
    Frame(5);
    EXPECT_TRUE(hold->isTouched);
    EXPECT_FALSE(hold->IsTouchEnd()) << "held while the sight stays on it";
    EXPECT_EQ(gun->loopStarts, 1);
    EXPECT_EQ(gun->shots, 1);

    // Lifting the finger before the hold ends releases it and stops the loop.
    TouchLane(1, eng::TouchPhase::Ended, 1);
    Frame();
    EXPECT_TRUE(hold->IsTouchEnd());
    EXPECT_GE(gun->loopStops, 1);
    EXPECT_TRUE(battle->touchedBoxes.empty());
}

TEST_F(ShootingTest, OnlyTheFirstFingerFiresAndASecondOneIsIgnored) {
    CountingGun* gun = GiveCountingGun(0);
    BoxBase* note = Spawn(2, 0.f);
    TouchLane(1, eng::TouchPhase::Began, 0);
    TouchLane(2, eng::TouchPhase::Began, 2);
    Frame();
    EXPECT_FALSE(note->isTouched) << "the second finger is on the note, the sight is not";
    EXPECT_EQ(gun->shots, 0);
    EXPECT_FLOAT_EQ(gun->sightX(), kLaneX[0]) << "nor does it move the sight";
}

TEST_F(ShootingTest, WithoutAGunTheTouchItselfAimsAtTheTapLineAndNothingIsPlayed) {
    ASSERT_EQ(shooting->Gun(), nullptr);
    BoxBase* note = Spawn(3, 0.f);
    TouchLane(1, eng::TouchPhase::Began, 3);
    Frame();
    EXPECT_TRUE(note->isTouched);
    EXPECT_FLOAT_EQ(shooting->SightPosition().x, kLaneX[3]);
    EXPECT_FLOAT_EQ(shooting->SightPosition().y, kLineY);
}

TEST_F(ShootingTest, TheGunsFileListsItsGunsAndAnUnknownIdFallsBackToTheFirst) {
    std::shared_ptr<const GunsConfig> built = GunsConfig::Load();
    ASSERT_TRUE(built);
    ASSERT_GE(built->listGuns.size(), 2u);
    EXPECT_EQ(built->listGuns.front()->gunID, AppConstants::DEFAULT_GUN_ID);
    struct Lookup {
        const char* id;
        const char* found;
    };
    for (const Lookup& l : {Lookup{"gun-2", "gun-2"}, Lookup{"gun-1", "gun-1"}, Lookup{"gun-99", "gun-1"}, Lookup{"", "gun-1"}}) {
        const GunTemplate* gun = built->GetGunByID(l.id);
        ASSERT_TRUE(gun) << l.id;
        EXPECT_EQ(gun->gunID, l.found) << l.id;
        EXPECT_TRUE(gun->model && gun->sight && gun->spark && gun->shotSound) << l.found << " has all its pieces";
    }

    // Broken entries are left out, the rest still load; no guns at all finds none.
    const std::string good = R"({"gunID": "ok", "atlas": "guns/gun-1", "model": "model", "sight": "sight"})";
    const std::string text = R"({"listGuns": [)" + std::string(R"({"atlas": "guns/gun-1", "model": "model", "sight": "sight"},)") +
                             R"({"gunID": "out", "atlas": "../guns/gun-1", "model": "model", "sight": "sight"},)" +
                             R"({"gunID": "lost", "atlas": "guns/none", "model": "model", "sight": "sight"},)" +
                             R"({"gunID": "blind", "atlas": "guns/gun-1", "model": "model", "sight": "nope"},)" +
                             R"(7,)" + good + "," + good + "]}";
    std::shared_ptr<GunsConfig> parsed = GunsConfig::FromJson(text, "test-guns");
    ASSERT_TRUE(parsed);
    ASSERT_EQ(parsed->listGuns.size(), 1u);
    EXPECT_EQ(parsed->listGuns.front()->gunID, "ok");
    EXPECT_FALSE(parsed->listGuns.front()->shotSound) << "none named";
    EXPECT_EQ(GunsConfig::FromJson(R"({"listGuns": []})", "none")->GetGunByID("gun-1"), nullptr);
    EXPECT_EQ(GunsConfig::FromJson("[1]", "not-an-object"), nullptr);
}

TEST_F(ShootingTest, ADragOverHalfTheScreenCrossesTheSightsRangeAndTurnsTheGun) {
    std::shared_ptr<const GunsConfig> config = GunsConfig::Load();
    ASSERT_TRUE(config && !config->listGuns.empty());
    GunController* gun = config->listGuns.front()->Instantiate(nullptr);
    gun->SetGunPosXConfig(-3.f, 3.f);
    Frame();
    ASSERT_FLOAT_EQ(gun->sightX(), 0.f);
    EXPECT_FLOAT_EQ(gun->turn(), -20.f);
    const float width = 720.f;  // the fixture's screen
    struct Drag {
        float dx;  // pixels
        float sight, turn;
    };
    // Turn = -20 + sight x 86 / 6, so the range ends at 23 and -63 degrees.
    const Drag drags[] = {{0.f, 0.f, -20.f},          {width / 8.f, 1.5f, 1.5f},   {width / 4.f, 3.f, 23.f},
                          {width, 3.f, 23.f},         {-width / 8.f, -1.5f, -41.5f}, {-width / 4.f, -3.f, -63.f},
                          {-width / 2.f, -3.f, -63.f}};
    for (const Drag& d : drags) {
        SCOPED_TRACE(testing::Message() << "drag " << d.dx);
        const glm::vec2 from{360.f, 300.f};
        eng::Input::InjectTouch(1, eng::TouchPhase::Began, from);
        Frame();
        eng::Input::InjectTouch(1, eng::TouchPhase::Moved, from + glm::vec2{d.dx, 0.f});
        Frame();
        EXPECT_NEAR(gun->sightX(), d.sight, 1e-4f);
        EXPECT_NEAR(gun->turn(), d.turn, 1e-3f);
        // The flat picture leans towards the sight: clockwise (negative) to the right.
        const float lean = glm::degrees(glm::eulerAngles(gun->gunPicture->transform().rotation()).z);
        EXPECT_NEAR(lean, -(d.turn + 20.f), 0.05f);
        eng::Input::InjectTouch(1, eng::TouchPhase::Ended, from + glm::vec2{d.dx, 0.f});
        Frame();
        gun->AimAt(0.f);
    }
}

TEST_F(ShootingTest, AShotKicksTheSightAndLoopsUntilStoppedWithOrWithoutItsSound) {
    std::shared_ptr<const GunsConfig> config = GunsConfig::Load();
    ASSERT_TRUE(config && !config->listGuns.empty());
    GunController* gun = config->listGuns.front()->Instantiate(nullptr);
    Frame();
    eng::Transform& sight = gun->gunSightTrans->transform();
    for (const bool soundOn : {true, false}) {
        SCOPED_TRACE(soundOn ? "gun sounds on" : "gun sounds off");
        eng::Prefs::SetInt("isGunSFXOn", soundOn ? 1 : 0);
        ASSERT_EQ(SettingController::IsGunSFXOn(), soundOn);
        const int shotsBefore = gun->shotCount();
        gun->PlayShotEff();
        Frame(3);  // 0.05 s: the sight is at its kick
        EXPECT_GT(sight.localScale().x, 1.3f);
        EXPECT_GT(gun->gunShotEff->particleCount(), 0) << "the sparks fly either way";
        EXPECT_EQ(gun->audioSource->isPlaying(), soundOn);
        Frame(12);
        EXPECT_FLOAT_EQ(sight.localScale().x, 1.f) << "a single shot settles";
        EXPECT_FALSE(gun->IsShotLooping());

        gun->PlayShotEffLoop();
        Frame(30);
        EXPECT_TRUE(gun->IsShotLooping()) << "still firing after several kicks";
        EXPECT_GT(gun->gunShotEff->particleCount(), 0) << "each kick starts the sparks again";
        EXPECT_EQ(gun->shotCount(), shotsBefore + 2) << "a loop is one shot";
        gun->StopShotEffLoop();
        EXPECT_FLOAT_EQ(sight.localScale().x, 1.f);
        EXPECT_FALSE(gun->IsShotLooping());
        const glm::vec3 rest = gun->gunTrans->transform().localEulerAngles();
        EXPECT_NEAR(rest.x, -13.f, 1e-3f) << "the kick's pitch is gone";
        gun->gunShotEff->Clear();
        gun->audioSource->Stop();
    }
}

}  // namespace
}  // namespace bb::test
