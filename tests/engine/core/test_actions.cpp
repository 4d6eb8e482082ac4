/*
 * Pins down the contract between a registry of named callbacks and the tokens Register hands back.
 * A token owns one registration: its destruction or Reset removes the name, and a move passes that
 * duty on. The tests therefore hold tokens in locals, since a discarded one would take its action
 * with it. Calls that fail report it through a false result, a logged warning or both, and each
 * LogCapture is set up before the call whose warning it checks.
 */
#include "engine/core/base/ActionRegistry.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>

#include "engine/core/base/Log.h"

namespace eng {
namespace {

TEST(ActionRegistry, InvokeRunsTheNamedAction) {
    ActionRegistry reg;
    int plays = 0, quits = 0;
    auto play = reg.Register("Home.Play", [&] { ++plays; });
    auto quit = reg.Register("Home.Quit", [&] { ++quits; });
    EXPECT_TRUE(reg.Has("Home.Play"));
    EXPECT_TRUE(reg.Invoke("Home.Play"));
    EXPECT_TRUE(reg.Invoke("Home.Play"));
    EXPECT_EQ(plays, 2);
    EXPECT_EQ(quits, 0);
}

TEST(ActionRegistry, UnknownNameWarnsAndReturnsFalse) {
    ActionRegistry reg;
    auto play = reg.Register("Home.Play", [] {});
    LogCapture cap;
    EXPECT_FALSE(reg.Invoke("Home.Ply"));
    EXPECT_TRUE(cap.Contains(LogLevel::Warning, "Unknown action :: Home.Ply"));
    EXPECT_FALSE(reg.Has("Home.Ply"));
    EXPECT_FALSE(reg.Invoke("home.play")) << "names are case-sensitive";
}

TEST(ActionRegistry, TokenUnregistersWhenItGoes) {
    ActionRegistry reg;
    {
        auto token = reg.Register("Home.Play", [] {});
        EXPECT_TRUE(reg.Has("Home.Play"));
    }
    EXPECT_FALSE(reg.Has("Home.Play"));
    LogCapture cap;
    EXPECT_FALSE(reg.Invoke("Home.Play"));
    EXPECT_TRUE(cap.Contains("Unknown action :: Home.Play"));
}

TEST(ActionRegistry, MovedTokenKeepsTheActionAndResetDropsIt) {
    ActionRegistry reg;
    ActionRegistry::Token kept;
    {
        auto token = reg.Register("Home.Play", [] {});
        // The inner token is destroyed at the closing brace; having given up its registration, it
        // must leave the name alone.
        kept = std::move(token);
    }
    EXPECT_TRUE(reg.Has("Home.Play"));
    kept.Reset();
    EXPECT_FALSE(reg.Has("Home.Play"));
    kept.Reset();
}

TEST(ActionRegistry, ExplicitUnregister) {
    ActionRegistry reg;
    auto token = reg.Register("Home.Play", [] {});
    // Removing by name leaves the token alive but stale, which sets up the Reset below.
    EXPECT_TRUE(reg.Unregister("Home.Play"));
    EXPECT_FALSE(reg.Has("Home.Play"));
    EXPECT_FALSE(reg.Unregister("Home.Play"));
    // The token of an already removed action must not remove a newer one of the same name.
    auto again = reg.Register("Home.Play", [] {});
    token.Reset();
    EXPECT_TRUE(reg.Has("Home.Play"));
}

TEST(ActionRegistry, RegisteringTwiceReplacesWithAWarning) {
    ActionRegistry reg;
    std::string ran;
    // The optional lets the test end the first token's life while the second is still held.
    std::optional<ActionRegistry::Token> first;
    first.emplace(reg.Register("Home.Play", [&] { ran += "old"; }));
    LogCapture cap;
    auto second = reg.Register("Home.Play", [&] { ran += "new"; });
    EXPECT_TRUE(cap.Contains(LogLevel::Warning, "Home.Play"));

    EXPECT_TRUE(reg.Invoke("Home.Play"));
    EXPECT_EQ(ran, "new");

    // The replaced registration's token no longer owns the name.
    first.reset();
    EXPECT_TRUE(reg.Has("Home.Play"));
    EXPECT_TRUE(reg.Invoke("Home.Play"));
    EXPECT_EQ(ran, "newnew");
}

TEST(ActionRegistry, EmptyActionIsRefused) {
    ActionRegistry reg;
    LogCapture cap;
    auto token = reg.Register("Home.Play", nullptr);
    EXPECT_FALSE(reg.Has("Home.Play"));
    EXPECT_TRUE(cap.Contains(LogLevel::Warning, "Home.Play"));
}

TEST(ActionRegistry, ActionMayUnregisterItselfOrRegisterOthers) {
    ActionRegistry reg;
    std::optional<ActionRegistry::Token> self, added;
    std::string ran;
    // The 40-character capture is too long for the usual inline string buffer, so it sits on the
    // heap with the action. Reading it after the reset works only if Invoke keeps the running
    // action alive until it returns.
    self.emplace(reg.Register("Once", [&, label = std::string(40, 'x')] {
        self.reset();  // drops our own registration while we run
        added.emplace(reg.Register("Next", [&] { ran += "next"; }));
        ran += label.substr(0, 4);
    }));
    EXPECT_TRUE(reg.Invoke("Once"));
    EXPECT_EQ(ran, "xxxx");
    EXPECT_FALSE(reg.Has("Once"));
    EXPECT_TRUE(reg.Invoke("Next"));
    EXPECT_EQ(ran, "xxxxnext");
}

TEST(ActionRegistry, TokenMayOutliveTheRegistry) {
    ActionRegistry::Token token;
    {
        ActionRegistry reg;
        // The registry dies at the closing brace, so the Reset that follows must notice that and
        // not reach into it.
        token = reg.Register("Home.Play", [] {});
    }
    token.Reset();
}

TEST(ActionRegistry, GlobalIsOneRegistry) {
    auto token = ActionRegistry::Global().Register("Test.GlobalAction", [] {});
    EXPECT_EQ(&ActionRegistry::Global(), &ActionRegistry::Global());
    EXPECT_TRUE(ActionRegistry::Global().Has("Test.GlobalAction"));
    token.Reset();
    EXPECT_FALSE(ActionRegistry::Global().Has("Test.GlobalAction"));
}

}  // namespace
}  // namespace eng
