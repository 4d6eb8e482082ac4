// The free-play list with the keyboard: Up and Down move a marked focus between the rows,
// scrolling so the focused row shows whole, and Enter or Space presses that row's main
// button (Play when unlocked, its ad when locked).
#include "FreePlayFixture.h"

#include <SDL.h>

#include "game/screens/freeplay/FreePlayTabHeader.h"
#include "game/screens/freeplay/FreePlayTabHeaderController.h"
#include "game/state/scene/GameStatic.h"
#include "game/state/catalogue/LevelController.h"

namespace bb::test {
namespace {

using SC = SceneController;

std::vector<SongSpec> ManySongs(int count) {
    static std::vector<std::string> names;
    names.clear();
    names.reserve(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i) names.push_back("song-" + std::to_string(100 + i));
    std::vector<SongSpec> songs;
    for (const std::string& name : names) songs.push_back({name.c_str(), name.c_str(), "Dưa Leo", 1});
    return songs;
}

class FreePlayKeys : public FreePlayTest {
protected:
    eng::RecyclingListView& View() { return *eng::FindObjectsOfType<eng::RecyclingListView>().front(); }
    // The shown rows whose focus frame is on.
    std::vector<int> MarkedRows() {
        std::vector<int> marked;
        eng::RecyclingListView& view = View();
        for (int r = view.visibleRange().first; r <= view.visibleRange().last; ++r) {
            eng::GameObject* cell = view.GetCell(r);
            SongUI* row = cell ? cell->GetComponent<SongUI>() : nullptr;
            if (row && row->focusFrame && row->focusFrame->activeInHierarchy()) marked.push_back(r);
        }
        return marked;
    }
    bool ShownWhole(int row) {
        eng::GameObject* cell = View().GetCell(row);
        if (!cell) return false;
        const eng::Rect port = eng::RectTransform::Of(View().gameObject())->GetScreenBounds();
        const eng::Rect box = eng::RectTransform::Of(cell)->GetScreenBounds();
        constexpr float kSlack = 0.5f;
        return box.y >= port.y - kSlack && box.y + box.height <= port.y + port.height + kSlack;
    }
    void Press(eng::Key key, int times) {
        for (int i = 0; i < times; ++i) Key(key);
    }
};

struct FocusStep {
    eng::Key key;
    int times;
    int focused;  // row index; -1 for the last row
};

TEST_F(FreePlayKeys, ArrowsMoveAMarkedFocusThatScrollsIntoView) {
    OpenList(SceneController::SCENE_LEVEL_SELECT, ManySongs(30));
    const int last = View().count() - 1;
    ASSERT_GT(last, View().visibleRange().last) << "the list must be longer than the screen";
    EXPECT_TRUE(MarkedRows().empty()) << "no row is focused before a key";

    const FocusStep steps[] = {
        {SDLK_DOWN, 1, 0},     // the first key focuses the first row shown
        {SDLK_DOWN, 1, 1},  {SDLK_UP, 1, 0},
        {SDLK_UP, 2, 0},       // held at the top
        {SDLK_DOWN, 12, 12},   // past the screen's bottom: the list follows
        {SDLK_DOWN, 40, -1},   // held at the bottom
        {SDLK_UP, 3, -4},      {SDLK_UP, 40, 0},  // all the way back up
    };
    int i = 0;
    for (const FocusStep& step : steps) {
        Press(step.key, step.times);
        world.Tick();
        const int want = step.focused < 0 ? last + 1 + step.focused : step.focused;
        EXPECT_EQ(MarkedRows(), std::vector<int>{want}) << "step " << i;
        EXPECT_TRUE(ShownWhole(want)) << "step " << i << ": row " << want << " is off the screen";
        ++i;
    }
}

TEST_F(FreePlayKeys, ANewListDropsTheFocus) {
    OpenList();
    Press(SDLK_DOWN, 3);
    ASSERT_EQ(MarkedRows(), std::vector<int>{2});
    TapSearchBox();
    Type("Leo");
    world.Tick();
    EXPECT_TRUE(MarkedRows().empty()) << "the old row number means another song now";
}

// Left and Right go through the tab strip in its order; past the last tab the search box takes
// the keys, and Left from the first tab wraps to the last.
TEST_F(FreePlayKeys, LeftAndRightWalkTheTabsThenTheSearchBox) {
    OpenList();
    FreePlayTabHeaderController* strip = eng::FindObjectsOfType<FreePlayTabHeaderController>().front();
    std::vector<std::string> labels;
    for (const auto& tab : strip->tabs)
        if (tab && tab->gameObject()->activeInHierarchy()) labels.push_back(tab->text->text());
    ASSERT_GE(labels.size(), 3u) << "ALL and a tab per week with songs";
    auto activeLabel = [&] {
        for (const auto& tab : strip->tabs)
            if (tab && tab->active) return tab->text->text();
        return std::string("<none>");
    };
    ASSERT_EQ(activeLabel(), labels.front());

    for (std::size_t i = 1; i < labels.size(); ++i) {
        Key(SDLK_RIGHT);
        EXPECT_EQ(activeLabel(), labels[i]) << "Right " << i;
    }
    EXPECT_EQ(ListedIds(), (std::vector<std::string>{"pack-song"})) << "the last week's tab lists its songs";
    ASSERT_FALSE(SearchBox().isFocused());
    Key(SDLK_RIGHT);
    EXPECT_TRUE(SearchBox().isFocused()) << "past the last tab, the search box";
    Type("Gió");
    EXPECT_EQ(ListedIds(), (std::vector<std::string>{"gio-dem"}));
    Key(SDLK_RETURN);
    EXPECT_FALSE(SearchBox().isFocused()) << "Enter leaves the box for the list's keys";

    SearchBox().setText("");
    world.RunFrames(2);
    strip->tabs.front()->GetComponent<FreePlayTabHeader>()->onClick.Invoke();
    world.Tick();
    Key(SDLK_LEFT);
    EXPECT_EQ(activeLabel(), labels.back()) << "Left from the first tab wraps to the last";
}

// The two-player list: Enter on a row opens the side picker with its rim on Play; Tab walks the
// two singers, Enter picks the marked one, Escape closes the picker and the rows have the keys
// again.
TEST_F(FreePlayKeys, TheTwoPlayerPickerByTheKeys) {
    GameStatic::setSongStatus(GameStatic::MakeKeyForTwoDuelerMode("bien-xanh"), 1);
    OpenList(SceneController::SCENE_LEVEL_SELECT_TWO_DUELER);
    LevelController::ins->isSelectPlayer1 = true;
    Press(SDLK_DOWN, 2);  // bien-xanh, the second row
    ASSERT_EQ(MarkedRows(), std::vector<int>{1});
    Key(SDLK_RETURN);
    eng::GameObject* picker = eng::GameObject::Find("TwoDuelerSongUIDetail")->transform().Find("Container")->gameObject();
    ASSERT_TRUE(picker->activeInHierarchy()) << "Enter on the row did not open the side picker";
    auto marked = [picker] {
        std::vector<std::string> names;
        for (eng::Button* button : picker->GetComponentsInChildren<eng::Button>())
            if (eng::Transform* mark = button->transform().Find("FocusMark"); mark && mark->gameObject()->activeInHierarchy())
                names.push_back(button->gameObject()->name());
        return names;
    };
    EXPECT_EQ(marked(), std::vector<std::string>{"Play"});
    Key(SDLK_TAB);
    EXPECT_EQ(marked(), std::vector<std::string>{"Character2"});
    Key(SDLK_RETURN);
    EXPECT_FALSE(LevelController::ins->isSelectPlayer1) << "Enter did not pick the marked side";
    EXPECT_TRUE(picker->activeInHierarchy());
    Key(SDLK_DOWN);
    EXPECT_EQ(MarkedRows(), std::vector<int>{1}) << "the rows moved under the open picker";

    Key(SDLK_ESCAPE);
    EXPECT_FALSE(picker->activeInHierarchy());
    EXPECT_FALSE(screen->isChangingScene) << "the Escape that closed the picker also left the list";
    Key(SDLK_DOWN);
    EXPECT_EQ(MarkedRows(), std::vector<int>{2});
}

struct PressCase {
    const char* name;
    eng::Key key;
    int downs;           // Down presses before it
    bool typingInSearch;  // the search box has the keys
    int adsWatched;      // on gio-dem afterwards
    const char* starts;  // the song the game scene loads for; "" for none
};
void PrintTo(const PressCase& c, std::ostream* os) { *os << c.name; }

class PressFocused : public FreePlayKeys, public ::testing::WithParamInterface<PressCase> {};

TEST_P(PressFocused, PressesTheFocusedRowsMainButton) {
    const PressCase& c = GetParam();
    GameStatic::setSongStatus("mua-ha", 1);
    network.SetWhenEmpty({true, eng::ScriptedShow::Watched});
    MakeAds();
    OpenList();
    ASSERT_TRUE(RowOf("gio-dem")->unlockButton->activeSelf()) << "gio-dem starts locked";
    ASSERT_FALSE(RowOf("mua-ha")->unlockButton->activeSelf());
    if (c.typingInSearch) {
        Press(SDLK_DOWN, c.downs);
        TapSearchBox();
        ASSERT_TRUE(SearchBox().isFocused());
    }
    Press(SDLK_DOWN, c.downs);
    Key(c.key);
    world.RunFrames(120);

    EXPECT_EQ(GameStatic::getNumberAdsOfSong("gio-dem"), c.adsWatched);
    EXPECT_EQ(built[SC::SCENE_GAME] > 0, *c.starts != '\0');
    if (*c.starts) {
        EXPECT_EQ(level->listSong[level->currentSongId]->id, c.starts);
    }
}

// Rows in the ALL tab: tutorial, bien-xanh, gio-dem, mua-ha, pack-song.
const PressCase kPresses[] = {
    {"EnterPlaysAnUnlockedRow", SDLK_RETURN, 4, false, 0, "mua-ha"},
    {"KeypadEnterToo", SDLK_KP_ENTER, 4, false, 0, "mua-ha"},
    {"SpaceWatchesTheAdOfALockedRow", SDLK_SPACE, 3, false, 1, "gio-dem"},
    {"NothingFocusedPressesNothing", SDLK_RETURN, 0, false, 0, ""},
    {"KeysInTheSearchBoxAreTyping", SDLK_SPACE, 4, true, 0, ""},
};
INSTANTIATE_TEST_SUITE_P(Rows, PressFocused, ::testing::ValuesIn(kPresses),
                         [](const auto& tp) { return std::string(tp.param.name); });

}  // namespace
}  // namespace bb::test
