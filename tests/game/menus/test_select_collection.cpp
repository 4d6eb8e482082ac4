// A panel's collection file as it may come: entries that name no safe model, repeats, bounds on
// the coin price, faceless cells, an unknown folder and text that is not a collection.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/base/Log.h"
#include "engine/core/scene/Resources.h"
#include "game/screens/select/SelectCollection.h"

namespace bb {
namespace {

// Keeps the order of the collection, so one comparison covers the selection, the order and the
// duplicates.
std::vector<std::string> Ids(const SelectCollection& c) {
    std::vector<std::string> ids;
    for (const auto& r : c.collection.characterResources) ids.push_back(r->id);
    return ids;
}

// The shipped models, for their icons.
class SelectCollectionFile : public ::testing::Test {
protected:
    // The resource root is global state. TearDown puts it back so that later tests in the same
    // program do not read from this folder.
    void SetUp() override { eng::Resources::SetRoot(std::string(BEATBOUT_BIN_DIR) + "/../content"); }
    void TearDown() override { eng::Resources::Reset(); }
};

// Seven entries go in and two come out. The path that climbs out of the folder, the entry without
// an id, the bare number and the id with a slash are dropped, and so is the repeat of pl-mai.
TEST_F(SelectCollectionFile, KeepsSafeDistinctModelsInOrderWithTheirDetails) {
    eng::LogCapture log;
    auto c = SelectCollection::FromJson(R"({"folder": "chars", "characterResources": [
        {"id": "pl-mai", "name": "Mai", "coin": 5000000},
        {"id": "../outside"}, {"name": "no id"}, 7, {"id": "chars/pl-mai"},
        {"id": "pl-bibi", "coin": -4, "eventId": "spring", "icon": false},
        {"id": "pl-mai", "name": "again"}]})",
                                        "collections/test");
    ASSERT_TRUE(c);
    EXPECT_EQ(Ids(*c), (std::vector<std::string>{"pl-mai", "pl-bibi"}));
    ASSERT_TRUE(c->Find("pl-mai") && c->Find("pl-bibi"));
    // The first entry wins: the repeat named "again" must not overwrite it.
    EXPECT_EQ(c->Find("pl-mai")->name, "Mai");
    // Prices are held between 0 and 1000000, so 5000000 is cut down and the -4 below becomes 0. An
    // out-of-range price does not cost the entry its place.
    EXPECT_EQ(c->Find("pl-mai")->coin, 1000000) << "a price is bounded";
    EXPECT_EQ(c->Find("pl-bibi")->coin, 0);
    EXPECT_EQ(c->Find("pl-bibi")->name, "pl-bibi") << "no name: the id";
    EXPECT_EQ(c->Find("pl-bibi")->eventId, "spring");
    EXPECT_TRUE(c->collection.characterResources[0]->Icon()) << "a model's own face";
    EXPECT_FALSE(c->collection.characterResources[1]->Icon()) << "a faceless cell";
    EXPECT_TRUE(log.Contains(eng::LogLevel::Warning, "SelectCollection :: entry left out :: collections/test :: ../outside"));
}

// Unreadable text, a list at the top or an unknown folder gives null. Missing or malformed entries
// still give a collection, only an empty one, and the last case shows that the folder may be left
// out.
TEST_F(SelectCollectionFile, RefusesWhatIsNoCollection) {
    struct Case {
        const char* name;
        const char* text;
        bool made;
    };
    const Case cases[] = {
        {"NotJson", "{\"folder\": ", false},
        {"AList", "[1, 2]", false},
        {"UnknownFolder", R"({"folder": "maps", "characterResources": []})", false},
        {"NoEntries", R"({"folder": "notes"})", true},
        {"EntriesNotAList", R"({"characterResources": {"id": "x"}})", true},
    };
    for (const Case& c : cases) {
        auto made = SelectCollection::FromJson(c.text, "collections/test");
        EXPECT_EQ(made != nullptr, c.made) << c.name;
        if (made) {
            EXPECT_TRUE(made->collection.characterResources.empty()) << c.name;
        }
    }
}

TEST_F(SelectCollectionFile, StopsAtItsEntryLimit) {
    std::string text = R"({"folder": "chars", "characterResources": [)";
    // The loop runs to kMaxEntries inclusive and so writes one entry too many, m0 up to the limit
    // itself. The ids have no models behind them, which shows that loading does not require any.
    for (int i = 0; i <= SelectCollection::kMaxEntries; ++i) text += (i ? "," : "") + ("{\"id\": \"m" + std::to_string(i) + "\"}");
    text += "]}";
    auto c = SelectCollection::FromJson(text, "collections/big");
    ASSERT_TRUE(c);
    EXPECT_EQ(c->collection.characterResources.size(), static_cast<std::size_t>(SelectCollection::kMaxEntries));
}

}  // namespace
}  // namespace bb
