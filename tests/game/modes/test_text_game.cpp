// The letter game on its own panel: drawing a text by time budget and weight from a seeded
// generator, the slots and buttons a game sets up, taps and typed letters in and out of order,
// and the count-down on the real-time clock. Also its letter pictures and its content file.
#include <gtest/gtest.h>

#include <SDL.h>

#include <algorithm>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "engine/audio/AudioDevice.h"
#include "engine/core/Core.h"
#include "engine/core/base/Random.h"
#include "engine/core/scene/Screen.h"
#include "engine/input/Input.h"
#include "engine/storage/Prefs.h"
#include "engine/storage/PrefsStore.h"
#include "engine/ui/UI.h"
#include "game/battle/hud/labels/TimeCountDown.h"
#include "game/modes/textgame/TextGameController.h"
#include "game/modes/textgame/TextGameData.h"
#include "game/modes/textgame/TextGameLetters.h"
#include "game/modes/textgame/TextGamePanel.h"
#include "game/screens/kit/ImageAnimate.h"

namespace bb::test {
namespace {

// ---------------------------------------------------------------- choosing the text

struct DrawCase {
    // gtest appends this to the test's name, so it must be unique in the suite and hold only
    // letters, digits and underscores.
    const char* name;
    std::vector<TextGameTextList> lists;
    float budget;
    std::string text;  // what every draw gives
    int seconds;
};

class RandomTextDraws : public ::testing::TestWithParam<DrawCase> {};

TEST_P(RandomTextDraws, GiveTheOneTextTheBudgetAllows) {
    const DrawCase& c = GetParam();
    // The seed does not matter here: each case leaves one possible result, so fifty draws from an
    // advancing generator must agree.
    eng::Random random(11);
    for (int i = 0; i < 50; ++i) {
        const TextGameController::Choice choice = TextGameController::RandomText(c.lists, c.budget, random);
        ASSERT_EQ(choice.text, c.text) << "draw " << i;
        ASSERT_EQ(choice.seconds, c.seconds) << "draw " << i;
    }
}

// Each list reads as time, weight, texts. A list fits when its time is at most the budget, and the
// seconds given are that time cut to a whole number: 9.7 gives 9. With nothing left to draw, the
// result is "HAHA" with 12 seconds, even when the budget is 7.9.
INSTANTIATE_TEST_SUITE_P(
    TextGame, RandomTextDraws,
    ::testing::Values(
        DrawCase{"BudgetBelowEveryList", {{8.f, 50.f, {"BEAT"}}, {12.f, 50.f, {"RHYTHM"}}}, 7.9f, "HAHA", 12},
        DrawCase{"NoLists", {}, 30.f, "HAHA", 12},
        DrawCase{"OnlyTheListThatFits", {{20.f, 1000.f, {"LONG"}}, {9.7f, 1.f, {"SHORT"}}}, 10.f, "SHORT", 9},
        DrawCase{"ABudgetEqualToTheTimeFits", {{10.f, 5.f, {"EDGE"}}}, 10.f, "EDGE", 10},
        DrawCase{"WeightlessListsGiveTheFallback", {{5.f, 0.f, {"NEVER"}}}, 10.f, "HAHA", 12},
        DrawCase{"AListWithoutTextsGivesTheFallback", {{5.f, 10.f, {}}}, 10.f, "HAHA", 12},
        DrawCase{"AWeightlessListBesideAnotherIsNeverDrawn", {{5.f, 0.f, {"NEVER"}}, {6.f, 3.f, {"ALWAYS"}}}, 10.f,
                 "ALWAYS", 6}),
    [](const auto& tp) { return std::string(tp.param.name); });

TEST(TextGameDraw, ListsAreDrawnByTheirWeightsAndTheSameSeedRepeatsTheDraws) {
    // Against a budget of 10 the two 8-second lists compete 1 to 3. The 30-second list has weight
    // 50, so counting its weight before leaving it out would upset the ratio at once.
    const std::vector<TextGameTextList> lists = {
        {8.f, 1.f, {"ONE"}}, {8.f, 3.f, {"TWO", "TOO"}}, {30.f, 50.f, {"OVER"}}};
    // Both generators must be asked once per pass with the same arguments, or their sequences
    // drift apart and the comparison means nothing.
    eng::Random random(5), again(5);
    std::map<std::string, int> drawn;
    // About 1000 draws of "ONE" and 3000 of the second list are expected. Chance moves the ratio
    // by roughly 0.1, so the 0.4 allowed below is wide, and the fixed seeds make the outcome
    // repeat.
    for (int i = 0; i < 4000; ++i) {
        const auto choice = TextGameController::RandomText(lists, 10.f, random);
        const auto repeat = TextGameController::RandomText(lists, 10.f, again);
        ASSERT_EQ(choice.text, repeat.text) << "the same seed drew another text at " << i;
        ++drawn[choice.text];
    }
    // Uses count, since indexing the map would insert the missing text with a zero.
    EXPECT_EQ(drawn.count("OVER"), 0u) << "a list over the budget was drawn";
    const int second = drawn["TWO"] + drawn["TOO"];
    EXPECT_NEAR(static_cast<double>(second) / drawn["ONE"], 3.0, 0.4) << "weights 1 and 3";
    EXPECT_GT(drawn["TWO"], 0);
    EXPECT_GT(drawn["TOO"], 0) << "both texts of the list come up";
}

// ---------------------------------------------------------------- letter pictures

TEST(TextGameLetters, EachLetterTakesItsOwnFramesAndTheQuestionMarkItsNamedOnes) {
    auto sprite = [](const char* name) {
        auto s = std::make_shared<eng::Sprite>();
        s->name = name;
        return s;
    };
    // The names share first characters on purpose: "1QUESTION-0" also begins with 1 and "AB-0"
    // with A, so a search by bare prefix would fail. "A" shows that a name without a frame number
    // counts too.
    const std::vector<std::shared_ptr<eng::Sprite>> alphabet = {sprite("1-0"), sprite("1QUESTION-0"), sprite("A"),
                                                                sprite("1-1"), sprite("1QUESTION-1"), sprite("AB-0")};
    // Joins the names in the order returned, so a comparison checks the choice, the number and the
    // order of the frames together.
    auto names = [&](char letter) {
        std::string out;
        for (const auto& s : TextGameLetters::SpritesFor(alphabet, letter)) out += s->name + " ";
        return out;
    };
    EXPECT_EQ(names('1'), "1-0 1-1 ") << "the digit never shows the question mark";
    EXPECT_EQ(names('?'), "1QUESTION-0 1QUESTION-1 ");
    EXPECT_EQ(names('A'), "A ");
    EXPECT_EQ(names('Z'), "");
    // The built set: two frames for every letter the content may use.
    const auto& built = TextGameLetters::Alphabet();
    ASSERT_FALSE(built.empty()) << "no font to draw the letters";
    for (const char* c = TextGameLetters::kLetters; *c; ++c)
        EXPECT_EQ(TextGameLetters::SpritesFor(built, *c).size(), 2u) << *c;
}

// ---------------------------------------------------------------- the content file

TEST(TextGameContent, BadListsAndTextsAreLeftOutAndTheRestReadInCapitals) {
    // Must exist before the parsing below, whose warnings are looked up in it afterwards.
    eng::LogCapture log;
    // Of the five lists only the first survives: the others have a zero time, a negative percent,
    // no playable letter, and no percent at all. Of its six entries, "café", the blank one and the
    // number 7 go, which leaves three.
    const TextGameData data = TextGameData::FromJson(R"({
        "lists": [
          {"time": 9.5, "percent": 40, "listText": ["beat", "Hit it", "café", "  ", 7, "WHO?"]},
          {"time": 0, "percent": 40, "listText": ["ZERO"]},
          {"time": 5, "percent": -1, "listText": ["NEGATIVE"]},
          {"time": 5, "percent": 10, "listText": ["#!"]},
          {"time": 5, "listText": ["NOWEIGHT"]}
        ],
        "actions": {"onWrongText": [{"function": "ChangeBfHealth", "float": -2}, {"int": 3}],
                    "onCompleteText": [{"function": "AddGameScore", "int": 300}]}})",
                                                     "fixture");
    ASSERT_EQ(data.lists.size(), 1u);
    EXPECT_FLOAT_EQ(data.lists[0].time, 9.5f);
    EXPECT_EQ(data.lists[0].listText, (std::vector<std::string>{"BEAT", "HIT IT", "WHO?"}));
    ASSERT_EQ(data.onWrongText.size(), 1u) << "an action without a function is left out";
    EXPECT_EQ(data.onWrongText[0].functionName, "ChangeBfHealth");
    EXPECT_TRUE(data.onWrongText[0].hasFloat);
    EXPECT_FLOAT_EQ(data.onWrongText[0].floatParameter, -2.f);
    ASSERT_EQ(data.onCompleteText.size(), 1u);
    // The two flags tell which parameter the content gave, so an action with a whole number must
    // not also claim a float.
    EXPECT_TRUE(data.onCompleteText[0].hasInt && !data.onCompleteText[0].hasFloat);
    EXPECT_TRUE(log.Contains(eng::LogLevel::Warning, "a text without letters to play is left out :: café"));

    // A text cut off in the middle must come back as empty data with a warning that names its
    // source, not as an exception.
    const TextGameData broken = TextGameData::FromJson("{\"lists\": [", "broken");
    EXPECT_TRUE(broken.lists.empty());
    EXPECT_TRUE(log.Contains(eng::LogLevel::Warning, "broken :: not a JSON object"));
}

// ---------------------------------------------------------------- a game on its panel

class TextGameTest : public ::testing::Test {
protected:
    TextGameTest() {
        eng::Screen::SetSize(720, 1280);
        eng::Prefs::Use(&prefs_);
        eng::AudioSystem::Open(world, true);
    }
    // Shuts the world down while the preferences store is still alive. The store is declared after
    // the world, so it is destroyed first, and anything the world did later would find it gone.
    // The screen size and the store pointer are global and are put back for the next test.
    ~TextGameTest() override {
        world.Shutdown();
        eng::Prefs::Use(nullptr);
        eng::Screen::SetSize(1280, 720);
    }

    // The panel as a battle scene builds it, with one list of one text.
    TextGameController& Open(const std::string& text, float seconds = 10.f) {
        // The list's time is also the budget passed to Play, and a time equal to the budget fits.
        // With a single list of one text the draw can give nothing but that text.
        TextGameData data;
        data.lists = {{seconds, 1.f, {text}}};
        game = TextGamePanel::Build(data);
        // The game keeps a pointer to the fixture's generator, so a test can reseed it before
        // opening and get a known shuffle.
        game->random = &random;
        // Builds a callback that appends its word to the events. All five share one list, so tests
        // can check the order of the calls as well as their number.
        auto note = [this](const char* what) { return [this, what] { events.emplace_back(what); }; };
        game->onTrueText.Subscribe(note("true"));
        game->onWrongText.Subscribe(note("wrong"));
        game->onCompleteText.Subscribe(note("complete"));
        game->onOutOfTime.Subscribe(note("time"));
        game->onClose.Subscribe(note("close"));
        world.Tick();
        game->Play(seconds);
        world.Tick();
        return *game;
    }

    // The panel is the first child of the game's object. It is what hides when a game ends, while
    // the controller stays and can still be asked about its state.
    eng::GameObject* Panel() const { return game->transform().children().front()->gameObject(); }

    // The shown buttons' letters, in button order.
    std::string ButtonLetters() const {
        // Asks for activity in the whole hierarchy, so once the panel is hidden the result is
        // empty, whatever the state of each button.
        std::string out;
        for (const auto& b : game->textList)
            if (b->gameObject()->activeInHierarchy()) out += b->text();
        return out;
    }
    eng::GameObject* Button(char letter) const {
        OnTapSprite* sprite = game->ButtonFor(letter);
        return sprite ? sprite->gameObject() : nullptr;
    }
    // The last shown button of a letter: of a letter found twice, not the one a key takes.
    eng::GameObject* LastButton(char letter) const {
        eng::GameObject* last = nullptr;
        for (const auto& b : game->textList)
            if (b->gameObject()->activeInHierarchy() && b->text() == std::string(1, letter)) last = b->gameObject();
        return last;
    }
    // Began and Ended each get a frame of their own. The assertion on a null button leaves this
    // helper only; the calling test goes on.
    void Tap(eng::GameObject* button) {
        ASSERT_NE(button, nullptr);
        const glm::vec2 at = eng::RectTransform::Of(button)->GetScreenBounds().center();
        eng::Input::InjectTouch(0, eng::TouchPhase::Began, at);
        world.Tick();
        eng::Input::InjectTouch(0, eng::TouchPhase::Ended, at);
        world.Tick();
    }
    // Shift goes down before the key and comes up after it, so the game sees it held on the frame
    // of the press.
    void Type(SDL_Keycode key, bool shift = false) {
        if (shift) eng::Input::InjectKey(SDLK_LSHIFT, true);
        eng::Input::InjectKey(key, true);
        world.Tick();
        eng::Input::InjectKey(key, false);
        if (shift) eng::Input::InjectKey(SDLK_LSHIFT, false);
        world.Tick();
    }
    // The slot's first child is the cover over its letter: active while the letter is still to be
    // found.
    bool Covered(std::size_t slot) const {
        return game->missingTextList[slot]->transform().children().front()->gameObject()->activeSelf();
    }
    int ShownSlots() const {
        return static_cast<int>(std::count_if(game->missingTextList.begin(), game->missingTextList.end(),
                                              [](const auto& s) { return s->gameObject()->activeSelf(); }));
    }

    // Declared first and so destroyed last; the destructor above shuts it down before the members
    // below go.
    eng::World world;
    eng::PrefsStore prefs_;
    eng::Random random{3};
    // Not owned here: it points at the latest game opened, and a second Open replaces it.
    TextGameController* game = nullptr;
    std::vector<std::string> events;
};

struct SetUpCase {
    const char* name;
    std::string text;
    std::string letters;  // the letters to find
};

class TextGameSetUp : public TextGameTest, public ::testing::WithParamInterface<SetUpCase> {};

// For "A B" the text keeps its blank but the letters to find are "AB", so two slots are shown.
TEST_P(TextGameSetUp, ShowsACoveredSlotAndAButtonPerLetterToFind) {
    const SetUpCase& c = GetParam();
    TextGameController& g = Open(c.text);
    ASSERT_TRUE(g.isPlaying());
    EXPECT_TRUE(Panel()->activeSelf());
    EXPECT_EQ(g.currentText(), c.text);
    EXPECT_EQ(g.letters(), c.letters);
    // Fatal, because the loop below indexes the slots by this count.
    ASSERT_EQ(ShownSlots(), static_cast<int>(c.letters.size()));
    // Holds the right edge of the slot before, starting far off to the left. Each slot must begin
    // beyond it, which rules out overlaps as well as a wrong order.
    float lastX = -1e9f;
    for (std::size_t i = 0; i < c.letters.size(); ++i) {
        const ImageAnimate& slot = *g.missingTextList[i];
        EXPECT_TRUE(Covered(i)) << i;
        ASSERT_FALSE(slot.spriteList.empty()) << i;
        EXPECT_EQ(slot.spriteList.front()->name, TextGameLetters::NameOf(c.letters[i]) + "-0") << i;
        const auto* rect = eng::RectTransform::Of(slot.gameObject());
        const eng::IntRect& frame = slot.spriteList.front()->rect;
        EXPECT_NEAR(rect->sizeDelta().x / rect->sizeDelta().y, static_cast<float>(frame.width) / frame.height, 1e-3f)
            << "slot " << i << " keeps its letter's shape";
        const eng::Rect box = rect->GetScreenBounds();
        EXPECT_GT(box.x, lastX) << "the slots read left to right";
        lastX = box.x + box.width;
    }
    // Both strings are sorted since the buttons' order is random; sorting still keeps repeated
    // letters, so a missing double would show.
    std::string shown = ButtonLetters(), wanted = c.letters;
    std::sort(shown.begin(), shown.end());
    std::sort(wanted.begin(), wanted.end());
    EXPECT_EQ(shown, wanted) << "the buttons hold the letters to find, shuffled";
    for (const auto& b : g.textList) {
        if (b->gameObject()->activeSelf()) {
            // A button reports its taps to this object, so a wrong target would leave the game
            // deaf to fingers.
            EXPECT_EQ(b->GetComponent<OnTapSprite>()->messageObject.get(), g.gameObject());
        }
    }
    EXPECT_EQ(g.countdownSeconds(), 10);
    EXPECT_TRUE(g.timeCountDown->isRunning());
}

// The last case has 13 letters for 10 slots: K, L and M are dropped and the blank takes no slot.
INSTANTIATE_TEST_SUITE_P(TextGame, TextGameSetUp,
                         ::testing::Values(SetUpCase{"Word", "BEAT", "BEAT"},
                                           SetUpCase{"BlanksAreLeftOut", "A B", "AB"},
                                           SetUpCase{"TheQuestionMarkHasItsPicture", "WHO?", "WHO?"},
                                           SetUpCase{"ALongTextIsCutToTheSlots", "ABCDEFG HIJKLM", "ABCDEFGHIJ"}),
                         [](const auto& tp) { return std::string(tp.param.name); });

// "RHYTHM" has 360 distinct orders because of its two H's, so twelve seeds should give mostly
// different ones; more than six is a modest demand.
TEST_F(TextGameTest, ShufflesTheLettersOntoTheButtons) {
    std::set<std::string> orders;
    for (std::uint32_t seed = 0; seed < 12; ++seed) {
        // Seeded before Open, because the shuffle happens while the game is being set up.
        random.Seed(seed);
        Open("RHYTHM");
        orders.insert(ButtonLetters());
        // The old game is closed, destroyed and given a frame to go before the next one is built,
        // so two panels do not stand side by side.
        game->Close();
        eng::Object::Destroy(game->gameObject());
        world.Tick();
    }
    EXPECT_GT(orders.size(), 6u) << "the buttons keep one order";
}

// Taps by finger or by key: a letter found twice may come from either of its buttons.
class TextGameTaps : public TextGameTest, public ::testing::WithParamInterface<bool> {
protected:
    // SDL's letter keycodes run in alphabetical order, so 'C' becomes SDLK_a + 2. The question
    // mark is typed as Shift and slash. Other characters are not handled.
    void Press(char letter) {
        if (GetParam())
            Type(letter == '?' ? SDLK_SLASH : SDLK_a + (letter - 'A'), letter == '?');
        else
            Tap(LastButton(letter));
    }
};

TEST_P(TextGameTaps, RightLettersUncoverTheSlotsAndTheLastCompletesTheGame) {
    TextGameController& g = Open("NO ON?");
    ASSERT_EQ(g.letters(), "NOON?");
    // The second "O": whichever of its buttons is left.
    const std::string order = "NOON?";
    for (std::size_t i = 0; i < order.size(); ++i) {
        SCOPED_TRACE(i);
        Press(order[i]);
        // Fatal, since after a missed letter each later press would be judged against the wrong
        // slot.
        ASSERT_EQ(g.progressIndex(), static_cast<int>(i) + 1);
        EXPECT_FALSE(Covered(i));
        if (i + 1 < order.size()) {
            EXPECT_TRUE(Covered(i + 1));
        }
        // After the last letter the panel is hidden too, so the count of 5 - 4 - 1 = 0 holds.
        EXPECT_EQ(ButtonLetters().size(), order.size() - i - 1) << "the found letter's button goes";
    }
    // The close is announced before the completion, so a listener to the latter finds the game
    // already ended.
    EXPECT_EQ(events, (std::vector<std::string>{"true", "true", "true", "true", "true", "close", "complete"}));
    EXPECT_FALSE(g.isPlaying());
    EXPECT_FALSE(Panel()->activeSelf());
    EXPECT_FALSE(g.timeCountDown->isRunning()) << "the count-down goes on after the game";
    // Twelve seconds at 60 frames a second, longer than the ten-second count-down, so a clock left
    // running would show itself.
    world.RunFrames(60 * 12);
    EXPECT_EQ(std::count(events.begin(), events.end(), "time"), 0) << "a won game ran out of time";
    EXPECT_EQ(std::count(events.begin(), events.end(), "close"), 1);
}

// 'A' is in "BEAT" and has a button, but after 'B' the next letter is 'E': a letter out of its
// turn counts as wrong.
TEST_P(TextGameTaps, AWrongLetterEndsTheGameAndLaterTapsDoNothing) {
    TextGameController& g = Open("BEAT");
    Press('B');
    Press('A');
    EXPECT_EQ(events, (std::vector<std::string>{"true", "wrong", "close"}));
    EXPECT_FALSE(g.isPlaying());
    EXPECT_FALSE(Panel()->activeSelf());
    EXPECT_EQ(g.progressIndex(), 1);
    // Calls the handler directly, as a finger could no longer reach a button on the hidden panel.
    g.OnTapSpriteDown(g.textList[0]->GetComponent<OnTapSprite>());
    g.Close();  // a second close of the same game
    world.RunFrames(60 * 12);
    EXPECT_EQ(events.size(), 3u) << "the ended game still answered";
}

INSTANTIATE_TEST_SUITE_P(TextGame, TextGameTaps, ::testing::Bool(),
                         [](const auto& tp) { return tp.param ? "Keys" : "Fingers"; });

// A key without a matching shown button is ignored, unlike a wrong button, which ends the game.
// Return stands for keys that are no letters.
TEST_F(TextGameTest, AKeyOfALetterNotOnTheButtonsIsNoTap) {
    TextGameController& g = Open("BEAT");
    Type(SDLK_z);
    Type(SDLK_RETURN);
    EXPECT_TRUE(events.empty());
    EXPECT_TRUE(g.isPlaying());
}

TEST_F(TextGameTest, TheCountDownRunsOnTheRealTimeClockAndEndsTheGame) {
    TextGameController& g = Open("BEAT", 3.9f);
    ASSERT_EQ(g.countdownSeconds(), 3) << "whole seconds of the list's time";
    // The scale is global and is set back to 1 below. The checks in between do not leave the test
    // early, so that line is reached.
    eng::Time::setTimeScale(0.f);  // the stage stands still; the clock on the wall does not
    Tap(Button('B'));
    // With the frames of opening and tapping, this comes to about 123 frames, just over two of the
    // three seconds. The 70 that follow make about 193, past the 180 at which the time is up.
    world.RunFrames(60 * 2);
    EXPECT_TRUE(g.isPlaying()) << "over before its time";
    world.RunFrames(60 + 10);
    eng::Time::setTimeScale(1.f);
    EXPECT_EQ(events, (std::vector<std::string>{"true", "time", "close"}));
    EXPECT_FALSE(Panel()->activeSelf());
    // The next game starts afresh, with its own count-down.
    g.Play(4.f);
    // The budget of 4 still admits the list's 3.9 seconds, so the same text is drawn again.
    world.Tick();
    EXPECT_TRUE(g.isPlaying());
    EXPECT_EQ(g.progressIndex(), 0);
    EXPECT_TRUE(Covered(0));
    EXPECT_EQ(g.currentText(), "BEAT");
    EXPECT_EQ(ButtonLetters().size(), 4u);
}

}  // namespace
}  // namespace bb::test
