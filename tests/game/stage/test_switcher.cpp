// The timed stage switcher on its own: its timetable as a stage file gives it, the window of
// rows it keeps loaded, and rows whose stage is not there.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <string>
#include <vector>

#include "StageFixture.h"
#include "engine/ui/UI.h"
#include "game/battle/stage/characters/Character.h"
#include "game/battle/stage/switcher/AllModLoader.h"
#include "game/state/ui/AlphaLoading.h"

namespace bb::test {
namespace {

// Reads timetables for the stage switcher and runs its preload routine by ticking the world,
// without a battle. Row stages are registered as built-in resources under "maps/", so the loader
// finds them by path as it would find files, and an unregistered id stands for a missing stage. A
// table is read and cleaned first, then the loader fills the rows from its current index up to its
// pool size, and the tests look at which rows hold a map. This constant supplies both singers,
// which a stage outside the rows folder needs to load without an error.
constexpr const char* kSingers = R"("myPlayer": {"character": "sample-pl"}, "opPlayer": {"character": "sample-op"})";

class Switcher : public StageKeysTest {
protected:
    // Row stages "maps/row<i>" built in code, each with the two sample singers.
    void RegisterRows(int count) {
        for (int i = 0; i < count; ++i) {
            const std::string path = "maps/row" + std::to_string(i);
            // Registers a factory, not a finished stage, and captures the path by value because
            // the loop's string is gone when the factory runs.
            eng::Resources::RegisterBuiltIn<MapData>(path, [path] {
                return MapData::FromJson(std::string("{") + kSingers + "}", path);
            });
        }
    }
    // A stage whose switcher has a row at every 10 s for each id.
    AllModLoader* BuildSwitcher(const std::vector<std::string>& ids, int poolSize = 5) {
        nlohmann::json rows = nlohmann::json::array();
        for (std::size_t i = 0; i < ids.size(); ++i) rows.push_back({{"time", 10 * i}, {"mapId", ids[i]}});
        const nlohmann::json table{{"mapPoolSize", poolSize}, {"listMapId", rows}};
        // Build takes the stage's extra keys as text, so the table is written out as the value of
        // "allModLoader".
        MapData* stage = Build("\"allModLoader\": " + table.dump());
        // Null when the stage did not build or has no switcher, so callers assert it first.
        return stage ? stage->allModLoader.get() : nullptr;
    }
    // Gives up after 120 ticks, so a load that never ends fails the test and does not hang it.
    bool TickUntilLoaded(AllModLoader& loader) {
        for (int i = 0; i < 120 && !loader.isLoadMapDone; ++i) world.Tick();
        return loader.isLoadMapDone;
    }
    // Lists positions in the timetable, not the numbers in the row names, for the rows whose map
    // is set.
    static std::vector<int> LoadedRows(AllModLoader& loader) {
        std::vector<int> out;
        for (std::size_t i = 0; i < loader.listMapId.size(); ++i)
            if (loader.listMapId[i].map) out.push_back(static_cast<int>(i));
        return out;
    }
};

struct TableCase {
    const char* name;
    const char* json;
    std::vector<std::string> ids;  // the rows kept, in order; empty: no switcher
    // Checked only for cases that keep rows; where no table is expected the 0 is not looked at.
    int poolSize;
    const char* warning;  // "" for none
};

// Three rules run through the cases: a pool size outside 2..16 or of the wrong type falls back to
// 5, a bad row is dropped while the others stay, and a table left with no row gives no table at
// all.
TEST_F(Switcher, TheStageFilesTimetableIsBoundedAndInTimeOrder) {
    const TableCase cases[] = {
        {"plain", R"({"listMapId": [{"time": 0, "mapId": "a"}, {"time": 5.5, "mapId": "rows/b"}]})", {"a", "rows/b"}, 5,
         ""},
        {"own pool", R"({"mapPoolSize": 3, "listMapId": [{"time": 0, "mapId": "a"}]})", {"a"}, 3, ""},
        {"pool too small", R"({"mapPoolSize": 1, "listMapId": [{"time": 0, "mapId": "a"}]})", {"a"}, 5,
         "mapPoolSize must be 2..16"},
        {"pool too big", R"({"mapPoolSize": 1e12, "listMapId": [{"time": 0, "mapId": "a"}]})", {"a"}, 5,
         "mapPoolSize must be 2..16"},
        {"pool not a number", R"({"mapPoolSize": "4", "listMapId": [{"time": 0, "mapId": "a"}]})", {"a"}, 5,
         "mapPoolSize must be 2..16"},
        {"negative time", R"({"listMapId": [{"time": -1, "mapId": "a"}, {"time": 2, "mapId": "b"}]})", {"b"}, 5,
         "listMapId[0] :: time must be 0..3600 s"},
        {"time past an hour", R"({"listMapId": [{"time": 0, "mapId": "a"}, {"time": 4000, "mapId": "b"}]})", {"a"}, 5,
         "listMapId[1] :: time must be 0..3600 s"},
        {"time missing", R"({"listMapId": [{"mapId": "a"}, {"time": 1, "mapId": "b"}]})", {"b"}, 5,
         "time must be 0..3600 s"},
        {"id leaving the folder", R"({"listMapId": [{"time": 0, "mapId": "../chars/x"}, {"time": 1, "mapId": "b"}]})",
         {"b"}, 5, "bad mapId \"../chars/x\""},
        {"empty segment", R"({"listMapId": [{"time": 0, "mapId": "rows//x"}, {"time": 1, "mapId": "b"}]})", {"b"}, 5,
         "bad mapId"},
        {"out of order", R"({"listMapId": [{"time": 9, "mapId": "late"}, {"time": 1, "mapId": "early"}]})",
         {"early", "late"}, 5, "rows out of time order, sorted"},
        {"no rows", R"({"listMapId": []})", {}, 0, "no usable row"},
        {"rows not a list", R"({"listMapId": {"time": 0}})", {}, 0, "listMapId must be a list of rows"},
        {"not an object", R"([1, 2])", {}, 0, "not an object"},
    };
    for (const TableCase& c : cases) {
        SCOPED_TRACE(c.name);
        // The fixture's warnings pile up across reads, so they are cleared to keep one case's
        // message from satisfying the next.
        warnings_.clear();
        std::optional<TimingTable> table = AllModLoader::ReadTable(nlohmann::json::parse(c.json), "Stage t");
        if (c.ids.empty()) {
            EXPECT_FALSE(table);
        } else {
            ASSERT_TRUE(table);
            std::vector<std::string> ids;
            for (const TimingMap& row : table->listMapId) ids.push_back(row.mapId);
            // Comparing the ids in order covers both rules at once: which rows were dropped, and
            // that rows at 9 and 1 s come out as "early", "late".
            EXPECT_EQ(ids, c.ids);
            EXPECT_EQ(table->mapPoolSize, c.poolSize);
        }
        if (*c.warning) EXPECT_NE(warnings_.find(c.warning), std::string::npos) << warnings_;
        else EXPECT_EQ(warnings_, "");
    }
    // A long timetable stops at 64 rows.
    nlohmann::json rows = nlohmann::json::array();
    // The times 0 to 69 are valid and already in order, and the repeated id is allowed, so the row
    // limit is the one thing that can shorten this table.
    for (int i = 0; i < 70; ++i) rows.push_back({{"time", i}, {"mapId", "r"}});
    std::optional<TimingTable> table = AllModLoader::ReadTable({{"listMapId", rows}}, "Stage t");
    ASSERT_TRUE(table);
    EXPECT_EQ(table->listMapId.size(), TimingTable::kMaxRows);
}

TEST_F(Switcher, EightRowsPreloadTheFirstFiveThenTheWindowMovesOn) {
    RegisterRows(8);
    AllModLoader* loader = BuildSwitcher({"row0", "row1", "row2", "row3", "row4", "row5", "row6", "row7"});
    ASSERT_TRUE(loader);
    // The loader sits on a child object of its stage, and its owner is the stage component on the
    // parent.
    EXPECT_EQ(loader->owner.get(), loader->transform().parent()->gameObject()->GetComponent<MapData>());
    world.Tick();
    AlphaLoading* overlay = AlphaLoading::Instance();
    ASSERT_TRUE(overlay);
    std::vector<std::string> texts;
    // Ticks by hand instead of using TickUntilLoaded, because the overlay's text is replaced as
    // loading goes on and has to be sampled at each tick.
    for (int i = 0; i < 120 && !loader->isLoadMapDone; ++i) {
        world.Tick();
        if (overlay->loadingText) texts.push_back(overlay->loadingText->text());
    }
    ASSERT_TRUE(loader->isLoadMapDone);
    // The window starts at index 0 and takes the default pool of five: rows 0 to 4 of the eight.
    EXPECT_EQ(LoadedRows(*loader), (std::vector<int>{0, 1, 2, 3, 4}));
    // Preloaded rows stay inactive, so a stage that is merely waiting does not show.
    for (int i : LoadedRows(*loader)) EXPECT_FALSE(loader->listMapId[i].map->gameObject()->activeSelf()) << i;
    EXPECT_NE(std::find(texts.begin(), texts.end(), "Loading map row3 - progress 0"), texts.end());
    EXPECT_NE(std::find(texts.begin(), texts.end(), "Loading map row4 - progress 100"), texts.end());

    // What a switch does with the window: the passed row goes and one more comes.
    eng::Object::Destroy(loader->listMapId[0].map->gameObject());
    // The window becomes rows 1 to 5. Rows 1 to 4 are loaded already, so row 5 is the one left to
    // bring in.
    loader->currentIndex = 1;
    // The wait is on the routine's handle, because isLoadMapDone was already set by the first load
    // and could end the loop too early.
    eng::RoutineHandle again = loader->StartRoutine(loader->Preload(false));
    for (int i = 0; i < 120 && again.running(); ++i) world.Tick();
    EXPECT_TRUE(loader->isLoadMapDone);
    EXPECT_EQ(LoadedRows(*loader), (std::vector<int>{1, 2, 3, 4, 5}));
    // Near the end the window holds what is left.
    loader->currentIndex = 6;
    again = loader->StartRoutine(loader->Preload(false));
    for (int i = 0; i < 120 && again.running(); ++i) world.Tick();
    // Five rows from index 6 would run to 10, but the table ends at 7. Rows 1 to 5 are still there
    // because the preload adds rows and does not remove passed ones; row 0 is gone because the
    // test destroyed it.
    EXPECT_EQ(LoadedRows(*loader), (std::vector<int>{1, 2, 3, 4, 5, 6, 7}));
}

TEST_F(Switcher, AMissingRowStaysEmptyAndTheOthersLoad) {
    RegisterRows(2);
    AllModLoader* loader = BuildSwitcher({"row0", "ghost", "row1"});
    ASSERT_TRUE(loader);
    // Opened after the stage is built but before the ticks, since the missing row is reported
    // while the rows load.
    eng::LogCapture log;
    ASSERT_TRUE(TickUntilLoaded(*loader));
    // Index 1 is the ghost and stays empty, and "row1" is found at index 2, its place in the
    // table.
    EXPECT_EQ(LoadedRows(*loader), (std::vector<int>{0, 2}));
    EXPECT_TRUE(log.Contains(eng::LogLevel::Error, "All mod load map fail :: maps/ghost"));
    // Without a battle nothing is shown.
    loader->SetCurrentMap();
    EXPECT_FALSE(loader->listMapId[0].map->gameObject()->activeSelf());
    EXPECT_FALSE(log.Contains(eng::LogLevel::Info, "All mod load map row0"));
}

TEST_F(Switcher, ARowsOwnSwitcherIsLeftOut) {
    // The row's own timetable names the row itself, so a switcher built inside it would load the
    // same stage again without end.
    eng::Resources::RegisterBuiltIn<MapData>("maps/nested", [] {
        return MapData::FromJson(std::string("{") + kSingers +
                                     R"(, "allModLoader": {"listMapId": [{"time": 0, "mapId": "nested"}]}})",
                                 "maps/nested");
    });
    AllModLoader* loader = BuildSwitcher({"nested"});
    ASSERT_TRUE(loader);
    ASSERT_TRUE(TickUntilLoaded(*loader));
    ASSERT_TRUE(loader->listMapId[0].map);
    EXPECT_FALSE(loader->listMapId[0].map->allModLoader);
    // Extra ticks after the load, so a nested switcher that came late would still be caught by the
    // count.
    for (int i = 0; i < 10; ++i) world.Tick();
    EXPECT_EQ(eng::FindObjectsOfType<AllModLoader>(true).size(), 1u) << "no timetable inside a row";
}

TEST_F(Switcher, OnlyARowStageMayLeaveASingerOut) {
    struct Case {
        const char* path;
        bool logged;
    };
    // The same stage text is read under two paths, so the "maps/rows/" folder alone decides
    // whether a missing singer is logged as an error.
    for (const Case& c : {Case{"maps/rows/solo", false}, Case{"maps/solo", true}}) {
        SCOPED_TRACE(c.path);
        eng::LogCapture log;
        std::shared_ptr<MapData> stage = MapData::FromJson(R"({"myPlayer": {"character": "sample-pl"}})", c.path);
        ASSERT_TRUE(stage);
        // The error is a report and not a refusal: the stage was returned in both cases, and below
        // it is built with one singer and no opponent.
        EXPECT_EQ(log.Contains(eng::LogLevel::Error, "needs a usable"), c.logged);
        MapData* made = stage->Instantiate(eng::GameObject::Create("background"));
        EXPECT_TRUE(made->myPlayer);
        EXPECT_FALSE(made->opPlayer);
    }
}

}  // namespace
}  // namespace bb::test
