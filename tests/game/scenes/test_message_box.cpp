// The message box: which buttons each form shows, that each click runs its own action only,
// and closing by a touch outside the box.
#include <gtest/gtest.h>

#include "SceneTestSupport.h"
#include "game/state/ui/CommonPopup.h"

namespace bb::test {
namespace {

using SC = SceneController;

// Opens a real message box in the mode select scene and works it through its buttons' onClick
// events. Show fills in the texts, switches the buttons on or off and stores their actions; a
// click then runs the stored action, and the box goes away only through Hide or an allowed touch
// outside. The actions made by Record write their number into clicked, which is how the tests tell
// which one ran and how often. The derived fixtures add the button count and the touch-outside
// flag as parameters.
class MessageBoxTest : public SceneWorldTest {
protected:
    void SetUp() override {
        SceneWorldTest::SetUp();
        Enter(SC::SCENE_MODE_SELECT);
        popup = CommonPopup::Create(eng::FindObjectOfType<ToastHolder>()->gameObject());
        // A fatal failure in SetUp makes GoogleTest skip the test body, so the tests can use popup
        // without checking it.
        ASSERT_TRUE(popup);
        world.RunFrames(1);  // started: the buttons listen
    }
    eng::Button* Button(int i) {
        // Indices run from 0 to 3 and stand for button1 to button4.
        eng::Ref<eng::Button>* buttons[] = {&popup->button1, &popup->button2, &popup->button3, &popup->button4};
        return buttons[i]->get();
    }
    std::vector<bool> ShownButtons() {
        std::vector<bool> out;
        // activeSelf is the button's own switch and ignores its parents, so hiding the box as a
        // whole does not change this list.
        for (int i = 0; i < 4; ++i) out.push_back(Button(i)->gameObject()->activeSelf());
        return out;
    }
    bool BoxShown() const { return popup->container->activeSelf(); }

    eng::Ref<CommonPopup> popup;
    std::vector<int> clicked;
    // Appends and does not overwrite, so an action that ran twice would leave two entries.
    CommonPopup::Action Record(int n) {
        return [this, n] { clicked.push_back(n); };
    }
};

TEST_F(MessageBoxTest, ItIsTheScenesBoxAndStartsHidden) {
    EXPECT_EQ(CommonPopup::ins.get(), popup.get());
    EXPECT_FALSE(BoxShown());
}

struct FormCase {
    const char* name;
    int buttons;
};

class MessageBoxFormTest : public MessageBoxTest, public ::testing::WithParamInterface<FormCase> {
protected:
    void ShowForm(int n) {
        switch (n) {
            case 1: popup->Show("T", "M", "b1", Record(1), false); break;
            case 2: popup->Show("T", "M", "b1", Record(1), "b2", Record(2), false); break;
            case 3: popup->Show("T", "M", "b1", Record(1), "b2", Record(2), "b3", Record(3), false); break;
            // Stands for four buttons. The last argument in each form is the touch-outside flag,
            // off here so that only the buttons are under test.
            default:
                popup->Show("T", "M", "b1", Record(1), "b2", Record(2), "b3", Record(3), "b4", Record(4), false);
        }
    }
};

TEST_P(MessageBoxFormTest, ShowsItsButtonsAndEachClickRunsItsOwnActionOnly) {
    const int n = GetParam().buttons;
    ShowForm(4);  // a fuller form first: the smaller one must hide what it does not use
    ShowForm(n);
    EXPECT_TRUE(BoxShown());
    EXPECT_EQ(popup->titleText->text(), "T");
    EXPECT_EQ(popup->messageText->text(), "M");
    // For n = 2 this becomes true, true, false, false.
    std::vector<bool> expected(4, false);
    for (int i = 0; i < n; ++i) expected[static_cast<size_t>(i)] = true;
    EXPECT_EQ(ShownButtons(), expected);
    EXPECT_EQ(popup->button1Text->text(), "b1");

    for (int i = 0; i < n; ++i) {
        // Emptied before each click, so clicking the second button must leave exactly {2}: neither
        // the first action again nor none at all.
        clicked.clear();
        Button(i)->onClick.Invoke();
        EXPECT_EQ(clicked, std::vector<int>{i + 1}) << "button " << i + 1;
    }
    EXPECT_TRUE(BoxShown()) << "a click does not close the box by itself";
}

INSTANTIATE_TEST_SUITE_P(Forms, MessageBoxFormTest,
                         ::testing::Values(FormCase{"One", 1}, FormCase{"Two", 2}, FormCase{"Three", 3},
                                           FormCase{"Four", 4}),
                         [](const auto& tp) { return std::string(tp.param.name); });

TEST_F(MessageBoxTest, TheTextOnlyFormLeavesTheButtonsAsTheyWere) {
    // Puts the box in a known state first: one button, labelled "Home". The text-only form below
    // must leave both the button and its label alone.
    popup->Show("ERROR", "Load assets fail, please back to home and try again!", "Home", Record(1), false);
    popup->Hide();
    EXPECT_FALSE(BoxShown());
    popup->Show("Notice", "Saved", true);
    EXPECT_TRUE(BoxShown());
    EXPECT_EQ(ShownButtons(), (std::vector<bool>{true, false, false, false}));
    EXPECT_EQ(popup->button1Text->text(), "Home");
}

TEST_F(MessageBoxTest, AnActionHidesTheBoxWhenItWantsTo) {
    popup->Show("ERROR", "No ads found. Please check your network connection and try again!", "OK",
                [this] { popup->Hide(); }, true);
    Button(0)->onClick.Invoke();
    EXPECT_FALSE(BoxShown());
}

struct TouchOutCase {
    const char* name;
    bool closeWhenTouchOut;
};

class MessageBoxTouchOutTest : public MessageBoxTest, public ::testing::WithParamInterface<TouchOutCase> {};

TEST_P(MessageBoxTouchOutTest, ATouchOutsideClosesOnlyWhenAsked) {
    popup->Show("T", "M", "OK", Record(1), GetParam().closeWhenTouchOut);
    popup->buttonClose->onClick.Invoke();
    EXPECT_EQ(BoxShown(), !GetParam().closeWhenTouchOut);
    // Closing by a touch outside is no answer to the question: the action of the OK button must
    // not run.
    EXPECT_TRUE(clicked.empty());
}

INSTANTIATE_TEST_SUITE_P(Flags, MessageBoxTouchOutTest,
                         ::testing::Values(TouchOutCase{"Closes", true}, TouchOutCase{"Stays", false}),
                         [](const auto& tp) { return std::string(tp.param.name); });

TEST_F(MessageBoxTest, AMissingActionDoesNothing) {
    // A null action is allowed: the click runs nothing and the box stays up.
    popup->Show("T", "M", "OK", nullptr, false);
    Button(0)->onClick.Invoke();
    EXPECT_TRUE(BoxShown());
}

}  // namespace
}  // namespace bb::test
