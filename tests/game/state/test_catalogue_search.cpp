// Song search by name and singer, accents folded, narrowing while the query grows.
#include <gtest/gtest.h>

#include <algorithm>

#include "FakeSongListView.h"
#include "LevelStateFixture.h"

using namespace bb;
using namespace bb::test;

namespace {

// The order of these songs is the order in which the tests expect matches to come back. Two songs
// share the singer Tí Nhịp, so one query can reach several songs by singer, while "disco" stands
// in a single name.
std::shared_ptr<SongData> Catalogue() {
    return MakeCatalogue({
        {.id = "xeo", .week = 0, .name = "Bánh Xèo Boogie", .singer = "Tí Nhịp"},
        {.id = "oc", .week = 1, .name = "Ốc Sên Tăng Tốc", .singer = "Tí Nhịp"},
        {.id = "den", .week = 1, .name = "Đèn Pin Disco", .singer = "Captain Quạt Máy"},
        {.id = "nhip", .week = 2, .name = "Nhịp Cầu Tre", .singer = "Dưa Leo Band"},
        {.id = "comet", .week = 2, .name = "Pickled Comet", .singer = "Hủ Tiếu Crew"},
    });
}

// The fixture object is new for each test, so the view starts without search text left by an
// earlier test. The two raw pointers are set in SetUp and are not deleted here.
class SongSearch : public LevelStateTest {
protected:
    void SetUp() override {
        LevelStateTest::SetUp();
        level = MakeLevel(Catalogue());
        list = eng::GameObject::Create("list")->AddComponent<ListSongController>(view, level->GetSongData());
        world.RunFrames(1);
    }
    // Calls are not independent: the list keeps its last result, and a following query that
    // contains the last one looks only there. Toggle first when a search must see every song.
    std::vector<std::string> Search(const std::string& query) { return Ids(list->SearchSongs(query)); }

    LevelController* level = nullptr;
    std::shared_ptr<FakeSongListView> view = std::make_shared<FakeSongListView>();
    ListSongController* list = nullptr;
};

// The ids are compared as an ordered vector, so a case fails when the right songs come in the
// wrong order.
struct SearchCase {
    const char* query;
    std::vector<std::string> ids;
};

// "đ" has no accent that Unicode decomposition could strip, so "den" finds "Đèn" only if that
// letter is mapped to "d" by itself. "ố" carries two marks, and both have to go.
TEST_F(SongSearch, FoldsAccentsAndCaseOnBothSides) {
    const SearchCase cases[] = {
        {"banh", {"xeo"}},
        {"BÁNH XÈO", {"xeo"}},
        {"oc sen", {"oc"}},
        {"ốc", {"oc"}},
        {"den pin", {"den"}},
        {"đèn", {"den"}},
        {"DEN", {"den"}},
        {"quat may", {"den"}},
        {"tieu", {"comet"}},
        // Name matches first, then singer matches; "nhip" is both a name and a singer.
        {"nhip", {"nhip", "xeo", "oc"}},
        {"zzz", {}},
    };
    for (const SearchCase& c : cases) {
        list->onToggleSearchBySongName();  // every query from the whole list
        EXPECT_EQ(Search(c.query), c.ids) << c.query;
    }
}

TEST_F(SongSearch, AGrowingQuerySearchesOnlyTheLastResult) {
    EXPECT_EQ(Search("c"), (std::vector<std::string>{"oc", "den", "nhip", "comet"}));
    // A song added now matches "co" but is not in the last result.
    auto late = std::make_shared<Song>("late", "", "Coconut Drum", "", false, false, true, true);
    level->listSong.push_back(late);
    // Of the four songs found by "c", "Disco" and "Comet" contain "co"; "Oc Sen Tang Toc" and
    // "Nhip Cau Tre" do not.
    EXPECT_EQ(Search("co"), (std::vector<std::string>{"den", "comet"}));
    EXPECT_EQ(Search("o"), (std::vector<std::string>{"xeo", "oc", "den", "comet", "late", "nhip"}))
        << "a query that does not contain the last one searches the whole list again";
    list->onToggleSearchBySinger();
    EXPECT_EQ(Search("oco"), (std::vector<std::string>{"late"})) << "a toggle starts from the whole list";
}

// The search keeps what it made of each song's names between keystrokes: a song renamed, or
// the songs put in another order, is searched as it is now.
TEST_F(SongSearch, ARenamedSongIsFoundByItsNewName) {
    EXPECT_EQ(Search("disco"), (std::vector<std::string>{"den"}));
    auto den = std::find_if(level->listSong.begin(), level->listSong.end(), [](const SongPtr& s) { return s->id == "den"; });
    // Stops the test here if the song is missing, because the next lines dereference the iterator.
    ASSERT_NE(den, level->listSong.end());
    (*den)->songName = "Đèn Pin Tango";
    (*den)->UpdateSearchNames();
    list->onToggleSearchBySongName();
    EXPECT_EQ(Search("TANGO"), (std::vector<std::string>{"den"}));
    // Toggling again makes "disco" run over every song, so an empty result can only come from the
    // names and not from narrowing.
    list->onToggleSearchBySongName();
    EXPECT_TRUE(Search("disco").empty()) << "the old name still matches";
}

TEST_F(SongSearch, AGrowingQueryAfterTheSongsMovedFindsTheSameSongs) {
    EXPECT_EQ(Search("c"), (std::vector<std::string>{"oc", "den", "nhip", "comet"}));
    // Reversing breaks any remembered positions. The matches for "c" stood at 1 to 4; in the new
    // order those places hold nhip, den, oc and xeo, so narrowing by position would lose comet.
    std::reverse(level->listSong.begin(), level->listSong.end());
    EXPECT_EQ(Search("co"), (std::vector<std::string>{"comet", "den"})) << "in the songs' new order";
}

TEST_F(SongSearch, SearchTabShowsTheResultOrTheInformText) {
    view->searchText = "disco";
    list->searchSong();
    EXPECT_EQ(view->RowIds(), (std::vector<std::string>{"den"}));
    EXPECT_FALSE(view->informVisible);
    // The new text contains "disco", so it narrows the single row already found, and that name
    // does not hold the longer word.
    view->searchText = "discotheque";
    list->searchSongValueChange();
    EXPECT_TRUE(view->RowIds().empty());
    EXPECT_TRUE(view->informVisible);
    EXPECT_EQ(list->currentTab, ListSongController::ALL_SONGS) << "searching keeps the tab";

    view->searchText = "";
    list->searchSong();
    EXPECT_EQ(view->RowIds().size(), 5u) << "an empty field shows the current tab";
    EXPECT_FALSE(view->informVisible);
}

}  // namespace
