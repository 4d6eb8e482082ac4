// The ball mode's theme and its small self-running effects.
#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <vector>

#include <glm/gtc/quaternion.hpp>

#include "engine/core/Core.h"
#include "engine/core/base/Random.h"
#include "engine/render/sprites/ParticleEmitter.h"
#include "engine/render/sprites/SpriteRenderer.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render3d/Material.h"
#include "engine/ui/widgets/Image.h"
#include "engine/ui/layout/RectTransform.h"
#include "game/battle/flow/GameController.h"
#include "game/modes/skystep/theme/GameTheme.h"
#include "game/modes/skystep/theme/MovingLopUI.h"
#include "game/modes/skystep/theme/MovingLoop.h"
#include "game/modes/skystep/theme/ParallaxBackground.h"
#include "game/modes/skystep/theme/RotationLoop.h"
#include "game/modes/skystep/theme/RoundRingEffect.h"
#include "game/modes/skystep/theme/SkyStepConfig.h"
#include "game/modes/skystep/theme/Spinner.h"
#include "game/modes/skystep/theme/Star.h"
#include "game/modes/skystep/track/Pool.h"
#include "game/state/scene/GameStatic.h"
#include "game/state/scene/SceneObjectPool.h"

namespace bb {
namespace {

using eng::GameObject;

// Compares all four components, alpha included, with room for the rounding a tween leaves.
void ExpectColor(const eng::Color& got, const eng::Color& want, const char* what) {
    for (int i = 0; i < 4; ++i) EXPECT_NEAR(got[i], want[i], 1e-3f) << what << " component " << i;
}

// A world with the theme in a scene of its own.
class ThemeTest : public ::testing::Test {
protected:
    // The seed is fixed so that the random themes are the same on every run. The scene's builder
    // stores the theme it makes, so each load of "Theme" points the field at the new scene's
    // component.
    void SetUp() override {
        eng::Random::Default().Seed(7);
        world.RegisterScene("Theme", [this] { theme = GameObject::Create("theme")->AddComponent<GameTheme>(); });
        world.RegisterScene("Other", [] {});
        world.LoadScene("Theme");
        // A few frames let the scene load and its components start before a test touches them.
        world.RunFrames(3);
        ASSERT_NE(theme, nullptr);
    }

    eng::World world;
    // Belongs to the scene, not to the fixture. Once another scene is loaded it must not be
    // followed until "Theme" is loaded again.
    GameTheme* theme = nullptr;
};

TEST_F(ThemeTest, RandomThemeNeverRepeatsTheCurrentOneAndTheFirstIsNeverTheme0) {
    std::set<int> seen;
    int previous = theme->currentTheme;
    // The starting theme is 0, and a draw never gives the current one, so the first draw cannot be
    // 0.
    ASSERT_EQ(previous, 0);
    // Two hundred draws are many more than there are colours, so the set at the end should hold
    // every index. The colour is checked on each draw too, as it has to change along with the
    // index.
    for (int i = 0; i < 200; ++i) {
        theme->RandomTheme();
        EXPECT_NE(theme->currentTheme, previous) << "draw " << i;
        EXPECT_EQ(theme->currentGameColor, SkyStepConfig::THEME_COLORS[static_cast<size_t>(theme->currentTheme)]);
        previous = theme->currentTheme;
        seen.insert(previous);
    }
    EXPECT_EQ(seen.size(), SkyStepConfig::THEME_COLORS.size()) << "every theme comes up";
}

TEST_F(ThemeTest, RandomThemeWithOneOrNoColourReturns) {
    // With a single colour there is no other to draw. The call has to return with theme 0 and
    // still set that colour as the current one.
    theme->themeColors = {{0.5f, 0.25f, 0.f, 1.f}};
    theme->RandomTheme();  // would draw forever for a colour other than the only one
    EXPECT_EQ(theme->currentTheme, 0);
    EXPECT_EQ(theme->currentGameColor, theme->themeColors[0]);

    eng::LogCapture log;
    // An empty list gives a warning and leaves the index as it was.
    theme->themeColors.clear();
    theme->RandomTheme();
    EXPECT_TRUE(log.Contains(eng::LogLevel::Warning, "GameTheme :: no theme colours"));
    EXPECT_EQ(theme->currentTheme, 0);
}

TEST_F(ThemeTest, SetThemeTintsEveryLiveBackgroundObjectOverTweenTime) {
    GameObject* sprite = GameObject::Create("sprite");
    auto* renderer = sprite->AddComponent<eng::SpriteRenderer>();
    GameObject* panel = GameObject::Create("panel");
    // The panel gets its RectTransform before the Image, which is an interface widget and is laid
    // out by one.
    eng::RectTransform::Of(panel);
    auto* image = panel->AddComponent<eng::Image>();
    GameObject* sparks = GameObject::Create("sparks");
    auto* emitter = sparks->AddComponent<eng::ParticleEmitter>();
    GameObject* gone = GameObject::Create("gone");
    // The list names an object that is then destroyed, and a frame is run so that it is really
    // gone. SetTheme has to pass over it and still tint the other three.
    theme->bgList = {sprite, panel, sparks, gone};
    eng::Object::Destroy(gone);
    world.RunFrames(1);

    theme->tweenTime = 1.f;
    theme->SetTheme(3);
    const eng::Color want = SkyStepConfig::THEME_COLORS[3].ToColor();
    // The particles take theirs at once, somewhere between the colour and white.
    for (int i = 0; i < 3; ++i) {
        // The exact shade is random, so each colour component is only held between the theme's
        // value and 1, which is white.
        EXPECT_GE(emitter->startColor[i], want[i] - 1e-5f);
        EXPECT_LE(emitter->startColor[i], 1.f + 1e-5f);
    }
    // Thirty frames are half of the one-second tween: red must have left white but not yet come
    // near its target. The next forty make seventy in all, past the end at sixty.
    world.RunFrames(30);
    EXPECT_LT(renderer->color.r, 0.999f) << "halfway through the tween";
    EXPECT_GT(renderer->color.r, want.r + 0.05f);
    world.RunFrames(40);
    ExpectColor(renderer->color, want, "sprite");
    ExpectColor(image->color(), want, "image");
}

TEST_F(ThemeTest, RoadAndPlatformMaterialsTakeTheThemeColour) {
    auto road = std::make_shared<eng::Material>(eng::Colors::White);
    // The alpha of 0.7 is deliberate: the platform must end at alpha 1 whatever it had before.
    auto platform = std::make_shared<eng::Material>(eng::Color{0.5f, 0.5f, 0.5f, 0.7f});
    auto otherPlatform = std::make_shared<eng::Material>(eng::Colors::White);
    // A null entry among the road materials must be passed over.
    theme->roadShaderList = {road, nullptr};
    theme->platformShaderList = {platform, otherPlatform};
    theme->tweenTime = 0.5f;
    theme->SetTheme(1);
    // The tween takes 0.5 s, or thirty frames, so at fifteen the road's alpha is still between its
    // first value of 1 and its target of 0.4.
    world.RunFrames(15);
    EXPECT_GT(road->GetColor("_TintColor").a, 0.41f) << "still on its way from white";
    theme->SetTheme(2);  // a new theme before the last one ended takes over
    // Forty frames outlast the second tween. If the first one were still writing, theme 1 would
    // show in the colours read below.
    world.RunFrames(40);
    const GameColor c = SkyStepConfig::THEME_COLORS[2];
    // The road takes the theme's colour unchanged but at alpha 0.4, and in "_TintColor" only. The
    // platforms take it in "_Color", 1.3 times as bright and opaque.
    ExpectColor(road->GetColor("_TintColor"), {c.r, c.g, c.b, 0.4f}, "road tint");
    ExpectColor(road->GetColor("_Color"), eng::Colors::White, "road main colour untouched");
    const GameColor lit = c.Scale(1.3f);
    ExpectColor(platform->GetColor("_Color"), {lit.r, lit.g, lit.b, 1.f}, "platform");
    ExpectColor(otherPlatform->GetColor("_Color"), {lit.r, lit.g, lit.b, 1.f}, "second platform");
}

TEST_F(ThemeTest, AThemeOutsideTheColoursIsRefused) {
    eng::LogCapture log;
    // A valid theme other than the starting one is set first, so a refused index that fell back to
    // 0 would be noticed.
    theme->SetTheme(2);
    // One below the range, the first past its end and one far beyond. The warning carries the
    // index, so a message from an earlier turn cannot stand in for a later one.
    for (int index : {-1, 4, 99}) {
        theme->SetTheme(index);
        EXPECT_TRUE(log.Contains(eng::LogLevel::Warning, "GameTheme :: no theme " + std::to_string(index)));
        EXPECT_EQ(theme->currentTheme, 2);
    }
}

TEST_F(ThemeTest, OneThemePerSceneAndTheNextSceneHasItsOwn) {
    eng::LogCapture log;
    GameObject::Create("second")->AddComponent<GameTheme>();
    world.RunFrames(1);
    // The theme that came first stays the instance. The newcomer gives way.
    EXPECT_EQ(GameTheme::Instance(), theme);
    EXPECT_TRUE(log.Contains("GameTheme :: a second theme in the scene removes itself"));

    world.LoadScene("Other");
    world.RunFrames(3);
    EXPECT_EQ(GameTheme::Instance(), nullptr) << "the theme and its lists belong to their scene";
    world.LoadScene("Theme");
    world.RunFrames(3);
    // The field was set again by the second load, so this compares the instance with the new
    // scene's theme and not with the one that went away.
    EXPECT_EQ(GameTheme::Instance(), theme);
    EXPECT_FALSE(theme->IsDestroyed());
}

TEST(ThemeColours, GetColorAndScale) {
    const GameColor c{0.2f, 0.4f, 0.5f, 0.8f};
    struct Case {
        float alpha;
        float want;
    };
    // A negative alpha means "keep the colour's own", here 0.8. Zero is a real value and makes the
    // colour fully transparent. Red is checked as well, since only alpha may change.
    for (Case k : {Case{-1.f, 0.8f}, Case{0.f, 0.f}, Case{0.4f, 0.4f}, Case{1.f, 1.f}}) {
        const eng::Color got = GameTheme::GetColor(c, k.alpha);
        EXPECT_FLOAT_EQ(got.a, k.want) << "alpha " << k.alpha;
        EXPECT_FLOAT_EQ(got.r, 0.2f);
    }
    // Only red, green and blue are multiplied, as in 0.2 * 1.3 = 0.26.
    const GameColor scaled = c.Scale(1.3f);
    EXPECT_FLOAT_EQ(scaled.r, 0.26f);
    EXPECT_FLOAT_EQ(scaled.g, 0.52f);
    EXPECT_FLOAT_EQ(scaled.b, 0.65f);
    EXPECT_FLOAT_EQ(scaled.a, 0.8f) << "alpha kept";
}

TEST(SkyStepTable, LaneRowsCoverTheirExperienceRangeHalfOpen) {
    // The row begins at 100 and ends before 200. Rows that share a bound therefore never both hold
    // the same experience.
    const DNBChangeLaneConfig row{100, 200, 1.f, 0.8f, 0.3f, 0.1f};
    struct Case {
        int exp;
        bool holds;
    };
    for (Case c : {Case{99, false}, Case{100, true}, Case{199, true}, Case{200, false}})
        EXPECT_EQ(row.Holds(c.exp), c.holds) << c.exp;
    ASSERT_FALSE(SkyStepConfig::LANE_CONFIGS.empty());
    EXPECT_TRUE(SkyStepConfig::LANE_CONFIGS[0].Holds(0)) << "a new player has a row";
    EXPECT_FLOAT_EQ(SkyStepConfig::GetPlacementLead(false), SkyStepConfig::PLACEMENT_LEAD);
    EXPECT_FLOAT_EQ(SkyStepConfig::GetPlacementLead(true), SkyStepConfig::PLACEMENT_LEAD_ALT);
}

// --- effects

class EffectTest : public ::testing::Test {
protected:
    // A fixed seed keeps the random phases and directions the same on every run.
    void SetUp() override { eng::Random::Default().Seed(11); }
    eng::World world;
};

TEST_F(EffectTest, RingGrowsAndFadesThenLeavesOnTheFirstFrameAfterItsLife) {
    GameObject* ring = GameObject::Create("ring");
    // Switched off before its components are added, so that each SetActive(true) in the loop below
    // begins a new use.
    ring->SetActive(false);
    auto* sprite = ring->AddComponent<eng::SpriteRenderer>();
    auto* effect = ring->AddComponent<RoundRingEffect>();
    effect->time = 1.f;
    // No pool is given, so at the end of its life the ring can only switch itself off. The alpha
    // of 0.3 passed here is not what shows: each use starts at 1 and fades from there.
    effect->Init(nullptr, {0.2f, 0.6f, 0.9f, 0.3f});
    EXPECT_FLOAT_EQ(sprite->color.g, 0.6f);

    // The second use shows that the scale and the alpha left by the first are set back when the
    // ring is switched on.
    for (int use = 0; use < 2; ++use) {
        ring->SetActive(true);
        EXPECT_FLOAT_EQ(ring->transform().localScale().x, 0.f) << "use " << use;
        EXPECT_FLOAT_EQ(sprite->color.a, 1.f) << "use " << use;
        world.RunFrames(30);
        const float scale = ring->transform().localScale().x;
        EXPECT_GT(scale, 1.f) << "use " << use;
        EXPECT_LT(scale, RoundRingEffect::kEndScale - 0.5f) << "use " << use;
        EXPECT_GT(sprite->color.a, 0.05f) << "use " << use;
        EXPECT_LT(sprite->color.a, 0.95f) << "use " << use;
        // Sixty frames now make up the whole life of one second. The ring is at full size and
        // fully faded but still active, and the sixty-first frame switches it off.
        world.RunFrames(30);
        EXPECT_TRUE(ring->activeSelf()) << "at its life's end it still shows, use " << use;
        EXPECT_NEAR(ring->transform().localScale().x, RoundRingEffect::kEndScale, 1e-3f);
        EXPECT_NEAR(sprite->color.a, 0.f, 1e-3f);
        world.RunFrames(1);
        EXPECT_FALSE(ring->activeSelf()) << "use " << use;
        EXPECT_FLOAT_EQ(sprite->color.g, 0.6f) << "its colour stays for the next use";
    }
}

TEST_F(EffectTest, RingGoesBackToItsPoolAndIsHandedOutAgain) {
    auto ringTemplate = std::make_shared<ObjectTemplate>([](GameObject* parent) {
        GameObject* ring = GameObject::Create("Ring", parent);
        ring->AddComponent<eng::SpriteRenderer>();
        // 0.52 s is 31.2 frames, which falls between two frames: after 31 the ring is still alive,
        // after 32 it is over. An exact multiple would leave the result to rounding.
        ring->AddComponent<RoundRingEffect>()->time = 0.52f;
        return ring;
    });
    Pool* pool = GameObject::Create("rings")->AddComponent<Pool>(ringTemplate, 1);
    GameObject* ring = pool->GetItem();
    ASSERT_NE(ring, nullptr);
    // Given the pool, the ring hands itself back when it ends, which the waiting count shows.
    ring->GetComponent<RoundRingEffect>()->Init(pool, eng::Colors::Red);
    world.RunFrames(31);
    EXPECT_TRUE(ring->activeSelf());
    world.RunFrames(1);
    EXPECT_FALSE(ring->activeSelf());
    EXPECT_EQ(pool->waitingCount(), 1);
    EXPECT_EQ(pool->GetItem(), ring) << "reused, not made again";
    EXPECT_FLOAT_EQ(ring->transform().localScale().x, 0.f) << "it starts small again";
    EXPECT_FLOAT_EQ(ring->GetComponent<eng::SpriteRenderer>()->color.a, 1.f);
}

TEST_F(EffectTest, MovingPlatformsSwingWithinTheirRangeEachWithItsOwnPhaseAndDirection) {
    std::vector<MovingLoop*> loops;
    for (int i = 0; i < 200; ++i) {
        GameObject* go = GameObject::Create("moving");
        // Each platform has its own z and a height of 1.5, so that a swing which disturbs either
        // one can be seen.
        go->transform().setPosition({0.f, 1.5f, 10.f * static_cast<float>(i)});
        loops.push_back(go->AddComponent<MovingLoop>());
    }
    world.RunFrames(1);
    // Counts the platforms with a positive speed. With both directions equally likely about 100 of
    // 200 are expected, and the bounds of 70 and 130 leave ample room for chance.
    int right = 0;
    std::set<float> phases;
    for (MovingLoop* loop : loops) {
        EXPECT_FLOAT_EQ(std::fabs(loop->speed), 2.f);
        EXPECT_GE(loop->phase, 0.f);
        EXPECT_LE(loop->phase, 0.5f);
        right += loop->speed > 0.f;
        phases.insert(loop->phase);
    }
    EXPECT_GT(right, 70);
    EXPECT_LT(right, 130);
    // Nearly all the phases must differ, or the platforms would swing in step.
    EXPECT_GT(phases.size(), 190u);

    for (int frame = 0; frame < 120; ++frame) {
        world.RunFrames(1);
        const float t = eng::Time::time();
        for (size_t i = 0; i < 3; ++i) {
            const glm::vec3 p = loops[i]->transform().position();
            const MovingLoop& m = *loops[i];
            // The cosine runs from -1 to 1. Adding 1 and halving brings it to 0 to 1, and that
            // spans x from -3 to 3: a cosine of 0 gives x 0. The sign of the speed does not alter
            // the cosine of the speed part alone, but the phase shifts each platform along the
            // curve.
            const float want = -3.f + 6.f * (std::cos((t + m.phase) * m.speed) + 1.f) / 2.f;
            ASSERT_NEAR(p.x, want, 1e-4f);
            ASSERT_FLOAT_EQ(p.y, 1.5f);
            ASSERT_FLOAT_EQ(p.z, 10.f * static_cast<float>(i));
        }
    }

    // Taken from a pool again, it takes a new phase and keeps its speed's size.
    MovingLoop* loop = loops[0];
    const float phase = loop->phase;
    // Switching the object off and on is what a pool does when it takes a platform back and hands
    // it out.
    loop->gameObject()->SetActive(false);
    loop->gameObject()->SetActive(true);
    EXPECT_NE(loop->phase, phase);
    EXPECT_FLOAT_EQ(std::fabs(loop->speed), 2.f);
}

TEST_F(EffectTest, InterfaceSwingMovesTheAnchoredXOnly) {
    GameObject* go = GameObject::Create("label");
    eng::RectTransform* rect = eng::RectTransform::Of(go);
    // The swing replaces the starting x of 50 and runs about 0, from -40 to 40, while the y of 20
    // must stay on every frame.
    rect->setAnchoredPosition({50.f, 20.f});
    auto* loop = go->AddComponent<MovingLopUI>();
    loop->range = 40.f;
    float low = 1e9f;
    float high = -1e9f;
    // Four seconds of swinging, with the lowest and highest x gathered, must reach both ends of
    // the range to within half a unit.
    for (int frame = 0; frame < 240; ++frame) {
        world.RunFrames(1);
        low = std::min(low, rect->anchoredPosition().x);
        high = std::max(high, rect->anchoredPosition().x);
        ASSERT_FLOAT_EQ(rect->anchoredPosition().y, 20.f);
    }
    EXPECT_NEAR(low, -40.f, 0.5f);
    EXPECT_NEAR(high, 40.f, 0.5f);
}

// Turns the x axis by the rotation and measures where it points. The result lies between -180 and
// 180 degrees, so whole turns do not show in it.
float AngleAboutZ(const eng::Transform& t) {
    const glm::vec3 right = t.localRotation() * glm::vec3(1, 0, 0);
    return glm::degrees(std::atan2(right.y, right.x));
}

TEST_F(EffectTest, RotationLoopTurnsSteadilyAboutForwardAndKeepsGoing) {
    GameObject* go = GameObject::Create("wheel");
    auto* loop = go->AddComponent<RotationLoop>();
    loop->timePerLoop = 2.f;
    // Half a second of a two-second turn is 90 degrees.
    world.RunFrames(30);  // a quarter turn
    EXPECT_NEAR(AngleAboutZ(go->transform()), 90.f, 1.5f);
    // By now 2.5 s have passed, which is 450 degrees and reads as 90 again. A loop that stopped
    // after one turn would read 0.
    world.RunFrames(120);  // past the end of one turn
    EXPECT_NEAR(AngleAboutZ(go->transform()), 90.f, 1.5f);
}

TEST_F(EffectTest, SpinnerTurnsItsRectangleByItsSpeed) {
    GameObject* go = GameObject::Create("spinner");
    GameObject* wheel = GameObject::Create("wheel", go);
    auto* spinner = go->AddComponent<Spinner>();
    // The spinner turns the rectangle it is given, here a child, and not its own object.
    spinner->Progress = eng::RectTransform::Of(wheel);
    world.RunFrames(60);  // one second
    // One second at the speed it has by default is 100 degrees.
    EXPECT_NEAR(AngleAboutZ(wheel->transform()), 100.f, 0.5f);
    spinner->Progress = nullptr;
    world.RunFrames(1);  // nothing to turn is no fault
}

// The ball and a crate roll through stars as kinematic bodies; only the ball collects one.
TEST_F(EffectTest, StarIsCollectedByThePlayerOnly) {
    // Counts how often the effect is built, so it shows both a missing effect and a doubled one.
    int made = 0;
    auto effectTemplate = std::make_shared<ObjectTemplate>([&made](GameObject* parent) {
        ++made;
        return GameObject::Create("sparkle", parent);
    });
    auto makeStar = [&](float z) {
        GameObject* go = GameObject::Create("star");
        go->transform().setPosition({2.f, 1.f, z});
        go->AddComponent<Star>()->collectedEffect = effectTemplate;
        auto* trigger = go->AddComponent<eng::SphereCollider>();  // after the star: it still listens
        trigger->isTrigger = true;
        return go;
    };
    // Both movers start at z -10, far from any star, and differ only in name and tag, so the tag
    // alone can explain why one collects and the other does not.
    auto makeMover = [](const char* name, const char* tag) {
        GameObject* go = GameObject::Create(name);
        go->tag = tag;
        go->transform().setPosition({2.f, 1.f, -10.f});
        go->AddComponent<eng::SphereCollider>();
        go->AddComponent<eng::Rigidbody>()->SetKinematic(true);
        return go;
    };
    // Held through a Ref, which turns false once the star is destroyed. A plain pointer could not
    // be asked.
    eng::Ref<GameObject> first = makeStar(30.f);
    GameObject* crate = makeMover("crate", "Untagged");
    // Frames run before the jump, so the bodies are already in the physics world when the crate
    // lands on the star.
    world.RunFrames(2);
    crate->transform().setPosition({2.f, 1.f, 30.f});
    world.RunFrames(3);
    EXPECT_EQ(made, 0) << "only the player collects";
    EXPECT_TRUE(first);

    GameObject* ball = makeMover("ball", "Player");
    world.RunFrames(2);
    // The ball is put 0.2 off the star's centre, so that the effect's position tells whether it
    // was taken from the star or from the ball.
    ball->transform().setPosition({2.f, 1.f, 30.2f});
    world.RunFrames(2);
    EXPECT_EQ(made, 1);
    EXPECT_FALSE(first) << "a collected star is gone";
    GameObject* sparkle = GameObject::Find("sparkle");
    ASSERT_NE(sparkle, nullptr);
    EXPECT_EQ(sparkle->transform().position(), glm::vec3(2.f, 1.f, 30.f)) << "at the star, not at the ball";
    const glm::vec3 forward = sparkle->transform().rotation() * glm::vec3(0, 0, 1);
    EXPECT_NEAR(forward.y, 1.f, 1e-4f) << "turned -90 degrees about x, its forward points up";
    eng::Ref<GameObject> effect = sparkle;
    // The effect lasts 180 frames. It was made within the two frames before, so after 170 more it
    // must still be there, and twenty later it must be gone.
    world.RunFrames(170);
    EXPECT_TRUE(effect) << "the effect shows for 3 s";
    world.RunFrames(20);
    EXPECT_FALSE(effect);

    // Touched twice in one step (two colliders on the ball), a star still makes one effect.
    Star* second = makeStar(60.f)->GetComponent<Star>();
    second->OnTriggerEnter(*ball);
    second->OnTriggerEnter(*ball);
    EXPECT_EQ(made, 2);
}

}  // namespace
}  // namespace bb

namespace bb {
namespace {

TEST(ParallaxLayer, FollowsTheBattleBackgroundAtAFractionOnceThereIsOne) {
    eng::World world;
    GameObject* layer = GameObject::Create("layer");
    layer->transform().setPosition({1.f, 2.f, 5.f});
    auto* parallax = layer->AddComponent<ParallaxBackground>();
    parallax->parallaxEffectMultiplier = 0.25f;
    // There is no GameStatic in the world yet, so the layer has nothing to follow and must stay
    // where it is.
    world.RunFrames(3);  // no battle yet: it waits
    EXPECT_EQ(layer->transform().position(), glm::vec3(1.f, 2.f, 5.f));

    // The battle's controller is never woken here: only its background is read.
    GameObject* battleObject = GameObject::Create("battle");
    // The object is switched off before the controller is added, which keeps the controller from
    // waking.
    battleObject->SetActive(false);
    auto* battle = battleObject->AddComponent<GameController>();
    GameObject* background = GameObject::Create("background");
    background->transform().setPosition({10.f, 0.f, 0.f});
    battle->background = background;
    GameObject* hubObject = GameObject::Create("hub");
    // The layer finds the battle through this hub, and the background through the battle.
    hubObject->AddComponent<GameStatic>()->gameController = battle;
    // On finding the background the layer only notes where it is. If the x of 10 were taken as a
    // move, the layer would jump by 2.5.
    world.RunFrames(2);
    EXPECT_EQ(parallax->followed.get(), background);
    EXPECT_EQ(layer->transform().position(), glm::vec3(1.f, 2.f, 5.f)) << "its first position is no move";

    // Twenty steps move the background by -4 in x and 2 in y. At a multiplier of 0.25 the layer
    // moves by -1 and 0.5, from (1, 2) to (0, 2.5), and its z stays 5.
    for (int i = 0; i < 20; ++i) {
        background->transform().Translate({-0.2f, 0.1f, 0.f});
        world.RunFrames(1);
    }
    world.RunFrames(2);  // the last one-frame step ends
    const glm::vec3 p = layer->transform().position();
    EXPECT_NEAR(p.x, 1.f - 4.f * 0.25f, 1e-3f);
    EXPECT_NEAR(p.y, 2.f + 2.f * 0.25f, 1e-3f);
    EXPECT_NEAR(p.z, 5.f, 1e-5f);
}

}  // namespace
}  // namespace bb
