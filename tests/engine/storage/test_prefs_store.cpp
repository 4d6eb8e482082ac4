/*
 * Checks a key and value store that answers from memory and writes to an SQLite file on Save, plus
 * the static Prefs calls that forward to one chosen store. Many tests write through one
 * PrefsStore, let its scope close it, then open another on the same file, so what the second one
 * reads must have come from disk. ExternalDb opens the file separately to hold a lock or change a
 * row. The data folder and the store in use are shared by the whole process, so tests that set
 * them reset them at the end.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <variant>
#include <vector>

#include "ExternalDb.h"
#include "StorageTestDir.h"
#include "engine/core/base/Log.h"
#include "engine/storage/DataFolder.h"
#include "engine/storage/FileIO.h"
#include "engine/storage/Prefs.h"
#include "engine/storage/PrefsStore.h"

namespace eng {
namespace {

namespace fs = std::filesystem;
using test::ExternalDb;
using namespace std::string_literals;

class PrefsStoreTest : public test::StorageTestDir {
protected:
    fs::path File() const { return Dir() / "prefs.db"; }
};

using Value = std::variant<int, float, std::string>;

struct Entry {
    std::string key;
    Value value;
};

void Put(PrefsStore& store, const Entry& e) {
    // The type held by the variant picks the setter, so the type stored under the key follows from
    // how the entry was written: 0 is an int, 0.1f a float.
    if (auto* i = std::get_if<int>(&e.value)) store.SetInt(e.key, *i);
    else if (auto* f = std::get_if<float>(&e.value)) store.SetFloat(e.key, *f);
    else store.SetString(e.key, std::get<std::string>(e.value));
}

// Reads the entry back with the getter of its own type.
void ExpectHolds(const PrefsStore& store, const Entry& e) {
    SCOPED_TRACE("key \"" + e.key + "\"");
    ASSERT_TRUE(store.HasKey(e.key));
    if (auto* i = std::get_if<int>(&e.value)) {
        // The getters return their default for a missing key or another type. 12345 is not among
        // the stored values, so falling back to it cannot pass.
        EXPECT_EQ(store.GetInt(e.key, 12345), *i);
    } else if (auto* f = std::get_if<float>(&e.value)) {
        float got = store.GetFloat(e.key, 12345.f);
        // NaN is not equal to itself, so a plain comparison would fail even when the value was
        // kept.
        if (std::isnan(*f)) EXPECT_TRUE(std::isnan(got));
        else EXPECT_EQ(got, *f);  // exact: a float survives the trip through a double
    } else {
        EXPECT_EQ(store.GetString(e.key, "default"), std::get<std::string>(e.value));
    }
}

const std::vector<Entry> kTypedEntries = {
    {"int.zero", 0},
    {"int.negative", -1},
    {"int.min", std::numeric_limits<int>::min()},
    {"int.max", std::numeric_limits<int>::max()},
    {"float.tenth", 0.1f},
    {"float.negative.huge", -3.4e38f},
    {"float.tiny", std::numeric_limits<float>::denorm_min()},
    {"float.infinity", std::numeric_limits<float>::infinity()},
    {"float.nan", std::numeric_limits<float>::quiet_NaN()},
    {"string.empty", ""s},
    {"string.vietnamese", "Tiếng Việt có dấu"s},
    {"string.nul.inside", "a\0b"s},
    {"string.json", R"({"score": 12, "name": "x'y"})"s},
    {"string.long", std::string(200000, 'x')},
};

TEST_F(PrefsStoreTest, EveryTypeRoundTripsAcrossReopen) {
    {
        // The scope ends the first store before the file is opened again below.
        PrefsStore store(File());
        ASSERT_TRUE(store.IsOpen());
        for (const Entry& e : kTypedEntries) Put(store, e);
        // Readable at once, before any save.
        for (const Entry& e : kTypedEntries) ExpectHolds(store, e);
        ASSERT_TRUE(store.Save());
    }
    // Started before the reopening so that messages from the constructor are caught.
    LogCapture log;
    PrefsStore reopened(File());
    for (const Entry& e : kTypedEntries) ExpectHolds(reopened, e);
    EXPECT_FALSE(log.Contains(LogLevel::Warning, "")) << "a clean file reopens without complaint";
    EXPECT_FALSE(log.Contains(LogLevel::Error, ""));
}

// Keys come from outside (song ids, player names): none of them may be read as SQL.
TEST_F(PrefsStoreTest, AwkwardKeysRoundTrip) {
    // Each is a legal key, the empty one included. Some would end a quoted string if pasted into a
    // statement, others hold wildcard characters, and the one with a NUL must not be cut short.
    const std::vector<std::string> keys = {
        "it's",
        "\"double quoted\"",
        "'); DROP TABLE prefs; --",
        "x' OR '1'='1",
        "key WHERE 1=1; DELETE FROM prefs",
        "%_*?[]",
        "back\\slash",
        "Bài hát 🎵 số 1",
        "",
        "  padded  ",
        "tab\tnew\nline",
        "a\0b"s,
        "a",  // must stay apart from "a\0b"
        std::string(5000, 'k'),
    };
    {
        PrefsStore store(File());
        // Each key gets its own number, so two keys folded into one would show: the later value
        // would be read back under the earlier key.
        for (size_t i = 0; i < keys.size(); ++i) store.SetInt(keys[i], static_cast<int>(i) + 100);
        ASSERT_TRUE(store.Save());
    }
    PrefsStore reopened(File());
    for (size_t i = 0; i < keys.size(); ++i) {
        SCOPED_TRACE("key #" + std::to_string(i));
        EXPECT_EQ(reopened.GetInt(keys[i], -1), static_cast<int>(i) + 100);
    }
    // The table is still there and still writable after all that.
    reopened.SetString("after", "ok");
    EXPECT_TRUE(reopened.Save());
}

TEST_F(PrefsStoreTest, UnsavedChangesAreLostOnReopen) {
    {
        PrefsStore store(File());
        store.SetInt("kept", 1);
        store.SetString("deleted.unsaved", "still here");
        ASSERT_TRUE(store.Save());
        // From here the three kinds of change are left pending: an overwrite, a new key and a
        // delete. Each is checked after the reopening.
        store.SetInt("kept", 2);
        store.SetFloat("new", 1.5f);
        store.DeleteKey("deleted.unsaved");
        // Closing does not save.
    }
    PrefsStore reopened(File());
    EXPECT_EQ(reopened.GetInt("kept"), 1);
    EXPECT_FALSE(reopened.HasKey("new"));
    EXPECT_EQ(reopened.GetString("deleted.unsaved"), "still here");
}

TEST_F(PrefsStoreTest, DeletesPersistAfterSave) {
    {
        PrefsStore store(File());
        store.SetInt("a", 1);
        store.SetInt("b", 2);
        store.SetInt("c", 3);
        ASSERT_TRUE(store.Save());
        store.DeleteKey("b");
        // Deleting a key that does not exist must not spoil the save that follows.
        store.DeleteKey("never.there");
        // The delete shows in memory at once, before it is saved.
        EXPECT_FALSE(store.HasKey("b"));
        ASSERT_TRUE(store.Save());
    }
    {
        PrefsStore store(File());
        EXPECT_TRUE(store.HasKey("a"));
        EXPECT_FALSE(store.HasKey("b"));
        EXPECT_EQ(store.GetInt("b", -7), -7);
        EXPECT_EQ(store.GetInt("c"), 3);
        // Keys set after DeleteAll survive it; everything before is gone.
        store.SetInt("before", 1);
        // The order matters: "before" was never saved and has to vanish with the saved keys, while
        // "after" is set later and must be kept.
        store.DeleteAll();
        store.SetInt("after", 9);
        EXPECT_FALSE(store.HasKey("a"));
        ASSERT_TRUE(store.Save());
    }
    {
        PrefsStore store(File());
        EXPECT_FALSE(store.HasKey("a"));
        EXPECT_FALSE(store.HasKey("c"));
        EXPECT_FALSE(store.HasKey("before"));
        EXPECT_EQ(store.GetInt("after"), 9);
        // The earlier DeleteAll was followed by a new key; this one checks that a save can leave
        // the store empty.
        store.DeleteAll();
        ASSERT_TRUE(store.Save());
    }
    PrefsStore store(File());
    EXPECT_FALSE(store.HasKey("after"));
}

TEST_F(PrefsStoreTest, WrongTypeReadsAsTheDefault) {
    PrefsStore store(File());
    store.SetInt("i", 5);
    store.SetFloat("f", 2.5f);
    store.SetString("s", "7");
    // The first pass reads values still in memory, the second reads them back from the file, so
    // the type of each has to be stored along with it.
    for (int pass = 0; pass < 2; ++pass) {
        SCOPED_TRACE(pass == 0 ? "in memory" : "after reopen");
        EXPECT_EQ(store.GetFloat("i", -1.f), -1.f);
        EXPECT_EQ(store.GetString("i", "def"), "def");
        EXPECT_EQ(store.GetInt("f", -1), -1);
        EXPECT_EQ(store.GetString("f", "def"), "def");
        // Text that looks like a number stays text.
        EXPECT_EQ(store.GetInt("s", -1), -1);  // "7" is not parsed
        EXPECT_EQ(store.GetFloat("s", -1.f), -1.f);
        EXPECT_EQ(store.GetInt("missing", 42), 42);
        ASSERT_TRUE(store.Save());
        // Saved just before, because closing a store drops pending changes. The second pass
        // repeats this with nothing changed.
        store = PrefsStore(File());
    }
}

TEST_F(PrefsStoreTest, SetReplacesTheTypeOfAKey) {
    {
        PrefsStore store(File());
        store.SetInt("k", 3);
        ASSERT_TRUE(store.Save());
        // The int is already in the file, so the save has to replace both the type and the value
        // of that row.
        store.SetString("k", "three");
        EXPECT_EQ(store.GetInt("k", -1), -1);
        EXPECT_EQ(store.GetString("k"), "three");
        ASSERT_TRUE(store.Save());
    }
    PrefsStore reopened(File());
    EXPECT_EQ(reopened.GetInt("k", -1), -1);
    EXPECT_EQ(reopened.GetString("k"), "three");
}

// A save writes the keys that changed, not the whole map: a row changed behind
// the store's back survives a save of another key.
TEST_F(PrefsStoreTest, SaveWritesOnlyChangedKeys) {
    PrefsStore store(File());
    store.SetInt("untouched", 1);
    ASSERT_TRUE(store.Save());
    {
        ExternalDb other(File());
        // The store still holds 1 in memory, so writing its whole map would put the 1 back over
        // the 99.
        other.Exec("UPDATE prefs SET value = 99 WHERE key = 'untouched'");
    }
    store.SetInt("changed", 2);
    ASSERT_TRUE(store.Save());
    // A new store is needed to see the 99, as the old one answers from memory.
    store = PrefsStore(File());
    EXPECT_EQ(store.GetInt("untouched"), 99);
    EXPECT_EQ(store.GetInt("changed"), 2);
}

TEST_F(PrefsStoreTest, FailedSaveKeepsChangesForTheNextSave) {
    PrefsStore store(File());
    store.SetInt("a", 1);
    ASSERT_TRUE(store.Save());

    // Held by a pointer so the connection can be closed midway, before the file is read by another
    // store.
    auto other = std::make_unique<ExternalDb>(File());
    ASSERT_TRUE(other->Exec("BEGIN IMMEDIATE"));  // holds the write lock
    store.SetInt("a", 2);
    store.SetString("b", "new");
    // Set, deleted and set again while unsaved: only the last state counts, so the later save has
    // to write 3 and not delete the row.
    store.DeleteKey("a");
    store.SetInt("a", 3);
    {
        LogCapture log;
        EXPECT_FALSE(store.Save());
        EXPECT_TRUE(log.Contains(LogLevel::Error, File().string()));
        // SQLite's own reason has to be in the message, beside the path.
        EXPECT_TRUE(log.Contains(LogLevel::Error, "locked"));
    }
    EXPECT_EQ(store.GetInt("a"), 3) << "memory keeps the changes";
    other->Exec("ROLLBACK");
    other.reset();

    {
        // Looks at the file through a separate store, since the first one would show its own
        // pending changes.
        PrefsStore peek(File());
        EXPECT_EQ(peek.GetInt("a"), 1) << "nothing of the failed save reached the file";
        EXPECT_FALSE(peek.HasKey("b"));
    }
    // No setter is called again, so the changes must have stayed marked as pending after the
    // failure.
    EXPECT_TRUE(store.Save());
    PrefsStore reopened(File());
    EXPECT_EQ(reopened.GetInt("a"), 3);
    EXPECT_EQ(reopened.GetString("b"), "new");
}

TEST_F(PrefsStoreTest, UnopenableFileRunsFromMemory) {
    // SQLite creates a missing file but not a missing folder, so the opening fails.
    const fs::path file = Dir() / "no-such-folder" / "prefs.db";
    LogCapture log;
    PrefsStore store(file);
    EXPECT_TRUE(log.Contains(LogLevel::Error, file.string()));
    EXPECT_FALSE(store.IsOpen());
    store.SetInt("a", 4);
    EXPECT_EQ(store.GetInt("a"), 4);
    EXPECT_FALSE(store.Save()) << "a save that kept nothing must not report success";
    EXPECT_EQ(store.GetInt("a"), 4);
    // The store must not create the folder on its own, neither when opening nor when saving.
    EXPECT_FALSE(fs::exists(file.parent_path()));
}

TEST_F(PrefsStoreTest, MovedStoreKeepsItsFileAndChanges) {
    PrefsStore first(File());
    first.SetInt("a", 1);
    // "a" is still unsaved at the move, so the pending change has to travel with the connection.
    PrefsStore second(std::move(first));
    second.SetInt("b", 2);
    ASSERT_TRUE(second.Save());

    PrefsStore third;
    // Assigns over a store without a file, where the move above built a new one.
    third = std::move(second);
    third.SetInt("c", 3);
    ASSERT_TRUE(third.Save());

    // The third store is still open here, but what it saved is committed and can be read by
    // another connection.
    PrefsStore reopened(File());
    EXPECT_EQ(reopened.GetInt("a"), 1);
    EXPECT_EQ(reopened.GetInt("b"), 2);
    EXPECT_EQ(reopened.GetInt("c"), 3);
}

struct LinkCase {
    const char* link;    // made in the data folder
    const char* target;  // relative to the test folder
    // Whether the store may open. It also selects where the loop seeds its data and what it
    // expects from each call.
    bool opens;
};

// The prefs file opens through the data folder's rules: a link out of it, for the store or
// one of SQLite's side files, is not followed; a link that stays inside is fine.
TEST_F(PrefsStoreTest, InDataFolderFollowsNoLinkOut) {
    const LinkCase cases[] = {
        {"prefs.db", "outside/prefs.db", false},
        {"prefs.db-wal", "outside/prefs.db-wal", false},
        {"prefs.db-journal", "outside/prefs.db-journal", false},
        {"prefs.db", "data/real.db", true},
    };
    for (const LinkCase& c : cases) {
        SCOPED_TRACE(std::string(c.link) + " -> " + c.target);
        const fs::path data = Dir() / "data", outside = Dir() / "outside";
        // The rows reuse the same names, so links and stores from the previous row have to go
        // first.
        fs::remove_all(data);
        fs::remove_all(outside);
        fs::create_directories(outside);
        // Creates the data folder again, which both the link and the last row's seeded store need.
        DataFolder::SetPath(data);
        const fs::path target = Dir() / c.target;
        {
            // A refused row seeds the outside store, so following the link would reveal the 7. The
            // accepted row seeds the link's target inside the data folder.
            PrefsStore seeded(Dir() / (c.opens ? c.target : "outside/prefs.db"));
            seeded.SetInt("secret", 7);
            ASSERT_TRUE(seeded.Save());
        }
        // A side file need not exist once the seeded store is closed, so filler is written to give
        // the link a real target.
        if (!fs::exists(target)) {
            ASSERT_TRUE(WriteFileAtomic(target, "not ours"));
        }
        fs::create_symlink(target, data / c.link);
        const std::string before = ReadFile(outside / "prefs.db").value_or("");

        LogCapture log;
        PrefsStore store = PrefsStore::InDataFolder("prefs.db");
        EXPECT_EQ(store.IsOpen(), c.opens);
        // An int that is not there reads as 0, so a refused row must not show the outside value.
        EXPECT_EQ(store.GetInt("secret"), c.opens ? 7 : 0);
        store.SetInt("written", 1);
        EXPECT_EQ(store.Save(), c.opens);
        // Replacing the store closes it, so anything it might still write is done before the
        // outside file is compared.
        store = PrefsStore();
        if (!c.opens) {
            EXPECT_TRUE(log.Contains(LogLevel::Error, "PrefsStore :: refused"));
            EXPECT_EQ(ReadFile(outside / "prefs.db").value_or(""), before) << "the outside store is untouched";
            // The link has to be left as it is, not deleted or replaced by a new store.
            EXPECT_TRUE(fs::is_symlink(data / c.link));
        }
    }
    DataFolder::SetPath({});
}

TEST(PrefsStoreMemoryTest, WorksWithoutAFile) {
    PrefsStore store;
    EXPECT_FALSE(store.IsOpen());
    store.SetString("s", "v");
    // Without a file there is nothing to lose, so this succeeds, unlike a save by a store whose
    // file failed to open.
    EXPECT_TRUE(store.Save());
    EXPECT_EQ(store.GetString("s"), "v");
    store.DeleteAll();
    EXPECT_FALSE(store.HasKey("s"));
}

class PrefsFacadeTest : public PrefsStoreTest {
protected:
    void TearDown() override {
        // Stores in these tests are local variables, so the facade must not go on pointing at one
        // in the next test.
        Prefs::Use(nullptr);
        PrefsStoreTest::TearDown();
    }
};

TEST_F(PrefsFacadeTest, ForwardsToTheStoreInUse) {
    {
        PrefsStore store(File());
        Prefs::Use(&store);
        EXPECT_EQ(&Prefs::Current(), &store);
        Prefs::SetInt("i", 1);
        Prefs::SetFloat("f", 0.5f);
        Prefs::SetString("s", "x");
        Prefs::SetInt("gone", 1);
        Prefs::DeleteKey("gone");
        EXPECT_EQ(store.GetInt("i"), 1);
        // Set and read through the facade, while the int above is read from the store itself, so
        // both directions are covered.
        EXPECT_EQ(Prefs::GetFloat("f"), 0.5f);
        EXPECT_EQ(Prefs::GetString("s"), "x");
        // The key holds a string, so the default comes back through the facade as well.
        EXPECT_EQ(Prefs::GetInt("s", 8), 8);
        EXPECT_FALSE(Prefs::HasKey("gone"));
        EXPECT_TRUE(Prefs::Save());
        // Detached before the closing brace destroys the store.
        Prefs::Use(nullptr);
    }
    PrefsStore reopened(File());
    EXPECT_EQ(reopened.GetInt("i"), 1);
    EXPECT_EQ(reopened.GetString("s"), "x");
    EXPECT_FALSE(reopened.HasKey("gone"));

    Prefs::Use(&reopened);
    Prefs::DeleteAll();
    EXPECT_TRUE(Prefs::Save());
    // Reads through a new store on the same file, which shows that the facade's DeleteAll and Save
    // reached the disk.
    EXPECT_FALSE(PrefsStore(File()).HasKey("i"));
}

TEST_F(PrefsFacadeTest, WithoutAStoreCallsGoToAFreshMemoryStore) {
    Prefs::Use(nullptr);
    Prefs::SetInt("k", 5);
    EXPECT_EQ(Prefs::GetInt("k"), 5);
    EXPECT_TRUE(Prefs::Save());
    // The save above succeeded although no file is open, as for any store kept in memory only.
    EXPECT_FALSE(Prefs::Current().IsOpen());

    PrefsStore store(File());
    Prefs::Use(&store);
    // The value set in the memory store is not carried over to the store that replaces it.
    EXPECT_FALSE(Prefs::HasKey("k"));
    Prefs::Use(nullptr);
    EXPECT_NE(&Prefs::Current(), &store);
    EXPECT_FALSE(Prefs::HasKey("k")) << "going back starts from an empty memory store";
}

}  // namespace
}  // namespace eng
