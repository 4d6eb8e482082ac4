// Show and hide animations of panels over a stepped 60 Hz clock: each kind's hidden state at
// wake, the show into place when enabled (after the delay), the hidden state again at once when
// disabled, and HideAnimation back out. The transform form the same, on local positions.
#include <algorithm>
#include <cmath>
#include <functional>
#include <ostream>

#include "KitFixture.h"
#include "game/screens/kit/ShowAnimation.h"
#include "game/screens/kit/ShowAnimationTranform.h"

namespace bb::test {
namespace {

constexpr glm::vec2 kBasePos{10.f, 20.f};
constexpr float kBaseScale = 2.f;

// One number that tells a kind's state: its scale, its moved coordinate, its alpha or its turn.
enum class Reading { ScaleX, PosX, PosY, Alpha, RotationZ };

struct KindCase {
    const char* name;
    ShowAnimType type;
    Reading reading;
    float hidden;  // at wake, when disabled, after HideAnimation
    float shown;   // after the show
};

const KindCase kKinds[] = {
    {"ZoomIn", ShowAnimType::ZOOM_IN, Reading::ScaleX, kBaseScale * 5.f, kBaseScale},
    {"ZoomOut", ShowAnimType::ZOOM_OUT, Reading::ScaleX, 0.f, kBaseScale},
    {"Shake", ShowAnimType::SHAKE, Reading::RotationZ, 0.f, 0.f},
    {"MoveFromBottom", ShowAnimType::MOVE_FROM_BOTTOM, Reading::PosY, kBasePos.y - 3000.f, kBasePos.y},
    {"MoveFromTop", ShowAnimType::MOVE_FROM_TOP, Reading::PosY, kBasePos.y + 3000.f, kBasePos.y},
    {"MoveFromLeft", ShowAnimType::MOVE_FROM_LEFT, Reading::PosX, kBasePos.x - 3000.f, kBasePos.x},
    {"MoveFromRight", ShowAnimType::MOVE_FROM_RIGHT, Reading::PosX, kBasePos.x + 3000.f, kBasePos.x},
    // Hidden is transparent: a fade that starts opaque would never be seen coming in.
    {"Fade", ShowAnimType::FADE, Reading::Alpha, 0.f, 1.f},
};

void PrintTo(const KindCase& c, std::ostream* os) { *os << c.name; }

// A signed turn in degrees, whatever range the euler angles come back in.
float Turn(float degrees) { return std::remainder(degrees, 360.f); }

class ShowAnimationTest : public KitWorldTest, public ::testing::WithParamInterface<KindCase> {
protected:
    // A panel at its place, scale 2, opaque, that wakes with the animation on it.
    ShowAnimation* MakePanel(float delay = 0.f) {
        panel = eng::GameObject::Create("panel", canvas);
        panel->SetActive(false);
        auto* rect = eng::RectTransform::Of(panel);
        rect->setAnchoredPosition(kBasePos);
        rect->setSizeDelta({200.f, 100.f});
        panel->transform().setLocalScale(glm::vec3(kBaseScale));
        panel->AddComponent<eng::Image>()->setColor({1.f, 1.f, 1.f, 1.f});
        auto* anim = panel->AddComponent<ShowAnimation>(GetParam().type);
        anim->delayTime = delay;
        panel->SetActive(true);
        return anim;
    }

    float Read() const {
        switch (GetParam().reading) {
            case Reading::ScaleX: return panel->transform().localScale().x;
            case Reading::PosX: return eng::RectTransform::Of(panel)->anchoredPosition().x;
            case Reading::PosY: return eng::RectTransform::Of(panel)->anchoredPosition().y;
            case Reading::Alpha: return panel->GetComponent<eng::Image>()->color().a;
            case Reading::RotationZ: return Turn(panel->transform().localEulerAngles().z);
        }
        return 0.f;
    }

    eng::GameObject* panel = nullptr;
};

TEST_P(ShowAnimationTest, WakesHiddenAndPlaysIntoPlaceOverItsTime) {
    const KindCase& c = GetParam();
    MakePanel();
    EXPECT_NEAR(Read(), c.hidden, 1e-3f) << "hidden at once, before any frame";

    float largestTurn = 0.f;
    for (int frame = 0; frame < 15; ++frame) {
        Run(1);
        largestTurn = std::max(largestTurn, std::abs(Read()));
    }
    // A quarter of a second in: on the way.
    if (c.type == ShowAnimType::SHAKE) {
        EXPECT_GT(largestTurn, 1.f) << "the panel turns while it shakes";
        EXPECT_LE(largestTurn, 10.f + 1e-3f) << "by no more than the shake's strength";
    } else {
        EXPECT_GT(std::abs(Read() - c.hidden), 1e-3f);
        EXPECT_GT(std::abs(Read() - c.shown), 1e-3f);
    }
    Run(16);
    EXPECT_NEAR(Read(), c.shown, 1e-3f) << "in place after 0.5 s";
}

TEST_P(ShowAnimationTest, DisablingHidesAtOnceAndEnablingShowsAgain) {
    const KindCase& c = GetParam();
    MakePanel();
    Run(10);  // cut the first show short
    panel->SetActive(false);
    EXPECT_NEAR(Read(), c.hidden, 1e-3f);
    Run(40);
    EXPECT_NEAR(Read(), c.hidden, 1e-3f) << "nothing plays on a disabled panel";

    panel->SetActive(true);
    EXPECT_NEAR(Read(), c.hidden, 1e-3f) << "the show starts from the hidden state";
    Run(31);
    EXPECT_NEAR(Read(), c.shown, 1e-3f);
}

TEST_P(ShowAnimationTest, WaitsItsDelayBeforeShowing) {
    const KindCase& c = GetParam();
    MakePanel(0.25f);
    Run(12);  // 0.2 s
    EXPECT_NEAR(Read(), c.hidden, 1e-3f);
    Run(4 + 31);
    EXPECT_NEAR(Read(), c.shown, 1e-3f);
}

TEST_P(ShowAnimationTest, HideAnimationPlaysBackToTheHiddenState) {
    const KindCase& c = GetParam();
    ShowAnimation* anim = MakePanel();
    Run(31);
    anim->HideAnimation();
    Run(31);
    EXPECT_NEAR(Read(), c.hidden, 1e-3f);
    EXPECT_TRUE(panel->activeSelf()) << "hiding animates only; the panel stays on";
}

INSTANTIATE_TEST_SUITE_P(Kinds, ShowAnimationTest, ::testing::ValuesIn(kKinds),
                         [](const auto& tested) { return std::string(tested.param.name); });

// ---------------------------------------------------------------- on a plain transform

using TK = ShowAnimationTranform::ShowAnimType;

struct TransformCase {
    const char* name;
    TK type;
    std::function<float(const eng::Transform&)> read;
    float hidden;
    float shown;
};

constexpr glm::vec3 kLocal{1.f, 2.f, 3.f};

const TransformCase kTransformKinds[] = {
    {"ZoomIn", TK::ZOOM_IN, [](const eng::Transform& t) { return t.localScale().y; }, 5.f, 1.f},
    {"ZoomOut", TK::ZOOM_OUT, [](const eng::Transform& t) { return t.localScale().y; }, 0.f, 1.f},
    {"Shake", TK::SHAKE, [](const eng::Transform& t) { return Turn(t.localEulerAngles().z); }, 0.f, 0.f},
    {"MoveFromBottom", TK::MOVE_FROM_BOTTOM, [](const eng::Transform& t) { return t.localPosition().y; },
     kLocal.y - 3000.f, kLocal.y},
    {"MoveFromTop", TK::MOVE_FROM_TOP, [](const eng::Transform& t) { return t.localPosition().y; }, kLocal.y + 3000.f,
     kLocal.y},
    {"MoveFromLeft", TK::MOVE_FROM_LEFT, [](const eng::Transform& t) { return t.localPosition().x; },
     kLocal.x - 3000.f, kLocal.x},
    {"MoveFromRight", TK::MOVE_FROM_RIGHT, [](const eng::Transform& t) { return t.localPosition().x; },
     kLocal.x + 3000.f, kLocal.x},
};

void PrintTo(const TransformCase& c, std::ostream* os) { *os << c.name; }

class ShowAnimationTranformTest : public KitWorldTest, public ::testing::WithParamInterface<TransformCase> {};

TEST_P(ShowAnimationTranformTest, HidesAtWakeAndShowsInPlaceEachTimeItIsEnabled) {
    const TransformCase& c = GetParam();
    eng::GameObject* go = eng::GameObject::Create("thing");
    go->transform().setLocalPosition(kLocal);
    go->AddComponent<ShowAnimationTranform>(c.type);
    EXPECT_NEAR(c.read(go->transform()), c.hidden, 1e-3f);
    Run(31);
    EXPECT_NEAR(c.read(go->transform()), c.shown, 1e-3f);
    // The other coordinate never moves.
    EXPECT_NEAR(go->transform().localPosition().z, kLocal.z, 1e-6f);

    go->SetActive(false);
    EXPECT_NEAR(c.read(go->transform()), c.hidden, 1e-3f);
    go->SetActive(true);
    Run(31);
    EXPECT_NEAR(c.read(go->transform()), c.shown, 1e-3f);
}

INSTANTIATE_TEST_SUITE_P(Kinds, ShowAnimationTranformTest, ::testing::ValuesIn(kTransformKinds),
                         [](const auto& tested) { return std::string(tested.param.name); });

}  // namespace
}  // namespace bb::test
