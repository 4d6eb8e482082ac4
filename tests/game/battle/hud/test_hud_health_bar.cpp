// The health bar: the singers' faces and colours as the health crosses the quarter marks, the
// bar's fill and slider, the start of a song with and without the health boost, losses with
// and without a floor (and when the health runs out), and the two-player bar's shares.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/battle/HudTestSupport.h"
#include "game/battle/hud/bars/TwoDuelerHealthBar.h"

namespace bb::test {
namespace {

// ---------------------------------------------------------------- faces, colours and the bar

struct FaceCase {
    const char* name;
    float health;  // of 30
    const char* myFace;
    const char* opFace;
};

class HealthBarFaceTest : public HudBarTest, public ::testing::WithParamInterface<FaceCase> {};
using HealthBarFaces = HudBarTest;

TEST_P(HealthBarFaceTest, FacesColoursAndBarFollowTheHealth) {
    const FaceCase& c = GetParam();
    // Something else (a chart event, a flash) has tinted the halves since.
    health->myHealthImage->setColor(eng::Colors::Black);
    health->opHealthImage->setColor(eng::Colors::Black);

    // Faces and colours change within this call, while the fill and the slider need frames to
    // arrive. That is why the checks on them come after the Frame call below.
    health->SetPlayerHealth(c.health);

    EXPECT_EQ(FaceOf(health->myIcon), c.myFace);
    EXPECT_EQ(FaceOf(health->opIcon), c.opFace);
    EXPECT_TRUE(health->myIcon->enabled() && health->opIcon->enabled());
    EXPECT_EQ(health->myHealthImage->color(), me->healthBarColor) << "each redraw gives the singers their colours";
    EXPECT_EQ(health->opHealthImage->color(), op->healthBarColor);
    Frame(31);  // the bar moves over half a second
    // The fill and the slider are mirror images: at 7.5 of 30 the slider stands at 0.25 and the
    // opponent's fill at 0.75.
    EXPECT_NEAR(health->fillImage->fillAmount(), 1.f - c.health / 30.f, 1e-5f) << "the opponent's share";
    EXPECT_NEAR(health->iconSlider->value(), c.health / 30.f, 1e-5f) << "the icons ride at the player's share";
}

// The quarter marks belong to the losing side: exactly 7.5 of 30 already shows the player's losing
// face and exactly 22.5 the opponent's, while 7.6 and 22.4 show the plain ones.
INSTANTIATE_TEST_SUITE_P(Thresholds, HealthBarFaceTest,
                         ::testing::Values(FaceCase{"Empty", 0.f, "Me-die", "Op-icon"},
                                           FaceCase{"AQuarter", 7.5f, "Me-die", "Op-icon"},
                                           FaceCase{"JustAboveAQuarter", 7.6f, "Me-icon", "Op-icon"},
                                           FaceCase{"Half", 15.f, "Me-icon", "Op-icon"},
                                           FaceCase{"JustBelowThreeQuarters", 22.4f, "Me-icon", "Op-icon"},
                                           FaceCase{"ThreeQuarters", 22.5f, "Me-icon", "Op-die"},
                                           FaceCase{"Full", 30.f, "Me-icon", "Op-die"}),
                         [](const auto& tp) { return std::string(tp.param.name); });

TEST_F(HealthBarFaces, SingerWithoutALosingFaceKeepsTheFaceItShows) {
    me->iconDie = nullptr;
    op->iconDie = nullptr;
    // The call at half health puts the plain face up first, so there is a face to keep when the
    // next call asks for a losing one that does not exist.
    health->SetPlayerHealth(15.f);
    health->SetPlayerHealth(7.5f);
    EXPECT_EQ(FaceOf(health->myIcon), "Me-icon");
    health->SetPlayerHealth(22.5f);
    EXPECT_EQ(FaceOf(health->opIcon), "Op-icon");
}

TEST_F(HealthBarFaces, SingersWithoutFacesOrColoursLeaveThePictures) {
    me->icon = me->iconDie = nullptr;
    // Without this flag the singer's colour must not be written, so the half keeps whatever colour
    // it had. The opponent is left as set up and still gets its face: the rule holds for each
    // singer separately.
    me->isCustomHealthBarColor = false;
    const eng::Color sceneColour{0.4f, 0.8f, 0.4f, 1.f};
    health->myHealthImage->setColor(sceneColour);
    health->SetPlayerHealth(15.f);
    EXPECT_FALSE(health->myIcon->enabled()) << "an icon that never had a face is not drawn as a blank square";
    EXPECT_EQ(health->myHealthImage->color(), sceneColour);
    EXPECT_EQ(FaceOf(health->opIcon), "Op-icon");
}

// ---------------------------------------------------------------- the start of a song

struct ResetCase {
    const char* name;
    int stageMax;
    bool boost;
    float max;
    float start;
};

class HealthBarResetTest : public JudgeFixture, public ::testing::WithParamInterface<ResetCase> {};

TEST_P(HealthBarResetTest, StartsHalfFullOfTheStagesBoostedMaximum) {
    const ResetCase& c = GetParam();
    MakeLevel()->isBoostHealth = c.boost;
    // A leftover value from an earlier song, different from each expected start, so a Reset that
    // kept it would show.
    health->currentHealth = 3.f;
    health->Reset(c.stageMax);
    EXPECT_FLOAT_EQ(health->MAX_HEALTH, c.max);
    EXPECT_FLOAT_EQ(health->currentHealth, c.start);
}

// The boost doubles the maximum and the start is half of the result: 20 becomes 40 and starts at
// 20. A maximum of zero or below is replaced by 30 before the doubling, so -4 with the boost gives
// 60 and starts at 30.
INSTANTIATE_TEST_SUITE_P(Stages, HealthBarResetTest,
                         ::testing::Values(ResetCase{"Own", 20, false, 20.f, 10.f},
                                           ResetCase{"OwnBoosted", 20, true, 40.f, 20.f},
                                           ResetCase{"UnsetTakesTheDefault", 0, false, 30.f, 15.f},
                                           ResetCase{"NegativeBoosted", -4, true, 60.f, 30.f}),
                         [](const auto& tp) { return std::string(tp.param.name); });

// ---------------------------------------------------------------- losses

struct LossCase {
    const char* name;
    float from;
    float amount;
    int floor;  // kNoFloor: the one-argument form
    float to;
    bool dies;
};
// Marks the cases that call Decrease without a floor. Zero could not serve for this, because a
// floor of 0 is itself one of the cases.
constexpr int kNoFloor = -1000;

class HealthBarLossTest : public JudgeFixture, public ::testing::WithParamInterface<LossCase> {};
using HealthBarLosses = JudgeFixture;

TEST_P(HealthBarLossTest, LosesTwicePerPointWithinItsRange) {
    const LossCase& c = GetParam();
    int deaths = 0;
    // Subscribed before the loss, since the event is raised during Decrease. The counter is a
    // local captured by reference, which is fine as long as no loss happens after the test body
    // ends.
    health->onDie.Subscribe([&deaths] { ++deaths; });
    health->currentHealth = c.from;
    if (c.floor == kNoFloor)
        health->Decrease(c.amount);
    else
        health->Decrease(c.amount, c.floor);
    EXPECT_FLOAT_EQ(health->currentHealth, c.to);
    EXPECT_EQ(deaths, c.dies ? 1 : 0);
}

// A loss takes twice the amount: 20 - 2 * 3 = 14. The floor is applied to the result, so 8 - 6 = 2
// becomes 5, and 3 - 2 = 1 becomes 5 too, more than before the loss. The maximum is applied after
// the floor: a floor of 50 ends at 30. Reaching 0 raises the event, with or without a floor.
INSTANTIATE_TEST_SUITE_P(
    Losses, HealthBarLossTest,
    ::testing::Values(LossCase{"Plain", 20.f, 3.f, kNoFloor, 14.f, false},
                      LossCase{"RunsOutAndStopsAtZero", 5.f, 3.f, kNoFloor, 0.f, true},
                      LossCase{"ExactlyToZero", 4.f, 2.f, kNoFloor, 0.f, true},
                      LossCase{"StopsAtTheFloor", 8.f, 3.f, 5, 5.f, false},
                      LossCase{"BelowTheFloorIsRaisedToIt", 3.f, 1.f, 5, 5.f, false},
                      LossCase{"FloorOfZeroCanRunOut", 2.f, 3.f, 0, 0.f, true},
                      LossCase{"FloorAboveTheTopClampsToTheTop", 10.f, 1.f, 50, 30.f, false}),
    [](const auto& tp) { return std::string(tp.param.name); });

TEST_F(HealthBarLosses, EveryLossAtZeroRaisesTheEventAgain) {
    int deaths = 0;
    health->onDie.Subscribe([&deaths] { ++deaths; });
    health->currentHealth = 1.f;
    health->Decrease(1.f);
    // The health is already at 0 from the call before, and the event comes a second time. A
    // subscriber must therefore cope with being called more than once.
    health->Decrease(1.f);
    // Gains are not doubled as losses are: 0 + 1 gives 1. Nor does a gain raise the event, so the
    // count stays at 2.
    health->Increase(1);
    EXPECT_EQ(deaths, 2);
    EXPECT_FLOAT_EQ(health->currentHealth, 1.f);
    health->RefillFull();
    EXPECT_FLOAT_EQ(health->currentHealth, health->MAX_HEALTH);
}

// ---------------------------------------------------------------- the two-player bar

struct ShareCase {
    const char* name;
    float share;
    const char* first;
    const char* second;
};

class TwoDuelerBar : public HudBarTest {
protected:
    // Builds the bar with two texts of its own but borrows the icons and the slider from the
    // fixture's single-player bar, so FaceOf reads the same pictures for both. The fields are
    // filled before the pieces are wired to the battle.
    TwoDuelerHealthBar* MakeBar() {
        auto* bar = eng::GameObject::Create("TwoDuelerBar")->AddComponent<TwoDuelerHealthBar>();
        bar->txtPlayerHealth = eng::GameObject::Create("First", bar->gameObject())->AddComponent<eng::Text>();
        bar->txtOpponentHealth = eng::GameObject::Create("Second", bar->gameObject())->AddComponent<eng::Text>();
        bar->myIcon = health->myIcon;
        bar->opIcon = health->opIcon;
        bar->iconSlider = health->iconSlider;
        WireBattlePieces(*battle, *bar->gameObject());
        return bar;
    }
};
class TwoDuelerBarTest : public TwoDuelerBar, public ::testing::WithParamInterface<ShareCase> {};

TEST_P(TwoDuelerBarTest, SharesReadWithTwoDecimalsRoundedToEven) {
    const ShareCase& c = GetParam();
    TwoDuelerHealthBar* bar = MakeBar();
    bar->UpdateBar(c.share);
    EXPECT_EQ(bar->txtPlayerHealth->text(), c.first);
    EXPECT_EQ(bar->txtOpponentHealth->text(), c.second);
}

// The tie cases are eighths, which a float holds exactly, so they are true ties: 0.125 goes down
// to 0.12 and its counterpart 0.875 up to 0.88, each to the even digit. Rounding ties up instead
// would give 0.13 and 0.88, which no longer add up to one.
INSTANTIATE_TEST_SUITE_P(Shares, TwoDuelerBarTest,
                         ::testing::Values(ShareCase{"Even", 0.5f, "0.50", "0.50"},
                                           ShareCase{"TieDownToEven", 0.125f, "0.12", "0.88"},
                                           ShareCase{"TieUpToEven", 0.375f, "0.38", "0.62"},
                                           ShareCase{"TieDownAgain", 0.625f, "0.62", "0.38"},
                                           ShareCase{"Third", 1.f / 3.f, "0.33", "0.67"},
                                           ShareCase{"AllTheFirst", 1.f, "1.00", "0.00"},
                                           ShareCase{"NoneTheFirst", 0.f, "0.00", "1.00"}),
                         [](const auto& tp) { return std::string(tp.param.name); });

TEST_F(TwoDuelerBar, StartsEvenAndTheSinglePlayerOperationsLeaveIt) {
    TwoDuelerHealthBar* bar = MakeBar();
    Frame();
    EXPECT_EQ(bar->txtPlayerHealth->text(), "0.50");
    const float before = bar->currentHealth;
    // On a single-player bar this would take 100 points, far more than the default maximum of 30.
    // Here both forms of Decrease, and Increase after them, must leave the health as it was.
    bar->Decrease(50.f);
    bar->Decrease(50.f, 0);
    bar->Increase(9);
    EXPECT_FLOAT_EQ(bar->currentHealth, before);
}

TEST_F(TwoDuelerBar, FacesFollowTheFirstPlayersShareAndNeedTheStage) {
    TwoDuelerHealthBar* bar = MakeBar();
    // The same quarter marks apply to the share: 0.2 lies below the lower one and 0.8 above the
    // upper one.
    bar->UpdateBar(0.2f);
    EXPECT_EQ(FaceOf(bar->myIcon), "Me-die");
    EXPECT_EQ(FaceOf(bar->opIcon), "Op-icon");
    bar->UpdateBar(0.8f);
    EXPECT_EQ(FaceOf(bar->myIcon), "Me-icon");
    EXPECT_EQ(FaceOf(bar->opIcon), "Op-die");

    // With the stage gone UpdateBar must still run without it. The share of 0.3 reaches the slider
    // only, so the text stays at the 0.80 written by the call before.
    battle->mapData = nullptr;
    bar->UpdateBar(0.3f);
    EXPECT_EQ(bar->txtPlayerHealth->text(), "0.80") << "without the stage the texts keep their values";
    Frame(31);
    EXPECT_NEAR(bar->iconSlider->value(), 0.3f, 1e-5f) << "the bar itself still moves";
}

}  // namespace
}  // namespace bb::test
