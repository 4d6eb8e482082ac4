// The event mode on a small event of three weeks: the keys a reward stores by its type, the
// Next button's choice between claiming and playing, the reward rows' marks and click actions,
// and the event screen without its catalogue.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "engine/storage/Prefs.h"
#include "game/progression/ProgressionFixture.h"
#include "game/progression/events/EventController.h"
#include "game/progression/events/WeekEventItem.h"
#include "game/state/catalogue/EventData.h"

namespace bb::test {
namespace {

// The same id serves as the catalogue's eventId, the first part of the claim keys, the key of the
// stored week and, in the last test, a scene name.
constexpr const char* kEvent = "EventTest";

EventReward Reward(int week, EventRewardType type, const std::string& id) {
    EventReward r;
    r.weekIndex = week;
    r.rewardType = type;
    r.rewardId = id;
    return r;
}

// Weeks 0..2, one song each; rewards after weeks 0 (two) and 2; week 1 has no rewards and
// week 2 no setting.
std::shared_ptr<SongData> EventCatalogue() {
    auto data = WeeksCatalogue({1, 1, 1});
    data->eventData.eventId = kEvent;
    data->eventData.eventName = "Test Nights";
    // Week 2 is left out of the settings, so playing it has to fall back to a default difficulty.
    data->eventData.listWeekSetting = {{0, "One", DifficultMode::easy}, {1, "Two", DifficultMode::hard}};
    data->eventData.listEventReward = {Reward(0, EventRewardType::MyCharacter, "pl-a"),
                                       Reward(0, EventRewardType::ArrowTheme, "note-a"),
                                       Reward(2, EventRewardType::OpponentCharacter, "op-a")};
    return data;
}

TEST(EventRewardKeys, EachTypeUnlocksUnderItsSelectionPrefix) {
    eng::PrefsStore store;
    // Prefs is handed a local store here, so it has to be detached at the end of the test before
    // that store is destroyed. The loop uses EXPECT checks, which let the test run on to that line
    // after a failure.
    eng::Prefs::Use(&store);
    struct Case {
        EventRewardType type;
        const char* key;
        const char* label;
    };
    // The value 9 lies outside the four types above it and is expected to behave as MyCharacter,
    // with the unprefixed key and the PLAYER label.
    const Case cases[] = {
        {EventRewardType::MyCharacter, "UnlockCharactermodel", "PLAYER"},
        {EventRewardType::Partner, "PT-UnlockCharactermodel", "PARTNER"},
        {EventRewardType::OpponentCharacter, "OP-UnlockCharactermodel", "OPPONENT"},
        {EventRewardType::ArrowTheme, "NOTE-UnlockCharactermodel", "ARROW"},
        {static_cast<EventRewardType>(9), "UnlockCharactermodel", "PLAYER"},
    };
    for (const Case& c : cases) {
        // The claim key is the same in every round, so without the wipe the second round would
        // already find its reward claimed.
        store.DeleteAll();
        EventData data;
        data.eventId = "ev";
        const EventReward reward = Reward(4, c.type, "model");
        EXPECT_FALSE(reward.IsClaimed("ev"));
        data.GrantReward(reward);
        EXPECT_EQ(eng::Prefs::GetInt(c.key, 0), 1) << c.key;
        // The claim key joins event id and week: "ev" and 4 give ev_reward_4. It holds no reward
        // id, so all rewards of one week share a single claim.
        EXPECT_EQ(eng::Prefs::GetInt("ev_reward_4", 0), 1);
        EXPECT_TRUE(reward.IsClaimed("ev"));
        EXPECT_FALSE(reward.IsClaimed("other")) << "claims are kept per event";
        EXPECT_EQ(EventRewardLabel(c.type), c.label);
    }
    eng::Prefs::Use(nullptr);
}

TEST(EventScroll, TheTargetIsTheWeekOverTheLastClampedToTheList) {
    // The position is week divided by last week: 1 of 2 gives 0.5, and 5 of 2 would give 2.5 but
    // is clamped to 1. A last week of 0 yields 0 instead of a division by zero.
    EXPECT_FLOAT_EQ(EventController::ScrollTarget(1, 2), 0.5f);
    EXPECT_FLOAT_EQ(EventController::ScrollTarget(0, 3), 0.f);
    EXPECT_FLOAT_EQ(EventController::ScrollTarget(5, 2), 1.f) << "every week played";
    EXPECT_FLOAT_EQ(EventController::ScrollTarget(3, 0), 0.f) << "a single-week event";
}

class EventScreen : public ProgressionTest {
protected:
    void SetUp() override {
        ProgressionTest::SetUp();
        // The level gets two catalogues: a one-week one for its ordinary songs and the event's,
        // which the tests read back as eventSongData.
        level = eng::GameObject::Create("LevelController")
                    ->AddComponent<LevelController>(WeeksCatalogue({1}), EventCatalogue());
    }
    // storedWeek counts the finished weeks: 0 means none, 3 means all of them. It has to be stored
    // before the screen starts, because the screen takes the current week from it during the
    // frames run here.
    EventController* Open(int storedWeek) {
        LevelController::SetCurrentWeekUnlock(kEvent, storedWeek, NoteDirection::UP_TO_DOWN);
        auto* screen = eng::GameObject::Create("EventController")->AddComponent<EventController>();
        world.RunFrames(2);
        return screen;
    }
    bool Sent(const std::string& name) const {
        auto events = analytics.recorded();
        return std::any_of(events.begin(), events.end(), [&](const auto& e) { return e.name == name; });
    }
    LevelController* level = nullptr;
};

// A case expects either a claim or a song. When claims is 0 or more, the test returns early and
// the values in plays and difficulty are not checked.
struct NextCase {
    const char* name;
    int storedWeek;
    std::vector<int> claimedWeeks;
    int claims;            // the week whose rewards Next claims; -1: it plays
    int plays;             // the week it plays
    DifficultMode difficulty;
};

class PlayNextWeek : public EventScreen, public ::testing::WithParamInterface<NextCase> {};

TEST_P(PlayNextWeek, ClaimsTheLastWeeksRewardsFirstThenPlays) {
    const NextCase& c = GetParam();
    // This writes the claim marks directly, without granting the rewards, so that Next sees those
    // weeks as already settled.
    for (int week : c.claimedWeeks) eng::Prefs::SetInt(EventReward::ClaimKey(kEvent, week), 1);
    EventController* screen = Open(c.storedWeek);
    ASSERT_EQ(level->gameMode, GameMode::EventMode);
    ASSERT_EQ(level->currentWeek, c.storedWeek);
    screen->PlayNextWeek();
    world.RunFrames(2);
    // One press does one thing: with a claim due it stores the mark and sends the event, and the
    // song has to wait for another press.
    if (c.claims >= 0) {
        EXPECT_EQ(eng::Prefs::GetInt(EventReward::ClaimKey(kEvent, c.claims), 0), 1);
        EXPECT_TRUE(Sent(std::string("Event:") + kEvent + ":receive_reward_week_" + std::to_string(c.claims)));
        EXPECT_FALSE(screen->isChangingScene) << "no song starts with a claim";
        return;
    }
    EXPECT_TRUE(screen->isChangingScene);
    EXPECT_EQ(level->currentWeek, c.plays);
    EXPECT_EQ(level->gameDifficultMode, c.difficulty);
    EXPECT_TRUE(Sent(std::string("Event:") + kEvent + ":play_week_" + std::to_string(c.plays)));
    // With stored week 3 and everything claimed, play wraps to week 0 and the stored progress is
    // reset too. The case that starts at 0 is left out, as its stored value would be 0 anyway.
    if (c.plays == 0 && c.storedWeek > 0) {
        EXPECT_EQ(LevelController::GetCurrentWeekUnlock(kEvent, NoteDirection::UP_TO_DOWN), 0) << "restarted";
    }
}

// The claim looks at the week before the stored one. Stored 3 looks at week 2, whose op-a is
// unclaimed, so it claims 2; stored 2 looks at week 1, which has no rewards, so week 2 plays at
// once.
INSTANTIATE_TEST_SUITE_P(
    Table, PlayNextWeek,
    ::testing::Values(NextCase{"TheFirstWeekPlaysAtItsDifficulty", 0, {}, -1, 0, DifficultMode::easy},
                      NextCase{"AFinishedWeeksRewardsAreClaimedFirst", 1, {}, 0, 0, DifficultMode::easy},
                      NextCase{"ClaimedRewardsLetTheNextWeekPlay", 1, {0}, -1, 1, DifficultMode::hard},
                      NextCase{"AWeekWithoutRewardsNeverBlocks", 2, {0}, -1, 2, DifficultMode::normal},
                      NextCase{"TheLastWeeksRewardsAreClaimedToo", 3, {0}, 2, 0, DifficultMode::easy},
                      NextCase{"AllPlayedAndClaimedRestartsAtWeekZero", 3, {0, 2}, -1, 0, DifficultMode::easy}),
    [](const auto& tp) { return std::string(tp.param.name); });

TEST_F(EventScreen, AWeekWithoutASettingPlaysOnNormalAndSaysSo) {
    // With week 0 claimed and week 1 without rewards, nothing is left to claim and the press goes
    // straight to playing week 2.
    eng::Prefs::SetInt(EventReward::ClaimKey(kEvent, 0), 1);
    EventController* screen = Open(2);
    screen->PlayNextWeek();
    EXPECT_EQ(level->gameDifficultMode, DifficultMode::normal);
    EXPECT_TRUE(log.Contains("EventController :: week 2 has no setting, played on normal"));
}

TEST_F(EventScreen, ARewardRowIsClaimableOnlyOnceItsWeekIsPlayedAndNotClaimed) {
    struct Case {
        const char* name;
        int currentWeek;
        bool claimed;
        bool glow, finished, click;
    };
    const Case cases[] = {
        {"NotPlayedYet", 0, false, false, false, false},
        {"PlayedAndWaiting", 1, false, true, false, true},
        {"Claimed", 1, true, false, true, false},
    };
    Open(0);
    const std::vector<EventReward> rewards = level->eventSongData->eventData.GetWeekReward(0);
    ASSERT_EQ(rewards.size(), 2u);
    for (const Case& c : cases) {
        // Both inputs are set on every pass, the claim mark even to 0, so a case does not depend
        // on the one before it. A row for week 0 becomes claimable at current week 1.
        level->currentWeek = c.currentWeek;
        eng::Prefs::SetInt(EventReward::ClaimKey(kEvent, 0), c.claimed ? 1 : 0);
        auto* row = eng::GameObject::Create("Row")->AddComponent<WeekEventItem>();
        row->type = WeekEventItemType::reward;
        row->gGlow = eng::GameObject::Create("Glow");
        row->gFinished = eng::GameObject::Create("Finished");
        row->SetData(rewards);
        EXPECT_EQ(row->gGlow->activeSelf(), c.glow) << c.name;
        EXPECT_EQ(row->gFinished->activeSelf(), c.finished) << c.name;
        EXPECT_EQ(row->clickAction != nullptr, c.click) << c.name;
    }
}

TEST_F(EventScreen, ClickingAClaimableRowGrantsItsWeek) {
    EventController* screen = Open(1);
    // This row has no glow or finished object assigned, so SetData must also work without them.
    auto* row = eng::GameObject::Create("Row")->AddComponent<WeekEventItem>();
    row->type = WeekEventItemType::reward;
    row->SetData(level->eventSongData->eventData.GetWeekReward(0));
    ASSERT_TRUE(row->clickAction);
    row->OnClick();
    // One click grants both rewards of week 0, each under the prefix of its own type.
    EXPECT_EQ(eng::Prefs::GetInt("UnlockCharacterpl-a", 0), 1);
    EXPECT_EQ(eng::Prefs::GetInt("NOTE-UnlockCharacternote-a", 0), 1);
    EXPECT_EQ(eng::Prefs::GetInt("OP-UnlockCharacterop-a", 0), 0) << "another week's reward";
    EXPECT_FALSE(screen->isChangingScene);
}

TEST_F(EventScreen, WithoutItsCatalogueTheScreenSaysSoAndLeaves) {
    // The week picker lives on mode select: that is where a missing catalogue leads.
    eng::SceneManager::Register(SceneController::SCENE_MODE_SELECT, [] {});
    // The catalogue has to be gone before the screen is created, since the screen checks for it as
    // it starts.
    level->eventSongData.reset();
    eng::GameObject::Create("EventController")->AddComponent<EventController>();
    world.RunFrames(2);
    EXPECT_TRUE(log.Contains(EventController::kNullDataLog));
    EXPECT_NE(level->gameMode, GameMode::EventMode);
    world.RunFrames(240);
    EXPECT_EQ(eng::SceneManager::ActiveSceneName(), SceneController::SCENE_MODE_SELECT);
}

TEST_F(EventScreen, QuitLeavesTheEventForModeSelect) {
    eng::SceneManager::Register(SceneController::SCENE_MODE_SELECT, [] {});
    EventController* screen = Open(1);
    ASSERT_EQ(level->eventId, kEvent);
    // Quit resets mode and event id at once, while the scene change is checked after the further
    // frames.
    screen->Quit();
    EXPECT_EQ(level->gameMode, GameMode::StoryMode);
    EXPECT_TRUE(level->eventId.empty());
    world.RunFrames(240);
    EXPECT_EQ(eng::SceneManager::ActiveSceneName(), SceneController::SCENE_MODE_SELECT);
}

TEST_F(EventScreen, AnEventIdNamesASceneOnlyWhenThatSceneIsRegistered) {
    // This check has to come before the registration below, because the same call then returns the
    // event id instead of the fallback.
    EXPECT_EQ(EventController::KnownScene(kEvent, "ModeSelect2"), "ModeSelect2");
    eng::SceneManager::Register(kEvent, [] {});
    EXPECT_EQ(EventController::KnownScene(kEvent, "ModeSelect2"), kEvent);
    EXPECT_EQ(EventController::KnownScene("", "ModeSelect2"), "ModeSelect2");
}

}  // namespace
}  // namespace bb::test
