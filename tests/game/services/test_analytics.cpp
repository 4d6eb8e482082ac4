/*
 * Checks the analytics path from game code down to the file on disk. The trackers held by
 * AnalyticsHub turn game calls into named events, the service in use records them in memory, and
 * once started it also appends each one as a JSON line to analytics.jsonl. The fixture installs
 * its own service and data folder, so a test can compare the recorded events with the text of the
 * file. The remaining tests pin the spelling of event names, the limits on memory and file size,
 * the remote values and the choice of service. The service in use and the data folder are
 * process-wide, so a test that changes them has to put them back.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/base/Log.h"
#include "engine/sdk/analytics/Analytics.h"
#include "engine/storage/DataFolder.h"
#include "engine/storage/FileIO.h"
#include "engine/storage/StorageTestDir.h"
#include "game/services/analytics/AnalyticsEventNames.h"
#include "game/services/analytics/AnalyticsHub.h"
#include "game/services/analytics/BannerAnalyticsTracker.h"
#include "game/services/analytics/ChallengeAnalyticsTracker.h"
#include "game/services/analytics/GameEventAnalyticsTracker.h"

namespace bb {
namespace {

using eng::AdAction;
using eng::AdType;
using eng::AnalyticsEvent;
using eng::ProgressionStatus;
using Names = AnalyticsEventNames;

// A private analytics service in use and a fresh data folder for its file.
class AnalyticsTest : public eng::test::StorageTestDir {
protected:
    // The base class runs first because Dir() is needed on the next line. The service is put in
    // use but not started: a test that wants the file calls Initialize itself.
    void SetUp() override {
        StorageTestDir::SetUp();
        eng::DataFolder::SetPath(Dir());
        eng::Analytics::Use(&sdk);
    }
    // Undoes SetUp in reverse. The service has to be taken out of use here, because sdk is
    // destroyed with the fixture and the global pointer to it would otherwise dangle.
    void TearDown() override {
        eng::Analytics::Use(nullptr);
        // Later tests in the same program must not keep writing into this test's folder.
        eng::DataFolder::SetPath({});
        StorageTestDir::TearDown();
    }
    std::filesystem::path File() const { return Dir() / "analytics.jsonl"; }
    // The marker makes a missing file differ from an empty one in a failed comparison.
    std::string FileText() const { return eng::ReadFile(File()).value_or("<no file>"); }

    // GoogleTest builds a new fixture for each test, so no events, held lines or remote values
    // carry over from one to the next.
    eng::LocalAnalytics sdk;
};

// --- Trackers -------------------------------------------------------------------------------

struct TrackerCase {
    // Label printed by SCOPED_TRACE when the case fails.
    const char* call;
    std::function<void(AnalyticsHub&)> run;
    // Compared as a whole event, so an unexpected score or value fails the case as well as a wrong
    // name.
    AnalyticsEvent expected;
};

// The calls go through the shared hub, whose trackers reach sdk because SetUp put it in use. This
// relies on that hub still holding its standard trackers, so a test that swaps trackers should do
// so on a hub of its own.
TEST_F(AnalyticsTest, TrackersSendTheirEventsThroughTheHub) {
    // The two broken-challenge calls differ in the last part of the name: node-9 and stage-1 end
    // in ":playing" during play and in ":endGame" at the end. A song start carries no score, while
    // completing or failing one does.
    const TrackerCase cases[] = {
        {"OnCollectedAchievement", [](AnalyticsHub& h) { h.CustomGameEvents().OnCollectedAchievement("first-win"); },
         AnalyticsEvent::Design("ICustomGameEvent:OnCollectedAchievement:first-win")},
        {"OnSongStarted", [](AnalyticsHub& h) { h.CustomGameEvents().OnSongStarted("song_index_4"); },
         AnalyticsEvent::Progression(ProgressionStatus::Start, "song_index_4")},
        {"OnSongCompleted", [](AnalyticsHub& h) { h.CustomGameEvents().OnSongCompleted("noteup_song_index_2", 15300); },
         AnalyticsEvent::Progression(ProgressionStatus::Complete, "noteup_song_index_2", 15300)},
        {"OnSongFailed", [](AnalyticsHub& h) { h.CustomGameEvents().OnSongFailed("skystep_song_index_0", 120); },
         AnalyticsEvent::Progression(ProgressionStatus::Fail, "skystep_song_index_0", 120)},
        {"OnBannerClicked", [](AnalyticsHub& h) { h.BannerEvents().OnBannerClicked("home-banner-3"); },
         AnalyticsEvent::Design("BannerAds:Click-home-banner-3")},
        {"OnStartedChallenge", [](AnalyticsHub& h) { h.ChallengeEvents().OnStartedChallenge("node-1", "stage-2"); },
         AnalyticsEvent::Design("IChallengeEvent:OnStartedChallenge:node-1:stage-2")},
        {"OnChallengeCollected", [](AnalyticsHub& h) { h.ChallengeEvents().OnChallengeCollected("node-1", "stage-2"); },
         AnalyticsEvent::Design("IChallengeEvent:OnChallengeCollected:node-1:stage-2")},
        {"OnWatchAdsToGetOver", [](AnalyticsHub& h) { h.ChallengeEvents().OnWatchAdsToGetOver("n", "s"); },
         AnalyticsEvent::Design("IChallengeEvent:OnWatchAdsToGetOver:n:s")},
        {"OnWatchAdsToPlay", [](AnalyticsHub& h) { h.ChallengeEvents().OnWatchAdsToPlay("n", "s"); },
         AnalyticsEvent::Design("IChallengeEvent:OnWatchAdsToPlay:n:s")},
        {"OnChallengeFailed", [](AnalyticsHub& h) { h.ChallengeEvents().OnChallengeFailed("n", "s"); },
         AnalyticsEvent::Design("IChallengeEvent:OnChallengeFailed:n:s")},
        {"OnBrokeChallengeWhilePlaying",
         [](AnalyticsHub& h) { h.ChallengeEvents().OnBrokeChallengeWhilePlaying("node-9", "stage-1"); },
         AnalyticsEvent::Design("IChallengeEvent:OnBrokeChallenge:node-9:stage-1:playing")},
        {"OnBrokeChallengeAtEnd",
         [](AnalyticsHub& h) { h.ChallengeEvents().OnBrokeChallengeAtEnd("node-9", "stage-1"); },
         AnalyticsEvent::Design("IChallengeEvent:OnBrokeChallenge:node-9:stage-1:endGame")},
    };
    for (const TrackerCase& c : cases) {
        SCOPED_TRACE(c.call);
        // Without this the events of earlier cases would add up and the count of one below would
        // fail from the second case on.
        sdk.Clear();
        c.run(AnalyticsHub::Instance());
        const auto events = sdk.recorded();
        // Stops the test before events[0] is read from an empty list, and also catches a tracker
        // that sends twice.
        ASSERT_EQ(events.size(), 1u);
        EXPECT_EQ(events[0], c.expected) << events[0].ToJsonLine();
    }
}

// Keeps the clicked ids and sends nothing on, which lets the test tell a replaced tracker from the
// standard one.
class CountingBannerEvents : public IBannerAdsEvent {
public:
    void OnBannerClicked(const std::string& adsId) override { clicked.push_back(adsId); }
    std::vector<std::string> clicked;
};

TEST_F(AnalyticsTest, HubStartsWithTheStandardTrackersAndTakesReplacements) {
    // A local hub, so replacing its banner tracker leaves the shared one untouched for other
    // tests.
    AnalyticsHub hub;
    // The pointer form of dynamic_cast gives null for a different type instead of throwing, so a
    // mismatch shows up as an ordinary failure.
    EXPECT_NE(dynamic_cast<GameEventAnalyticsTracker*>(&hub.CustomGameEvents()), nullptr);
    EXPECT_NE(dynamic_cast<BannerAnalyticsTracker*>(&hub.BannerEvents()), nullptr);
    EXPECT_NE(dynamic_cast<ChallengeAnalyticsTracker*>(&hub.ChallengeEvents()), nullptr);
    EXPECT_EQ(&AnalyticsHub::Instance(), &AnalyticsHub::Instance());

    auto counting = std::make_unique<CountingBannerEvents>();
    // Taken before the move, since counting is empty afterwards. The hub owns the object from then
    // on, so raw must not be used once the tracker is replaced again.
    CountingBannerEvents* raw = counting.get();
    hub.SetBannerEvents(std::move(counting));
    hub.BannerEvents().OnBannerClicked("b1");
    EXPECT_EQ(raw->clicked, std::vector<std::string>{"b1"});
    // The replacement is called in place of the standard tracker, not in addition to it, so
    // nothing reached the service.
    EXPECT_TRUE(sdk.recorded().empty());

    // Null does not leave the hub without a tracker: it brings the standard one back, and the next
    // click is sent as an event again.
    hub.SetBannerEvents(nullptr);
    hub.BannerEvents().OnBannerClicked("b2");
    // at() throws on an empty list, so a missing event fails the test rather than reading out of
    // bounds.
    EXPECT_EQ(sdk.recorded().at(0), AnalyticsEvent::Design("BannerAds:Click-b2"));
}

// --- The name catalogue ---------------------------------------------------------------------

struct NameCase {
    // A std::string, so the comparison with expected is by text; two plain char pointers would be
    // compared by address.
    std::string built;
    const char* expected;
};

// Needs no fixture, because building a name touches neither the service nor the disk.
TEST(AnalyticsEventNamesTest, EveryNameIsSpelledAsSent) {
    // The comparison is exact, letter case included: a banner that fails to show ends in
    // "bannerView", one that fails to load in "BannerView". Optional prefixes go directly before
    // the action, so "PT-" with "luna" gives "Game:PT-CharacterSelect:luna", and an empty prefix
    // adds nothing.
    const NameCase cases[] = {
        {Names::SongIndex(Names::PREFIX_BATTLE, 0), "song_index_0"},
        {Names::SongIndex(Names::PREFIX_NOTE_UP, 12), "noteup_song_index_12"},
        {Names::SongIndex(Names::PREFIX_SHOOTING, 3), "shooting_song_index_3"},
        {Names::SongIndex(Names::PREFIX_TWO_DUELER, 7), "2dueler_song_index_7"},
        {Names::SongIndex(Names::PREFIX_SKY_STEP, 1), "skystep_song_index_1"},
        {Names::FreePlayPlaySong("s-5"), "FreePlay:PlaySong:s-5"},
        {Names::FreePlayWatchAds("s-5"), "FreePlay:WatchAds:s-5"},
        {Names::ShottingGameFreePlayWatchAds("s-5"), "ShottingGameFreePlay:WatchAds:s-5"},
        {Names::TwoDuelerFreePlayPlaySong("s-5"), "TwoDuelerFreePlay:PlaySong:s-5"},
        {Names::TwoDuelerFreePlayWatchAds("s-5"), "TwoDuelerFreePlay:WatchAds:s-5"},
        {Names::SkyStepFreePlayWatchAds("s-5"), "SkyStepFreePlay:WatchAds:s-5"},
        {std::string(Names::DATA_CONVERT_START_GAME), "DataConvert:start-game"},
        {std::string(Names::DATA_CONVERT_END_LOAD_DATA), "DataConvert:end-load-data"},
        {Names::EventPlayWeek("halloween", 2), "Event:halloween:play_week_2"},
        {Names::EventReceiveRewardWeek("halloween", 2), "Event:halloween:receive_reward_week_2"},
        {Names::CharacterSelect("", "mira"), "Game:CharacterSelect:mira"},
        {Names::CharacterSelect("PT-", "luna"), "Game:PT-CharacterSelect:luna"},
        {Names::CharacterUnlock("OP-", "rex"), "Game:OP-CharacterUnlock:rex"},
        {Names::CharacterUnlock("MAP-", "city"), "Game:MAP-CharacterUnlock:city"},
        {Names::WeaponSelect("laser"), "Game:WeaponSelect:laser"},
        {Names::WeaponUnlock("laser"), "Game:WeaponUnlock:laser"},
        {Names::SwapCharacterUnlock("s-5"), "SwapCharacter:Unlock:s-5"},
        {Names::SelectGameNoteDirectionUnlock("s-5"), "SelectGameNoteDirection:Unlock:s-5"},
        {Names::BoostItem(Names::BOOST_HEALTH, "s-5"), "BoostItem:Health:s-5"},
        {Names::BoostItem(Names::BOOST_SPEED_DOWN, "s-5"), "BoostItem:SpeedDown:s-5"},
        {Names::BoostItem(Names::BOOST_SPEED_UP, "s-5"), "BoostItem:SpeedUp:s-5"},
        {Names::BoostItem(Names::BOOST_GHOST_TAP, "s-5"), "BoostItem:GhostTap:s-5"},
        {Names::TryWeek(4), "WeekSelect:TryWeek:4"},
        {Names::NoteUpTryWeek(4), "WeekSelect:NoteUpTryWeek:4"},
        {Names::BannerClick("b1"), "BannerAds:Click-b1"},
        {Names::CollectedAchievement("a1"), "ICustomGameEvent:OnCollectedAchievement:a1"},
        {Names::Challenge(Names::CHALLENGE_STARTED, "n", "s"), "IChallengeEvent:OnStartedChallenge:n:s"},
        {Names::Challenge(Names::CHALLENGE_COLLECTED, "n", "s"), "IChallengeEvent:OnChallengeCollected:n:s"},
        {Names::Challenge(Names::CHALLENGE_WATCH_ADS_TO_GET_OVER, "n", "s"), "IChallengeEvent:OnWatchAdsToGetOver:n:s"},
        {Names::Challenge(Names::CHALLENGE_WATCH_ADS_TO_PLAY, "n", "s"), "IChallengeEvent:OnWatchAdsToPlay:n:s"},
        {Names::Challenge(Names::CHALLENGE_FAILED, "n", "s"), "IChallengeEvent:OnChallengeFailed:n:s"},
        {Names::Challenge(Names::CHALLENGE_BROKE, "n", "s"), "IChallengeEvent:OnBrokeChallenge:n:s"},
        {std::string(Names::ADS_SHOW_NOT_MAIN), "Ads:ShowAds:NotMain"},
        {std::string(Names::ADS_FAILED_SHOW_INTERSTITIAL), "Ads:FailedShow:Interstitial"},
        {std::string(Names::ADS_FAILED_SHOW_REWARDED_VIDEO), "Ads:FailedShow:RewardedVideo"},
        {std::string(Names::ADS_FAILED_SHOW_REWARDED_INTERSTITIAL), "Ads:FailedShow:rewardedInterstitialAd"},
        {std::string(Names::ADS_FAILED_SHOW_BANNER), "Ads:FailedShow:bannerView"},
        {std::string(Names::ADS_FAILED_LOAD_INTERSTITIAL), "Ads:OnAdFailedToLoad:Interstitial"},
        {std::string(Names::ADS_FAILED_LOAD_REWARDED_VIDEO), "Ads:OnAdFailedToLoad:rewardBasedVideo"},
        {std::string(Names::ADS_FAILED_LOAD_REWARDED_INTERSTITIAL), "Ads:OnAdFailedToLoad:rewardedInterstitialAd"},
        {std::string(Names::ADS_FAILED_LOAD_BANNER), "Ads:OnAdFailedToLoad:BannerView"},
    };
    for (const NameCase& c : cases) EXPECT_EQ(c.built, c.expected);
}

// --- The local service ----------------------------------------------------------------------

struct SendCase {
    const char* what;
    // Takes the interface rather than LocalAnalytics, so the case sends the way game code does.
    std::function<void(eng::IAnalytics&)> send;
    AnalyticsEvent recorded;
    // The exact JSON text without its line break; the order of the fields counts too.
    const char* line;
};

TEST_F(AnalyticsTest, EachEventIsRecordedWithItsFieldsAndWrittenAsOneLine) {
    // Started before the first case, so each event goes to the file during its own call.
    sdk.Initialize();
    // Fields that were not given are left out, while a given zero is written: the start event has
    // no score, the failed song has "score":0. The value 1.f is written as 1.0. In the last case
    // the accented letter stays as its two raw UTF-8 bytes and the quotes are escaped; its
    // expected text is in three pieces because a raw string literal does not process \x escapes.
    const SendCase cases[] = {
        {"design", [](eng::IAnalytics& a) { a.DesignEvent("FreePlay:PlaySong:s-1"); },
         AnalyticsEvent::Design("FreePlay:PlaySong:s-1"), R"({"type":"design","name":"FreePlay:PlaySong:s-1"})"},
        {"design with a value", [](eng::IAnalytics& a) { a.DesignEvent("Game:WeaponSelect:laser", 1.f); },
         AnalyticsEvent::Design("Game:WeaponSelect:laser", 1.f),
         R"({"type":"design","name":"Game:WeaponSelect:laser","value":1.0})"},
        {"progression start", [](eng::IAnalytics& a) { a.ProgressionEvent(ProgressionStatus::Start, "song_index_3"); },
         AnalyticsEvent::Progression(ProgressionStatus::Start, "song_index_3"),
         R"({"type":"progression","status":"start","name":"song_index_3"})"},
        {"progression complete",
         [](eng::IAnalytics& a) { a.ProgressionEvent(ProgressionStatus::Complete, "song_index_3", 98000); },
         AnalyticsEvent::Progression(ProgressionStatus::Complete, "song_index_3", 98000),
         R"({"type":"progression","status":"complete","name":"song_index_3","score":98000})"},
        {"progression fail",
         [](eng::IAnalytics& a) { a.ProgressionEvent(ProgressionStatus::Fail, "2dueler_song_index_1", 0); },
         AnalyticsEvent::Progression(ProgressionStatus::Fail, "2dueler_song_index_1", 0),
         R"({"type":"progression","status":"fail","name":"2dueler_song_index_1","score":0})"},
        {"ad show",
         [](eng::IAnalytics& a) { a.AdEvent(AdAction::Show, AdType::Interstitial, "pelta", "full-video-1"); },
         AnalyticsEvent::Ad(AdAction::Show, AdType::Interstitial, "pelta", "full-video-1"),
         R"({"type":"ad","action":"show","ad_type":"interstitial","network":"pelta","placement":"full-video-1"})"},
        {"ad rewarded",
         [](eng::IAnalytics& a) { a.AdEvent(AdAction::Show, AdType::RewardedVideo, "velto", "VeltoReward"); },
         AnalyticsEvent::Ad(AdAction::Show, AdType::RewardedVideo, "velto", "VeltoReward"),
         R"({"type":"ad","action":"show","ad_type":"rewarded_video","network":"velto","placement":"VeltoReward"})"},
        {"quotes and accents survive",
         [](eng::IAnalytics& a) { a.DesignEvent("Game:CharacterSelect:B\xc3\xa9 \"Na\""); },
         AnalyticsEvent::Design("Game:CharacterSelect:B\xc3\xa9 \"Na\""),
         R"({"type":"design","name":"Game:CharacterSelect:B)"
         "\xc3\xa9"
         R"( \"Na\""})"},
    };
    // Grows across the cases, because Clear empties the memory but leaves the file alone.
    std::string expectedFile;
    for (const SendCase& c : cases) {
        SCOPED_TRACE(c.what);
        sdk.Clear();
        c.send(eng::Analytics::Instance());
        const auto events = sdk.recorded();
        ASSERT_EQ(events.size(), 1u);
        EXPECT_EQ(events[0], c.recorded);
        EXPECT_EQ(events[0].ToJsonLine(), c.line);
        expectedFile += std::string(c.line) + "\n";
        // Reading the whole file after each send shows that the line is there as soon as the call
        // returns and that earlier lines are unchanged.
        EXPECT_EQ(FileText(), expectedFile);
    }
    // Every line is JSON on its own.
    for (const SendCase& c : cases) EXPECT_FALSE(nlohmann::json::parse(c.line, nullptr, false).is_discarded());
}

// An event sent early is recorded at once, but its line is held back until Initialize.
TEST_F(AnalyticsTest, EventsBeforeTheServiceStartsAreWrittenWhenItStarts) {
    sdk.DesignEvent("early:one");
    sdk.ProgressionEvent(ProgressionStatus::Start, "song_index_0");
    EXPECT_FALSE(std::filesystem::exists(File()));
    EXPECT_EQ(sdk.recorded().size(), 2u);

    sdk.Initialize();
    sdk.DesignEvent("late");
    sdk.Initialize();  // a second start changes nothing
    // The held lines come first and in the order they were sent, then the later one. Each appears
    // once, so the second start did not write them again.
    EXPECT_EQ(FileText(),
              "{\"type\":\"design\",\"name\":\"early:one\"}\n"
              "{\"type\":\"progression\",\"status\":\"start\",\"name\":\"song_index_0\"}\n"
              "{\"type\":\"design\",\"name\":\"late\"}\n");
}

TEST_F(AnalyticsTest, LinesAreAppendedToAnEarlierRunsFileAfterATornLine) {
    // The text ends in the middle of a line with no line break, as a run cut off while writing
    // would leave it.
    ASSERT_TRUE(eng::WriteFileAtomic(File(), "{\"type\":\"design\",\"name\":\"old\"}\n{\"type\":\"des"));
    sdk.Initialize();
    sdk.DesignEvent("new");
    // A line break is put after the torn piece before the new line. Without it the new event would
    // be joined to the fragment and neither could be parsed.
    EXPECT_EQ(FileText(),
              "{\"type\":\"design\",\"name\":\"old\"}\n{\"type\":\"des\n"
              "{\"type\":\"design\",\"name\":\"new\"}\n");
}

TEST_F(AnalyticsTest, AFileThatCannotBeWrittenCostsOneWarningNotTheEvents) {
    std::filesystem::create_directories(File());  // a folder where the file should be
    sdk.Initialize();
    // Capturing begins after the start, so the count covers warnings logged by the two sends.
    eng::LogCapture log;
    sdk.DesignEvent("a");
    sdk.DesignEvent("b");
    EXPECT_EQ(sdk.recorded().size(), 2u);
    int warnings = 0;
    for (const auto& r : log.Records())
        if (r.text.find("Analytics :: events not written") != std::string::npos) ++warnings;
    // Both sends fail to write, yet the second adds no further warning, which keeps a lasting disk
    // problem from filling the log.
    EXPECT_EQ(warnings, 1);
}

TEST_F(AnalyticsTest, ClearForgetsRecordedEventsButNotTheFile) {
    sdk.Initialize();
    sdk.DesignEvent("a");
    sdk.Clear();
    EXPECT_TRUE(sdk.recorded().empty());
    EXPECT_EQ(FileText(), "{\"type\":\"design\",\"name\":\"a\"}\n");
}

// A long session keeps only the latest events in memory, and holds only the latest lines
// for a service that has not started yet.
TEST_F(AnalyticsTest, MemoryKeepsTheLatestEventsOnly) {
    // Taken from the service, so the test still holds if the limit is changed.
    constexpr std::size_t kept = eng::LocalAnalytics::kMaxKeptEvents;
    for (const bool started : {true, false}) {
        SCOPED_TRACE(started ? "started" : "not started");
        // A new service for each pass, called directly; it need not be the one in use.
        eng::LocalAnalytics service;
        // Both passes write to the same path, and lines left by the started pass would spoil the
        // second count. Removing a file that does not exist is not an error.
        std::filesystem::remove(File());
        if (started) service.Initialize();
        // Sends e:0 up to e:(kept + 4), five more than fit, so e:0 to e:4 drop out and e:5 becomes
        // the oldest one kept.
        for (std::size_t i = 0; i < kept + 5; ++i) service.DesignEvent("e:" + std::to_string(i));
        const std::vector<AnalyticsEvent> recorded = service.recorded();
        ASSERT_EQ(recorded.size(), kept);
        EXPECT_EQ(recorded.front().name, "e:5");
        EXPECT_EQ(recorded.back().name, "e:" + std::to_string(kept + 4));
        // In the second pass the file is first written here, from the lines still held.
        if (!started) service.Initialize();
        const std::string text = FileText();
        const auto lines = static_cast<std::size_t>(std::count(text.begin(), text.end(), '\n'));
        EXPECT_EQ(lines, started ? kept + 5 : kept) << "a started service writes every event";
        // e:4 is the newest of the five dropped events, so it is in the file only if it was
        // written as it was sent. The quotes in the search keep e:40 and the like from matching.
        EXPECT_EQ(text.find("\"e:4\"") != std::string::npos, started) << "the oldest held lines went";
    }
}

// Each line is 31 bytes: three fit under 100, the fourth starts a new file and the full one
// goes aside over the one before it.
TEST_F(AnalyticsTest, TheFileIsMovedAsideAtItsSizeLimit) {
    // Gives 31 bytes for one-digit numbers only, which is why the loop stops at 9.
    auto line = [](int i) { return "{\"type\":\"design\",\"name\":\"n:" + std::to_string(i) + "\"}\n"; };
    // Guards the arithmetic of this test: if the line format changes, it fails here rather than in
    // the less obvious checks below.
    ASSERT_EQ(line(0).size(), 31u);
    sdk.SetFileSizeLimit(100);
    sdk.Initialize();
    // Events 0 to 2 fill 93 bytes, and a fourth line would make 124, so event 3 opens a new file.
    // The same happens at 6 and at 9.
    for (int i = 0; i < 10; ++i) {
        sdk.DesignEvent("n:" + std::to_string(i));
        EXPECT_LE(std::filesystem::file_size(File()), 100u) << i;
    }
    EXPECT_EQ(FileText(), line(9));
    // One older file is kept. Moving 6 to 8 aside replaced 3 to 5, which had already replaced 0 to
    // 2.
    EXPECT_EQ(eng::ReadFile(Dir() / "analytics.jsonl.1").value_or("<no file>"), line(6) + line(7) + line(8));
    EXPECT_EQ(sdk.recorded().size(), 10u) << "what is kept in memory does not follow the file";
}

TEST_F(AnalyticsTest, RemoteValuesAnswerFromTheMapWithTheCallersDefault) {
    // Readiness is a flag of its own, set further down by SetRemoteValuesReady; a lookup before
    // that simply gives the caller's default.
    EXPECT_FALSE(sdk.RemoteValuesReady());
    EXPECT_EQ(sdk.GetRemoteValue("TBTAVIDEO", "5"), "5");
    sdk.SetRemoteValues({{"TBTAVIDEO", "30"}, {"maColor", "#ff0000"}});
    // Adds one key and leaves those set by the map in place, as the lookup of TBTAVIDEO below
    // shows.
    sdk.SetRemoteValue("OBOXT", "2.5");
    sdk.SetRemoteValuesReady(true);
    EXPECT_TRUE(eng::Analytics::Instance().RemoteValuesReady());
    EXPECT_EQ(eng::Analytics::Instance().GetRemoteValue("TBTAVIDEO", "5"), "30");
    EXPECT_EQ(sdk.GetRemoteValue("OBOXT", ""), "2.5");
    EXPECT_EQ(sdk.GetRemoteValue("NOPE", "dflt"), "dflt");
    // After clearing, a key that had a value gives the caller's default again.
    sdk.ClearRemoteValues();
    EXPECT_EQ(sdk.GetRemoteValue("TBTAVIDEO", "5"), "5");
}

// Uses no fixture, since AnalyticsTest would already have put another service in use. The first
// check also depends on earlier tests having called Use(nullptr) when they finished.
TEST(AnalyticsServiceTest, TheBuiltInServiceIsInUseUnlessAnotherIsGiven) {
    EXPECT_EQ(&eng::Analytics::Instance(), &eng::Analytics::Local());
    eng::LocalAnalytics mine;
    eng::Analytics::Use(&mine);
    EXPECT_EQ(&eng::Analytics::Instance(), &mine);
    // Has to come before mine goes out of scope, because the pointer given to Use refers to this
    // local object.
    eng::Analytics::Use(nullptr);
    EXPECT_EQ(&eng::Analytics::Instance(), &eng::Analytics::Local());
}

}  // namespace
}  // namespace bb
