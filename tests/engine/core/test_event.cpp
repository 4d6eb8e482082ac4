/*
 * Checks a multicast callback and its owning subscription handle, above all when handlers change
 * the event while an Invoke is running. Handlers run in subscription order; a removal counts at
 * once, even in the round in progress, whereas an addition waits for the next round, and a nested
 * Invoke is a round of its own. The handle unsubscribes when it is destroyed, reset or assigned
 * over, and it must cope with an event that moves or dies first. Many tests append a letter per
 * handler to a string, so one comparison shows both who ran and in what order.
 */
#include "engine/core/base/Event.h"

#include <gtest/gtest.h>

#include <map>
#include <ostream>
#include <memory>
#include <string>
#include <vector>

namespace eng {
namespace {

TEST(Event, InvokePassesArgumentsToEveryHandlerInOrder) {
    Event<int, const std::string&> ev;
    std::vector<std::string> seen;
    ev.Subscribe([&](int n, const std::string& s) { seen.push_back("a" + std::to_string(n) + s); });
    ev += [&](int n, const std::string& s) { seen.push_back("b" + std::to_string(n) + s); };
    ev.Invoke(7, "x");
    EXPECT_EQ(seen, (std::vector<std::string>{"a7x", "b7x"}));
}

TEST(Event, UnsubscribeAndClearOutsideInvoke) {
    Event<> ev;
    int a = 0, b = 0;
    EXPECT_FALSE(ev.HasListeners());
    Subscription ida = ev.Subscribe([&] { ++a; });
    Subscription idb = ev.Subscribe([&] { ++b; });
    // Zero stands for no subscription: a refused Subscribe returns it, and unsubscribing it fails.
    EXPECT_NE(ida, 0u);
    EXPECT_NE(ida, idb);
    EXPECT_TRUE(ev.HasListeners());

    EXPECT_TRUE(ev.Unsubscribe(ida));
    EXPECT_FALSE(ev.Unsubscribe(ida)) << "second unsubscribe of the same id";
    EXPECT_FALSE(ev.Unsubscribe(0));
    EXPECT_FALSE(ev.Unsubscribe(12345));
    ev.Invoke();
    EXPECT_EQ(a, 0);
    EXPECT_EQ(b, 1);

    EXPECT_TRUE(ev -= idb);
    EXPECT_FALSE(ev.HasListeners());

    ev.Subscribe([&] { ++a; });
    ev.Clear();
    EXPECT_FALSE(ev.HasListeners());
    ev.Invoke();
    EXPECT_EQ(a, 0);
}

TEST(Event, EmptyHandlerIsRefused) {
    Event<> ev;
    EXPECT_EQ(ev.Subscribe(nullptr), 0u);
    EXPECT_FALSE(ev.HasListeners());
    ev.Invoke();  // would throw bad_function_call if it had been stored
}

// Three handlers A, B, C; on the first invoke B runs `during` before recording itself.
// Each handler's name lives in its capture, so a handler freed while it runs shows up
// under the sanitizer build.
struct Trio {
    Event<> ev;
    std::string calls;
    // Filled by Add, so an action can look up any handler by letter; B's action runs only once C
    // is registered too.
    std::map<char, Subscription> ids;
    bool first = true;

    Subscription Add(char name, std::function<void(Trio&)> during = nullptr) {
        std::string label(40, name);  // long enough to live on the heap with the handler
        // Capturing this ties the handlers to the Trio's address, so a Trio must not be copied or
        // moved once Add has run.
        return ids[name] = ev.Subscribe([this, label, during] {
            if (during && first) {
                first = false;
                during(*this);
            }
            // Reached after the action, so B records itself even when it has just removed itself,
            // reading label from a capture that must still be alive.
            calls += label.front();
        });
    }
};

struct DuringInvokeCase {
    const char* name;
    std::function<void(Trio&)> action;  // run by B in the first invoke
    const char* firstInvoke;
    const char* secondInvoke;
    bool listenersAfter;
};

void PrintTo(const DuringInvokeCase& c, std::ostream* os) { *os << c.name; }

class EventDuringInvoke : public ::testing::TestWithParam<DuringInvokeCase> {};

TEST_P(EventDuringInvoke, ChangesApplyAsDocumented) {
    const DuringInvokeCase& c = GetParam();
    Trio t;
    t.Add('A');
    t.Add('B', c.action);
    t.Add('C');

    t.ev.Invoke();
    EXPECT_EQ(t.calls, c.firstInvoke);
    t.calls.clear();
    t.ev.Invoke();
    EXPECT_EQ(t.calls, c.secondInvoke);
    EXPECT_EQ(t.ev.HasListeners(), c.listenersAfter);
}

// UnsubscribeEarlier still gives ABC first because A has already run, then BC; UnsubscribeLater
// stops C in the same round, giving AB twice.
const DuringInvokeCase kDuringInvokeCases[] = {
    {"UnsubscribeSelf", [](Trio& t) { EXPECT_TRUE(t.ev.Unsubscribe(t.ids['B'])); }, "ABC", "AC", true},
    {"UnsubscribeLater", [](Trio& t) { EXPECT_TRUE(t.ev.Unsubscribe(t.ids['C'])); }, "AB", "AB", true},
    {"UnsubscribeEarlier", [](Trio& t) { EXPECT_TRUE(t.ev.Unsubscribe(t.ids['A'])); }, "ABC", "BC", true},
    {"UnsubscribeTwice",
     [](Trio& t) {
         EXPECT_TRUE(t.ev.Unsubscribe(t.ids['C']));
         EXPECT_FALSE(t.ev.Unsubscribe(t.ids['C']));
     },
     "AB", "AB", true},
    {"SubscribeNew", [](Trio& t) { t.Add('D'); }, "ABC", "ABCD", true},
    {"SubscribeThenUnsubscribeNew",
     [](Trio& t) { EXPECT_TRUE(t.ev.Unsubscribe(t.Add('D'))); },
     "ABC", "ABC", true},
    {"UnsubscribeSelfAndSubscribe",
     [](Trio& t) {
         t.ev.Unsubscribe(t.ids['B']);
         t.Add('D');
     },
     "ABC", "ACD", true},
    {"Clear", [](Trio& t) { t.ev.Clear(); }, "AB", "", false},
    {"ClearThenSubscribe",
     [](Trio& t) {
         // Clear cuts C off but not the running B, and D must survive it, though it waits for the
         // second round.
         t.ev.Clear();
         t.Add('D');
     },
     "AB", "D", true},
    {"UnsubscribeAll",
     [](Trio& t) {
         for (char n : {'A', 'B', 'C'}) t.ev.Unsubscribe(t.ids[n]);
     },
     "AB", "", false},
};

// The case names become part of the test names, so they must be unique and hold only letters,
// digits or underscores.
INSTANTIATE_TEST_SUITE_P(Scenarios, EventDuringInvoke, ::testing::ValuesIn(kDuringInvokeCases),
                         [](const auto& p) { return std::string(p.param.name); });

TEST(Event, HasListenersIsCurrentDuringInvoke) {
    Event<> ev;
    std::vector<bool> seen;
    // Declared ahead of the handler, which captures it by reference and reads it only after the
    // assignment below has stored the real id.
    Subscription self = 0;
    self = ev.Subscribe([&] {
        ev.Unsubscribe(self);
        seen.push_back(ev.HasListeners());
    });
    ev.Invoke();
    EXPECT_EQ(seen, std::vector<bool>{false});
}

// In Invoke(0), A0 starts the nested round, which runs A1 and B1; B1 removes C, so C1 is skipped,
// and back outside B0 runs but C0 does not. With depth 2 neither condition holds, leaving A2B2.
TEST(Event, ReentrantInvokeRunsNestedRoundAndKeepsOuterConsistent) {
    Event<int> ev;
    std::string calls;
    Subscription idC = 0;
    ev.Subscribe([&](int depth) {
        calls += "A" + std::to_string(depth);
        if (depth == 0) ev.Invoke(1);
    });
    ev.Subscribe([&](int depth) {
        calls += "B" + std::to_string(depth);
        // Removed in the nested round: the outer round must not reach it either.
        if (depth == 1) ev.Unsubscribe(idC);
    });
    idC = ev.Subscribe([&](int depth) { calls += "C" + std::to_string(depth); });

    ev.Invoke(0);
    EXPECT_EQ(calls, "A0A1B1B0");
    calls.clear();
    ev.Invoke(2);
    EXPECT_EQ(calls, "A2B2");
}

TEST(Event, ReentrantInvokeSeesHandlerAddedByOuterRound) {
    Event<int> ev;
    std::string calls;
    ev.Subscribe([&](int depth) {
        calls += "A" + std::to_string(depth);
        if (depth == 0) {
            ev.Subscribe([&](int d) { calls += "N" + std::to_string(d); });
            ev.Invoke(1);
        }
    });
    ev.Invoke(0);
    // The nested invoke is a new round, so it calls the newcomer; the outer one does not.
    EXPECT_EQ(calls, "A0A1N1");
}

TEST(Event, HandlerMayDestroyTheEvent) {
    auto ev = std::make_unique<Event<>>();
    std::string calls;
    ev->Subscribe([&] { calls += 'A'; });
    ev->Subscribe([&, label = std::string(40, 'B')] {
        // Destroys the event while its Invoke is on the stack: B must still finish with its label
        // intact, C must not run, and Invoke must not touch the event's members afterwards.
        ev.reset();
        calls += label.front();
    });
    ev->Subscribe([&] { calls += 'C'; });
    ev->Invoke();
    EXPECT_EQ(calls, "AB");
    EXPECT_EQ(ev, nullptr);
}

TEST(Event, ThrowingHandlerLeavesEventUsable) {
    Event<> ev;
    int calls = 0;
    Subscription thrower = 0;
    thrower = ev.Subscribe([&] {
        // Unsubscribing before the throw leaves a removal made mid-round for the event to settle,
        // although the round never completes.
        ev.Unsubscribe(thrower);
        throw std::runtime_error("boom");
    });
    ev.Subscribe([&] { ++calls; });
    EXPECT_THROW(ev.Invoke(), std::runtime_error);
    // The interrupted round must not leave the event thinking it is still invoking.
    ev.Invoke();
    EXPECT_EQ(calls, 1);
    Subscription later = ev.Subscribe([&] { ++calls; });
    EXPECT_TRUE(ev.Unsubscribe(later));
    ev.Invoke();
    EXPECT_EQ(calls, 2);
}

TEST(ScopedSubscription, UnsubscribesWhenItGoes) {
    Event<> ev;
    int calls = 0;
    {
        ScopedSubscription sub = ev.SubscribeScoped([&] { ++calls; });
        EXPECT_NE(sub.Id(), 0u);
        ev.Invoke();
    }
    ev.Invoke();
    EXPECT_EQ(calls, 1);
    EXPECT_FALSE(ev.HasListeners());
}

TEST(ScopedSubscription, MoveTransfersOwnershipAndResetUnsubscribes) {
    Event<> ev;
    int calls = 0;
    ScopedSubscription outer;
    {
        ScopedSubscription inner = ev.SubscribeScoped([&] { ++calls; });
        // Ownership moves to outer, so the end of inner's scope leaves the handler subscribed.
        outer = std::move(inner);
        EXPECT_EQ(inner.Id(), 0u);  // NOLINT(bugprone-use-after-move): moved-from state is defined
    }
    ev.Invoke();
    EXPECT_EQ(calls, 1);

    // Assigning over a live subscription drops the old one.
    outer = ev.SubscribeScoped([&] { calls += 10; });
    ev.Invoke();
    // The total is 1 + 10; had the replaced handler stayed subscribed, it would be 12.
    EXPECT_EQ(calls, 11);

    outer.Reset();
    outer.Reset();
    ev.Invoke();
    EXPECT_EQ(calls, 11);
    EXPECT_FALSE(ev.HasListeners());
}

TEST(ScopedSubscription, OutlivesItsEvent) {
    ScopedSubscription sub;
    {
        Event<int> ev;
        sub = ev.SubscribeScoped([](int) {});
    }
    sub.Reset();  // must not touch the dead event
    EXPECT_EQ(sub.Id(), 0u);

    auto second = std::make_unique<ScopedSubscription>();
    {
        Event<> ev;
        *second = ev.SubscribeScoped([] {});
    }
    second.reset();  // destructor path
}

TEST(ScopedSubscription, ResetDuringInvokeStopsTheHandler) {
    Event<> ev;
    std::string calls;
    ScopedSubscription later;
    ev.Subscribe([&] {
        calls += 'A';
        later.Reset();
    });
    // Subscribed after A, so A's Reset of this handle comes before B's turn in the same round and
    // must stop it.
    later = ev.SubscribeScoped([&] { calls += 'B'; });
    ev.Invoke();
    EXPECT_EQ(calls, "A");
}

TEST(ScopedSubscription, FollowsAMovedEvent) {
    int calls = 0;
    Event<> moved;
    ScopedSubscription sub;
    {
        Event<> original;
        sub = original.SubscribeScoped([&] { ++calls; });
        // The handle was made from original, yet it must now act on moved, and original's
        // destruction must not cut the link.
        moved = std::move(original);
    }
    moved.Invoke();
    EXPECT_EQ(calls, 1);
    sub.Reset();
    moved.Invoke();
    EXPECT_EQ(calls, 1);
}

}  // namespace
}  // namespace eng
