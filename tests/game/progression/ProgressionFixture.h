/*
 * Gives every progression test its own state by pointing process-wide services at members of the
 * fixture. SetUp resets the constants, routes preferences, analytics and challenge events to those
 * members, and then fetches the activity bus; TearDown takes the routes away again while the
 * members still exist. WeeksCatalogue and MakeLevel supply a level state to work on, Record and
 * LocalMoment the finished songs and times to feed it. Challenge calls come back as plain strings
 * in one list, so their order can be checked too.
 */
#pragma once
// A fresh world for the progression tests: an in-memory store behind the storages, local
// analytics, a level state over a small catalogue (weeks of local songs), the activity bus,
// a captured log and a recorder of the challenge analytics calls.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Core.h"
#include "engine/sdk/analytics/Analytics.h"
#include "engine/storage/Prefs.h"
#include "engine/storage/PrefsStore.h"
#include "game/progression/GameActivityCenter.h"
#include "game/progression/GameFinishedActivity.h"
#include "game/progression/GameOverActivity.h"
#include "game/progression/MatchRecorder.h"
#include "game/progression/filters/LocalClock.h"
#include "game/services/analytics/AnalyticsHub.h"
#include "game/services/analytics/IChallengeEvent.h"
#include "game/state/common/AppConstants.h"
#include "game/state/catalogue/LevelController.h"
#include "game/state/catalogue/SongData.h"
#include "game/state/storage/StorageServices.h"

namespace bb::test {

// Every challenge analytics call as "<call> <node> <stage>".
class ChallengeCalls : public IChallengeEvent {
public:
    // Keeps a reference, not a copy, so the list has to outlive this object, which the analytics
    // hub owns once it is set.
    explicit ChallengeCalls(std::vector<std::string>& out) : out_(out) {}
    void OnStartedChallenge(const std::string& c, const std::string& s) override { Put("started", c, s); }
    void OnChallengeCollected(const std::string& c, const std::string& s) override { Put("collected", c, s); }
    void OnWatchAdsToGetOver(const std::string& c, const std::string& s) override { Put("adsGetOver", c, s); }
    void OnWatchAdsToPlay(const std::string& c, const std::string& s) override { Put("adsPlay", c, s); }
    void OnChallengeFailed(const std::string& c, const std::string& s) override { Put("failed", c, s); }
    void OnBrokeChallengeWhilePlaying(const std::string& c, const std::string& s) override { Put("brokePlaying", c, s); }
    void OnBrokeChallengeAtEnd(const std::string& c, const std::string& s) override { Put("brokeAtEnd", c, s); }

private:
    void Put(const char* call, const std::string& c, const std::string& s) { out_.push_back(std::string(call) + " " + c + " " + s); }
    std::vector<std::string>& out_;
};

// Weeks of songs "w<week>s<i>", week ids "week<week>"; the first song of week 0 can be the tutorial.
inline std::shared_ptr<SongData> WeeksCatalogue(const std::vector<int>& songsPerWeek, bool tutorialFirst = false) {
    auto data = std::make_shared<SongData>();
    // The index is the week number even for a week without songs: {1, 0, 1} gives w0s0 and w2s0.
    for (std::size_t week = 0; week < songsPerWeek.size(); ++week)
        for (int i = 0; i < songsPerWeek[week]; ++i) {
            std::string id = "w" + std::to_string(week) + "s" + std::to_string(i);
            // The id is swapped before the song is built, so the title carries the tutorial id as
            // well; the week stays 0.
            if (tutorialFirst && week == 0 && i == 0) id = Song::TutorialId;
            auto song = std::make_shared<Song>(id, "", "Song " + id, "Singer " + std::to_string(week), true, false,
                                               true, true);
            song->week = song->authoredWeek = static_cast<int>(week);
            song->weekId = "week" + std::to_string(week);
            data->listSong.push_back(song);
        }
    return data;
}

class ProgressionTest : public ::testing::Test {
protected:
    void SetUp() override {
        AppConstants::ResetToDefaults();
        eng::Prefs::Use(&store);
        eng::Analytics::Use(&analytics);
        AnalyticsHub::Instance().SetChallengeEvents(std::make_unique<ChallengeCalls>(challengeCalls));
        bus = GameActivityCenter::GetOrCreate();
    }
    void TearDown() override {
        // Drops the recorder that refers to challengeCalls before that list is destroyed.
        AnalyticsHub::Instance().SetChallengeEvents(nullptr);
        eng::Analytics::Use(nullptr);
        eng::Prefs::Use(nullptr);
        AppConstants::ResetToDefaults();
    }

    LevelController* MakeLevel(std::shared_ptr<SongData> catalogue) {
        auto* level = eng::GameObject::Create("LevelController")->AddComponent<LevelController>(std::move(catalogue));
        return level;
    }

    // A finished song's record; the mode given as the level state's.
    static std::shared_ptr<MatchRecorder> Record(const std::string& songId, int week, MatchGameMode mode) {
        auto record = std::make_shared<MatchRecorder>();
        record->SongId = songId;
        record->Week = week;
        record->WeekId = "week" + std::to_string(week);
        // Two modes are not set by number: TwoDueler is FreePlay with the last argument true, and
        // NodeUp is StoryMode with the notes going up. The rest are cast by value, so those
        // entries of MatchGameMode and GameMode have to keep the same numbers.
        if (mode == MatchGameMode::TwoDueler)
            record->SetGameMode(GameMode::FreePlay, NoteDirection::UP_TO_DOWN, true);
        else if (mode == MatchGameMode::NodeUp)
            record->SetGameMode(GameMode::StoryMode, NoteDirection::DOWN_TO_UP, false);
        else
            record->SetGameMode(static_cast<GameMode>(static_cast<int>(mode)), NoteDirection::UP_TO_DOWN, false);
        return record;
    }

    // A local calendar moment: day of month in Dec 2026 (the 26th is a Saturday).
    static std::chrono::system_clock::time_point LocalMoment(int day, int hour, int minute) {
        std::tm t{};
        // tm counts years from 1900 and months from 0, so these are 126 and 11 for December 2026.
        // Seconds stay 0 from the initialiser.
        t.tm_year = 2026 - 1900;
        t.tm_mon = 11;
        t.tm_mday = day;
        t.tm_hour = hour;
        t.tm_min = minute;
        return LocalClock::FromLocal(t);
    }

    IAchievementStorage& Achievements() { return StorageServices::Instance().GetAchievementStorage(); }
    IChallengeStorage& Challenges() { return StorageServices::Instance().GetChallengeStorage(); }

    // Declared first, so it is destroyed last, after the store and the analytics. TearDown has
    // detached both by then.
    eng::World world;
    eng::PrefsStore store;
    eng::LocalAnalytics analytics;
    eng::LogCapture log;
    std::vector<std::string> challengeCalls;
    GameActivityCenter* bus = nullptr;
};

}  // namespace bb::test
