// The activity bus: what it queues, who gets what and when, and what it refuses or drops.
#include <gtest/gtest.h>

#include <cctype>
#include <memory>
#include <regex>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/Core.h"
#include "game/progression/MatchRecorder.h"
#include "game/progression/ActionEventArgs.h"
#include "game/progression/AnimationActionActivity.h"
#include "game/progression/ChallengeBrokenActivity.h"
#include "game/progression/ChallengeMatchResult.h"
#include "game/progression/GameActivityCenter.h"
#include "game/progression/GameFinishedActivity.h"
#include "game/progression/GameOverActivity.h"
#include "game/progression/LiveMatchPayload.h"
#include "game/progression/MatchRecordView.h"
#include "game/progression/PlayingChallengeSongActivity.h"

namespace bb {

// Same simple name as the real kind, in another namespace: kinds match by name.
namespace elsewhere {
// Derives straight from the common base, so it shares nothing with the real kind but its simple
// name. It carries no payload, because the test only looks at who receives it.
class GameFinishedActivity : public bb::GameActivity {
public:
    std::shared_ptr<IAchievementCondition> Condition() const override { return nullptr; }
};
}  // namespace elsewhere

namespace {

// A finished song told apart from its base kind: a subclass is another kind.
class ReplayedFinishedActivity : public GameFinishedActivity {
public:
    using GameFinishedActivity::GameFinishedActivity;
};

// Every call, in order, across all the handlers of a test.
struct Journal {
    std::vector<std::string> calls;  // "<handler> <kind>"
};

// Notes each delivery and leaves the declaration of kinds to its subclasses, which differ in
// nothing else. The journal is held by reference and must outlive the handler.
class JournalHandler : public IGameActivityHandler {
public:
    JournalHandler(Journal& journal, std::string name) : journal_(journal), name_(std::move(name)) {}
    void Handle(const std::shared_ptr<IGameActivity>& activity) override {
        // Noted before the hook runs, so a delivery is on record even when the hook throws.
        journal_.calls.push_back(name_ + " " + activity->KindName());
        received.push_back(activity);
        if (onHandle) onHandle(activity);
    }
    // Holds the activities themselves, so a test can check that the very object it pushed arrived.
    std::vector<std::shared_ptr<IGameActivity>> received;
    // Lets a test act in the middle of a dispatch: push another activity, destroy another handler
    // or throw.
    std::function<void(const std::shared_ptr<IGameActivity>&)> onHandle;

private:
    Journal& journal_;
    std::string name_;
};

class AchievementLikeHandler : public JournalHandler {
public:
    using JournalHandler::JournalHandler;
    // One static object serves all instances of the class, so the reference returned by
    // HandleActivity stays valid however long a single handler lives.
    static inline const HandleActivityAttribute kinds =
        HandleActivityAttribute::Of<GameFinishedActivity, GameOverActivity, AnimationActionActivity>();
    const HandleActivityAttribute& HandleActivity() const override { return kinds; }
};

// Shares the finished song with AchievementLikeHandler, so a test can watch one activity go to two
// handlers.
class ChallengeLikeHandler : public JournalHandler {
public:
    using JournalHandler::JournalHandler;
    static inline const HandleActivityAttribute kinds =
        HandleActivityAttribute::Of<PlayingChallengeSongActivity, GameFinishedActivity>();
    const HandleActivityAttribute& HandleActivity() const override { return kinds; }
};

// Takes neither finished nor lost songs, which makes it the handler that is present but does not
// want them.
class LiveOnlyHandler : public JournalHandler {
public:
    using JournalHandler::JournalHandler;
    static inline const HandleActivityAttribute kinds = HandleActivityAttribute::Of<PlayingChallengeSongActivity>();
    const HandleActivityAttribute& HandleActivity() const override { return kinds; }
};

class ActivityBusTest : public ::testing::Test {
protected:
    // Fetched here and not in an initialiser because the world, a member declared before it, must
    // exist first. The fixture only borrows the pointer.
    void SetUp() override { bus = GameActivityCenter::GetOrCreate(); }

    std::shared_ptr<MatchRecorder> Record() { return std::make_shared<MatchRecorder>(); }
    std::shared_ptr<GameFinishedActivity> Finished() { return std::make_shared<GameFinishedActivity>(Record()); }
    std::shared_ptr<GameOverActivity> Lost() { return std::make_shared<GameOverActivity>(Record()); }
    std::shared_ptr<PlayingChallengeSongActivity> Live() {
        return std::make_shared<PlayingChallengeSongActivity>(Record());
    }

    // One frame of the world runs one dispatch of the bus, so the argument is also the number of
    // chances to deliver.
    void Frame(int n = 1) { world.RunFrames(n); }

    eng::World world;
    GameActivityCenter* bus = nullptr;
    Journal journal;
};

TEST_F(ActivityBusTest, ActivityIdsAreFreshCanonicalGuids) {
    const std::regex canonical("[0-9a-f]{8}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{12}");
    std::set<std::string> seen;
    // A set drops repeats, so 200 entries at the end mean that no id came twice.
    for (int i = 0; i < 200; ++i) {
        auto activity = Finished();
        EXPECT_TRUE(std::regex_match(activity->Id(), canonical)) << activity->Id();
        seen.insert(activity->Id());
    }
    EXPECT_EQ(seen.size(), 200u);
    Journal j;
    // Handlers carry ids of the same form, and two instances of one class still get different
    // ones.
    AchievementLikeHandler a(j, "a"), b(j, "b");
    EXPECT_TRUE(std::regex_match(a.Id(), canonical));
    EXPECT_NE(a.Id(), b.Id());
}

TEST_F(ActivityBusTest, DeliveredAtTheNextDispatchOnce) {
    AchievementLikeHandler handler(journal, "achievements");
    bus->Register(&handler);
    auto finished = Finished();
    bus->PushActivity(finished);
    EXPECT_TRUE(handler.received.empty()) << "never inside the push";
    Frame();
    ASSERT_EQ(handler.received.size(), 1u);
    // Compares pointers: the handler gets the pushed object itself and not a copy.
    EXPECT_EQ(handler.received.front(), finished);
    EXPECT_TRUE(bus->PendingActivities().empty());
    Frame(3);
    EXPECT_EQ(handler.received.size(), 1u);
}

TEST_F(ActivityBusTest, HandlersGetOnlyTheKindsTheirClassDeclares) {
    AchievementLikeHandler achievements(journal, "achievements");
    ChallengeLikeHandler challenge(journal, "challenge");
    LiveOnlyHandler live(journal, "live");
    bus->Register(&achievements);
    bus->Register(&challenge);
    bus->Register(&live);
    bus->PushActivity(Finished());
    bus->PushActivity(Live());
    bus->PushActivity(Lost());
    // An action without an event is routed like any other, since the kind alone decides who
    // receives it.
    bus->PushActivity(std::make_shared<AnimationActionActivity>(nullptr));
    Frame();
    // In push order; for each activity, its handlers in registration order.
    EXPECT_EQ(journal.calls, (std::vector<std::string>{
                                 "achievements GameFinishedActivity",
                                 "challenge GameFinishedActivity",
                                 "challenge PlayingChallengeSongActivity",
                                 "live PlayingChallengeSongActivity",
                                 "achievements GameOverActivity",
                                 "achievements AnimationActionActivity",
                             }));
}

TEST_F(ActivityBusTest, KindsMatchByNameNotByDescent) {
    AchievementLikeHandler handler(journal, "achievements");
    bus->Register(&handler);
    bus->PushActivity(std::make_shared<elsewhere::GameFinishedActivity>());
    bus->PushActivity(std::make_shared<ReplayedFinishedActivity>(Record()));
    Frame();
    ASSERT_EQ(handler.received.size(), 1u);
    // Both classes give the same kind name, so only the cast can tell which of them arrived.
    EXPECT_NE(dynamic_cast<elsewhere::GameFinishedActivity*>(handler.received.front().get()), nullptr);
    ASSERT_EQ(bus->PendingActivities().size(), 1u) << "the subclass waits for a handler of its own kind";
    EXPECT_EQ(bus->PendingActivities().front()->KindName(), "ReplayedFinishedActivity");
}

TEST_F(ActivityBusTest, SameActivityTwiceIsQueuedOnce) {
    eng::LogCapture log;
    auto finished = Finished();
    // No handler is registered yet, so the first push is still queued when the second comes. That
    // is also why the log speaks of 0 handlers.
    bus->PushActivity(finished);
    bus->PushActivity(finished);
    EXPECT_TRUE(log.Contains(eng::LogLevel::Warning, "Double activity: " + finished->Id()));
    EXPECT_TRUE(log.Contains("PushActivity, GameFinishedActivity, handler: 0"));
    EXPECT_EQ(bus->PendingActivities().size(), 1u);
    AchievementLikeHandler handler(journal, "achievements");
    bus->Register(&handler);
    Frame();
    EXPECT_EQ(handler.received.size(), 1u);
}

TEST_F(ActivityBusTest, WithoutAnyHandlerNothingIsDispatchedOrDropped) {
    bus->PushActivity(Finished());
    // A lost song is normally dropped when nobody wants it. It survives five frames here because
    // without any handler the queue is not worked through at all.
    bus->PushActivity(Lost());
    Frame(5);
    EXPECT_EQ(bus->PendingActivities().size(), 2u);
}

TEST_F(ActivityBusTest, UnhandledLostSongIsDroppedAFinishedOneWaits) {
    LiveOnlyHandler live(journal, "live");
    // One handler of another kind is enough for the queue to be worked through. The lost song then
    // finds no taker and is dropped, while the finished one is kept.
    bus->Register(&live);
    bus->PushActivity(Finished());
    bus->PushActivity(Lost());
    Frame();
    ASSERT_EQ(bus->PendingActivities().size(), 1u);
    EXPECT_EQ(bus->PendingActivities().front()->KindName(), "GameFinishedActivity");
    EXPECT_TRUE(live.received.empty());

    // A handler that wants it, registered later (in another scene, say), still gets it.
    AchievementLikeHandler achievements(journal, "achievements");
    bus->Register(&achievements);
    Frame();
    EXPECT_EQ(journal.calls, (std::vector<std::string>{"achievements GameFinishedActivity"}));
    EXPECT_TRUE(bus->PendingActivities().empty());
}

TEST_F(ActivityBusTest, PushedWhileHandlingWaitsForTheNextFrame) {
    ChallengeLikeHandler challenge(journal, "challenge");
    LiveOnlyHandler live(journal, "live");
    challenge.onHandle = [this](const std::shared_ptr<IGameActivity>& a) {
        // The test for the kind is needed because this handler also receives the playing song it
        // pushes; without it, each frame would push another one.
        if (a->KindName() == "GameFinishedActivity") bus->PushActivity(Live());
    };
    bus->Register(&challenge);
    bus->Register(&live);
    bus->PushActivity(Finished());
    Frame();
    // The first frame delivers only the finished song. The one pushed meanwhile stays queued, and
    // the second frame brings it to both handlers, which makes three calls in all.
    EXPECT_EQ(journal.calls, (std::vector<std::string>{"challenge GameFinishedActivity"}));
    EXPECT_EQ(bus->PendingActivities().size(), 1u);
    Frame();
    EXPECT_EQ(journal.calls.size(), 3u);
    EXPECT_EQ(journal.calls[1], "challenge PlayingChallengeSongActivity");
    EXPECT_EQ(journal.calls[2], "live PlayingChallengeSongActivity");
}

TEST_F(ActivityBusTest, EveryPendingActivityInOneFrame) {
    LiveOnlyHandler live(journal, "live");
    bus->Register(&live);
    // Five separate activities with ids of their own, so none is refused as a double, and a single
    // frame must empty the queue.
    for (int i = 0; i < 5; ++i) bus->PushActivity(Live());
    Frame();
    EXPECT_EQ(live.received.size(), 5u);
}

TEST_F(ActivityBusTest, RegistrationIsRefusedTwiceAndUndone) {
    AchievementLikeHandler handler(journal, "achievements");
    eng::LogCapture log;
    bus->Register(&handler);
    bus->Register(&handler);
    EXPECT_TRUE(log.Contains(eng::LogLevel::Warning, "Handler type: AchievementLikeHandler is existing"));
    EXPECT_EQ(bus->Handlers().size(), 1u);
    bus->PushActivity(Finished());
    Frame();
    EXPECT_EQ(handler.received.size(), 1u) << "one registration, one delivery";

    // Disposing of a handler takes it off the bus by itself; the test never asks the bus to remove
    // it.
    handler.Dispose();
    EXPECT_TRUE(bus->Handlers().empty());
    EXPECT_TRUE(log.Contains("UNREGISTER HANDLER: " + handler.Id()));
    handler.Dispose();  // not registered: nothing changes
    bus->PushActivity(Finished());
    Frame();
    EXPECT_EQ(handler.received.size(), 1u);
}

TEST_F(ActivityBusTest, HandlerThatGoesIsNeverCalledAgain) {
    auto handler = std::make_unique<AchievementLikeHandler>(journal, "gone");
    bus->Register(handler.get());
    // The bus is given a plain pointer and does not own the handler, so the handler's end has to
    // remove its registration. Otherwise the next dispatch would call into a destroyed object.
    handler.reset();
    EXPECT_TRUE(bus->Handlers().empty());
    bus->PushActivity(Finished());
    Frame();
    EXPECT_TRUE(journal.calls.empty());
}

TEST_F(ActivityBusTest, HandlerRemovedByAnEarlierOneIsSkipped) {
    auto second = std::make_unique<ChallengeLikeHandler>(journal, "second");
    AchievementLikeHandler first(journal, "first");
    // The first handler destroys the second while the activity they share is being handed out. The
    // bus therefore has to check that a handler is still registered just before calling it, not
    // only when the dispatch begins.
    first.onHandle = [&second](const std::shared_ptr<IGameActivity>&) { second.reset(); };
    bus->Register(&first);
    bus->Register(second.get());
    bus->PushActivity(Finished());
    Frame();
    EXPECT_EQ(journal.calls, (std::vector<std::string>{"first GameFinishedActivity"}));
}

TEST_F(ActivityBusTest, FailingHandlerIsLoggedAndNotFedTheSameActivityAgain) {
    AchievementLikeHandler failing(journal, "failing");
    ChallengeLikeHandler next(journal, "next");
    // Thrown after the delivery has been noted, so the journal shows the failing call as well.
    failing.onHandle = [](const std::shared_ptr<IGameActivity>&) { throw std::runtime_error("filter content broken"); };
    bus->Register(&failing);
    bus->Register(&next);
    eng::LogCapture log;
    bus->PushActivity(Finished());
    // Three frames, because an activity left in the queue after the exception would come round
    // again in the second. The journal must show each handler exactly once, including the one
    // after the failure.
    Frame(3);
    EXPECT_EQ(journal.calls, (std::vector<std::string>{"failing GameFinishedActivity", "next GameFinishedActivity"}));
    EXPECT_TRUE(log.Contains(eng::LogLevel::Error, "filter content broken"));
    EXPECT_TRUE(bus->PendingActivities().empty());
}

TEST_F(ActivityBusTest, DispatchLogsItsSteps) {
    AchievementLikeHandler handler(journal, "achievements");
    bus->Register(&handler);
    // Capturing starts after the registration, so the messages checked come from the push and the
    // dispatch. The first count is what was waiting and the last is what was handled.
    eng::LogCapture log;
    bus->PushActivity(Finished());
    Frame();
    EXPECT_TRUE(log.Contains("CURRENT UNHANDLE ACTIVITY: 1"));
    EXPECT_TRUE(log.Contains("HANDLER: AchievementLikeHandler"));
    EXPECT_TRUE(log.Contains("HANDLER: START " + handler.Id()));
    EXPECT_TRUE(log.Contains("HANDLER: END " + handler.Id()));
    EXPECT_TRUE(log.Contains("HANDLED: 1"));
}

TEST_F(ActivityBusTest, OneBusForTheRun) {
    eng::GameObject* second = eng::GameObject::Create("AnotherBus");
    second->AddComponent<GameActivityCenter>();
    EXPECT_TRUE(second->IsDestroyed()) << "a later copy removes its object";
    EXPECT_EQ(GameActivityCenter::Instance.get(), bus);

    // Kept across a scene change, with what is pending.
    bus->PushActivity(Finished());
    world.RegisterScene("Next", [] {});
    // No handler is registered, so nothing can take the activity away. If it is still pending
    // three frames later, the bus and its queue have both outlived the scene.
    world.LoadScene("Next");
    Frame(3);
    ASSERT_TRUE(GameActivityCenter::Instance);
    EXPECT_EQ(GameActivityCenter::Instance.get(), bus);
    EXPECT_EQ(bus->PendingActivities().size(), 1u);
}

TEST_F(ActivityBusTest, PayloadsAreMadeAnewOverTheActivitysData) {
    auto record = Record();
    // A null challenge is enough here, since only the recorder inside each payload is looked at.
    auto challenge = std::shared_ptr<IChallenge>();
    const std::shared_ptr<IGameActivity> activities[] = {
        std::make_shared<GameFinishedActivity>(record),
        std::make_shared<GameOverActivity>(record),
        std::make_shared<PlayingChallengeSongActivity>(record),
        std::make_shared<ChallengeBrokenActivity>(challenge, record),
    };
    for (const auto& activity : activities) {
        auto first = activity->Condition();
        auto second = activity->Condition();
        // Two calls give two payload objects, while the check at the end of the loop shows that
        // the first of them refers to the activity's own recorder.
        EXPECT_NE(first, second) << activity->KindName();
        // The payload types are tried one after another. If none of them fits, this stays null and
        // the comparison with the record fails.
        std::shared_ptr<MatchRecorder> seen;
        if (auto v = std::dynamic_pointer_cast<MatchRecordView>(first)) seen = v->Recorder;
        if (auto v = std::dynamic_pointer_cast<LiveMatchPayload>(first)) seen = v->Recorder;
        if (auto v = std::dynamic_pointer_cast<ChallengeMatchResult>(first)) seen = v->Recorder;
        EXPECT_EQ(seen, record) << activity->KindName();
    }
    // An action activity made without an event still gives a payload, so its receivers get an
    // object and not null.
    EXPECT_TRUE(std::dynamic_pointer_cast<ActionEventArgs>(AnimationActionActivity(nullptr).Condition()));
    EXPECT_TRUE(LiveMatchPayload::Empty()->Recorder);
    EXPECT_TRUE(LiveMatchPayload::Empty()->Recorder->Passed);

    // In the same order as the activities above: only the second, the lost song, may be dropped
    // when no handler takes it.
    const bool drops[] = {false, true, false, false};
    for (size_t i = 0; i < 4; ++i) EXPECT_EQ(activities[i]->DropWhenUnhandled(), drops[i]) << activities[i]->KindName();
}

}  // namespace
}  // namespace bb
