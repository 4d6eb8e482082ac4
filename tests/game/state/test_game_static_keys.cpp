// Every stored per-song and progress key, spelled out once, and saved the moment it is set.
#include <gtest/gtest.h>

#include <functional>
#include <variant>

#include "LevelStateFixture.h"

using namespace bb;
using namespace bb::test;

namespace {

// One write and the trace it must leave in the file. The type held by value also decides how the
// key is read back, as an int or as a string.
struct KeyCase {
    const char* name;
    // Runs only when the loop reaches the row, not when the table is built, so rows take effect in
    // table order.
    std::function<void()> write;
    std::string key;
    std::variant<int, std::string> value;
};

// The store is a file here, and each key is read back through a second connection to it:
// a key that only reached memory would not be there.
class StoredKeys : public LevelStateTest {
protected:
    // The directory has to exist before a store can open its file in it. The file store is put in
    // use last, after the base fixture's own set-up, so the tests write to it.
    void SetUp() override {
        LevelStateTest::SetUp();
        std::filesystem::create_directories(dataDir());
        file_ = std::make_unique<eng::PrefsStore>(dataDir() / "prefs.db");
        eng::Prefs::Use(file_.get());
    }
    // Goes in the reverse order of SetUp. Prefs holds a plain pointer to the store, so it must let
    // go before file_ destroys the object.
    void TearDown() override {
        eng::Prefs::Use(nullptr);
        file_.reset();
        LevelStateTest::TearDown();
    }
    // Opens a new store on each call, so it reads the file as it stands at that moment and shares
    // no memory with file_.
    eng::PrefsStore Reopen() const { return eng::PrefsStore(dataDir() / "prefs.db"); }

    std::unique_ptr<eng::PrefsStore> file_;
};

// The rows build on each other and must keep their order. The counters, coins and diamonds expect
// exactly one addition to an empty store, and the two rows with an empty write check what the
// "song best" row before them left behind.
TEST_F(StoredKeys, EachWriterUsesItsKeyAndSavesAtOnce) {
    auto catalogue = MakeCatalogue({{.id = "s1", .week = 0}, {.id = "s2", .week = 1}});
    LevelController* level = MakeLevel(catalogue);
    // A reference into the catalogue, which this function keeps alive for as long as the lambdas
    // use it.
    Song& song = *catalogue->FindSong("s1");

    const KeyCase cases[] = {
        {"unlock", [] { GameStatic::setSongStatus("s1", 1); }, "unlock_song_s1", 1},
        {"ads", [] { GameStatic::setNumberAdsOfSong("s1", 2); }, "ads_song_s1", 2},
        {"high score", [] { GameStatic::saveHighScore("s1", 70); }, "high_score_s1", 70},
        {"stars", [] { GameStatic::saveHighScoreStar("s1", 2); }, "high_score_star_s1", 2},
        {"favourite", [] { GameStatic::setFavoriteSong("s1", true); }, "favorite_song_s1", 1},
        {"song info", [] { GameStatic::setSongInfo("s1", R"({"bpm":120})"); }, "song_info_s1",
         std::string(R"({"bpm":120})")},
        {"last unlocked", [] { GameStatic::setLastSongsUnlock("s1"); }, "last_songs_unlock", std::string("s1")},
        {"ad unlock count", [] { GameStatic::countTotalNumberSongUnlock(); }, "total_number_song_unlock", 1},
        {"set-up version", [&] { MakeHub(catalogue); }, "setup_song_data_version", 16},
        {"extra songs", [] { GameStatic::addSongExtra("s2"); }, "list_song_extra_id", std::string("s2")},
        {"new songs flag", [] { GameStatic::addSongExtra("s2"); }, "recent_add_new_songs", 1},
        {"second side", [&] { song.UnlockSwapCharacter(); }, "IsUnlockChar2s1", 1},
        {"note up", [&] { song.UnlockNoteUp(); }, "unlock-note_up-s1", 1},
        {"story week", [] { LevelController::SetCurrentWeekUnlock("", 2, NoteDirection::UP_TO_DOWN); },
         "current-week-unlock", 2},
        {"note-up week", [] { LevelController::SetCurrentWeekUnlock("", 3, NoteDirection::DOWN_TO_UP); },
         "current-week-unlock_note-up", 3},
        {"event week", [] { LevelController::SetCurrentWeekUnlock("ev-", 1, NoteDirection::DOWN_TO_UP); },
         "ev-current-week-unlock_note-up", 1},
        {"song best", [&] {
             // Set only in this row, so the rows above run without the event's prefix. A single
             // AddScore(90) must then store three bests: for the song s2, for story mode and for
             // week 1, the week s2 belongs to.
             level->eventId = "ev-";
             level->StartGame(GameMode::StoryMode, "s2", false);
             level->AddScore(90);
         }, "high_score_ev-s2", 90},
        {"story best", [] {}, "high_score_ev-mode-story", 90},
        {"week best", [] {}, "high_score_ev-week-1", 90},
        {"coins", [] { GameStatic::addPlayerCoin(15); }, "player_coin", 15},
        {"diamonds", [] { GameStatic::addNumDiamond(4); }, "num_diamond", 4},
        {"sound", [] { GameStatic::setSound(false); }, "sound", 0},
        {"music", [] { GameStatic::setMusic(false); }, "music", 0},
        {"ball", [] { GameStatic::setBallUnlock(3); }, "unlock_ball_3", 1},
        {"ad click", [] { GameStatic::setClickAds(5, true); }, "click_ads_5", 1},
        {"song name", [] { GameStatic::setSongName("s1", "Name"); }, "song_name_s1", std::string("Name")},
        {"singer name", [] { GameStatic::setSingerName("s1", "Who"); }, "singer_name_s1", std::string("Who")},
    };
    for (const KeyCase& c : cases) {
        c.write();
        // Reopened after each write and before the next one, so a key that reached the file only
        // through a later row's save would be caught.
        eng::PrefsStore reopened = Reopen();
        // ASSERT ends the test at the first missing key. The fallbacks -1 and "?" below match no
        // expected value, so a failed read cannot pass for a stored one.
        ASSERT_TRUE(reopened.HasKey(c.key)) << c.name << ": " << c.key;
        if (const int* number = std::get_if<int>(&c.value))
            EXPECT_EQ(reopened.GetInt(c.key, -1), *number) << c.name;
        else
            EXPECT_EQ(reopened.GetString(c.key, "?"), std::get<std::string>(c.value)) << c.name;
    }
}

// The other direction: values are put in the store under literal keys, and the readers must find
// them. Together with the writers' test, this keeps both sides on the same text.
TEST_F(StoredKeys, ReadersUseTheSameKeys) {
    eng::Prefs::SetInt("unlock_song_s1", 1);
    eng::Prefs::SetInt("ads_song_s1", 2);
    eng::Prefs::SetInt("high_score_star_s1", 3);
    eng::Prefs::SetInt("favorite_song_s1", 1);
    eng::Prefs::SetInt("IsUnlockChar2s1", 1);
    eng::Prefs::SetInt("unlock-note_up-s1", 1);
    eng::Prefs::SetString("song_info_s1", R"({"bpm":128})");
    // Made after its flags are stored, so the result does not depend on whether a song reads them
    // when it is built or when it is asked.
    Song song("s1", "", "", "", false, false, true, true);
    EXPECT_TRUE(GameStatic::isSongUnlock("s1"));
    EXPECT_EQ(GameStatic::getNumberAdsOfSong("s1"), 2);
    EXPECT_EQ(GameStatic::getHighScoreStar("s1"), 3);
    EXPECT_TRUE(GameStatic::isFavoriteSong("s1"));
    EXPECT_TRUE(song.IsSwapCharacterUnlocked());
    EXPECT_TRUE(song.IsNoteUpUnlocked());
    // Must hold before the next line dereferences the optional.
    ASSERT_TRUE(GameStatic::getSongInfo("s1").has_value());
    EXPECT_EQ((*GameStatic::getSongInfo("s1"))["bpm"], 128);

    // Text that does not parse gives an empty optional, the same answer as for s2, which has
    // nothing stored.
    eng::Prefs::SetString("song_info_s1", "{broken");
    EXPECT_FALSE(GameStatic::getSongInfo("s1").has_value());
    EXPECT_FALSE(GameStatic::getSongInfo("s2").has_value());
    EXPECT_TRUE(GameStatic::isSoundOn()) << "switches default to on";
    EXPECT_EQ(GameStatic::getSongDataVersion(), 5);
    EXPECT_EQ(GameStatic::getNumberSongClient(), 40);
}

// The readers share one kept key buffer: a long id, then a short one, then another reader's
// prefix must each read exactly its own stored key, with nothing left over from the last.
TEST_F(StoredKeys, ReadersKeepTheKeyTextsAcrossIdsOfEveryLength) {
    // Two of the keys are read through methods of Song, so those readers need a short-lived song
    // with the id.
    const auto songOf = [](const std::string& id) { return Song(id, "", "", "", false, false, true, true); };
    struct Reader {
        const char* prefix;
        bool yesNo;  // reads a flag: any stored value above 0 reads as 1
        std::function<int(const std::string& id)> read;
    };
    // "high_score_" is also the start of "high_score_star_", so a mix-up between these two is
    // possible as well as one between ids.
    const Reader readers[] = {
        {"unlock_song_", true, [](const std::string& id) { return GameStatic::isSongUnlock(id) ? 1 : 0; }},
        {"ads_song_", false, [](const std::string& id) { return GameStatic::getNumberAdsOfSong(id); }},
        {"high_score_", false, [](const std::string& id) { return GameStatic::getHighScore(id); }},
        {"high_score_star_", false, [](const std::string& id) { return GameStatic::getHighScoreStar(id); }},
        {"favorite_song_", true, [](const std::string& id) { return GameStatic::isFavoriteSong(id) ? 1 : 0; }},
        {"IsUnlockChar2", true, [&](const std::string& id) { return songOf(id).IsSwapCharacterUnlocked() ? 1 : 0; }},
        {"unlock-note_up-", true, [&](const std::string& id) { return songOf(id).IsNoteUpUnlocked() ? 1 : 0; }},
    };
    // The order matters: the first id has 205 characters and the next has two, so text left in the
    // buffer would show at once. "s" is in turn the beginning of "s1".
    const std::string ids[] = {std::string(200, 'q') + "-long", "s1", "s", "song-1234", "ev-mode-story"};
    // Every other (reader, id) pair is stored, so a reader that finds a neighbour's key reads wrong.
    const auto stored = [](std::size_t r, std::size_t i) { return (r + i) % 2 == 0; };
    // Gives each pair its own number, and never 0, which stands for "not stored". Reader 2 with id
    // 4 has 10 * 4 + 2 + 1 = 43, so a wrong value tells which key was read.
    const auto value = [](std::size_t r, std::size_t i) { return static_cast<int>(10 * i + r + 1); };
    for (std::size_t r = 0; r < std::size(readers); ++r)
        for (std::size_t i = 0; i < std::size(ids); ++i)
            if (stored(r, i)) eng::Prefs::SetInt(readers[r].prefix + ids[i], value(r, i));
    // Ids are the outer loop here, so neighbouring reads change the prefix while the id stays the
    // same, and the length of the id changes between rounds.
    for (std::size_t i = 0; i < std::size(ids); ++i)
        for (std::size_t r = 0; r < std::size(readers); ++r) {
            // Reader 0 with id 4 is stored as 41 but reads as 1, since it answers yes or no.
            // Reader 0 with id 1 is not stored and must read as 0.
            const int expected = !stored(r, i) ? 0 : readers[r].yesNo ? 1 : value(r, i);
            EXPECT_EQ(readers[r].read(ids[i]), expected) << readers[r].prefix << ids[i];
        }
}

TEST(ModeKeys, PrefixesAndSuffixes) {
    EXPECT_EQ(GameStatic::MakeKeyForTwoDuelerMode("s1"), "s1-2dueler");
    // The same text as in the line above, but in front of the id instead of behind it, so the two
    // modes get different keys for one song: "-2duelers1" and "s1-2dueler".
    EXPECT_EQ(GameStatic::MakeKeyForSkyStepMode("s1"), "-2dueler" + std::string("s1"));
    EXPECT_EQ(GameStatic::MakeKeyForShottingGameMode("s1"), "shotting-s1");
}

// Works on the base fixture without the file store, because only the key text is checked and
// nothing is read back.
class SongIdKeys : public LevelStateTest {};

TEST_F(SongIdKeys, FollowTheMode) {
    LevelController* level = MakeLevel(MakeCatalogue({{.id = "s1"}}));
    const std::pair<GameMode, const char*> cases[] = {
        {GameMode::FreePlay, "s1"},
        {GameMode::StoryMode, "s1"},
        {GameMode::SkyStepFreePlay, "-2duelers1"},
        {GameMode::FreePlayShottingGame, "shotting-s1"},
    };
    for (const auto& [mode, key] : cases) {
        // The mode is set directly, without starting a game, so the key must follow the field's
        // value at the time of the call. Free play and story mode share the plain id.
        level->gameMode = mode;
        EXPECT_EQ(level->GetSongIdKey("s1"), key);
    }
}

}  // namespace
