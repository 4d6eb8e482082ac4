// The built-in catalogue under content/ and the loader's tolerance of broken catalogues.
#include <gtest/gtest.h>

#include <ostream>

#include <fstream>
#include <regex>
#include <set>

#include "LevelStateFixture.h"

using namespace bb;
using namespace bb::test;

namespace {

// Loads the shipped catalogue anew for each test, so a test may change its songs freely.
class BuiltInCatalogue : public LevelStateTest {
protected:
    void SetUp() override {
        // The base set-up has to run first, because it sets the content root the load reads from.
        LevelStateTest::SetUp();
        data = SongData::LoadBuiltIn();
    }
    // Picks songs in catalogue order. The predicate gets a reference, so the catalogue must hold
    // no null entries.
    std::vector<SongPtr> Where(const std::function<bool(const Song&)>& pred) const {
        std::vector<SongPtr> out;
        for (const SongPtr& s : data->listSong)
            if (pred(*s)) out.push_back(s);
        return out;
    }
    std::shared_ptr<SongData> data;
};

TEST_F(BuiltInCatalogue, LoadsCleanly) {
    // The capture starts after the fixture's own load, so the catalogue is loaded a second time to
    // have its messages recorded.
    eng::LogCapture log;
    auto again = SongData::LoadBuiltIn();
    for (const eng::LogRecord& r : log.Records()) EXPECT_LT(r.level, eng::LogLevel::Warning) << r.text;
    EXPECT_GE(again->listSong.size(), 12u);
    // Compares pointers and not contents: shared records would let an unlock made in one copy
    // appear in the other.
    EXPECT_NE(again->listSong.front(), data->listSong.front()) << "every load gives records of its own";
}

TEST_F(BuiltInCatalogue, EverySongHasWhatTheListsAndChartsNeed) {
    const std::regex colour("#[0-9a-fA-F]{6}");
    // regex_match has to cover the whole text, so an upper-case letter, a space or a dot anywhere
    // fails the id.
    const std::regex fileId("[a-z0-9_]+");
    std::set<std::string> ids, fileIds;
    for (const SongPtr& s : data->listSong) {
        SCOPED_TRACE(s->id);
        // insert reports false in its second value when the id is already there, so the failure
        // lands on the repeated song, named by the trace above.
        EXPECT_TRUE(ids.insert(s->id).second);
        EXPECT_TRUE(fileIds.insert(s->GetFileId()).second);
        // GetFileId falls back to the song id, so the check above passes without a file id; this
        // one demands that it is written out.
        EXPECT_FALSE(s->fileId.empty());
        EXPECT_TRUE(std::regex_match(s->fileId, fileId)) << "file ids name chart and audio files";
        EXPECT_FALSE(s->songName.empty());
        EXPECT_FALSE(s->singer.empty());
        EXPECT_FALSE(s->songNameUnicode.empty());
        EXPECT_FALSE(s->myCharacterIcon.empty());
        EXPECT_FALSE(s->opCharacterIcon.empty());
        EXPECT_TRUE(std::regex_match(s->color, colour)) << s->color;
        EXPECT_GT(s->speedMultipleEasy, 0.f);
        // Speeds may be equal but must not fall from easy to hard. Together with the check above,
        // this makes all three positive.
        EXPECT_LE(s->speedMultipleEasy, s->speedMultiple);
        EXPECT_LE(s->speedMultiple, s->speedMultipleHard);
        EXPECT_EQ(s->week, s->authoredWeek);
    }
    // The new-song list refers to songs by id, so each id has to resolve within the same
    // catalogue.
    for (const std::string& id : data->listNewSongsID) EXPECT_NE(data->FindSong(id), nullptr) << id;
}

TEST_F(BuiltInCatalogue, HoldsThePromisedSongs) {
    ASSERT_FALSE(data->listSong.empty());
    SongPtr tutorial = data->FindSong(Song::TutorialId);
    ASSERT_NE(tutorial, nullptr);
    EXPECT_EQ(tutorial->authoredWeek, 0);
    // The tutorial is expected at the front as well as in week 0, so its position in the file
    // matters.
    EXPECT_EQ(data->listSong.front(), tutorial);

    for (int week : {1, 2}) {
        // Free-play songs are left out, so adding one to a story week would not upset the count of
        // three.
        auto songs = Where([&](const Song& s) { return s.authoredWeek == week && !s.isFreePlayOnly; });
        EXPECT_EQ(songs.size(), 3u) << "story week " << week;
        for (const SongPtr& s : songs) {
            EXPECT_TRUE(s->isIncludeInBuild) << s->id;
            EXPECT_EQ(s->weekId, "week" + std::to_string(week)) << s->id;
        }
    }
    auto packed = Where([](const Song& s) { return !s.isIncludeInBuild; });
    // An ASSERT, because the next lines read the first element.
    ASSERT_EQ(packed.size(), 1u);
    EXPECT_FALSE(packed[0]->weekId.empty()) << "its week names the asset pack";
    EXPECT_FALSE(packed[0]->isFreePlayOnly);

    auto freePlay = Where([](const Song& s) { return s.isFreePlayOnly && !s.IsOnline; });
    EXPECT_GE(freePlay.size(), 2u);
    // A free-play song numbered 8 or lower would fall among the weeks kept for the story.
    for (const SongPtr& s : freePlay) EXPECT_GT(s->authoredWeek, 8) << "outside every story week: " << s->id;

    auto online = Where([](const Song& s) { return s.IsOnline; });
    ASSERT_EQ(online.size(), 1u);
    EXPECT_GT(online[0]->costAds, 0);
}

TEST_F(BuiltInCatalogue, PlaysAsStoryAndFreePlay) {
    // A null catalogue makes the level load its own, so this runs the same path as a real start
    // and does not use the fixture's data.
    LevelController* level = MakeLevel(nullptr);
    EXPECT_EQ(level->listSong.front()->id, Song::TutorialId);
    EXPECT_EQ(level->GetWeekSong(1).size(), 3u);
    EXPECT_EQ(level->GetWeekSong(2).size(), 3u);
    for (const SongPtr& s : level->listSong) EXPECT_FALSE(s->isFreePlayOnly) << s->id;
    // The count is taken now because the update below changes the same list.
    const std::size_t story = level->listSong.size();
    level->gameMode = GameMode::FreePlay;
    // Assigning the mode is a plain write; the list follows once it is rebuilt here.
    level->UpdateListSong();
    EXPECT_GT(level->listSong.size(), story);
}

struct BrokenCase {
    const char* name;
    // The raw JSON text, the ids that must survive it, and a fragment that must appear in the log.
    std::string text;
    std::vector<std::string> ids;
    const char* logged;
};
// GoogleTest finds this by argument lookup and prints the case name; without it a failure would
// show the raw bytes of the struct.
void PrintTo(const BrokenCase& c, std::ostream* os) { *os << c.name; }

// Damage costs as little as possible. Unreadable text or a missing list loses everything, a bad
// entry loses that entry, and a bad field loses just that value. For a repeated id the first entry
// wins: the second one's week 3 would fail the week check in the test below.
const BrokenCase kBroken[] = {
    {"Empty", "", {}, "is not a catalogue"},
    {"Truncated", R"({"songs": [{"id": "a", "songName": "A")", {}, "is not a catalogue"},
    {"NotAnObject", R"([{"id": "a"}])", {}, "is not a catalogue"},
    {"NoSongList", R"({"tracks": []})", {}, "has no \"songs\" list"},
    {"SongsNotAList", R"({"songs": 5})", {}, "has no \"songs\" list"},
    {"EntryWithoutId", R"({"songs": [{"songName": "A"}, {"id": "b"}]})", {"b"}, "has no id"},
    {"EntryNotAnObject", R"({"songs": [7, {"id": "b"}]})", {"b"}, "is not an entry"},
    {"RepeatedId", R"({"songs": [{"id": "a"}, {"id": "a", "week": 3}]})", {"a"}, "repeats the id a"},
    {"WrongTypeKeepsTheDefault", R"({"songs": [{"id": "a", "week": "two", "hasVocal": 1}]})", {"a"},
     "\"week\" should be a whole number"},
    {"NewSongsNotAList", R"({"songs": [{"id": "a"}], "newSongs": "a"})", {"a"}, "\"newSongs\" should be"},
};

class BrokenCatalogue : public LevelStateTest, public ::testing::WithParamInterface<BrokenCase> {};

TEST_P(BrokenCatalogue, LoadsWhatItCanAndSaysWhy) {
    eng::LogCapture log;
    auto data = SongData::FromJson(GetParam().text, "test");
    // A broken text still has to give a catalogue object, and the checks below dereference it.
    ASSERT_NE(data, nullptr);
    EXPECT_EQ(Ids(data->listSong), GetParam().ids);
    EXPECT_TRUE(log.Contains(GetParam().logged)) << GetParam().logged;
    for (const SongPtr& s : data->listSong) {
        // Holds for each row: entries either give no week, or give one that is refused, as with
        // "two".
        EXPECT_EQ(s->week, 1) << "a broken week keeps the default";
        EXPECT_TRUE(s->hasVocal);
    }
}

INSTANTIATE_TEST_SUITE_P(Texts, BrokenCatalogue, ::testing::ValuesIn(kBroken),
                         [](const auto& tp) { return std::string(tp.param.name); });

TEST_F(BuiltInCatalogue, MissingOrBrokenFileGivesAnEmptyCatalogueAndTheGameStillStarts) {
    // The broken file goes into the test's private folder, so the repo's content stays untouched
    // and TearDown removes it.
    const auto root = dataDir() / "content";
    std::filesystem::create_directories(root / "catalogue");
    // The stream is a temporary, so the file is flushed and closed at the end of this statement,
    // before the load reads it. It does not create folders, hence the line above.
    std::ofstream(root / "catalogue" / "songs.json") << "{\"songs\": [";
    // The fixture has already loaded the real catalogue; from here on, loads look in the private
    // root.
    eng::Resources::SetRoot(root);
    eng::LogCapture log;
    auto broken = SongData::LoadBuiltIn();
    EXPECT_TRUE(broken->listSong.empty());
    EXPECT_TRUE(log.Contains(eng::LogLevel::Error, "catalogue/songs is not a catalogue"));

    auto missing = SongData::Load("catalogue/nothing");
    EXPECT_TRUE(missing->listSong.empty());
    EXPECT_TRUE(log.Contains(eng::LogLevel::Error, "catalogue not found: catalogue/nothing"));

    // The level loads the same broken file, so it wakes with no songs.
    LevelController* level = MakeLevel(nullptr);
    EXPECT_TRUE(level->listSong.empty());
    // With no songs and an empty id there is nothing to pick, and the call must leave the current
    // song null without crashing.
    level->StartGame(GameMode::StoryMode, "", false);
    EXPECT_EQ(level->GetCurrentSong(), nullptr);
    MakeHub(level->GetSongData());
    // Writing the version now would mark the set-up as done before there were songs to set up.
    EXPECT_FALSE(eng::Prefs::HasKey("setup_song_data_version")) << "the set-up waits for a catalogue";
}

TEST_F(BuiltInCatalogue, EventCatalogueCarriesItsEvent) {
    auto event = SongData::FromJson(R"({"songs": [{"id": "e1", "week": 0}], "event": {"eventId": "ev-", "eventName": "Fest"}})");
    EXPECT_EQ(event->eventData.eventId, "ev-");
    EXPECT_EQ(event->eventData.eventName, "Fest");
    // The built-in catalogue carries no event, so an empty event id tells the two kinds apart.
    EXPECT_TRUE(data->eventData.eventId.empty());
}

}  // namespace
