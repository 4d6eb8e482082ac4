// The lyric label: it shows itself, types its line at 0.05 s a character (markup whole and not
// counted), hides itself at the end when asked to, and a new line replaces one being typed.
#include <gtest/gtest.h>

#include <string>

#include "game/battle/BattleTestSupport.h"
#include "engine/ui/layout/RectTransform.h"
#include "engine/ui/text/Text.h"
#include "game/modes/textgame/TextAnimation.h"

namespace bb::test {
namespace {

// Turns seconds into ticks at 60 a second, cut to a whole number, with two spare so that a wait
// ends past its mark: 0.5 s gives 30 + 2 = 32.
int Frames(float seconds) { return static_cast<int>(seconds * 60.f) + 2; }

class LyricLabelTest : public BattleTest {
protected:
    // Builds the label on an object of its own and leaves its Text in the fixture's field, so a
    // second call in one test would repoint that field at the newer label.
    TextAnimation* Label(bool animate = true, bool autoHide = true) {
        eng::GameObject* go = eng::GameObject::Create("InGameShowText");
        eng::RectTransform::Of(go);
        text = go->AddComponent<eng::Text>();
        // Off at first, so that finding it on later shows that Play switched it.
        text->richText = false;
        auto* label = go->AddComponent<TextAnimation>();
        label->isPlayAnimation = animate;
        label->autoHideWhenFinish = autoHide;
        // Starts hidden, so an active object after Play means that Play showed it.
        go->SetActive(false);
        return label;
    }

    eng::Text* text = nullptr;
};

TEST_F(LyricLabelTest, TypesTheLineThenHidesItself) {
    TextAnimation* label = Label();
    label->Play("Hello world");
    EXPECT_TRUE(label->gameObject()->activeSelf());
    EXPECT_EQ(text->text(), "") << "typing starts from an empty label";
    EXPECT_TRUE(text->richText) << "markup is read while typing";
    Tick(15);  // 0.25 s: five characters
    EXPECT_EQ(text->text(), "Hello");
    Tick(18);  // past 0.55 s
    EXPECT_EQ(text->text(), "Hello world");
    EXPECT_FALSE(label->gameObject()->activeSelf());
}

TEST_F(LyricLabelTest, MarkupStaysWholeAndIsNotCounted) {
    TextAnimation* label = Label(true, false);
    label->Play("<b>Hey</b> you");
    Tick(6);  // 0.1 s: two characters
    // Two letters are out, yet the closing tag is already there: a partly typed line stays
    // balanced markup.
    EXPECT_EQ(text->text(), "<b>He</b>");
    Tick(Frames(0.35f));  // seven characters in all: 0.35 s
    EXPECT_EQ(text->text(), "<b>Hey</b> you");
    EXPECT_TRUE(label->gameObject()->activeSelf()) << "kept when it does not hide itself";
}

TEST_F(LyricLabelTest, WithoutTypingTheLineIsThereAtOnceAndStays) {
    TextAnimation* label = Label(false);
    label->Play("All at once");
    // Read before any tick, so the line has to be set within Play itself.
    EXPECT_EQ(text->text(), "All at once");
    // Hiding at the end is on here by default, but it does not apply to a line that was not typed.
    Tick(60);
    EXPECT_TRUE(label->gameObject()->activeSelf());
}

TEST_F(LyricLabelTest, ANewLineReplacesOneBeingTyped) {
    TextAnimation* label = Label();
    label->Play("A long first line of words");
    Tick(10);
    label->Play("Next");
    Tick(9);  // 0.15 s of the new line
    // The count restarts with the new line: 9 ticks make three characters, while 10 + 9 ticks
    // carried over would have finished the word.
    EXPECT_EQ(text->text(), "Nex");
    Tick(Frames(0.5f));
    EXPECT_EQ(text->text(), "Next") << "the first line's typing is gone";
    EXPECT_FALSE(label->gameObject()->activeSelf());
}

TEST_F(LyricLabelTest, AGoneLabelStopsTypingIntoATextThatStays) {
    eng::GameObject* shown = eng::GameObject::Create("SharedText");
    eng::RectTransform::Of(shown);
    auto* shared = shown->AddComponent<eng::Text>();
    eng::GameObject* go = eng::GameObject::Create("InGameShowText");
    auto* label = go->AddComponent<TextAnimation>();
    // The text sits on another object, so it outlives the label and would show any typing that
    // went on.
    label->textUI = shared;
    label->Play("Typed into another object");
    Tick(6);
    const std::string part = shared->text();
    EXPECT_EQ(part, "Ty");
    eng::Object::Destroy(go);
    // The 25 characters need 1.25 s, so this wait outlasts the whole line.
    Tick(Frames(1.5f));
    EXPECT_EQ(shared->text(), part) << "nothing types for a label that is gone";
    EXPECT_TRUE(shown->activeSelf());
}

TEST_F(LyricLabelTest, ALabelWithoutTextSaysSo) {
    eng::GameObject* go = eng::GameObject::Create("bare");
    auto* label = go->AddComponent<TextAnimation>();
    eng::LogCapture log;
    label->Play("Hello");
    EXPECT_TRUE(log.Contains(eng::LogLevel::Warning, "has no label"));
}

}  // namespace
}  // namespace bb::test
