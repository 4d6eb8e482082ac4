// The interface sprite animator over a stepped clock, and the dialogue box driving it on the
// speaking portrait.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Core.h"
#include "engine/render/sprites/SpriteRenderer.h"
#include "engine/render/image/Texture.h"
#include "engine/ui/UI.h"
#include "game/screens/dialog/Dialog.h"
#include "game/screens/kit/ImageAnimate.h"

namespace bb::test {
namespace {

// Runs ImageAnimate on a world stepped by hand and reads back which sprite is on screen and
// whether isPlaying still holds. Sprites makes a list whose names s0, s1 and so on carry their
// index, so a check can tell frames apart by name although the pictures are identical. The
// parameterised test covers the clock from start to end, the next one Play and Stop by hand, and
// the last one lets Dialog start and stop two portraits. Objects are created through static calls
// that take no world, so the fixture makes one before each test body and drops it afterwards.
std::vector<std::shared_ptr<eng::Sprite>> Sprites(int count) {
    std::vector<std::shared_ptr<eng::Sprite>> out;
    for (int i = 0; i < count; ++i)
        out.push_back(eng::Sprite::Create(eng::Texture::Solid(2, 2, 0xffffffffu, "s"), {0, 0, 2, 2}, {0.5f, 0.5f},
                                          100.f, "s" + std::to_string(i)));
    return out;
}

// The sprite an object's image shows, "" for none.
std::string Shown(const eng::GameObject* go) {
    const eng::Image* image = go->GetComponent<eng::Image>();
    return image && image->sprite() ? image->sprite()->name : std::string();
}

class ImageAnimateTest : public ::testing::Test {
protected:
    void SetUp() override { world_ = std::make_unique<eng::World>(); }
    void TearDown() override { world_.reset(); }
    void Tick(int frames) {
        for (int i = 0; i < frames; ++i) world_->Tick();
    }

private:
    std::unique_ptr<eng::World> world_;
};

struct StepCase {
    const char* name;
    bool onImage;  // an interface image, else a sprite renderer
    bool isLoop;
    float timeChange;
    // The counts fall between two steps, so rounding in the float clock cannot change the result:
    // with 0.1 s a sprite, 8 frames are 0.133 s (one step), 26 are 0.433 s (four steps) and 32 are
    // 0.533 s (five steps, which on a loop of four is s0 again).
    int frames;             // 60 Hz frames stepped
    std::string shown;      // sprite on screen after them ("" for none)
    // Turns false once a run without a loop reaches its last sprite. With a timeChange of 0 it
    // stays true although no sprite ever shows.
    bool playing;
};

class ImageAnimateStepTest : public ImageAnimateTest, public ::testing::WithParamInterface<StepCase> {};

TEST_P(ImageAnimateStepTest, ShowsTheFrameOfItsClock) {
    const StepCase& c = GetParam();
    eng::GameObject* go = eng::GameObject::Create("Animated");
    eng::Image* image = c.onImage ? go->AddComponent<eng::Image>() : nullptr;
    eng::SpriteRenderer* renderer = c.onImage ? nullptr : go->AddComponent<eng::SpriteRenderer>();
    auto* anim = go->AddComponent<ImageAnimate>();
    // The fields are set after AddComponent but before the first Tick, and the animator has to
    // pick them up from there.
    anim->spriteList = Sprites(4);
    anim->timeChange = c.timeChange;
    anim->isLoop = c.isLoop;
    Tick(c.frames);
    // Exactly one of image and renderer is non-null, chosen by onImage above.
    const std::shared_ptr<eng::Sprite>& sprite = image ? image->sprite() : renderer->sprite;
    EXPECT_EQ(sprite ? sprite->name : std::string(), c.shown);
    EXPECT_EQ(anim->isPlaying, c.playing);
}

// Frame k of the list shows once more than k * 0.1 s have run (6 frames of 1/60 s per 0.1 s).
INSTANTIATE_TEST_SUITE_P(
    Clock, ImageAnimateStepTest,
    ::testing::Values(StepCase{"NothingBeforeTheFirstStep", true, false, 0.1f, 5, "", true},
                      StepCase{"FirstSpriteAfterOneStep", true, false, 0.1f, 8, "s0", true},
                      StepCase{"LastSpriteAfterFourSteps", false, false, 0.1f, 26, "s3", false},
                      StepCase{"OnceStaysOnTheLast", true, false, 0.1f, 120, "s3", false},
                      StepCase{"LoopComesRound", false, true, 0.1f, 32, "s0", true},
                      StepCase{"NoTimeNoFrames", true, true, 0.f, 60, "", true}),
    [](const auto& tp) { return std::string(tp.param.name); });

TEST_F(ImageAnimateTest, StopShowsTheLastSpriteAndPlayStartsOver) {
    eng::GameObject* go = eng::GameObject::Create("Animated");
    go->AddComponent<eng::Image>();
    auto* anim = go->AddComponent<ImageAnimate>();
    anim->autoPlay = false;
    anim->spriteList = Sprites(4);
    Tick(30);
    EXPECT_EQ(Shown(go), "") << "without autoPlay nothing runs";
    // The idle frames before this do not count towards the run: eight frames from Play still land
    // on the first sprite.
    anim->Play();
    Tick(8);
    EXPECT_EQ(Shown(go), "s0");
    // Stop puts up the last sprite itself, so the checks below need no Tick in between.
    anim->Stop();
    EXPECT_EQ(Shown(go), "s3");
    EXPECT_FALSE(anim->isPlaying);
    Tick(30);
    EXPECT_EQ(Shown(go), "s3");
}

TEST_F(ImageAnimateTest, TheDialogueAnimatesTheSpeakerWhileTypingAndRestsBothAfter) {
    eng::GameObject* root = eng::GameObject::Create("Box");
    root->AddComponent<eng::Canvas>();
    eng::GameObject* label = eng::GameObject::Create("Text", root);
    auto* dialog = root->AddComponent<Dialog>();
    dialog->dialogText = label->AddComponent<eng::Text>();
    auto portrait = [&](const char* name) {
        eng::GameObject* go = eng::GameObject::Create(name, root);
        go->AddComponent<eng::Image>();
        auto* anim = go->AddComponent<ImageAnimate>();
        // Off, so that a portrait can play only because the dialogue started it.
        anim->autoPlay = false;
        anim->spriteList = Sprites(3);
        return anim;
    };
    ImageAnimate* op = portrait("Op");
    ImageAnimate* me = portrait("Me");
    dialog->opPlayer = op->gameObject();
    dialog->myPlayer = me->gameObject();
    // One line of script per speaker turn: the checks below tie the :op: prefix to opPlayer and
    // :pl: to myPlayer.
    dialog->dialogTextAsset = ":op:A line typed for a while\n:pl:Mine for now\n:op:End";
    dialog->Load("", nullptr);
    Tick(2);
    EXPECT_TRUE(op->isPlaying);
    EXPECT_FALSE(me->isPlaying);
    // Two seconds, enough to type the 24 characters of the first line; the portrait then rests on
    // s2, the last of its three sprites.
    Tick(120);
    EXPECT_FALSE(op->isPlaying) << "typing done";
    EXPECT_EQ(Shown(op->gameObject()), "s2");
    // Typing is over here, so this Skip moves on to the next line.
    dialog->Skip();
    Tick(1);
    EXPECT_TRUE(me->isPlaying);
    dialog->Skip();  // completes the line at once
    EXPECT_FALSE(me->isPlaying);
    EXPECT_EQ(Shown(me->gameObject()), "s2");
}

}  // namespace
}  // namespace bb::test
