// The search box of the free-play screen: a real text field the player types into, searching
// song names and singers with accents folded as each key goes in, narrowing and widening again,
// and going back to the tab shown when emptied.
#include "FreePlayFixture.h"

#include <SDL.h>

namespace bb::test {
namespace {

struct Keystroke {
    std::string text;  // typed; empty: the key below
    eng::Key key = 0;
    std::string field;  // the box's text after it
    std::vector<std::string> ids;
};

TEST_F(FreePlayTest, SearchesAsThePlayerTypes) {
    OpenList();
    const std::vector<std::string> all{"tutorial", "bien-xanh", "gio-dem", "mua-ha", "pack-song"};
    TapSearchBox();
    ASSERT_TRUE(SearchBox().isFocused());

    const Keystroke keys[] = {
        {"L", 0, "L", {"bien-xanh", "gio-dem", "pack-song"}},  // singers, any case
        {"e", 0, "Le", {"bien-xanh", "gio-dem"}},
        {"o", 0, "Leo", {"bien-xanh", "gio-dem"}},
        {"", SDLK_BACKSPACE, "Le", {"bien-xanh", "gio-dem"}},
        {"", SDLK_BACKSPACE, "L", {"bien-xanh", "gio-dem", "pack-song"}},  // widened again
        {"", SDLK_BACKSPACE, "", all},                                     // back to ALL
        {"đ", 0, "đ", {"tutorial", "gio-dem", "bien-xanh"}},  // names first, then singers
        {"", SDLK_BACKSPACE, "", all},
        {"Gió", 0, "Gió", {"gio-dem"}},  // accents typed fold too
        {"", SDLK_HOME, "Gió", {"gio-dem"}},
        {"xa ", 0, "xa Gió", {}},                                         // in at the caret
        {"", SDLK_DELETE, "xa ió", {}},
    };
    int i = 0;
    for (const Keystroke& k : keys) {
        if (k.key) {
            Key(k.key);
        } else {
            Type(k.text);
        }
        EXPECT_EQ(SearchBox().text(), k.field) << "keystroke " << i;
        EXPECT_EQ(ListedIds(), k.ids) << "keystroke " << i << " (" << SearchBox().text() << ")";
        std::vector<std::string> shown;
        for (SongUI* row : ShownRows()) shown.push_back(row->songID);
        EXPECT_EQ(shown, k.ids) << "the rows follow the list, keystroke " << i;
        ++i;
    }
    EXPECT_TRUE(eng::FindObjectsOfType<eng::RecyclingListView>().front()->count() == 0);
    const eng::GameObject* inform = eng::GameObject::Find("Inform");
    ASSERT_TRUE(inform);
    EXPECT_TRUE(inform->activeSelf()) << "nothing found says so";
}

TEST_F(FreePlayTest, PastedTextSearchesAtOnce) {
    OpenList();
    TapSearchBox();
    SearchBox().Paste("mùa\nhạ");
    world.Tick();
    EXPECT_EQ(SearchBox().text(), "mùahạ") << "one line";
    Key(SDLK_LEFT);
    Key(SDLK_LEFT);
    Type(" ");
    EXPECT_EQ(SearchBox().text(), "mùa hạ");
    EXPECT_EQ(ListedIds(), std::vector<std::string>{"mua-ha"});
}

}  // namespace
}  // namespace bb::test
