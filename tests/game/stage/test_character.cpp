// Singers: which animator trigger each note id reaches (own trigger, lane fallback, mirrored
// sides), the beat's idle speeds, one-off clips and the tint; and the animator a character's
// atlas frames make.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "StageFixture.h"
#include "engine/render/animation/Animator.h"
#include "engine/render/animation/AnimatorController.h"
#include "engine/render/sprites/SpriteRenderer.h"
#include "engine/render/image/Texture.h"
#include "game/battle/stage/characters/Character.h"
#include "game/battle/stage/characters/CharacterData.h"
#include "game/battle/stage/content/StageContent.h"

namespace bb::test {
namespace {

// Builds small animator controllers from JSON text, drives a Character through its pose, beat and
// clip calls, and reads back the triggers, floats, states and colours that result. Trigger names
// are one of these prefixes plus a note id, and the trigger tests read the flags straight after
// the call, with no tick between. The later tests start from atlas frames: CharacterData turns
// them into a controller and Instantiate makes a singer from it. There the world is ticked after
// each pose, since the animator has to act on the trigger before its state changes.
const char* kPrefixes[] = {"Sing", "SingLongStart", "SingLongEnd", "MissNote"};

// A controller with the given triggers and floats and two one-off clips ("hey" 1 s, "win" 1 s).
std::shared_ptr<eng::AnimatorController> Controller(const std::vector<std::string>& triggers,
                                                    const std::vector<std::string>& floats = {}) {
    std::string params;
    for (const auto& t : triggers) params += R"({"name": ")" + t + R"(", "type": "trigger"},)";
    for (const auto& f : floats) params += R"({"name": ")" + f + R"(", "type": "float", "default": 1},)";
    // Each entry ends in a comma and JSON allows none after the last, so the final one is removed.
    // With no triggers and no floats there is nothing to remove, and pop_back on an empty string
    // would be undefined.
    if (!params.empty()) params.pop_back();
    // A clip lasts its frame count divided by its frame rate: hey has 4 frames at 4 per second and
    // win 2 at 2, so both take 1 s. The clip tests pass that same length to PlayAnimation.
    const std::string json = R"({"parameters": [)" + params + R"(], "states": [
        {"name": "idle", "frames": ["f"]},
        {"name": "hey", "frames": ["f", "f", "f", "f"], "frameRate": 4, "loop": false},
        {"name": "win", "frames": ["f", "f"], "frameRate": 2, "loop": false},
        {"name": "win-big", "frames": ["f"], "frameRate": 1, "loop": false}]})";
    auto c = eng::AnimatorController::FromJson(json, "test");
    auto tex = eng::Texture::Solid(4, 4, 0xffffffffu, "f");
    // The states all name the same frame "f", so this one sprite is enough for every clip.
    c->SetSprites({{"f", eng::Sprite::Create(tex, {0, 0, 4, 4})}});
    return c;
}

// Both ends are included: Numbered("Sing", 0, 3) gives Sing0 to Sing3. A from above to gives an
// empty list.
std::vector<std::string> Numbered(const std::string& prefix, int from, int to) {
    std::vector<std::string> out;
    for (int i = from; i <= to; ++i) out.push_back(prefix + std::to_string(i));
    return out;
}

// With last 7 this gives 4 x 8 + 1 = 33 names, with last 3 it gives 17. The shorter set leaves ids
// 4 to 7 without triggers of their own, which is what brings out the lane fallback.
std::vector<std::string> AllTriggers(int last) {
    std::vector<std::string> out;
    for (const char* p : kPrefixes)
        for (auto& t : Numbered(p, 0, last)) out.push_back(t);
    out.push_back("Idle");
    return out;
}

class SingerTest : public StageTest {
protected:
    // Character is added last because the tests use its animator and renderer without ever
    // assigning them: it has to find both on the object, and the animator should already hold its
    // controller by then.
    Character* MakeSinger(std::shared_ptr<eng::AnimatorController> controller) {
        eng::GameObject* go = eng::GameObject::Create("singer");
        auto* renderer = go->AddComponent<eng::SpriteRenderer>();
        renderer->sprite = eng::Sprite::Create(eng::Texture::Solid(100, 200, 0xffffffffu), {0, 0, 100, 200});
        auto* animator = go->AddComponent<eng::Animator>();
        animator->SetController(std::move(controller));
        auto* c = go->AddComponent<Character>();
        return c;
    }

    // The triggers that are set, among every lane trigger the controller may have.
    static std::vector<std::string> SetTriggers(const Character& c) {
        std::vector<std::string> out;
        // The result is ordered by prefix and then by id, so tests can compare it with a literal
        // list. "Idle" is not among the prefixes and has to be checked separately.
        for (const char* p : kPrefixes)
            for (const auto& t : Numbered(p, 0, 7))
                if (c.animator->HasParameter(t) && c.animator->GetBool(t)) out.push_back(t);
        return out;
    }
};

// --- trigger resolution

struct LaneCase {
    // The note id, 0 to 7. Ids 0 to 3 are the lanes, and an id from 4 up falls back to the lane id
    // - 4.
    int n;
    bool swapped;
    bool ownTriggers;  // the controller has triggers for ids 4..7 too
    const char* lane;  // the id whose trigger is set ("" for none)
};

// Mirroring exchanges 0/3 and 4/7; ids 4..7 without their own trigger fall back to the lane.
const LaneCase kLaneCases[] = {
    {0, false, true, "0"}, {1, false, true, "1"}, {2, false, true, "2"}, {3, false, true, "3"},
    {4, false, true, "4"}, {5, false, true, "5"}, {6, false, true, "6"}, {7, false, true, "7"},
    {0, false, false, "0"}, {1, false, false, "1"}, {2, false, false, "2"}, {3, false, false, "3"},
    {4, false, false, "0"}, {5, false, false, "1"}, {6, false, false, "2"}, {7, false, false, "3"},
    {0, true, true, "3"}, {1, true, true, "1"}, {2, true, true, "2"}, {3, true, true, "0"},
    {4, true, true, "7"}, {5, true, true, "5"}, {6, true, true, "6"}, {7, true, true, "4"},
    {0, true, false, "3"}, {1, true, false, "1"}, {2, true, false, "2"}, {3, true, false, "0"},
    {4, true, false, "3"}, {5, true, false, "1"}, {6, true, false, "2"}, {7, true, false, "0"},
};

// Eight ids, two sides and two trigger sets make 32 cases, each run for all four prefixes.
// Mirroring and fallback give the same answer in either order: id 4 goes 4 to 7 to 3, or 4 to 0 to
// 3.
class LaneTriggers : public SingerTest, public ::testing::WithParamInterface<LaneCase> {};

TEST_P(LaneTriggers, EachPoseReachesTheMirroredTriggerOrItsLane) {
    const LaneCase& c = GetParam();
    for (const char* prefix : kPrefixes) {
        SCOPED_TRACE(prefix);
        // Each prefix gets a new singer, so a flag left by one pose cannot show up in the check of
        // the next.
        Character* singer = MakeSinger(Controller(AllTriggers(c.ownTriggers ? 7 : 3)));
        // Set after the singer exists, so the side has to be read when the pose is called and not
        // fixed at creation.
        singer->isSwapCharacter = c.swapped;
        const std::string p = prefix;
        if (p == "Sing") singer->Sing(c.n);
        if (p == "SingLongStart") singer->SingLongStart(c.n);
        if (p == "SingLongEnd") singer->SingLongEnd(c.n);
        if (p == "MissNote") singer->MissNote(c.n);
        // A miss has no lane fallback: ids 4..7 without their own trigger set nothing.
        const bool missFallback = p == "MissNote" && !c.ownTriggers && c.n > 3;
        const std::vector<std::string> expected =
            missFallback ? std::vector<std::string>{} : std::vector<std::string>{p + c.lane};
        // Comparing the whole list also catches extra triggers. Id 4 on the swapped side must give
        // exactly Sing7 when that trigger exists, and not Sing3 along with it.
        EXPECT_EQ(SetTriggers(*singer), expected);
    }
}

// All three inputs go into the name, as in id4_swapped_lanesOnly, because gtest needs a distinct
// name for each case.
INSTANTIATE_TEST_SUITE_P(NoteIds, LaneTriggers, ::testing::ValuesIn(kLaneCases), [](const auto& tp) {
    return "id" + std::to_string(tp.param.n) + (tp.param.swapped ? "_swapped" : "_plain") +
           (tp.param.ownTriggers ? "_own" : "_lanesOnly");
});

TEST_F(SingerTest, AMissingLaneTriggerSetsNothing) {
    std::vector<std::string> triggers = AllTriggers(3);
    // Id 6 has no trigger and falls back to lane 2, and id 2 is that lane itself. With Sing2 gone
    // both must come to nothing, not move on to a neighbouring lane.
    std::erase(triggers, "Sing2");
    Character* singer = MakeSinger(Controller(triggers));
    singer->Sing(6);
    singer->Sing(2);
    EXPECT_TRUE(SetTriggers(*singer).empty());
    // A pose that does have its trigger still works afterwards, so the two failed ones left the
    // singer usable.
    singer->Sing(1);
    EXPECT_EQ(SetTriggers(*singer), std::vector<std::string>{"Sing1"});
}

TEST_F(SingerTest, HoldPosesClearEveryEarlierHoldTrigger) {
    Character* singer = MakeSinger(Controller(AllTriggers(7)));
    singer->SingLongStart(2);
    // The flag of the earlier hold is still set when this one starts. If it stayed, the animator
    // would have two holds to choose from; the end below likewise has to clear the start.
    singer->SingLongStart(5);
    EXPECT_EQ(SetTriggers(*singer), std::vector<std::string>{"SingLongStart5"});
    singer->SingLongEnd(5);
    EXPECT_EQ(SetTriggers(*singer), std::vector<std::string>{"SingLongEnd5"});
}

TEST_F(SingerTest, AMissTintsWithoutItsTriggerAndTheNextPoseRestoresTheColour) {
    Character* singer = MakeSinger(Controller(AllTriggers(3)));
    // The channels differ from one another, from white and from the miss tint, so a restored
    // colour cannot be confused with a reset to the default.
    singer->SetColor(VOXColor{0.9f, 0.8f, 0.7f, 0.6f, 0.f});
    // Id 5 has no MissNote5 here and a miss does not fall back to lane 1, so the tint is the only
    // effect left to see.
    singer->MissNote(5);
    EXPECT_TRUE(SetTriggers(*singer).empty());
    const eng::Color tinted = singer->GetSpriteRenderer()->color;
    EXPECT_NEAR(tinted.r, 85.f / 255.f, 1e-5f);
    EXPECT_NEAR(tinted.g, 40.f / 255.f, 1e-5f);
    EXPECT_NEAR(tinted.b, 193.f / 255.f, 1e-5f);
    // The tint replaces red, green and blue but keeps the singer's own alpha, so a
    // half-transparent singer does not turn solid on a miss.
    EXPECT_FLOAT_EQ(tinted.a, 0.6f);
    // A hold's end keeps the tint; a tap pose, a hold start or the beat restore it.
    singer->SingLongEnd(1);
    EXPECT_NEAR(singer->GetSpriteRenderer()->color.r, 85.f / 255.f, 1e-5f);
    singer->Sing(1);
    EXPECT_EQ(singer->GetSpriteRenderer()->color, (eng::Color{0.9f, 0.8f, 0.7f, 0.6f}));
}

// --- the beat

using BeatTest = SingerTest;

TEST_F(BeatTest, IdleSpeedsFollowTheTempoOncePerTempo) {
    auto controller = Controller({"Idle"}, Numbered("SingLongSpeed", 0, 7));
    // Appended before MakeSinger hands the controller to the animator, so the animator begins with
    // IdleSpeed at its default of 1.
    controller->parameters.push_back({"IdleSpeed", eng::AnimatorParameterType::Float, 1.f, 0, false});
    Character* singer = MakeSinger(controller);
    singer->idleClip = eng::AnimatorClipInfo{"idle", 0.25f};
    // A speed is the clip's length divided by the beat's, and a beat lasts 60 / bpm seconds. At
    // 120 bpm this clip gets 0.75 / 0.5 = 1.5. Only entry 2 is filled, so the other hold speeds
    // have no length to work from.
    singer->singLongClip[2] = eng::AnimatorClipInfo{"hold-up", 0.75f};

    singer->Idle(120.f);
    EXPECT_TRUE(singer->animator->GetBool("Idle"));
    EXPECT_FLOAT_EQ(singer->animator->GetFloat("IdleSpeed"), 0.5f);  // 0.25 s idle in a 0.5 s beat
    EXPECT_FLOAT_EQ(singer->animator->GetFloat("SingLongSpeed2"), 1.5f);
    EXPECT_FLOAT_EQ(singer->animator->GetFloat("SingLongSpeed3"), 1.f);  // no clip: left alone

    // The same tempo again does not rewrite the speeds; a new one does.
    singer->animator->SetFloat("IdleSpeed", 9.f);
    singer->Idle(120.f);
    EXPECT_FLOAT_EQ(singer->animator->GetFloat("IdleSpeed"), 9.f);
    singer->idleSpeedScale = 2.f;
    // Tick takes a tempo too and reaches the same speed update as Idle, and 60 differs from the
    // stored 120, so the marker is overwritten.
    singer->Tick(60);
    EXPECT_FLOAT_EQ(singer->animator->GetFloat("IdleSpeed"), 0.5f);  // 0.25 x 2 in a 1 s beat
}

TEST_F(BeatTest, ATempoOfZeroOrLessKeepsTheSpeedsAndStillTriggersIdle) {
    auto controller = Controller({"Idle"}, Numbered("SingLongSpeed", 0, 7));
    controller->parameters.push_back({"IdleSpeed", eng::AnimatorParameterType::Float, 1.f, 0, false});
    Character* singer = MakeSinger(controller);
    singer->idleClip = eng::AnimatorClipInfo{"idle", 0.25f};
    singer->singLongClip[2] = eng::AnimatorClipInfo{"hold-up", 0.75f};
    singer->Idle(120.f);
    // Dividing 60 by 0 has no usable result and -60 would make a beat of -1 s. Neither may reach
    // the animator, so the speeds from 120 bpm have to stay.
    for (float bpm : {0.f, -60.f}) {
        SCOPED_TRACE(bpm);
        // The trigger may still be set from the previous call, and without this reset the next
        // check would pass even if Idle did nothing.
        singer->animator->ResetTrigger("Idle");
        singer->Idle(bpm);
        EXPECT_TRUE(singer->animator->GetBool("Idle"));
        EXPECT_FLOAT_EQ(singer->animator->GetFloat("IdleSpeed"), 0.5f);
        EXPECT_FLOAT_EQ(singer->animator->GetFloat("SingLongSpeed2"), 1.5f);
        EXPECT_TRUE(std::isfinite(singer->GetIdleSpeed()));
    }
    // After a broken tempo the old one is still known: no rewrite.
    singer->animator->SetFloat("IdleSpeed", 9.f);
    singer->Idle(120.f);
    EXPECT_FLOAT_EQ(singer->animator->GetFloat("IdleSpeed"), 9.f);
}

// --- one-off clips

TEST_F(SingerTest, ASecondClipKeepsTheFlagUntilItsOwnEnd) {
    Character* singer = MakeSinger(Controller(AllTriggers(3)));
    singer->PlayAnimation({"hey", 1.f});
    world.RunFrames(36);  // 0.6 s
    // The second clip starts at 0.6 s and runs to 1.6 s. It has to take over the playing flag, or
    // the first clip's end at 1.0 s would release the singer in the middle of this one.
    singer->PlayAnimation({"win", 1.f});
    EXPECT_TRUE(singer->animator->IsInState("win"));
    world.RunFrames(30);  // 1.1 s: the first clip's timer would have fired at 1.0 s
    EXPECT_TRUE(singer->IsPlayingAnimation());
    singer->Sing(0);
    EXPECT_TRUE(SetTriggers(*singer).empty());  // poses wait for the clip
    world.RunFrames(36);  // 1.7 s: the second one has ended
    EXPECT_FALSE(singer->IsPlayingAnimation());
    // The same call now gets through, so the clip was what held it back before and not a missing
    // trigger.
    singer->Sing(0);
    EXPECT_EQ(SetTriggers(*singer), std::vector<std::string>{"Sing0"});
}

TEST_F(SingerTest, PlayByNamePrefersEqualNamesElseContainedOnes) {
    Character* singer = MakeSinger(Controller(AllTriggers(3)));
    // "win" is also contained in "win-big", so an equal name has to be preferred over a containing
    // one.
    singer->PlayAnimationByName("win");
    EXPECT_TRUE(singer->animator->IsInState("win"));
    // No clip is called "bi" and only "win-big" contains it, so this takes the second way of
    // matching.
    singer->PlayAnimationByName("bi");
    EXPECT_TRUE(singer->animator->IsInState("win-big"));
    // A name that matches nothing must leave the current state alone.
    singer->PlayAnimationByName("nothing");
    EXPECT_TRUE(singer->animator->IsInState("win-big"));
}

// --- creation and placing

TEST_F(SingerTest, FindsItsSpriteOnAChildAndHidesItWhenCharactersAreOff) {
    // Set before the object is activated, so the singer already sees the setting when it starts.
    AppConstants::SHOW_CHARACTERS = 0;
    eng::GameObject* go = eng::GameObject::Create("singer");
    // Kept inactive so that the child and its renderer exist before Character starts and looks for
    // them.
    go->SetActive(false);
    eng::GameObject* child = eng::GameObject::Create("sprite", go);
    auto* renderer = child->AddComponent<eng::SpriteRenderer>();
    auto* c = go->AddComponent<Character>();
    go->SetActive(true);
    EXPECT_EQ(c->GetSpriteRenderer(), renderer);
    ASSERT_TRUE(c->color);  // a default white tint was made
    EXPECT_EQ(renderer->color, eng::Colors::White);
    // Hiding disables the renderer but leaves the object active, and the singer still finds its
    // sprite and gets its tint.
    EXPECT_FALSE(renderer->enabled());
}

TEST_F(SingerTest, SetPositionPutsTheFootOnThePoint) {
    eng::GameObject* go = eng::GameObject::Create("singer");
    go->AddComponent<eng::SpriteRenderer>()->sprite =
        eng::Sprite::Create(eng::Texture::Solid(100, 200, 0xffffffffu), {0, 0, 100, 200});
    Character* singer = go->AddComponent<Character>();
    eng::GameObject* foot = eng::GameObject::Create("foot", singer->gameObject());
    foot->transform().setLocalPosition({0.5f, -1.f, 0.f});
    singer->footTranform = foot;
    singer->SetPosition({2.f, 3.f, 0.f});
    EXPECT_EQ(singer->GetFootPosition(), glm::vec3(2.f, 3.f, 0.f));
    // The singer is moved so that its foot, not its own origin, lands on the point. The foot sits
    // at (0.5, -1) from the origin, so the origin goes to (2 - 0.5, 3 + 1) = (1.5, 4).
    EXPECT_EQ(singer->transform().position(), glm::vec3(1.5f, 4.f, 0.f));
    singer->offsetShowCam = 0.25f;
    EXPECT_FLOAT_EQ(singer->GetRightPosition().x - singer->GetLeftPosition().x, 0.5f);
    EXPECT_FLOAT_EQ(singer->GetCenterPosition().y - singer->GetBottomPosition().y, 1.f);  // half of 2 units
}

// --- the animator from atlas frames

TEST(FramePoses, NamesLoseTheirFrameNumber) {
    // The digits at the end go, together with one underscore, dash or space before them. Digits
    // elsewhere stay, so x2y_01 gives x2y, and a dash with no number after it stays as in
    // hold-right. A name made only of digits leaves an empty pose.
    const std::pair<const char*, const char*> cases[] = {
        {"idle_0003", "idle"},         {"idle0004", "idle"},   {"sing-left0001", "sing-left"},
        {"sing-up-12", "sing-up"},     {"miss 7", "miss"},     {"icon", "icon"},
        {"hold-right", "hold-right"},  {"x2y_01", "x2y"},      {"007", ""},
    };
    for (const auto& [name, pose] : cases) EXPECT_EQ(StageContent::PoseOf(name), pose) << name;
}

// Adds nothing to SingerTest; a type of its own gives the tests on loaded characters their own
// suite name.
class CharacterFiles : public SingerTest {};

TEST_F(CharacterFiles, TheAtlasPosesMakeTheTriggersAndStates) {
    auto data = CharacterData::Load("chars/sample-pl");
    ASSERT_TRUE(data);
    const auto& c = *data->controller;
    for (const char* p : {"Idle", "IdleSpeed", "Sing0", "Sing3", "SingLongStart2", "SingLongEnd1",
                                 "SingLongSpeed3", "MissNote0", "MissNote3"})
        EXPECT_GE(c.FindParameter(p), 0) << p;
    // Triggers are made for lanes 0 to 3 only, so ids 4 to 7 of a loaded character depend on the
    // fallback in Character.
    for (const char* p : {"Sing4", "MissNote4", "SingLongStart7"}) EXPECT_LT(c.FindParameter(p), 0) << p;
    for (const char* s : {"idle", "sing-left", "sing-right", "hold-left", "hold-right", "miss", "hey"})
        EXPECT_GE(c.FindState(s), 0) << s;
    // The icon frames share the atlas with the poses but must not become states; one of them is
    // handed out as data->icon.
    EXPECT_LT(c.FindState("icon"), 0);
    EXPECT_LT(c.FindState("icon-die"), 0);
    ASSERT_TRUE(data->icon);
    EXPECT_EQ(data->icon->name, "icon");
    EXPECT_TRUE(data->isCustomHealthBarColor);
    EXPECT_TRUE(data->isPlayerTemplate);

    // Without hold or miss frames there are no such triggers: the singer only tints on a miss.
    auto op = CharacterData::Load("chars/sample-op");
    ASSERT_TRUE(op);
    EXPECT_GE(op->controller->FindParameter("Sing2"), 0);
    EXPECT_LT(op->controller->FindParameter("SingLongStart0"), 0);
    EXPECT_LT(op->controller->FindParameter("MissNote0"), 0);
}

TEST_F(CharacterFiles, TheBuiltAnimatorPlaysPosesAndReturnsToIdle) {
    Character* singer = CharacterData::Load("chars/sample-pl")->Instantiate(nullptr);
    eng::Animator& a = *singer->animator;
    EXPECT_TRUE(a.IsInState("idle"));
    singer->Sing(2);
    // Sing only sets a trigger. The animator moves to the pose when the world ticks.
    world.Tick();
    EXPECT_TRUE(a.IsInState("sing-up"));
    // One frame at 24 per second lasts about 0.042 s, or 2.5 ticks. Six ticks make 0.1 s, enough
    // for the pose to end and idle to return.
    world.RunFrames(6);  // one frame at 24 fps
    EXPECT_TRUE(a.IsInState("idle"));

    singer->SingLongStart(5);  // no own trigger: lane 1
    world.Tick();
    EXPECT_TRUE(a.IsInState("hold-down"));
    world.RunFrames(30);
    EXPECT_TRUE(a.IsInState("hold-down"));  // a hold loops until it ends
    // The end has to resolve id 5 to the same lane as the start did; otherwise the looping hold
    // would never be left.
    singer->SingLongEnd(5);
    world.Tick();
    EXPECT_TRUE(a.IsInState("idle"));

    singer->MissNote(3);
    world.Tick();
    EXPECT_TRUE(a.IsInState("miss"));

    // Nothing here assigns idleClip or singLongClip, so the lengths checked below are ones the
    // singer found by itself. Two idle frames at 24 per second last 0.083 s; a speed of 0.083 /
    // 0.5 = 0.167 stretches them over one whole beat.
    singer->Idle(120.f);
    ASSERT_TRUE(singer->idleClip);
    EXPECT_FLOAT_EQ(singer->idleClip->length, 2.f / 24.f);
    EXPECT_FLOAT_EQ(a.GetFloat("IdleSpeed"), (2.f / 24.f) / 0.5f);
    ASSERT_TRUE(singer->singLongClip[0]);
    EXPECT_FLOAT_EQ(a.GetFloat("SingLongSpeed0"), (1.f / 24.f) / 0.5f);
}

struct BrokenCharacter {
    const char* name;
    const char* text;
    // Part of the error text, which separates a file that cannot be read from one whose atlas is
    // missing or has no frames.
    const char* logged;
};

TEST_F(CharacterFiles, BrokenFilesGiveNoCharacterAndALogLine) {
    // "[1, 2]" is valid JSON but not an object, and it has to be refused with the same message as
    // text that does not parse.
    const BrokenCharacter cases[] = {
        {"not json", "{oops", "Unreadable content file"},
        {"no atlas", R"({"frameRate": 12})", "Character without an atlas"},
        {"missing atlas", R"({"atlas": "chars/nobody"})", "Character atlas has no frames"},
        {"array", "[1, 2]", "Unreadable content file"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Opened anew for each case, so a message from an earlier case cannot satisfy the check of
        // a later one.
        eng::LogCapture log;
        EXPECT_FALSE(CharacterData::FromJson(c.text, "chars/broken"));
        EXPECT_TRUE(log.Contains(eng::LogLevel::Error, c.logged));
    }
}

TEST_F(CharacterFiles, BadColoursAreLoggedAndTheDefaultsKept) {
    eng::LogCapture log;
    // The two bad values are replaced one by one: "pink" leaves the default colour and -3 leaves
    // 24 frames per second, while the character itself still loads.
    auto data = CharacterData::FromJson(R"({"atlas": "chars/sample-op", "color": "pink", "frameRate": -3})", "chars/x");
    ASSERT_TRUE(data);
    EXPECT_TRUE(log.Contains("Character colour unreadable"));
    EXPECT_FLOAT_EQ(data->color.r, 1.f);
    EXPECT_FLOAT_EQ(data->frameRate, 24.f);
}

TEST_F(CharacterFiles, AFrameRatePastWhatAScreenShowsIsHeldToTheLimit) {
    struct Case {
        const char* frameRate;
        float kept;
        bool warned;
    };
    // 1e30 fits a float, but 1e300 is past its range of about 3.4e38 and fits only a double, so
    // both sizes have to end at the limit. 240 itself is allowed and must not warn.
    for (const Case c : {Case{"1e30", 240.f, true}, Case{"1e300", 240.f, true}, Case{"240", 240.f, false},
                         Case{"60", 60.f, false}}) {
        eng::LogCapture log;
        auto data = CharacterData::FromJson(std::string(R"({"atlas": "chars/sample-op", "frameRate": )") + c.frameRate + "}",
                                            "chars/fast");
        ASSERT_TRUE(data) << c.frameRate;
        EXPECT_FLOAT_EQ(data->frameRate, c.kept) << c.frameRate;
        // Compared with a flag and not just expected true, so a warning for a rate within the
        // limit fails as well.
        EXPECT_EQ(log.Contains(eng::LogLevel::Warning, "frame rate past 240"), c.warned) << c.frameRate;
    }
}

}  // namespace
}  // namespace bb::test
