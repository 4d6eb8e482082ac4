// The free-play tab strip: which tabs it builds from the catalogue and the player's favourites,
// in which order, with the search box last; how a tab turns the others off; and the list each
// tab shows.
#include "FreePlayFixture.h"

#include "game/screens/freeplay/FreePlayTabHeader.h"
#include "game/screens/freeplay/FreePlayTabHeaderController.h"
#include "game/state/scene/GameStatic.h"

namespace bb::test {
namespace {

// Runs the real level-select scene and reads the tab strip back from its objects. The
// parameterised test builds a catalogue per case, stores the favourites, enters the scene and
// compares the labels with the expected row. The other tests open the fixture's own list and
// switch tabs by setActive, by clicks or through selectListSong. Favourites are stored before the
// list opens, so that the strip can have its Favorite tab from the start.
struct StripCase {
    const char* name;
    // The third value of a song is its week's name, which becomes the tab label, and the fourth is
    // the week number that sets the tab order.
    std::vector<SongSpec> songs;
    std::vector<std::string> newSongs;
    std::vector<std::string> favourites;
    std::vector<std::string> strip;  // labels left to right; "[search]" for the box
};
void PrintTo(const StripCase& c, std::ostream* os) { *os << c.name; }

class TabStrip : public FreePlayTest, public ::testing::WithParamInterface<StripCase> {
protected:
    // Walks the strip's child objects instead of the controller's tabs, so the search box, which
    // is not a tab, is seen too and the labels come in sibling order. A child with neither
    // component adds nothing.
    std::vector<std::string> StripLabels() {
        std::vector<std::string> labels;
        FreePlayTabHeaderController* strip = eng::FindObjectsOfType<FreePlayTabHeaderController>().front();
        for (eng::Transform* child : strip->transform().children()) {
            eng::GameObject* go = child->gameObject();
            if (go->IsDestroyed()) continue;
            if (go->GetComponent<eng::InputField>())
                labels.push_back("[search]");
            else if (auto* tab = go->GetComponent<FreePlayTabHeader>())
                labels.push_back(tab->text->text());
        }
        return labels;
    }
};

TEST_P(TabStrip, BuildsTheTabsInOrderWithTheSearchBoxLast) {
    const StripCase& c = GetParam();
    for (const std::string& id : c.favourites) GameStatic::setFavoriteSong(id, true);
    auto catalogue = MakeCatalogue(c.songs);
    catalogue->listNewSongsID = c.newSongs;
    level = MakeLevel(catalogue);
    // The level is made before the scene load, so it has to be kept across it for the screen to
    // use.
    eng::DontDestroyOnLoad(level->gameObject());
    world.RegisterScene(SceneController::SCENE_LEVEL_SELECT, [this] {
        screen = FreePlayScene::Build(SceneController::SCENE_LEVEL_SELECT);
    });
    Enter(SceneController::SCENE_LEVEL_SELECT);
    world.RunFrames(2);
    EXPECT_EQ(StripLabels(), c.strip);

    // ALL starts on, alone.
    FreePlayTabHeaderController* strip = eng::FindObjectsOfType<FreePlayTabHeaderController>().front();
    // Counting every active tab catches a second one left on, which a look at the first tab alone
    // would miss.
    int on = 0;
    for (auto& tab : strip->tabs) on += tab->active ? 1 : 0;
    EXPECT_EQ(on, 1);
    EXPECT_TRUE(strip->tabs.front()->active);
    EXPECT_EQ(strip->tabs.front()->text->color(), AppConstants::MAIN_COLOR);
}

// In the second case b is new and a is a favourite, so NEW and Favorite stand between ALL and the
// weeks. The third has songs for weeks 0, 2 and 3, so the row steps from Week Zero to Week Two.
// The fourth lists week 2 first and still expects 0, 1, 2.
const StripCase kStrips[] = {
    {"NoNewSongsNoFavourites",
     {{"a", "A", "Week Zero", 0}, {"b", "B", "Week One", 1}, {"c", "C", "Week One", 1}},
     {},
     {},
     {"ALL", "Week Zero", "Week One", "[search]"}},
    {"NewSongsAndFavourites",
     {{"a", "A", "Week Zero", 0}, {"b", "B", "Week One", 1}},
     {"b"},
     {"a"},
     {"ALL", "NEW", "Favorite", "Week Zero", "Week One", "[search]"}},
    {"AWeekWithoutSongsGetsNoTab",
     {{"a", "A", "Week Zero", 0}, {"c", "C", "Week Two", 2}, {"d", "D", "Week Three", 3}},
     {},
     {"c"},
     {"ALL", "Favorite", "Week Zero", "Week Two", "Week Three", "[search]"}},
    {"WeeksInWeekOrderWhateverTheCatalogueOrder",
     {{"d", "D", "Week Two", 2}, {"a", "A", "Week Zero", 0}, {"b", "B", "Week One", 1}},
     {},
     {},
     {"ALL", "Week Zero", "Week One", "Week Two", "[search]"}},
};
INSTANTIATE_TEST_SUITE_P(Catalogues, TabStrip, ::testing::ValuesIn(kStrips),
                         [](const auto& tp) { return std::string(tp.param.name); });

TEST_F(FreePlayTest, ATabTurnsTheOthersOffOnlyWhenItWasOff) {
    OpenList();
    FreePlayTabHeaderController* strip = eng::FindObjectsOfType<FreePlayTabHeaderController>().front();
    ASSERT_GE(strip->tabs.size(), 3u);
    TabHeader& all = *strip->tabs[0];
    TabHeader& week = *strip->tabs[1];
    TabHeader& other = *strip->tabs[2];

    // A second tab forced on beside an active one: activating an active tab leaves it alone.
    other.active = true;
    all.setActive(true);
    EXPECT_TRUE(other.active) << "an active tab turned on again switched the others off";
    // This tab was off, so turning it on clears both others, including the one forced on by hand.
    week.setActive(true);
    EXPECT_FALSE(all.active);
    EXPECT_FALSE(other.active);
    EXPECT_TRUE(week.active);
    EXPECT_TRUE(week.listObjActive.front()->activeSelf());
    EXPECT_EQ(week.text->color(), AppConstants::MAIN_COLOR);
    EXPECT_EQ(all.text->color(), eng::Colors::White);
}

TEST_F(FreePlayTest, EachTabShowsItsSongs) {
    GameStatic::setFavoriteSong("mua-ha", true);
    OpenList();
    FreePlayTabHeaderController* strip = eng::FindObjectsOfType<FreePlayTabHeaderController>().front();
    // Gives the first tab with that label or null, which the callers assert against before they
    // click.
    auto tabNamed = [&](const std::string& label) -> FreePlayTabHeader* {
        for (auto& tab : strip->tabs)
            if (tab->text->text() == label) return static_cast<FreePlayTabHeader*>(tab.get());
        return nullptr;
    };
    EXPECT_EQ(ListedIds(), (std::vector<std::string>{"tutorial", "bien-xanh", "gio-dem", "mua-ha", "pack-song"}));

    FreePlayTabHeader* week1 = tabNamed("Dưa Leo");
    ASSERT_TRUE(week1);
    Click(week1->gameObject());
    EXPECT_TRUE(week1->active);
    EXPECT_EQ(ListedIds(), (std::vector<std::string>{"bien-xanh", "gio-dem"}));
    EXPECT_EQ(ShownRows().size(), 2u) << "the list view follows the list";

    FreePlayTabHeader* favourites = tabNamed("Favorite");
    ASSERT_TRUE(favourites);
    Click(favourites->gameObject());
    EXPECT_TRUE(favourites->active);
    EXPECT_FALSE(week1->active);
    EXPECT_EQ(ListedIds(), std::vector<std::string>{"mua-ha"});

    Click(strip->tabs.front()->gameObject());
    EXPECT_EQ(ListedIds().size(), 5u);
}

TEST_F(FreePlayTest, SelectingTheListAlreadyShownDoesNothing) {
    OpenList();
    EXPECT_EQ(screen->currentList, 1) << "the first call at start always runs";
    // Puts week 2's single song in the list while the screen still counts list 1 as shown. A
    // reload by the next call would then show up as a different list.
    List().LoadListSongWeek(2);
    screen->selectListSong(1);
    EXPECT_EQ(ListedIds(), std::vector<std::string>{"mua-ha"}) << "the same list again reloaded it";
    screen->selectListSong(2);
    EXPECT_EQ(screen->currentList, 2);
    EXPECT_TRUE(ListedIds().empty()) << "no favourites";
}

}  // namespace
}  // namespace bb::test
