// Lucky stars on their own: how many a song makes and how likely one is, which one a tap
// takes, how they hop lanes on the beat, their score boost and how long it lasts, and a reused
// star starting afresh.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <string>
#include <vector>

#include "game/battle/LuckyFixture.h"

namespace bb::test {
namespace {

// Follows lucky stars from the request to their reuse. The manager passes a request to the star
// controller, which weighs the song's limit and a chance that depends on health, then makes a star
// or takes an ended one again. A star is started while on the highway, activating once it is
// taken, and neither after it ends, which is what frees it for reuse. While activating it raises
// the manager's score boost, which the battle applies to added points. Tests that depend on the
// beat run one frame after making a star, so that it has started.
class LuckyStarTest : public LuckyFixture {};

TEST_F(LuckyStarTest, TheSongLimitHoldsEvenWhenEndedStarsCouldBeReused) {
    struct Case {
        int numberItemMax;
        int made;  // of 5 requests, each star ending before the next request
    };
    // A limit of -1 means no limit, so all five requests make a star. With a limit of 2, requests
    // three to five find nothing started and the count stays at 2.
    const Case cases[] = {{1, 1}, {2, 2}, {-1, 5}};
    AlwaysStars();
    for (const Case& c : cases) {
        stars->itemInfo.numberItemMax = c.numberItemMax;
        // Only the count is reset between cases. The list of stars is kept, so its size of 1 shows
        // that one object served all three limits.
        stars->numberGenerated = 0;
        int started = 0;
        for (int request = 0; request < 5; ++request) {
            manager->GenerateLuckyItem(LuckyItemType::LuckyStar);
            for (const auto& star : stars->AllLuckyItems) {
                if (!star->IsStarted()) continue;
                ++started;
                // Ending the star inside the loop frees it, so the next request could reuse it and
                // only the limit can stop that.
                star->End();
            }
        }
        EXPECT_EQ(started, c.made) << "limit " << c.numberItemMax;
        EXPECT_EQ(stars->numberGenerated, c.made) << "limit " << c.numberItemMax;
        EXPECT_EQ(stars->AllLuckyItems.size(), 1u) << "an ended star is the one made again";
    }
}

TEST_F(LuckyStarTest, TheChanceRisesAsHealthFalls) {
    struct Case {
        float health;  // of 30
        int chance;
    };
    // percentHp1 60, percentHp2 30; "above" is strict.
    const Case cases[] = {{30.f, 2}, {24.f, 2}, {18.f, 5}, {10.f, 5}, {9.f, 10}, {0.f, 10}};
    for (const Case& c : cases) {
        health->SetPlayerHealth(c.health);
        EXPECT_EQ(stars->probabilityActive(), c.chance) << c.health << " of 30";
    }
    battle->healthBar = nullptr;
    EXPECT_EQ(stars->probabilityActive(), 0) << "no health bar";
    // The bar is put back first, so that the zero below comes from the missing battle alone. No
    // frame runs after Destroy: a destroyed battle counts as gone at once.
    battle->healthBar = health;
    eng::Object::Destroy(battle->gameObject());
    EXPECT_EQ(stars->probabilityActive(), 0) << "no battle";
}

TEST_F(LuckyStarTest, ARequestMakesAStarOnlyWhenTheDrawFallsUnderTheChance) {
    health->SetPlayerHealth(30.f);
    NeverStars();
    // Repeated because the draw is random: a single request could make no star by luck even if the
    // chance were not zero.
    for (int i = 0; i < 200; ++i) manager->GenerateLuckyItem(LuckyItemType::LuckyStar);
    EXPECT_TRUE(stars->AllLuckyItems.empty());
    AlwaysStars();
    manager->GenerateLuckyItem(LuckyItemType::LuckyStar);
    ASSERT_EQ(stars->AllLuckyItems.size(), 1u);
    EXPECT_TRUE(stars->AllLuckyItems[0]->IsStarted());
}

TEST_F(LuckyStarTest, ATemplateWithoutAStarMakesNothingAndSaysSo) {
    eng::LogCapture log;
    stars->itemInfo.itemTemplate = nullptr;
    EXPECT_EQ(stars->GenerateItem(), nullptr);
    // A failed attempt is not counted, so it uses up none of the song's limit.
    EXPECT_EQ(stars->numberGenerated, 0);
    EXPECT_TRUE(log.Contains("made no lucky item"));
}

TEST_F(LuckyStarTest, ATouchTakesTheStarTheNotesReachFirst) {
    struct Case {
        const char* name;
        bool isNoteDownToUp;
        int firstTaken;  // 0: the lower star
    };
    const Case cases[] = {{"falling notes: the lower one", false, 0}, {"rising notes: the higher one", true, 1}};
    for (const Case& c : cases) {
        // Both stars are within reach of the touch, 1.5 below it and 1 above. The higher one is
        // nearer, so the falling case also shows that the choice goes by height and not by
        // distance.
        LuckyStarItem* pair[2] = {MakeStar(), MakeStar()};
        pair[0]->transform().setPosition({0.8f, kLineY - 1.5f, 0.f});
        pair[1]->transform().setPosition({0.8f, kLineY + 1.f, 0.f});
        const glm::vec3 touch{0.8f, kLineY, 0.f};

        ASSERT_TRUE(manager->HandleTouch(touch, c.isNoteDownToUp)) << c.name;
        LuckyStarItem* first = pair[c.firstTaken];
        LuckyStarItem* second = pair[1 - c.firstTaken];
        EXPECT_TRUE(first->IsActivating()) << c.name;
        EXPECT_FALSE(first->IsStarted()) << c.name;
        EXPECT_TRUE(second->IsStarted()) << c.name;
        // A taken star is no longer under the finger; the next tap takes the other.
        ASSERT_TRUE(manager->HandleTouch(touch, c.isNoteDownToUp)) << c.name;
        EXPECT_TRUE(second->IsActivating()) << c.name;
        // Both stars are taken by now, so a third touch at the same place finds nothing and is
        // left for the notes.
        EXPECT_FALSE(manager->HandleTouch(touch, c.isNoteDownToUp)) << c.name;
    }
}

TEST_F(LuckyStarTest, TheTouchBoxIncludesItsBounds) {
    struct Case {
        glm::vec2 offset;  // touch minus star
        bool taken;
    };
    // The reach is 2 units on each axis, bounds included. The corner (-2, 2) is about 2.83 away
    // and still counts, so the area is a square and not a circle.
    const Case cases[] = {{{2.f, 0.f}, true},   {{-2.f, 2.f}, true}, {{2.01f, 0.f}, false},
                          {{0.f, -2.01f}, false}, {{0.f, 0.f}, true}};
    for (const Case& c : cases) {
        LuckyStarItem* star = MakeStar();
        star->transform().setPosition({0.f, kLineY, 0.f});
        const bool taken = manager->HandleTouch({c.offset.x, kLineY + c.offset.y, 0.f}, false);
        EXPECT_EQ(taken, c.taken) << c.offset.x << ", " << c.offset.y;
        EXPECT_EQ(star->IsActivating(), c.taken);
        // Takes the star off the highway, so an untaken one cannot be hit by the next case's
        // touch.
        star->End();
    }
}

TEST_F(LuckyStarTest, StarsHopLanesEveryFewBeats) {
    struct Case {
        int from;
        std::vector<int> lanes;  // after each change
    };
    // A star steps left until it reaches lane 0, then goes back and forth between lanes 1 and 0.
    // From lane 3 that gives 2, 1, 0, 1.
    const Case cases[] = {{2, {1, 0, 1, 0}}, {3, {2, 1, 0, 1}}, {1, {0, 1, 0}}, {0, {1, 0, 1}}};
    for (const Case& c : cases) {
        LuckyStarItem* star = MakeStar();
        Frame();  // started: on the beat from now on
        PutOnLane(star, c.from);
        const float y = star->transform().position().y;
        int previous = c.from;
        for (int expected : c.lanes) {
            const float fromX = star->transform().position().x;
            Beat();
            EXPECT_FLOAT_EQ(star->transform().position().x, fromX) << "one beat is not enough";
            Beat();
            ASSERT_EQ(star->lane(), expected) << "from " << c.from;
            Frame(5);
            const float x = star->transform().position().x;
            EXPECT_TRUE(expected > previous ? x > fromX : x < fromX) << "it moves towards the new lane";
            // The hop takes about 32 frames at 60 per second, so this leaves plenty of margin. The
            // star must stop exactly on the lane's x and not run past it.
            Frame(60);  // 1.6 units at 3 per second
            EXPECT_FLOAT_EQ(star->transform().position().x, kLaneX[static_cast<size_t>(expected)]);
            EXPECT_FLOAT_EQ(star->transform().position().y, y) << "this one does not fall";
            previous = expected;
        }
        star->End();
    }
}

TEST_F(LuckyStarTest, AStarOffTheHighwayIgnoresTheBeat) {
    LuckyStarItem* star = MakeStar();
    Frame();
    PutOnLane(star, 1);
    star->OnActivate();
    // Four beats would be enough for two hops.
    Beat(4);
    EXPECT_EQ(star->lane(), 1) << "taken";
    // Init readies the taken star again, so the second half tests ending apart from being taken.
    star->Init(star->info);
    PutOnLane(star, 1);
    star->End();
    Beat(4);
    EXPECT_EQ(star->lane(), 1) << "ended";
}

TEST_F(LuckyStarTest, AStarFallsAtTwiceTheNoteSpeedAndEndsBelowTheHighway) {
    // The argument asks for a star that falls; the ones made without it keep their height, as the
    // hop test checks.
    LuckyStarItem* star = MakeStar(true);
    EXPECT_FLOAT_EQ(star->transform().position().y, 10.f);
    Frame();  // it starts and falls for one frame
    EXPECT_NEAR(star->transform().position().y, 10.f - 2.f * AppConstants::BASE_NOTE_SPEED / 60.f, 1e-4f);
    // In whole numbers this is 1200 / 12 + 10 = 110 frames. The fall itself needs 96, and rounding
    // the speed down to 6 only adds to the margin.
    const int frames = 60 * 20 / (2 * 6) + 10;  // 20 units at 12.5 per second, and a margin
    Frame(frames);
    EXPECT_FALSE(star->IsStarted());
    EXPECT_FALSE(star->gameObject()->activeSelf());
    EXPECT_FALSE(star->IsActivating()) << "an untaken star gives nothing";
    EXPECT_FLOAT_EQ(manager->GetScoreBoost(), 1.f);
}

struct BoostCase {
    const char* name;
    int taken;
    float rate;
    int points;
    float multiplier;
    int score;
};
// GoogleTest picks this up to print the row's name in place of its raw bytes.
void PrintTo(const BoostCase& c, std::ostream* os) { *os << c.name; }

class LuckyBoostTest : public LuckyFixture, public ::testing::WithParamInterface<BoostCase> {};

TEST_P(LuckyBoostTest, ActiveStarsMultiplyAddedPoints) {
    const BoostCase& c = GetParam();
    // Set before any star is made, so that the stars carry this row's rate.
    stars->itemInfo.scoreBoostRate = c.rate;
    for (int i = 0; i < c.taken; ++i) MakeStar()->OnActivate();
    MakeStar();  // one still falling adds nothing
    EXPECT_FLOAT_EQ(manager->GetScoreBoost(), c.multiplier);
    // A score above zero shows that only the added points are multiplied: one star and 7 points
    // give 114, not 214.
    battle->score = 100;
    battle->AddScore(c.points);
    EXPECT_EQ(battle->score, 100 + c.score);
}

// The multiplier is 1 plus the rates of the taken stars, which add up and do not compound: two
// stars at 1 give 3, not 4, and two at 0.5 give 2, not 2.25. The product is cut to a whole number,
// so 5 x 1.5 = 7.5 scores 7.
const BoostCase kBoostCases[] = {
    {"none taken", 0, 1.f, 7, 1.f, 7},
    {"one star", 1, 1.f, 7, 2.f, 14},
    {"two stars", 2, 1.f, 7, 3.f, 21},
    {"half boost cut down", 1, 0.5f, 5, 1.5f, 7},
    {"two half boosts", 2, 0.5f, 5, 2.f, 10},
};

INSTANTIATE_TEST_SUITE_P(Table, LuckyBoostTest, ::testing::ValuesIn(kBoostCases), [](const auto& tp) {
    std::string name = tp.param.name;
    for (char& ch : name)
        if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
    return name;
});

TEST_F(LuckyStarTest, TheBoostRunsOutOnRealTimeAlsoWhilePaused) {
    LuckyStarItem* star = MakeStar();
    Frame();
    star->OnActivate();
    battle->PauseGame();
    // Scaled time now stands still, so only a timer on real time can end the boost during the
    // ticks below.
    eng::Time::setTimeScale(0.f);
    for (int second = 0; second < 7; ++second) world.Tick(1.0);
    EXPECT_TRUE(star->IsActivating()) << "7 of 8 seconds";
    EXPECT_FLOAT_EQ(manager->GetScoreBoost(), 2.f);
    EXPECT_TRUE(star->gameObject()->activeSelf());
    // Brings the total to 8.5 seconds, past the boost's 8.
    world.Tick(1.5);
    EXPECT_FALSE(star->IsActivating());
    EXPECT_FLOAT_EQ(manager->GetScoreBoost(), 1.f);
    EXPECT_FALSE(star->gameObject()->activeSelf()) << "it leaves the health bar";
    EXPECT_EQ(stars->GetItemAvaiable(), star) << "and may come again";
}

TEST_F(LuckyStarTest, ATakenStarFliesToTheHealthBarAndPulsesThere) {
    LuckyStarItem* star = MakeStar();
    Frame();
    star->transform().setPosition({0.8f, kLineY, 0.f});
    star->OnActivate();
    // 35 frames are about 0.58 s, just over the flight time.
    Frame(35);  // the 0.5 s flight
    // Compared on the screen because the gap to the bar is given in pixels; z is the distance from
    // the camera.
    const glm::vec3 bar = camera->WorldToScreenPoint(health->transform().position());
    const glm::vec3 at = camera->WorldToScreenPoint(star->transform().position());
    EXPECT_NEAR(at.x, bar.x + LuckyStarItem::kBarGapPixels, 0.5f);
    EXPECT_NEAR(at.y, bar.y, 0.5f);
    EXPECT_NEAR(at.z, LuckyStarItem::kFlyDepth, 1e-3f);
    // Both start outside the expected range, so the first frame replaces them. The star must reach
    // both ends of its pulse within the 60 frames, and the tolerance allows for an extreme that
    // falls between two frames.
    float smallest = 10.f, largest = 0.f;
    for (int frame = 0; frame < 60; ++frame) {
        Frame();
        smallest = std::min(smallest, star->transform().localScale().x);
        largest = std::max(largest, star->transform().localScale().x);
    }
    EXPECT_NEAR(smallest, LuckyStarItem::kFlyScale, 0.02f);
    EXPECT_NEAR(largest, LuckyStarItem::kPulseScale, 0.02f);
}

// Mended: a star used again kept the size it shrank to at the health bar (unless it had been
// moving right) and the sideways speed of its last hop.
TEST_F(LuckyStarTest, AReusedStarStartsAfresh) {
    struct Case {
        const char* name;
        int lane;  // where it is before it goes
        bool taken;
        int reuseLane;  // where it appears again
    };
    const Case cases[] = {
        {"taken and faded at the health bar", 1, true, 1},
        {"ended while hopping right", 0, false, 0},
        {"ended while hopping left", 2, false, 3},
    };
    for (const Case& c : cases) {
        LuckyStarItem* star = MakeStar();
        Frame();
        PutOnLane(star, c.lane);
        if (c.taken) {
            star->OnActivate();
            // The first tick completes the flight to the bar, the second runs past the 8 seconds.
            world.Tick(1.0);
            world.Tick(8.0);  // the boost is over
            ASSERT_FALSE(star->gameObject()->activeSelf()) << c.name;
            // Makes sure the star really has shrunk; otherwise the full size checked after reuse
            // would prove nothing.
            ASSERT_LT(star->transform().localScale().x, 0.9f) << c.name;
        } else {
            // Two beats start a hop, and three frames cover only about 0.15 of its 1.6 units. The
            // star therefore ends while still moving, to the right from lane 0 and to the left
            // from lane 2.
            Beat(2);
            Frame(3);  // mid-hop
            star->End();
        }
        ASSERT_EQ(MakeStar(), star) << c.name << ": the pool hands out the same star";
        PutOnLane(star, c.reuseLane);
        EXPECT_TRUE(star->gameObject()->activeSelf()) << c.name;
        EXPECT_EQ(star->transform().localScale(), glm::vec3(1.f)) << c.name;
        // No beat comes in this time, so the star should not move at all: sideways speed left from
        // the last hop would carry it off its lane.
        Frame(60);
        EXPECT_FLOAT_EQ(star->transform().position().x, kLaneX[static_cast<size_t>(c.reuseLane)]) << c.name;
        star->End();
    }
}

TEST_F(LuckyStarTest, TheStarIsDrawnYellowWithADarkOutline) {
    const auto sprite = LuckyStarItem::StarSprite();
    ASSERT_TRUE(sprite && sprite->texture);
    const eng::Texture& t = *sprite->texture;
    EXPECT_EQ(t.width(), 128);
    EXPECT_EQ(t.height(), 128);
    auto rgba = [&t](int x, int y) {
        // Four bytes per pixel, row after row: (64, 64) starts at byte (64 x 128 + 64) x 4 =
        // 33024.
        const std::uint8_t* p = &t.pixels()[static_cast<size_t>((y * t.width() + x) * 4)];
        return glm::ivec4(p[0], p[1], p[2], p[3]);
    };
    const glm::ivec4 centre = rgba(64, 64);
    EXPECT_EQ(centre.a, 255);
    EXPECT_GT(centre.r, 200);
    EXPECT_GT(centre.g, 180);
    EXPECT_LT(centre.b, centre.g) << "yellow";
    // Row 0 is the top of the picture, so a small y lies in the upper point.
    const glm::ivec4 tip = rgba(64, 10);  // inside the top point
    EXPECT_GT(tip.a, 0);
    EXPECT_LT(tip.r + tip.g + tip.b, centre.r + centre.g + centre.b) << "the outline is darker";
    // The last place, low on the middle line, lies in the gap between the two bottom points.
    for (const auto& corner : {glm::ivec2(0, 0), glm::ivec2(127, 0), glm::ivec2(0, 127), glm::ivec2(127, 127),
                               glm::ivec2(64, 110)})
        EXPECT_EQ(rgba(corner.x, corner.y).a, 0) << "between the points is clear";
}

}  // namespace
}  // namespace bb::test
