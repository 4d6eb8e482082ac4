// The dialogue box over both text forms with either line ending, and what a box loaded again
// shows: lines as the box keeps them, each line's speaker and expression, and its end action.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Core.h"
#include "engine/core/scene/Resources.h"
#include "engine/render/animation/Animator.h"
#include "engine/render/animation/AnimatorController.h"
#include "engine/ui/UI.h"
#include "game/screens/dialog/Dialog.h"

namespace bb::test {
namespace {

class DialogTextTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Resources are cleared before and after each test, so nothing loaded by one test is found
        // by the next.
        eng::Resources::Reset();
        world_ = std::make_unique<eng::World>();
        eng::GameObject* root = eng::GameObject::Create("Box");
        root->AddComponent<eng::Canvas>();
        eng::GameObject* label = eng::GameObject::Create("Text", root);
        box = root->AddComponent<Dialog>();
        box->dialogText = label->AddComponent<eng::Text>();
        // The states have no frames because only their names are read. "idle" comes first and is
        // what a portrait shows until a line names an expression.
        auto faces = eng::AnimatorController::FromJson(
            R"({"states": [{"name": "idle", "frames": []}, {"name": "smile", "frames": []},
                           {"name": "worried", "frames": []}]})",
            "faces");
        // Both portraits share the controller, but each has its own animator, so each side keeps
        // its own expression.
        for (bool player : {false, true}) {
            eng::GameObject* portrait = eng::GameObject::Create(player ? "Me" : "Op", root);
            auto* animator = portrait->AddComponent<eng::Animator>();
            animator->SetController(faces);
            (player ? box->myPlayer : box->opPlayer) = portrait;
        }
    }
    void TearDown() override {
        // The world goes first, so its objects are destroyed before the resources are reset.
        world_.reset();
        eng::Resources::Reset();
    }

    // The box reads `text` as "maps/story"; each line shown in turn gives "speaker:text:expression"
    // with the speaker's animator state as the expression.
    std::vector<std::string> ShowAll(const std::string& text) {
        // The text is registered under the full key, while the box is given only "story"; the box
        // looks it up under "maps/".
        Dialog::RegisterText("maps/story", text);
        box->dialogTextId = "story";
        box->Load("", [this] { ++ends; });
        std::vector<std::string> shown;
        // The box hides itself after its last line, which ends the loop. A text with nothing to
        // show has hidden it already, and the result is empty.
        while (box->gameObject()->activeSelf()) {
            // The limit keeps a line that never finishes from hanging the test. Its text would
            // then be recorded unfinished and fail the comparison.
            for (int i = 0; i < 120 && box->IsTyping(); ++i) world_->Tick();
            const bool player = box->myPlayer->activeSelf();
            eng::Animator* animator = (player ? box->myPlayer : box->opPlayer)->GetComponent<eng::Animator>();
            shown.push_back(std::string(player ? "pl" : "op") + ":" + box->dialogText->text() + ":" +
                            animator->CurrentStateName());
            box->Skip();  // the next line, or closes after the last
        }
        return shown;
    }

    Dialog* box = nullptr;
    int ends = 0;

private:
    std::unique_ptr<eng::World> world_;
};

// The kept and the shown lines are listed apart because they can differ: blank lines are kept but
// never shown.
struct FormCase {
    const char* name;
    const char* text;
    std::vector<std::string> lines;  // as the box keeps them
    std::vector<std::string> shown;
};

class DialogFormTest : public DialogTextTest, public ::testing::WithParamInterface<FormCase> {};

TEST_P(DialogFormTest, EveryLineShowsItsSpeakerTextAndExpression) {
    const FormCase& c = GetParam();
    // This has to come first, as it loads the text that fills the box's lines and runs the end
    // action checked below.
    EXPECT_EQ(ShowAll(c.text), c.shown);
    EXPECT_EQ(box->lines, c.lines);
    EXPECT_EQ(ends, 1);
}

// A line feed at the end leaves one empty line in the box, and two line ends leave two. JSON
// entries are turned into the line form, so one without an expression becomes ":op:Yo:" with
// nothing after the last colon, and its portrait stays at idle.
INSTANTIATE_TEST_SUITE_P(
    Forms, DialogFormTest,
    ::testing::Values(
        FormCase{"LinesWithLineFeeds", ":op:Ready?:smile\n:pl:Always.:worried\n",
                 {":op:Ready?:smile", ":pl:Always.:worried", ""},
                 {"op:Ready?:smile", "pl:Always.:worried"}},
        FormCase{"LinesWithCarriageReturns", ":op:Ready?:smile\r\n:pl:Always.:worried\r\n\r\n",
                 {":op:Ready?:smile", ":pl:Always.:worried", "", ""},
                 {"op:Ready?:smile", "pl:Always.:worried"}},
        FormCase{"CarriageReturnAfterTheTextWithoutExpression", ":op:No face\r\n:pl:Mine:smile",
                 {":op:No face", ":pl:Mine:smile"},
                 {"op:No face:idle", "pl:Mine:smile"}},
        FormCase{"Json", R"({"dialogue": [{"portrait": "op", "text": "Ready?", "expression": "worried"},
                                          {"portrait": "pl", "text": "Always.", "expression": "smile"}]})",
                 {":op:Ready?:worried", ":pl:Always.:smile"},
                 {"op:Ready?:worried", "pl:Always.:smile"}},
        FormCase{"JsonWrittenWithCarriageReturns",
                 "{\"dialogue\": [\r\n {\"portrait\": \"pl\", \"text\": \"Hi\", \"expression\": \"worried\"},\r\n"
                 " {\"portrait\": \"op\", \"text\": \"Yo\"}\r\n]}\r\n",
                 {":pl:Hi:worried", ":op:Yo:"},
                 {"pl:Hi:worried", "op:Yo:idle"}}),
    [](const auto& tp) { return std::string(tp.param.name); });

TEST_F(DialogTextTest, ABoxLoadedAgainShowsItsNewTextFromTheFirstLine) {
    EXPECT_EQ(ShowAll(":op:First talk:smile\n:pl:Sure"), (std::vector<std::string>{"op:First talk:smile", "pl:Sure:idle"}));
    // The last line names no expression, yet "smile" is expected: the opponent's animator still
    // holds the state that the first talk gave it. Loading a text does not reset the faces.
    EXPECT_EQ(ShowAll(":pl:Second talk:worried\n:op:Again"),
              (std::vector<std::string>{"pl:Second talk:worried", "op:Again:smile"}));
    EXPECT_EQ(ends, 2);
}

TEST_F(DialogTextTest, NothingLongEnoughEndsOnceAndLeavesTheBoxHiddenUntilATextComes) {
    // Both ":a" and ":p" are too short to be lines, and the rest is blank. The load itself
    // therefore ends the talk and hides the box, and the end action still runs.
    EXPECT_TRUE(ShowAll(":a\r\n\r\n:p\r\n").empty());
    EXPECT_EQ(ends, 1);
    EXPECT_FALSE(box->gameObject()->activeSelf());
    // Closing a box that has already ended must not run the action again, or whatever waits for
    // the talk would be told twice.
    box->Close();
    EXPECT_EQ(ends, 1) << "the end action ran once";
    // A later load brings the hidden box back, and its end action counts anew.
    EXPECT_EQ(ShowAll(":op:Now then:worried"), (std::vector<std::string>{"op:Now then:worried"}));
    EXPECT_EQ(ends, 2);
}

}  // namespace
}  // namespace bb::test
