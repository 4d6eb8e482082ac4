// The dialogue box: its two text forms, typing, taps, random lines, running by itself, and the
// end action that runs exactly once however the box goes.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/core/Core.h"
#include "engine/core/base/Random.h"
#include "engine/core/scene/Resources.h"
#include "engine/core/scene/Screen.h"
#include "engine/input/Input.h"
#include "engine/render/animation/Animator.h"
#include "engine/render/animation/AnimatorController.h"
#include "engine/ui/UI.h"
#include "game/screens/dialog/Dialog.h"

namespace bb::test {
namespace {

using ::testing::ElementsAre;
using ::testing::ElementsAreArray;

// Runs the box in a small world of its own, without a battle. Load may end the dialogue before it
// returns, so the tests set up the box first, then load, and read the ends counter to see whether
// it has finished.
class DialogTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Screen size, resources and the random generator are shared by the whole test program.
        // The size is saved here so that TearDown can put it back for later tests.
        savedScreen_ = eng::Screen::size();
        eng::Screen::SetSize(720, 1280);
        eng::Resources::Reset();
        eng::Resources::SetRoot(BEATBOUT_TEST_FIXTURES "/fixtures");
        eng::Random::Default().Seed(5);
        // The world has to exist before BuildBox creates objects in it.
        world_ = std::make_unique<eng::World>();
        box = BuildBox();
    }

    void TearDown() override {
        // The world goes first, while the resources and the screen its objects use are still in
        // place. The box pointer is not valid after this.
        world_.reset();
        eng::Resources::Reset();
        eng::Screen::SetSize(savedScreen_.x, savedScreen_.y);
    }

    // A canvas with the box: a panel holding the line's text and the two portraits.
    Dialog* BuildBox() {
        eng::GameObject* root = eng::GameObject::Create("DialogueBox");
        root->AddComponent<eng::CanvasScaler>();
        root->AddComponent<eng::Canvas>();
        eng::GameObject* panel = eng::GameObject::Create("Panel", root);
        auto* rect = eng::RectTransform::Of(panel);
        // The anchors are fractions of the canvas: on the 720 by 1280 screen the panel is 576 wide
        // and 256 high, which gives Tap a large target.
        rect->SetAnchors({0.1f, 0.6f}, {0.9f, 0.8f});
        rect->setSizeDelta({0.f, 0.f});
        panel->AddComponent<eng::Image>();
        eng::GameObject* label = eng::GameObject::Create("Text", panel);
        eng::RectTransform::Of(label)->StretchToParent();
        auto* text = label->AddComponent<eng::Text>();
        // The label covers the whole panel. With its raycasts off, a touch reaches the panel's
        // image behind it.
        text->raycastTarget = false;
        auto* dialog = root->AddComponent<Dialog>();
        dialog->opPlayer = eng::GameObject::Create("OpPortrait", panel);
        dialog->myPlayer = eng::GameObject::Create("MyPortrait", panel);
        dialog->dialogText = text;
        // Names the panel of the box built last, so after a second BuildBox a Tap presses the new
        // box and not the one in box.
        panel_ = panel;
        return dialog;
    }

    // Loads `text` as the built-in dialogue "maps/test-dialogue".
    void LoadText(const std::string& text) {
        Dialog::RegisterText("maps/test-dialogue", text);
        // The id is given without the "maps/" under which the text is registered. The path passed
        // to Load is left empty, so the text can only come from the id.
        box->dialogTextId = "test-dialogue";
        box->Load("", [this] { ++ends; });
    }

    void Tick(int frames = 1) {
        for (int i = 0; i < frames; ++i) world_->Tick();
    }

    // Presses and releases the middle of the panel. It takes two frames, which also pass for any
    // line being typed, so tests that count frames have to allow for them.
    void Tap() {
        const glm::vec2 centre = eng::RectTransform::Of(panel_.get())->GetScreenBounds().center();
        eng::Input::InjectTouch(0, eng::TouchPhase::Began, centre);
        Tick();
        eng::Input::InjectTouch(0, eng::TouchPhase::Ended, centre);
        Tick();
    }

    // Looks at the box's own active flag, which is what closing turns off.
    bool Shown() const { return box->gameObject()->activeSelf(); }
    std::string Typed() const { return box->dialogText->text(); }

    Dialog* box = nullptr;
    int ends = 0;

private:
    glm::ivec2 savedScreen_{0};
    std::unique_ptr<eng::World> world_;
    eng::Ref<eng::GameObject> panel_;
};

// ---------------------------------------------------------------- the text forms

struct ParseCase {
    // One text and the lines it should give. The name becomes part of the test's name, so it may
    // hold only letters, digits and underscores.
    const char* name;
    const char* text;
    std::vector<std::string> lines;
};

class DialogParseTest : public ::testing::TestWithParam<ParseCase> {};

TEST_P(DialogParseTest, TextBecomesLines) {
    EXPECT_THAT(Dialog::ParseLines(GetParam().text), ElementsAreArray(GetParam().lines));
    // Over the lines of a longer earlier text, as a box opened again parses: none of them stays.
    std::vector<std::string> kept = {"an earlier first line", "second", "third", "fourth", "fifth", "sixth"};
    // The second form of ParseLines fills a list the caller owns. It starts with six lines, more
    // than any case gives, so a list that was not cut down to size would show.
    Dialog::ParseLines(GetParam().text, kept);
    EXPECT_THAT(kept, ElementsAreArray(GetParam().lines));
}

// A JSON entry is rewritten as ":portrait:text:expression", so both forms can be split the same
// way afterwards. Fields that are missing or not text stay empty: an entry with just the text "x"
// gives "::x:", and the number 7 gives ":::". JSON that cannot be used gives one empty line, not
// an empty list.
INSTANTIATE_TEST_SUITE_P(
    Forms, DialogParseTest,
    ::testing::Values(
        ParseCase{"JsonEntriesWithMissingFields",
                  R"({"dialogue": [{"portrait": "pl", "text": "Hi", "expression": "smile"},
                                   {"portrait": "op", "text": "Yo"}, {"text": "x"}]})",
                  {":pl:Hi:smile", ":op:Yo:", "::x:"}},
        ParseCase{"JsonFieldsOfOtherTypesCountAsEmpty", R"({"dialogue": [{"portrait": 5, "text": "t"}, 7]})",
                  {"::t:", ":::"}},
        ParseCase{"BrokenJsonGivesNothingToShow", "{\"dialogue\": [", {""}},
        ParseCase{"JsonWithoutTheList", R"({"lines": []})", {""}},
        ParseCase{"CarriageReturnStaysOnTheLine", ":pl:a\r\n:op:b", {":pl:a\r", ":op:b"}},
        ParseCase{"TrailingLineFeedLeavesAnEmptyLine", ":pl:abc\n", {":pl:abc", ""}}),
    [](const auto& tp) { return std::string(tp.param.name); });

// hasText is separate from text because a line with no second piece and a line with an empty one
// both have an empty text.
struct SplitCase {
    const char* name;
    const char* line;
    const char* speaker;
    const char* text;
    const char* expression;
    bool hasText;
};

class DialogSplitTest : public ::testing::TestWithParam<SplitCase> {};

TEST_P(DialogSplitTest, LineBecomesSpeakerTextAndExpression) {
    const SplitCase& c = GetParam();
    const Dialog::LineParts parts = Dialog::SplitLine(c.line);
    EXPECT_EQ(parts.speaker, c.speaker);
    EXPECT_EQ(parts.text, c.text);
    EXPECT_EQ(parts.expression, c.expression);
    EXPECT_EQ(parts.hasText, c.hasText);
    // Split over the parts of an earlier line of all three pieces, as the box does from line
    // to line: nothing of that line is left.
    Dialog::LineParts kept = Dialog::SplitLine(":pl:An earlier, longer line:angry");
    // The earlier line fills all three pieces, so for ":op:Hi" an expression of "angry" left
    // behind would be caught.
    Dialog::SplitLine(c.line, kept);
    EXPECT_EQ(kept.speaker, c.speaker);
    EXPECT_EQ(kept.text, c.text);
    EXPECT_EQ(kept.expression, c.expression);
    EXPECT_EQ(kept.hasText, c.hasText);
}

// The first character is dropped whatever it is and the rest is cut at colons: "#op:Hi:sad:more"
// gives op, Hi and sad, and the fourth piece is ignored. A carriage return is not trimmed and
// stays at the end of the last piece.
INSTANTIATE_TEST_SUITE_P(
    Lines, DialogSplitTest,
    ::testing::Values(SplitCase{"AllThree", ":pl:Hello there:happy", "pl", "Hello there", "happy", true},
                      SplitCase{"NoExpression", ":op:Hi", "op", "Hi", "", true},
                      SplitCase{"FirstCharacterDroppedAndExtraPiecesIgnored", "#op:Hi:sad:more", "op", "Hi", "sad",
                                true},
                      SplitCase{"CarriageReturnInTheLastPiece", ":op:Hi\r", "op", "Hi\r", "", true},
                      SplitCase{"NoTextPiece", ":just a speaker", "just a speaker", "", "", false}),
    [](const auto& tp) { return std::string(tp.param.name); });

TEST_F(DialogTest, JsonFileOfThreeEntriesShowsThreeLinesInTurn) {
    box->Load("maps/dialog-three", [this] { ++ends; });
    ASSERT_THAT(box->lines, ElementsAre(":op:Ready for a round?:idle", ":pl:Always.:happy", ":op:Then follow the beat.:"));
    std::vector<std::string> shown;
    for (int i = 0; i < 3; ++i) {
        Tick(70);  // the longest line types in 54 frames
        shown.push_back(Typed());
        EXPECT_EQ(ends, 0);
        // By now the line is fully typed, so one tap moves on; during typing it would have taken
        // two. The third tap closes the box, which is why ends is still 0 in every pass before its
        // tap.
        Tap();
    }
    EXPECT_THAT(shown, ElementsAre("Ready for a round?", "Always.", "Then follow the beat."));
    EXPECT_FALSE(Shown());
    EXPECT_EQ(ends, 1);
}

// ---------------------------------------------------------------- taps and typing

TEST_F(DialogTest, TapCompletesTheLineThenShowsTheNextAndClosesOnTheLast) {
    LoadText(":op:First line here:idle\n:pl:Second line here\n:op:Third and last line");
    EXPECT_TRUE(Shown());
    EXPECT_EQ(box->lineIndex, 0);
    EXPECT_TRUE(box->opPlayer->activeSelf());
    EXPECT_FALSE(box->myPlayer->activeSelf());
    // Three frames are 0.05 s, time for about one character, so the line is certain to be
    // unfinished.
    Tick(3);
    ASSERT_TRUE(box->IsTyping());
    EXPECT_LT(Typed().size(), std::string("First line here").size());

    // The first tap on a line being typed fills in the rest of its text and does not move on.
    Tap();
    EXPECT_FALSE(box->IsTyping());
    EXPECT_EQ(Typed(), "First line here");
    EXPECT_EQ(box->lineIndex, 0);

    Tap();
    EXPECT_EQ(box->lineIndex, 1);
    EXPECT_TRUE(box->IsTyping());
    EXPECT_TRUE(box->myPlayer->activeSelf());
    EXPECT_FALSE(box->opPlayer->activeSelf());
    // The same pair again: one tap completes the second line and the next one brings up the third.
    Tap();
    Tap();
    ASSERT_EQ(box->lineIndex, 2);
    ASSERT_TRUE(box->IsTyping());
    EXPECT_EQ(ends, 0);

    // The last line is the exception to completing first: a tap closes the box at once, even
    // though the text is not finished.
    Tap();  // while the last line is typed
    EXPECT_FALSE(Shown());
    EXPECT_FALSE(box->IsTyping());
    EXPECT_EQ(ends, 1);
}

TEST_F(DialogTest, TypesFiveHundredthsOfASecondPerCharacterKeepingMarkupWhole) {
    // Ten visible characters: half a second, 30 frames.
    LoadText(":op:<color=#ff0000>abcd</color>efghij");
    // 15 frames are 0.25 s, about half of the ten visible characters. The tags take no typing
    // time; counted as characters they would bring the line to 33 and more than a second and a
    // half.
    Tick(15);
    ASSERT_TRUE(box->IsTyping());
    // The partly typed text is parsed as rich text to remove the markup. A tag cut in the middle
    // would turn up among the visible characters and break the prefix check below.
    const std::vector<eng::TextRun> runs = eng::ParseRichText(Typed());
    std::string visible;
    for (const eng::TextRun& run : runs) visible += run.text;
    EXPECT_GT(visible.size(), 0u);
    EXPECT_LT(visible.size(), 10u);
    EXPECT_EQ(visible, std::string("abcdefghij").substr(0, visible.size())) << Typed();
    ASSERT_TRUE(runs.front().color.has_value()) << "the colour tag went in whole";
    // 32 frames in all, two more than the 30 the line needs.
    Tick(17);
    EXPECT_FALSE(box->IsTyping());
    EXPECT_EQ(Typed(), "<color=#ff0000>abcd</color>efghij");
}

TEST_F(DialogTest, LinesTooShortOrWithoutTextAreSkipped) {
    // Four ways to be skipped: two characters, none, three characters with only a speaker, and a
    // longer line that has no text piece. The fifth line is the first that can be shown.
    LoadText("ab\n\n:op\n:nothing to say\n:pl:Here we go");
    // lineIndex counts the skipped lines too, so it is a position in lines and not a count of
    // lines shown.
    EXPECT_EQ(box->lineIndex, 4);
    EXPECT_TRUE(box->myPlayer->activeSelf());
    Tick(40);
    EXPECT_EQ(Typed(), "Here we go");
}

TEST_F(DialogTest, AllLinesShortEndAtOnceAndTheBoxStaysHidden) {
    LoadText("ab\n\n:p");
    // No Tick has passed, so the end action has to run inside Load when there is nothing to show.
    EXPECT_EQ(ends, 1);
    EXPECT_FALSE(Shown());
    // A tap or a Close on a box that has already ended must not run the end action a second time.
    Tap();
    box->Close();
    EXPECT_EQ(ends, 1);
}

TEST_F(DialogTest, PortraitsFollowCustomCharactersByNameWithoutCase) {
    // The panel is fetched through myPlayer before the text is loaded, because the box points
    // myPlayer at the current speaker's object from then on.
    eng::GameObject* panel = box->myPlayer->transform().parent()->gameObject();
    eng::GameObject* bibi = eng::GameObject::Create("Bibi", panel);
    eng::GameObject* coach = eng::GameObject::Create("Coach", panel);
    box->isUseCustomCharacter = true;
    box->listCustomPlayer = {bibi, coach};
    LoadText(":coach:Warm up first.\n:BIBI:On it!");
    EXPECT_TRUE(coach->activeSelf());
    EXPECT_FALSE(bibi->activeSelf());
    // The speaker "coach" finds the object named "Coach". The others in the list are hidden, and
    // myPlayer now refers to the one that speaks.
    EXPECT_EQ(box->myPlayer.get(), coach);
    Tap();
    Tap();
    EXPECT_TRUE(bibi->activeSelf());
    EXPECT_FALSE(coach->activeSelf());
    EXPECT_EQ(box->myPlayer.get(), bibi);
}

TEST_F(DialogTest, ExpressionPlaysTheSpeakersClipWhenItHasOne) {
    auto controller = eng::AnimatorController::FromJson(
        R"({"states": [{"name": "idle", "frames": []}, {"name": "happy", "frames": []}]})", "portrait");
    ASSERT_NE(controller, nullptr);
    // The animator has to be in place before LoadText: the first line is shown during the load,
    // and its expression is played right then.
    auto* animator = box->myPlayer->AddComponent<eng::Animator>();
    animator->SetController(controller);
    LoadText(":pl:Hello there:happy\n:pl:And again:grumpy");
    EXPECT_EQ(animator->CurrentStateName(), "happy");
    // One tap completes the first line and the second moves to the line with the unknown
    // expression.
    Tap();
    Tap();
    EXPECT_EQ(box->lineIndex, 1);
    EXPECT_EQ(animator->CurrentStateName(), "happy") << "an unknown expression plays nothing";
}

// ---------------------------------------------------------------- where the text comes from

TEST_F(DialogTest, MissingTextLogsItsPathAndEndsAtOnce) {
    eng::LogCapture log;
    box->Load("maps/no-such-dialogue", [this] { ++ends; });
    EXPECT_TRUE(log.Contains(eng::LogLevel::Error, "Error load text assets maps/no-such-dialogue"));
    // The end action runs even though no text was found, so whoever waits for the dialogue to
    // finish is not left waiting.
    EXPECT_EQ(ends, 1);
    EXPECT_FALSE(Shown());
}

TEST_F(DialogTest, TextIdWinsOverThePathAndTheOwnTextStandsInForAMissingOne) {
    // Both the id and the path lead to a real text here, so the result shows which of them is
    // tried first. Passing no end action is allowed.
    Dialog::RegisterText("maps/by-id", ":op:Found by id");
    box->dialogTextId = "by-id";
    box->Load("maps/dialog-three", nullptr);
    EXPECT_THAT(box->lines, ElementsAre(":op:Found by id"));

    Dialog* second = BuildBox();
    // Neither the id nor the empty path gives a text, which leaves the one stored in the box
    // itself.
    second->dialogTextId = "not-there";
    second->dialogTextAsset = ":pl:Kept in the box";
    second->Load("", nullptr);
    EXPECT_THAT(second->lines, ElementsAre(":pl:Kept in the box"));
    EXPECT_TRUE(second->gameObject()->activeSelf());
}

TEST_F(DialogTest, RandomTextShowsAtMostTheOnePickedLine) {
    const std::vector<std::string> text{":op:One line", ":op:Two lines", "ab", ":pl:Four lines"};
    std::set<std::string> picked;
    for (std::uint32_t seed = 1; seed <= 40; ++seed) {
        // Each seed gets a new box, so a pick does not depend on what an earlier box had loaded.
        eng::Random::Default().Seed(seed);
        Dialog* dialog = BuildBox();
        int closed = 0;
        dialog->isRandomText = true;
        dialog->dialogTextAsset = text[0] + "\n" + text[1] + "\n" + text[2] + "\n" + text[3];
        dialog->Load("", [&closed] { ++closed; });
        // The picked line replaces the whole list, so there is no second line to move on to. This
        // also holds for "ab", which is picked like the others and only then found too short to
        // show.
        ASSERT_EQ(dialog->lines.size(), 1u);
        picked.insert(dialog->lines[0]);
        if (dialog->lines[0] == "ab") {
            EXPECT_EQ(closed, 1) << "a short pick shows nothing";
        } else {
            EXPECT_EQ(closed, 0);
            dialog->Skip();  // the only line is the last: a tap closes the box
            EXPECT_EQ(closed, 1);
        }
        eng::Object::Destroy(dialog->gameObject());
    }
    // Forty seeds have to reach all four lines, the first and the last among them, which catches a
    // range that is one too short at either end.
    EXPECT_EQ(picked, std::set<std::string>(text.begin(), text.end())) << "every index can be picked";
}

// ---------------------------------------------------------------- running by itself and closing

TEST_F(DialogTest, AutoRunAdvancesOneSecondAfterEachLineIsTyped) {
    // Set before the text is loaded, so that it already applies to the first line.
    box->autoRun = true;
    LoadText(":op:abcd\n:pl:efgh");  // 0.2 s of typing each
    // Four characters take 0.2 s, which is 12 frames; 14 leaves two to spare.
    Tick(14);
    ASSERT_FALSE(box->IsTyping());
    // 68 frames so far. Typing ends at about frame 12 and the pause lasts 60 more, so the next
    // line is due at about frame 72, and the ten ticks below go past it.
    Tick(54);
    EXPECT_EQ(box->lineIndex, 0) << "the second stays a second away";
    Tick(10);
    EXPECT_EQ(box->lineIndex, 1);
    // The second line needs the same 72 frames or so. 84 cover them, and with no line left the box
    // closes by itself, without a tap.
    Tick(14 + 70);
    EXPECT_FALSE(Shown());
    EXPECT_EQ(ends, 1);
}

// Texts prepared while the scene loads show as they would read at the opening, whichever
// longer or shorter one the box showed before; one that cannot be found still ends at once.
TEST_F(DialogTest, PreparedTextsShowTheirOwnLinesWhateverCameBefore) {
    const std::string three = ":op:First of three:idle\n:pl:The second, a <color=#ff0000>longer</color> one\n:op:Third";
    const std::string one = ":pl:<b>Only</b> this one:happy";
    Dialog::RegisterText("maps/three", three);
    Dialog::RegisterText("maps/one", one);
    // Preparing a text that does not exist is allowed; the failure shows only when the box is
    // opened with it.
    for (const char* id : {"three", "one", "missing"}) box->Prepare(std::string("maps/") + id);
    int closed = 0;
    box->onClosed.Subscribe([&closed] { ++closed; });
    // Three lines, then one, then three again: the one-line text would reveal lines left from the
    // longer one, and the last round a list that did not grow back.
    for (const char* id : {"three", "one", "three"}) {
        SCOPED_TRACE(id);
        box->dialogTextId = id;
        box->Load("", [this] { ++ends; });
        // Compared with a fresh parse of the same text, so a prepared text has to give the same
        // lines as one read at the opening.
        EXPECT_EQ(box->lines, Dialog::ParseLines(std::string(id) == "one" ? one : three));
        Tick(90);
        EXPECT_EQ(Typed(), std::string(id) == "one" ? "<b>Only</b> this one" : "First of three");
        EXPECT_TRUE(Shown());
        // Closing ends this showing only. The next Load opens the same box again with its own end
        // action.
        box->Close();
    }
    box->dialogTextId = "missing";
    box->Load("", [this] { ++ends; });
    EXPECT_FALSE(Shown());
    // Three closings by hand and one for the missing text. onClosed also fires for that last one,
    // although its box never became visible.
    EXPECT_EQ(ends, 4);
    EXPECT_EQ(closed, 4);
}

// The ways a box can go away. Destroying it is tried both with the line complete and with the
// typing still running.
enum class Ending { CloseTwice, Hide, Destroy, DestroyWhileTyping };

class DialogEndingTest : public DialogTest, public ::testing::WithParamInterface<Ending> {};

TEST_P(DialogEndingTest, EndActionRunsExactlyOnce) {
    int closed = 0;
    box->onClosed.Subscribe([&closed] { ++closed; });
    LoadText(":op:A line long enough to be typed for a while\n:pl:And another");
    // The tap completes the first line, so the box is at rest when it goes; in the remaining case
    // the typing is cut off halfway. The second line keeps this tap from closing the box.
    if (GetParam() != Ending::DestroyWhileTyping) Tap();
    switch (GetParam()) {
        case Ending::CloseTwice:
            // The second call finds the box already closed and must neither run the end action nor
            // signal again.
            box->Close();
            box->Close();
            break;
        // Hiding the object from outside goes round Close, yet it has to count as the end of the
        // dialogue.
        case Ending::Hide: box->gameObject()->SetActive(false); break;
        case Ending::Destroy:
        case Ending::DestroyWhileTyping: eng::Object::Destroy(box->gameObject()); break;
    }
    // Gives a delayed destruction time to happen. After it the box may be gone, so the checks read
    // only counters held by the test.
    Tick(3);
    EXPECT_EQ(ends, 1);
    EXPECT_EQ(closed, 1) << "the closing is signalled once too";
}

INSTANTIATE_TEST_SUITE_P(Ways, DialogEndingTest,
                         ::testing::Values(Ending::CloseTwice, Ending::Hide, Ending::Destroy,
                                           Ending::DestroyWhileTyping),
                         [](const auto& tp) {
                             // Gives each case a readable name in the test output in place of a
                             // number.
                             switch (tp.param) {
                                 case Ending::CloseTwice: return std::string("CloseTwice");
                                 case Ending::Hide: return std::string("Hide");
                                 case Ending::Destroy: return std::string("Destroy");
                                 case Ending::DestroyWhileTyping: return std::string("DestroyWhileTyping");
                             }
                             return std::string("Unknown");
                         });

}  // namespace
}  // namespace bb::test
