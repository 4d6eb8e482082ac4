// The small components stage and effect templates carry.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <vector>

#include "game/battle/BattleTestSupport.h"
#include "game/battle/EffectsTestSupport.h"
#include "engine/input/Input.h"
#include "engine/render/sprites/ParticleEmitter.h"
#include "engine/render/sprites/SpriteRenderer.h"
#include "engine/sdk/platform/VideoPlayer.h"
#include "game/battle/camera/AutoSetMainCamera.h"
#include "game/battle/flow/BattleWiring.h"
#include "game/battle/props/ChangeMaterialColor.h"
#include "game/battle/props/ECdestroyMe.h"
#include "game/battle/props/HideOnDisable.h"
#include "game/battle/props/OnTapSprite.h"
#include "game/battle/props/PlayOnEnable.h"
#include "game/battle/props/RadomParticles.h"

namespace bb::test {
namespace {

// ---------------------------------------------------------------- pressing a stage sprite

class TapListener : public eng::Component, public OnTapSpriteReceiver {
public:
    // These count the calls that arrive through OnTapSpriteReceiver, apart from the taps and ups
    // the test counts through the sprite's own onTap and onTapUp events, so a break in either
    // route shows by itself.
    int downs = 0, ups = 0;
    void OnTapSpriteDown(OnTapSprite*) override { ++downs; }
    void OnTapSpriteUp(OnTapSprite*) override { ++ups; }
};

// Uses the full battle, because a press is turned from screen to world through the battle's camera
// and its result is read from battle->canTouchedNote.
class OnTapSpriteTest : public BattleTest {
protected:
    // A one-unit square sprite at world (x, y) that can be pressed.
    OnTapSprite* Prop(float x, float y) {
        eng::GameObject* object = eng::GameObject::Create("Lamp");
        object->transform().setPosition({x, y, 0.f});
        auto* renderer = object->AddComponent<eng::SpriteRenderer>();
        renderer->sprite = eng::Sprite::Create(eng::Texture::Solid(100, 100, 0xffffffffu, "lamp"), {0, 0, 100, 100});
        auto* prop = object->AddComponent<OnTapSprite>();
        // Comes after both components are added, since the wiring works on the finished object and
        // the tests then expect a press on it to change battle->canTouchedNote.
        WireBattlePieces(*battle, *object);
        return prop;
    }
    // Touches are injected in screen coordinates, so the world point goes through the main camera
    // and its depth is dropped.
    glm::vec2 ScreenOf(glm::vec3 world) const {
        const glm::vec3 p = battle->mainCamera->WorldToScreenPoint(world);
        return {p.x, p.y};
    }
};

TEST_F(OnTapSpriteTest, PressingASpriteInThePressBandStopsNoteTouchesUntilReleased) {
    struct Case {
        float height;
        bool blocks;
    };
    // Sprites at heights -2 and 0 hold note touches back and one at height 2 does not. The edge of
    // the band lies somewhere above 0 and is not pinned down here.
    const Case cases[] = {{-2.f, true}, {0.f, true}, {2.f, false}};
    StartSong("battle-basic");
    Tick(5);
    for (const Case& c : cases) {
        OnTapSprite* prop = Prop(1.f, c.height);
        auto* listener = eng::GameObject::Create("Listener")->AddComponent<TapListener>();
        // The listener sits on an object of its own, so its counts rise only if the sprite passes
        // the press on to messageObject.
        prop->messageObject = listener->gameObject();
        int taps = 0, ups = 0;
        prop->onTap.Subscribe([&taps] { ++taps; });
        prop->onTapUp.Subscribe([&ups] { ++ups; });
        // The square reaches half a unit from its centre at (1, height). This point is 0.3 right
        // and 0.4 up, so inside; the next one is a whole unit to the right, half a unit past the
        // edge.
        const glm::vec2 on = ScreenOf({1.3f, c.height + 0.4f, 0.f});
        const glm::vec2 beside = ScreenOf({2.f, c.height, 0.f});

        eng::Input::InjectTouch(7, eng::TouchPhase::Began, beside);
        Tick();
        EXPECT_FALSE(prop->isPressed()) << "a touch beside it, height " << c.height;
        // Finger 7 has to lift before it can begin the real press below, which uses the same
        // finger.
        eng::Input::InjectTouch(7, eng::TouchPhase::Ended, beside);
        Tick();

        // Opened after the miss, so the records searched below come from the real press and its
        // release.
        eng::LogCapture log;
        eng::Input::InjectTouch(7, eng::TouchPhase::Began, on);
        Tick();
        EXPECT_TRUE(prop->isPressed()) << c.height;
        // The sprite at height 2 is pressed, logs and notifies like the others; the one difference
        // is that notes stay touchable.
        EXPECT_EQ(battle->canTouchedNote, !c.blocks) << c.height;
        EXPECT_TRUE(log.Contains("Sprite Clicked DownLamp"));
        EXPECT_EQ(taps, 1);
        EXPECT_EQ(listener->downs, 1);
        // No new touch event is sent in these three frames, so the block has to last for as long
        // as the finger is down and not just for the frame it landed.
        Tick(3);
        EXPECT_EQ(battle->canTouchedNote, !c.blocks) << "held: " << c.height;

        eng::Input::InjectTouch(7, eng::TouchPhase::Ended, on);
        Tick();
        EXPECT_FALSE(prop->isPressed());
        EXPECT_TRUE(battle->canTouchedNote) << c.height;
        EXPECT_TRUE(log.Contains("Sprite Clicked UpLamp"));
        EXPECT_EQ(ups, 1);
        EXPECT_EQ(listener->ups, 1);
        // The prop goes before the next height is tried, so each case has a single sprite to
        // press.
        eng::Object::Destroy(prop->gameObject());
        Tick();
    }
}

TEST_F(OnTapSpriteTest, HidingAHeldSpriteLetsTheNotesBeTouchedAgain) {
    StartSong("battle-basic");
    Tick(5);
    // Height -1 lies between the two heights shown to block above, so the press is sure to hold
    // the notes back first. The assertion below stops the test if it did not.
    OnTapSprite* prop = Prop(0.f, -1.f);
    eng::Input::InjectTouch(3, eng::TouchPhase::Began, ScreenOf({0.f, -1.f, 0.f}));
    Tick();
    ASSERT_FALSE(battle->canTouchedNote);
    prop->gameObject()->SetActive(false);  // its finger can no longer lift off it
    // There is no Tick after SetActive, so the block has to be lifted within that call. A release
    // left to the next frame's touch handling would fail here.
    EXPECT_TRUE(battle->canTouchedNote);
}

// ---------------------------------------------------------------- the rest

class StageComponentTest : public EffectsTest {};

TEST_F(StageComponentTest, DestroyMeRemovesItsObjectOnceItsTimeIsUp) {
    eng::GameObject* spent = eng::GameObject::Create("Spent");
    spent->AddComponent<ECdestroyMe>()->deathtimer = 0.5f;
    // One frame short of the full time the object must still be there. The two further ticks take
    // it one frame past, which leaves room for rounding in the summed frame times.
    Tick(Frames(0.5f) - 1);
    EXPECT_FALSE(spent->IsDestroyed());
    Tick(2);
    // Looked up by name, because the object behind the spent pointer may no longer exist at this
    // point.
    EXPECT_EQ(world.Find("Spent"), nullptr);
}

TEST_F(StageComponentTest, HideOnDisableHidesItsObjectWhenTurnedOff) {
    eng::GameObject* object = eng::GameObject::Create("Banner");
    auto* hide = object->AddComponent<HideOnDisable>();
    Tick();
    hide->setEnabled(false);
    EXPECT_FALSE(object->activeSelf());
    // Hiding the object itself also disables the component: nothing more to do, and no loop.
    hide->setEnabled(true);
    // The object was hidden above, and enabling a component does not show its object, so it is
    // shown explicitly before it is hidden from the other side.
    object->SetActive(true);
    object->SetActive(false);
    EXPECT_FALSE(object->activeSelf());
    // Hiding an object runs its components' disable handling but leaves their own enabled flag
    // alone. A false here would mean the component had switched itself off on the way.
    EXPECT_TRUE(hide->enabled());
}

TEST_F(StageComponentTest, RadomParticlesShowsExactlyOneOfItsObjects) {
    std::set<int> picked;
    for (std::uint32_t seed = 1; seed <= 12; ++seed) {
        // A fresh seed for each round makes the picks differ between rounds yet repeat from run to
        // run.
        eng::Random::Default().Seed(seed);
        auto* chooser = eng::GameObject::Create("Sparkles")->AddComponent<RadomParticles>();
        std::vector<eng::GameObject*> gos;
        for (int i = 0; i < 4; ++i) {
            gos.push_back(eng::GameObject::Create("Variant", chooser->gameObject()));
            // The variants start hidden, so an active one after the Tick was shown by the chooser.
            // The list has to be filled before that first Tick, which is when the pick is
            // expected.
            gos.back()->SetActive(false);
            chooser->gos.emplace_back(gos.back());
        }
        Tick();
        int shown = 0;
        for (int i = 0; i < 4; ++i)
            if (gos[static_cast<std::size_t>(i)]->activeSelf()) {
                ++shown;
                picked.insert(i);
            }
        EXPECT_EQ(shown, 1) << "seed " << seed;
    }
    // Twelve rounds over four variants must reach at least two of them; a chooser that took the
    // same index every time would pass the count of one but fail here.
    EXPECT_GT(picked.size(), 1u) << "the pick varies";
    eng::GameObject::Create("Empty")->AddComponent<RadomParticles>();
    Tick();  // nothing to show, nothing breaks
}

TEST_F(StageComponentTest, ChangeMaterialColorPicksOneOfItsColours) {
    auto* sprite = eng::GameObject::Create("Floor")->AddComponent<eng::SpriteRenderer>();
    auto* change = sprite->gameObject()->AddComponent<ChangeMaterialColor>();
    change->targetMaterial = sprite;
    // With an empty list there is nothing to index, so the call has to leave the sprite's colour
    // alone.
    change->ChangeColor();
    EXPECT_EQ(sprite->color, eng::Colors::White) << "no colours: left as it is";
    change->colors = {{1, 0, 0, 1}, {0, 1, 0, 1}, {0, 0, 1, 1}};
    std::set<long> seen;
    for (int i = 0; i < 20; ++i) {
        change->ChangeColor();
        // An exact comparison works because the colour is taken from the list unchanged. A blended
        // or tinted colour would not be found, and the assertion would stop before the index is
        // worked out.
        const auto it = std::find(change->colors.begin(), change->colors.end(), sprite->color);
        ASSERT_NE(it, change->colors.end());
        seen.insert(static_cast<long>(it - change->colors.begin()));
    }
    EXPECT_GT(seen.size(), 1u);
}

TEST_F(StageComponentTest, PlayOnEnablePlaysItsParticlesAndNamedSoundEachTime) {
    eng::GameObject* object = eng::GameObject::Create("Confetti");
    // Hidden before the components go on, so that PlayOnEnable does not run until the loop shows
    // the object with its sound set.
    object->SetActive(false);
    auto* particles = object->AddComponent<eng::ParticleEmitter>();
    // With the emitter's own start turned off, a playing emitter below can only have been started
    // by PlayOnEnable.
    particles->playOnAwake = false;
    auto* play = object->AddComponent<PlayOnEnable>();
    for (const char* sound : {"", "confetti-pop"}) {
        play->soundFx = sound;
        // Stops what the round before left playing, so the second round proves that showing the
        // object again starts the particles again.
        particles->Stop();
        // A capture for each round keeps one round's missing-clip message out of the other's
        // check.
        eng::LogCapture log;
        object->SetActive(true);
        EXPECT_TRUE(particles->isPlaying()) << "sound '" << sound << "'";
        // The fixture has no clips: a named one is looked up and reported missing.
        EXPECT_EQ(log.Contains("confetti-pop"), *sound != '\0') << "sound '" << sound << "'";
        object->SetActive(false);
    }
}

TEST_F(StageComponentTest, AutoSetMainCameraCarriesTheVideoWithTheMainCamera) {
    eng::GameObject* card = eng::GameObject::Create("VideoCard");
    card->transform().setPosition({3.f, 1.f, 0.f});
    auto* player = eng::GameObject::Create("Video")->AddComponent<eng::VideoPlayer>();
    player->targetRenderer = card->AddComponent<eng::SpriteRenderer>();
    eng::GameObject::Create("Stage")->AddComponent<AutoSetMainCamera>()->videoPlayer = player;
    Tick();
    // The object moved under the camera is the one that carries the target renderer, not the one
    // that holds the video player.
    EXPECT_EQ(card->transform().parent(), &cameraObject->transform());
    // The card's former offset of (3, 1) is gone and it sits ten units in front of the camera. For
    // a camera at z = -10 that is the world plane z = 0.
    EXPECT_EQ(card->transform().localPosition(), glm::vec3(0.f, 0.f, 10.f)) << "in view, on its own plane";
    cameraObject->transform().setPosition({-2.f, 4.f, -10.f});
    // No Tick follows the camera's move: the card keeps up through its parent alone, as (-2, 4,
    // -10) plus (0, 0, 10) gives (-2, 4, 0).
    EXPECT_EQ(card->transform().position(), glm::vec3(-2.f, 4.f, 0.f));
}

}  // namespace
}  // namespace bb::test
