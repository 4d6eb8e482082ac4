// The counting number: the per-frame step from the frame time, the exact end value, the done
// action run once, and the ends that must not divide by zero or start an empty run.
#include <limits>
#include <string>
#include <vector>

#include "KitFixture.h"
#include "game/screens/kit/NumberRunning.h"

namespace bb::test {
namespace {

class NumberRunningTest : public KitWorldTest {
protected:
    void SetUp() override {
        KitWorldTest::SetUp();
        eng::GameObject* go = eng::GameObject::Create("number", canvas);
        text = go->AddComponent<eng::Text>();
        number = go->AddComponent<NumberRunning>();
        Run(1, dt);  // started, and the frame time is the one the run is sized by
    }

    // Starts a run and records each text it shows until it is done (or `maxFrames` pass).
    std::vector<std::string> Count(double from, double to, float seconds, int maxFrames = 400) {
        std::vector<std::string> shown;
        number->startRun(from, to, seconds, [this] { ++done; });
        for (int i = 0; i < maxFrames && number->isRunning; ++i) {
            Run(1, dt);
            shown.push_back(text->text());
        }
        return shown;
    }

    double dt = 1.0 / 50.0;
    eng::Ref<eng::Text> text;
    eng::Ref<NumberRunning> number;
    int done = 0;
};

std::vector<std::string> Steps(int from, int to, int by) {
    std::vector<std::string> out;
    for (int v = from; by > 0 ? v <= to : v >= to; v += by) out.push_back(std::to_string(v));
    return out;
}

TEST_F(NumberRunningTest, CountsInEvenStepsAndEndsExactlyOnTheEndValue) {
    struct Case {
        double from, to;
        float seconds;
        std::vector<std::string> shown;
    };
    std::vector<Case> cases = {
        // 1000 over 1 s at 50 frames a second: steps of 20, then exactly 1000.
        {0, 1000, 1.f, [] {
             auto v = Steps(20, 980, 20);
             v.push_back("1000");
             return v;
         }()},
        // Counting down mirrors it.
        {1000, 0, 1.f, [] {
             auto v = Steps(980, 20, -20);
             v.push_back("0");
             return v;
         }()},
        // Fewer units than frames: one unit a frame.
        {0, 3, 10.f, {"1", "2", "3"}},
        // A step that does not divide the distance (11.4 a frame counts 11): the last frame
        // lands on the end.
        {0, 57, 0.1f, {"11", "22", "33", "44", "55", "57"}},
    };
    for (const Case& c : cases) {
        done = 0;
        EXPECT_EQ(Count(c.from, c.to, c.seconds), c.shown) << c.from << " -> " << c.to;
        EXPECT_EQ(done, 1);
        EXPECT_FALSE(number->isRunning);
    }
}

TEST_F(NumberRunningTest, EqualEndsRunTheDoneActionOnceAndStartNothing) {
    number->startRun(7, 7, 1.f, [this] { ++done; });
    EXPECT_EQ(done, 1) << "at once";
    EXPECT_FALSE(number->isRunning);
    Run(30, dt);
    EXPECT_EQ(done, 1) << "and never again";
    EXPECT_EQ(text->text(), "7");
}

TEST_F(NumberRunningTest, NoTimeToCountJumpsToTheEnd) {
    const float kNoTime[] = {0.f, -1.f, std::numeric_limits<float>::quiet_NaN()};
    for (float seconds : kNoTime) {
        done = 0;
        number->startRun(0, 500, seconds, [this] { ++done; });
        EXPECT_EQ(text->text(), "500") << seconds;
        EXPECT_EQ(done, 1) << seconds;
        EXPECT_FALSE(number->isRunning) << seconds;
        Run(3, dt);
        EXPECT_EQ(done, 1) << seconds;
    }
}

TEST_F(NumberRunningTest, AStepTooLargeForAnIntEndsOnTheNextFrame) {
    // A vanishing time would make the step far beyond any int: it must neither overflow nor
    // run forever.
    EXPECT_EQ(Count(0, 1e15, 1e-30f, 5), std::vector<std::string>{"1000000000000000"});
    EXPECT_EQ(done, 1);
}

TEST_F(NumberRunningTest, ShowsPrefixAndSuffixWithSeparatorsWhenAsked) {
    number->setPrefix("x");
    number->setSuffic(" pts");
    number->isDotFormat = true;
    Count(0, 1234567, 0.f);
    EXPECT_EQ(text->text(), "x1,234,567 pts");
    number->isDotFormat = false;
    Count(0, 1234567, 0.f);
    EXPECT_EQ(text->text(), "x1234567 pts");
}

}  // namespace
}  // namespace bb::test
