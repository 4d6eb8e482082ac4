/*
 * Drives toggles, sliders and input fields with injected touches, text and keys, and checks both
 * the state they end in and the events they raise. Each fixture builds its controls under the
 * shared canvas and subscribes callbacks that append to vectors, so a test can compare the exact
 * order and number of notifications. Input takes effect when the world ticks, which the touch
 * helpers, Type() and Key() do themselves. Some tests clear a vector after their setup so that
 * only later events count.
 */
#include <string>
#include <vector>

#include "UiTestKit.h"

namespace uitest {
namespace {

// ---------------------------------------------------------------- toggles

class ToggleTest : public UiTest {
protected:
    // Builds a 50-unit toggle at height 100 with the checkmark centred on it as a child. The group
    // is joined before subscribing, so nothing raised by joining would reach changes. The lambda
    // holds its own copy of name because it outlives this call.
    Toggle* MakeToggle(const std::string& name, float x, ToggleGroup* group = nullptr) {
        GameObject* go = Box(name, canvasObject, {x, 100.f}, {50.f, 50.f});
        go->AddComponent<Image>();
        auto* t = go->AddComponent<Toggle>();
        t->graphic = ImageBox(name + ".check", go, {25.f, 25.f}, {20.f, 20.f});
        t->setGroup(group);
        t->onValueChanged.Subscribe([this, name](bool on) { changes.push_back(name + (on ? " on" : " off")); });
        return t;
    }
    std::vector<std::string> changes;
};

TEST_F(ToggleTest, ClickFlipsAndShowsTheCheckmark) {
    Toggle* t = MakeToggle("sound", 100.f);
    world.Tick();
    EXPECT_FALSE(t->isOn());
    EXPECT_EQ(Find(Draw(), "sound.check"), nullptr);
    Tap({100.f, 100.f});
    EXPECT_TRUE(t->isOn());
    EXPECT_NE(Find(Draw(), "sound.check"), nullptr);
    Tap({100.f, 100.f});
    EXPECT_FALSE(t->isOn());
    EXPECT_EQ(changes, (std::vector<std::string>{"sound on", "sound off"}));

    t->SetIsOnWithoutNotify(true);
    EXPECT_TRUE(t->isOn());
    // Still the two entries from the taps: the state changed, but nothing was raised.
    EXPECT_EQ(changes.size(), 2u);
}

TEST_F(ToggleTest, GroupKeepsOneOn) {
    GameObject* g = GameObject::Create("group", canvasObject);
    ToggleGroup* group = g->AddComponent<ToggleGroup>();
    Toggle* easy = MakeToggle("easy", 100.f, group);
    Toggle* hard = MakeToggle("hard", 200.f, group);
    world.Tick();

    Tap({100.f, 100.f});
    Tap({200.f, 100.f});
    EXPECT_FALSE(easy->isOn());
    EXPECT_TRUE(hard->isOn());
    // Clicking the one that is on keeps it on.
    Tap({200.f, 100.f});
    EXPECT_TRUE(hard->isOn());
    // When hard goes on, easy reports off before hard reports on. The second tap on hard adds no
    // entry.
    EXPECT_EQ(changes, (std::vector<std::string>{"easy on", "easy off", "hard on"}));
    EXPECT_EQ(group->ActiveToggles(), std::vector<Toggle*>{hard});

    changes.clear();
    // With this set, a tap on the toggle that is on may leave the group with none on.
    group->allowSwitchOff = true;
    Tap({200.f, 100.f});
    EXPECT_FALSE(group->AnyTogglesOn());
    EXPECT_EQ(changes, std::vector<std::string>{"hard off"});
}

// ---------------------------------------------------------------- sliders

class SliderTest : public UiTest {
protected:
    // A 200-unit slider from x 100 to 300 at y 100, with fill and handle areas spanning it.
    SliderTest() {
        GameObject* go = ImageBox("slider", canvasObject, {200.f, 100.f}, {200.f, 20.f})->gameObject();
        slider = go->AddComponent<Slider>();
        GameObject* fillArea = GameObject::Create("fillArea", go);
        RectTransform::Of(fillArea)->StretchToParent();
        GameObject* fill = GameObject::Create("fill", fillArea);
        fill->AddComponent<Image>();
        // With a zero size delta the fill adds nothing to the span it is given, which is why tests
        // can expect exact widths such as 50 for a quarter of 200.
        RectTransform::Of(fill)->setSizeDelta({0.f, 0.f});
        GameObject* handleArea = GameObject::Create("handleArea", go);
        RectTransform::Of(handleArea)->StretchToParent();
        GameObject* handle = GameObject::Create("handle", handleArea);
        handle->AddComponent<Image>();
        RectTransform::Of(handle)->setSizeDelta({20.f, 0.f});
        slider->fillRect = RectTransform::Of(fill);
        slider->handleRect = RectTransform::Of(handle);
        slider->onValueChanged.Subscribe([this](float v) { values.push_back(v); });
        // One frame runs before the test body, so presses meet a slider that has already had its
        // first tick.
        world.Tick();
    }
    Slider* slider = nullptr;
    std::vector<float> values;
};

TEST_F(SliderTest, PressSetsTheValueAndMovesFillAndHandle) {
    slider->setMaxValue(10.f);
    // Drops whatever raising the maximum may have reported, so the list below holds the press
    // alone.
    values.clear();
    // x 150 is a quarter of the way from 100 to 300, and a quarter of 0..10 is 2.5.
    Touch(TouchPhase::Began, {150.f, 100.f});
    EXPECT_FLOAT_EQ(slider->value(), 2.5f);
    EXPECT_EQ(values, std::vector<float>{2.5f});
    auto fill = slider->fillRect->GetScreenBounds();
    EXPECT_FLOAT_EQ(fill.x, 100.f);
    EXPECT_FLOAT_EQ(fill.width, 50.f);
    EXPECT_FLOAT_EQ(slider->handleRect->GetScreenBounds().center().x, 150.f);

    // Dragging follows from the first move, past the ends it stops at them.
    Touch(TouchPhase::Moved, {152.f, 100.f});
    // (152 - 100) / 200 * 10 = 2.6. A move of two pixels is enough here, though elsewhere a 5
    // pixel move still counts as a click and not a drag.
    EXPECT_FLOAT_EQ(slider->value(), 2.6f);
    // The finger is past the right end and also above the slider, which covers y 90..110, yet the
    // drag goes on.
    Touch(TouchPhase::Moved, {400.f, 130.f});
    EXPECT_FLOAT_EQ(slider->value(), 10.f);
    Touch(TouchPhase::Ended, {400.f, 130.f});
    EXPECT_FLOAT_EQ(slider->value(), 10.f);
}

TEST_F(SliderTest, PressingTheHandleDoesNotJump) {
    slider->setValue(0.5f);  // the handle spans 190..210
    values.clear();
    Touch(TouchPhase::Began, {205.f, 100.f});
    EXPECT_FLOAT_EQ(slider->value(), 0.5f);
    // The press was 5 units right of the handle's centre at 200, and that offset is kept: 225 - 5
    // = 220, and (220 - 100) / 200 = 0.6. Following the finger itself would give 0.625.
    Touch(TouchPhase::Moved, {225.f, 100.f});
    EXPECT_NEAR(slider->value(), 0.6f, 1e-5f);  // moved by the drag, not to the finger
    Touch(TouchPhase::Ended, {225.f, 100.f});
}

TEST_F(SliderTest, WholeNumbersDirectionsAndClamping) {
    slider->setMinValue(0.f);
    slider->setMaxValue(4.f);
    slider->setWholeNumbers(true);
    Tap({160.f, 100.f});  // 1.2 of 4
    // Values round to the nearest whole number: 1.2 gives 1 here, and 2.7 gives 3 below.
    EXPECT_FLOAT_EQ(slider->value(), 1.f);

    slider->direction = Slider::Direction::RightToLeft;
    Tap({165.f, 100.f});  // 2.7 from the right
    EXPECT_FLOAT_EQ(slider->value(), 3.f);
    auto fill = slider->fillRect->GetScreenBounds();
    EXPECT_FLOAT_EQ(fill.x, 150.f);  // three quarters, from the right end
    EXPECT_FLOAT_EQ(fill.width, 150.f);

    // Values set from code are held to the range 0..4 as well.
    slider->setValue(99.f);
    EXPECT_FLOAT_EQ(slider->value(), 4.f);
    slider->setValue(-3.f);
    EXPECT_FLOAT_EQ(slider->value(), 0.f);
    values.clear();
    slider->setValue(0.f);
    EXPECT_TRUE(values.empty());  // no change, no event

    slider->setInteractable(false);
    Tap({290.f, 100.f});
    EXPECT_FLOAT_EQ(slider->value(), 0.f);
}

// ---------------------------------------------------------------- input fields

class InputFieldTest : public UiTest {
protected:
    // Gives the field separate child texts for the typed text and the hint, and adds an image
    // named elsewhere that a test can press to take the focus away. values grows as the text
    // changes, ended when editing finishes.
    InputFieldTest() {
        GameObject* go = ImageBox("search", canvasObject, {200.f, 100.f}, {200.f, 40.f})->gameObject();
        field = go->AddComponent<InputField>();
        GameObject* textObject = GameObject::Create("search.text", go);
        RectTransform::Of(textObject)->StretchToParent();
        field->textComponent = textObject->AddComponent<Text>();
        GameObject* hint = GameObject::Create("search.hint", go);
        RectTransform::Of(hint)->StretchToParent();
        Text* hintText = hint->AddComponent<Text>();
        hintText->setText("Search songs");
        field->placeholder = hintText;
        field->onValueChanged.Subscribe([this](const std::string& s) { values.push_back(s); });
        field->onEndEdit.Subscribe([this](const std::string& s) { ended.push_back(s); });
        ImageBox("elsewhere", canvasObject, {600.f, 500.f}, {50.f, 50.f});
        world.Tick();
    }
    void Type(const std::string& s) {
        Input::InjectText(s);
        world.Tick();
    }
    // Press and release get a frame each, so calling this again with the same key is a new press.
    // The repeated backspaces depend on that.
    void Key(Key k) {
        Input::InjectKey(k, true);
        world.Tick();
        Input::InjectKey(k, false);
        world.Tick();
    }
    InputField* field = nullptr;
    std::vector<std::string> values;
    std::vector<std::string> ended;
};

TEST_F(InputFieldTest, TypesOnlyWhileFocused) {
    Type("ignored");
    EXPECT_EQ(field->text(), "");
    EXPECT_TRUE(field->placeholder->enabled());

    Tap({200.f, 100.f});
    EXPECT_TRUE(field->isFocused());
    Type("Bài ");
    Type("hát<b>");
    EXPECT_EQ(field->text(), "Bài hát<b>");
    EXPECT_EQ(field->textComponent->text(), "Bài hát<b>");
    // With rich text off, a typed tag stays visible as ordinary characters.
    EXPECT_FALSE(field->textComponent->richText);
    EXPECT_FALSE(field->placeholder->enabled());
    EXPECT_EQ(values, (std::vector<std::string>{"Bài ", "Bài hát<b>"}));

    Key(SDLK_BACKSPACE);
    Key(SDLK_BACKSPACE);
    Key(SDLK_BACKSPACE);
    Key(SDLK_BACKSPACE);
    // The four presses took the three characters of the tag and then the t.
    EXPECT_EQ(field->text(), "Bài há");  // whole characters, not bytes
    Key(SDLK_RETURN);
    EXPECT_FALSE(field->isFocused());
    EXPECT_EQ(ended, std::vector<std::string>{"Bài há"});
    Type("more");
    EXPECT_EQ(field->text(), "Bài há");
}

TEST_F(InputFieldTest, CharacterLimitCountsCharacters) {
    field->characterLimit = 4;
    Tap({200.f, 100.f});
    Type("đi");
    // Two of the four characters are taken, so two more go in and the rest of the chunk is cut. In
    // UTF-8 the first two already fill 3 bytes, so a limit on bytes would cut too early.
    Type("ểm cao");
    EXPECT_EQ(field->text(), "điểm");
    // Text set from code obeys the same limit as typed text.
    field->setText("abcdefgh");
    EXPECT_EQ(field->text(), "abcd");
}

TEST_F(InputFieldTest, PressingElsewhereEndsEditing) {
    Tap({200.f, 100.f});
    Type("abc");
    Tap({600.f, 500.f});
    EXPECT_FALSE(field->isFocused());
    EXPECT_EQ(ended, std::vector<std::string>{"abc"});
    // On nothing at all, too.
    Tap({200.f, 100.f});
    // The point lies outside the field (100..300 by 80..120) and outside elsewhere (575..625 by
    // 475..525).
    Tap({700.f, 300.f});
    EXPECT_FALSE(field->isFocused());
    // The second session is reported too, though nothing was typed in it.
    EXPECT_EQ(ended.size(), 2u);
}

TEST_F(InputFieldTest, HidingAFocusedFieldEndsEditing) {
    Tap({200.f, 100.f});
    Type("x");
    field->gameObject()->SetActive(false);
    // No tick comes in between: deactivating must itself end the editing and report the text.
    EXPECT_FALSE(field->isFocused());
    EXPECT_EQ(ended, std::vector<std::string>{"x"});
}

TEST_F(InputFieldTest, ControlCharactersAreDropped) {
    Tap({200.f, 100.f});
    Type("a\tb\nc");
    EXPECT_EQ(field->text(), "abc");
}

TEST_F(InputFieldTest, EditsAtTheCaretByWholeCharacters) {
    field->characterLimit = 6;
    Tap({200.f, 100.f});
    Type("điểm");
    // The caret is a byte offset. At the end it equals the size of the string, which is larger
    // than 4 for these four characters.
    EXPECT_EQ(field->caretPosition(), field->text().size());
    Key(SDLK_LEFT);
    Key(SDLK_LEFT);
    // The two steps left passed the last two characters, so the x goes in right after the i.
    Type("x");
    EXPECT_EQ(field->text(), "đixểm");
    Key(SDLK_BACKSPACE);
    Key(SDLK_BACKSPACE);
    EXPECT_EQ(field->text(), "đểm") << "the i and the x before the caret";
    Key(SDLK_HOME);
    Key(SDLK_DELETE);
    EXPECT_EQ(field->text(), "ểm");
    Key(SDLK_END);
    // Two of six characters are taken, so once the newline is gone abcd fits and ef is cut.
    field->Paste("ab\ncdef");  // the limit keeps what fits, controls dropped
    EXPECT_EQ(field->text(), "ểmabcd");
    Key(SDLK_HOME);
    Type("z");
    EXPECT_EQ(field->text(), "ểmabcd") << "a full field takes nothing more";
}

}  // namespace
}  // namespace uitest
