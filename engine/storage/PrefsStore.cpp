/*
 * Holds typed values in a map and mirrors them to one SQLite table. Getters read values_; setters
 * and deletes change values_ and note the change in pending_ or clearPending_, which Save writes
 * in one transaction with statements prepared at open time. Opening checks the file, creates the
 * table in an empty database and loads the rows; a file judged corrupt is renamed and the open
 * tried once more. conn_ is set after a fully successful open, so a null conn_ beside a non-empty
 * file_ means the store could not be opened.
 */
#include "engine/storage/PrefsStore.h"

#include <sqlite3.h>

#include <ctime>
#include <limits>
#include <system_error>
#include <utility>
#include <vector>

#include "engine/core/base/Log.h"
#include "engine/storage/DataFolder.h"

namespace fs = std::filesystem;

namespace eng {
namespace {

// SQLite's files beside the store: each is written as much as the store itself.
constexpr const char* kSideFiles[] = {"-wal", "-shm", "-journal"};

// Another process holding the file is not expected; waiting long would stall a frame.
constexpr int kBusyTimeoutMs = 250;

// Stored in the kind column of saved files, so the numbers must stay as they are: renumbered,
// existing rows would be skipped or load as another type.
enum Kind : int { kInt = 0, kFloat = 1, kString = 2 };

struct StmtFinalizer {
    void operator()(sqlite3_stmt* s) const { sqlite3_finalize(s); }
};
using Stmt = std::unique_ptr<sqlite3_stmt, StmtFinalizer>;

// Corrupt makes PrefsStore::Open rename the file and start over; Failed leaves the file where it
// is and the store in memory.
enum class Outcome { Ok, Corrupt, Failed };

Outcome Classify(int rc) {
    // Extended codes keep the primary code in the low byte: SQLITE_CORRUPT_VTAB is 267, and 267 &
    // 0xff gives 11, SQLITE_CORRUPT.
    int primary = rc & 0xff;
    return primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT ? Outcome::Corrupt : Outcome::Failed;
}

// Steps a statement to the end, then resets it for the next use.
int Run(sqlite3_stmt* s) {
    int rc;
    do rc = sqlite3_step(s);
    while (rc == SQLITE_ROW);
    sqlite3_reset(s);
    sqlite3_clear_bindings(s);
    return rc;
}

// SQLITE_STATIC means SQLite keeps the pointer, so the text must stay put until Run has stepped
// and cleared the statement. Save binds strings owned by pending_, which it leaves unchanged while
// looping.
void BindText(sqlite3_stmt* s, int index, std::string_view text) {
    sqlite3_bind_text64(s, index, text.data(), static_cast<sqlite3_uint64>(text.size()), SQLITE_STATIC, SQLITE_UTF8);
}

std::string ColumnText(sqlite3_stmt* s, int col) {
    // The text is fetched before its size, since the size then counts the UTF-8 form. Building
    // from the length keeps embedded zero bytes; NULL becomes an empty string.
    auto* p = reinterpret_cast<const char*>(sqlite3_column_text(s, col));
    int n = sqlite3_column_bytes(s, col);
    return p ? std::string(p, static_cast<size_t>(n)) : std::string();
}

}  // namespace

struct PrefsStore::Connection {
    sqlite3* db = nullptr;
    Stmt begin, commit, rollback, upsert, erase, eraseAll;
    std::string error;  // why Open failed

    Connection() = default;
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;
    ~Connection() {
        // Statements go before the handle, or the close is only deferred.
        begin.reset();
        commit.reset();
        rollback.reset();
        upsert.reset();
        erase.reset();
        eraseAll.reset();
        // sqlite3_open_v2 usually hands back a handle even when it fails, so a failed Open is
        // closed here too.
        if (db) sqlite3_close_v2(db);
    }

    std::string LastError() const { return db ? sqlite3_errmsg(db) : "out of memory"; }

    Outcome Fail(Outcome outcome, std::string why) {
        error = std::move(why);
        return outcome;
    }
    Outcome FailRc(int rc) { return Fail(Classify(rc), LastError()); }

    Stmt Prepare(const char* sql) const {
        sqlite3_stmt* s = nullptr;
        sqlite3_prepare_v2(db, sql, -1, &s, nullptr);
        return Stmt(s);
    }

    // Runs `sql`; the first column of each row goes to `rows`. Returns the final step code.
    int Query(const char* sql, std::vector<std::string>& rows) const {
        Stmt s = Prepare(sql);
        if (!s) return sqlite3_errcode(db);
        int rc;
        while ((rc = sqlite3_step(s.get())) == SQLITE_ROW) rows.push_back(ColumnText(s.get(), 0));
        return rc;
    }

    int Exec(const char* sql) const {
        std::vector<std::string> ignored;
        return Query(sql, ignored);
    }

    // Opens `file`, makes sure it is one of our stores and loads every key.
    Outcome Open(const fs::path& file, std::map<std::string, Value, std::less<>>& values) {
        int rc = sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
        if (rc != SQLITE_OK) return FailRc(rc);
        sqlite3_extended_result_codes(db, 1);
        sqlite3_busy_timeout(db, kBusyTimeoutMs);

        // Checks first and read-only: a file that turns out not to be ours is
        // moved aside exactly as it was found.
        std::vector<std::string> check;
        // Opening does not yet read the file, so one that is not a database shows up here, as
        // SQLITE_NOTADB, which Classify turns into Corrupt.
        if ((rc = Query("PRAGMA quick_check", check)) != SQLITE_DONE) return FailRc(rc);
        if (check.size() != 1 || check.front() != "ok")
            return Fail(Outcome::Corrupt,
                        "integrity check: " + (check.empty() ? std::string("no answer") : check.front()));

        std::vector<std::string> objects;
        if ((rc = Query("SELECT name FROM sqlite_master", objects)) != SQLITE_DONE) return FailRc(rc);
        if (!objects.empty())
            if (Outcome o = CheckSchema(); o != Outcome::Ok) return o;

        std::vector<std::string> mode;
        if ((rc = Query("PRAGMA journal_mode=WAL", mode)) != SQLITE_DONE) return FailRc(rc);
        if (mode.empty() || mode.front() != "wal")
            Log::Warning("PrefsStore: " + file.string() + " stays in journal mode " +
                         (mode.empty() ? std::string("?") : mode.front()));
        // FULL: a committed save survives power loss, not only a killed process.
        if ((rc = Exec("PRAGMA synchronous=FULL")) != SQLITE_DONE) return FailRc(rc);

        // The value column has no declared type, so SQLite keeps an integer, a float or a text as
        // bound. Load depends on that when it compares the column type with kind.
        if (objects.empty() &&
            (rc = Exec("CREATE TABLE prefs (key TEXT PRIMARY KEY NOT NULL, kind INTEGER NOT NULL, value) "
                       "WITHOUT ROWID")) != SQLITE_DONE)
            return FailRc(rc);

        // Prepared after the table exists, since the statements on prefs would not compile without
        // it. IMMEDIATE takes the write lock at the start, so a busy file fails at begin and not
        // halfway through a save.
        begin = Prepare("BEGIN IMMEDIATE");
        commit = Prepare("COMMIT");
        rollback = Prepare("ROLLBACK");
        upsert = Prepare(
            "INSERT INTO prefs (key, kind, value) VALUES (?1, ?2, ?3) "
            "ON CONFLICT (key) DO UPDATE SET kind = excluded.kind, value = excluded.value");
        erase = Prepare("DELETE FROM prefs WHERE key = ?1");
        eraseAll = Prepare("DELETE FROM prefs");
        if (!begin || !commit || !rollback || !upsert || !erase || !eraseAll)
            return Fail(Outcome::Corrupt, "unexpected schema: " + LastError());

        return Load(file, values);
    }

    // A database with other tables, or a prefs table of another shape, is not ours.
    Outcome CheckSchema() {
        // A missing table gives no rows here, which differs from the expected list and so counts
        // as Corrupt. pk is the column's place in the primary key from 1, or 0 outside it;
        // declared types are not compared.
        Stmt info = Prepare("SELECT name, pk FROM pragma_table_info('prefs') ORDER BY cid");
        if (!info) return FailRc(sqlite3_errcode(db));
        std::vector<std::pair<std::string, int>> columns;
        int rc;
        while ((rc = sqlite3_step(info.get())) == SQLITE_ROW)
            columns.emplace_back(ColumnText(info.get(), 0), sqlite3_column_int(info.get(), 1));
        if (rc != SQLITE_DONE) return FailRc(rc);
        const std::vector<std::pair<std::string, int>> expected{{"key", 1}, {"kind", 0}, {"value", 0}};
        if (columns != expected) return Fail(Outcome::Corrupt, "no prefs table of the expected shape");
        return Outcome::Ok;
    }

    Outcome Load(const fs::path& file, std::map<std::string, Value, std::less<>>& values) {
        Stmt select = Prepare("SELECT key, kind, value FROM prefs");
        if (!select) return FailRc(sqlite3_errcode(db));
        sqlite3_stmt* s = select.get();
        int skipped = 0;
        int rc;
        while ((rc = sqlite3_step(s)) == SQLITE_ROW) {
            std::string key = ColumnText(s, 0);
            int type = sqlite3_column_type(s, 2);
            // In the cases below, continue goes on to the next row and break falls through to the
            // skipped count. A row whose kind and stored type disagree, or whose kind is unknown,
            // stays in the file but is not loaded.
            switch (sqlite3_column_int(s, 1)) {
                case kInt: {
                    sqlite3_int64 v = sqlite3_column_int64(s, 2);
                    // Checked before the cast: 3000000000 fits the 64-bit column but not an int,
                    // so the row is skipped rather than loaded as a different number.
                    if (type == SQLITE_INTEGER && v >= std::numeric_limits<int>::min() &&
                        v <= std::numeric_limits<int>::max()) {
                        values.insert_or_assign(std::move(key), Value(static_cast<int>(v)));
                        continue;
                    }
                    break;
                }
                case kFloat:
                    // SQLite stores NaN as NULL.
                    if (type == SQLITE_NULL) {
                        values.insert_or_assign(std::move(key), Value(std::numeric_limits<float>::quiet_NaN()));
                        continue;
                    }
                    if (type == SQLITE_FLOAT || type == SQLITE_INTEGER) {
                        values.insert_or_assign(std::move(key), Value(static_cast<float>(sqlite3_column_double(s, 2))));
                        continue;
                    }
                    break;
                case kString:
                    if (type == SQLITE_TEXT) {
                        values.insert_or_assign(std::move(key), Value(ColumnText(s, 2)));
                        continue;
                    }
                    break;
                default: break;
            }
            ++skipped;
        }
        if (rc != SQLITE_DONE) {
            // PrefsStore::Open passes the same map to its second try, and returns without clearing
            // it when the move fails, so rows read before the error must go now.
            values.clear();
            return FailRc(rc);
        }
        if (skipped > 0)
            Log::Warning("PrefsStore: skipped " + std::to_string(skipped) + " unreadable entries in " + file.string());
        return Outcome::Ok;
    }
};

PrefsStore::PrefsStore() = default;

PrefsStore::PrefsStore(fs::path file) : file_(std::move(file)) { Open(); }

PrefsStore PrefsStore::InDataFolder(std::string_view fileName) {
    std::optional<fs::path> file = DataFolder::Resolve(fileName);
    for (const char* side : kSideFiles)
        if (file && !DataFolder::Resolve(std::string(fileName) + side)) file.reset();
    if (file) return PrefsStore(*file);
    // Built without opening anything, then given a path: the non-empty file_ with a null conn_
    // makes Save report false instead of taking the memory-only exit.
    PrefsStore refused;
    refused.file_ = DataFolder::Path() / std::string(fileName);
    Log::Error("PrefsStore :: refused " + refused.file_.string() +
               " :: keeping prefs in memory only, saves will fail");
    return refused;
}

// Defaulted here and not in the header, because unique_ptr needs the complete Connection to
// destroy it.
PrefsStore::~PrefsStore() = default;
PrefsStore::PrefsStore(PrefsStore&&) noexcept = default;
PrefsStore& PrefsStore::operator=(PrefsStore&&) noexcept = default;

bool PrefsStore::IsOpen() const { return conn_ != nullptr; }

// At most two tries. The second runs on the path MoveAside has freed; if it comes back Corrupt
// too, the file is not moved again and the store stays in memory.
void PrefsStore::Open() {
    auto conn = std::make_unique<Connection>();
    Outcome outcome = conn->Open(file_, values_);
    if (outcome == Outcome::Corrupt) {
        std::string reason = conn->error;
        conn.reset();  // the file must be closed before it can be moved
        if (!MoveAside(reason)) return;
        conn = std::make_unique<Connection>();
        outcome = conn->Open(file_, values_);
    }
    if (outcome != Outcome::Ok) {
        values_.clear();
        Log::Error("PrefsStore: cannot open " + file_.string() + " (" + conn->error +
                   "); keeping prefs in memory only, saves will fail");
        return;
    }
    conn_ = std::move(conn);
}

bool PrefsStore::MoveAside(const std::string& reason) {
    // SQLite's side files travel with the main file: a stale WAL left beside a
    // fresh store would be replayed into it.
    auto with = [](fs::path p, std::string_view suffix) { return p += std::string(suffix); };
    std::error_code ec;

    const std::string stamp = ".corrupt-" + std::to_string(static_cast<long long>(std::time(nullptr)));
    fs::path aside = with(file_, stamp);
    // A rename could replace an existing file, so a taken name gets a counter: ".corrupt-1000",
    // then ".corrupt-1000-1", then ".corrupt-1000-2".
    for (int n = 1; fs::exists(aside, ec) || fs::exists(with(aside, "-wal"), ec); ++n)
        aside = with(file_, stamp + "-" + std::to_string(n));

    auto fail = [&](const fs::path& from, const fs::path& to) {
        Log::Error("PrefsStore: " + file_.string() + " is not a readable store (" + reason + ") and moving " +
                   from.string() + " to " + to.string() + " failed (" + ec.message() +
                   "); keeping prefs in memory only, saves will fail");
        return false;
    };
    for (const char* side : kSideFiles) {
        fs::path from = with(file_, side);
        if (!fs::exists(from, ec)) continue;
        fs::path to = with(aside, side);
        fs::rename(from, to, ec);
        if (ec) return fail(from, to);
    }
    // The main file goes last: if a side file cannot be moved, file_ is still in place and no
    // fresh store is started next to the leftover.
    fs::rename(file_, aside, ec);
    if (ec) return fail(file_, aside);

    Log::Error("PrefsStore: " + file_.string() + " is not a readable store (" + reason + "); moved it to " +
               aside.string() + " and started a fresh store");
    return true;
}

// Updates the value and the pending change together. Later changes to a key replace the earlier
// pending one, so setting 1 and then 2 writes a single row.
void PrefsStore::Set(std::string_view key, Value value) {
    auto it = values_.find(key);
    if (it == values_.end()) it = values_.emplace(std::string(key), Value{}).first;
    it->second = value;
    pending_.insert_or_assign(std::string(key), std::optional<Value>(std::move(value)));
}

// Null both for an unknown key and for one held as another type, which is how the getters reach
// their default. The pointer leads into values_ and holds until that entry is changed or removed.
template <class T>
const T* PrefsStore::Find(std::string_view key) const {
    auto it = values_.find(key);
    return it == values_.end() ? nullptr : std::get_if<T>(&it->second);
}

int PrefsStore::GetInt(std::string_view key, int def) const {
    const int* v = Find<int>(key);
    return v ? *v : def;
}

float PrefsStore::GetFloat(std::string_view key, float def) const {
    const float* v = Find<float>(key);
    return v ? *v : def;
}

std::string PrefsStore::GetString(std::string_view key, std::string_view def) const {
    const std::string* v = Find<std::string>(key);
    return v ? *v : std::string(def);
}

void PrefsStore::SetInt(std::string_view key, int value) { Set(key, value); }
void PrefsStore::SetFloat(std::string_view key, float value) { Set(key, value); }
void PrefsStore::SetString(std::string_view key, std::string_view value) { Set(key, std::string(value)); }

bool PrefsStore::HasKey(std::string_view key) const { return values_.find(key) != values_.end(); }

void PrefsStore::DeleteKey(std::string_view key) {
    auto it = values_.find(key);
    if (it == values_.end()) return;
    values_.erase(it);
    // Noted even if the key was set after the last save and is not in the file; deleting a missing
    // row succeeds.
    pending_.insert_or_assign(std::string(key), std::nullopt);
}

void PrefsStore::DeleteAll() {
    values_.clear();
    // Earlier changes are covered by emptying the table. Changes made after this go to pending_
    // again: DeleteAll, SetInt("a", 1) and Save leave just that one key.
    pending_.clear();
    clearPending_ = true;
}

bool PrefsStore::Save() {
    if (pending_.empty() && !clearPending_) return true;
    if (!conn_) {
        if (file_.empty()) {
            // Memory only: nothing to write.
            pending_.clear();
            clearPending_ = false;
            return true;
        }
        Log::Error("PrefsStore: cannot save, " + file_.string() + " is not open; changes kept in memory");
        return false;
    }

    Connection& c = *conn_;
    auto fail = [&](const char* step) {
        // Read before the rollback, which would replace the message. Autocommit is off while a
        // transaction is open, so there is no rollback after a failed begin, or when SQLite has
        // already rolled back by itself.
        std::string why = c.LastError();
        if (!sqlite3_get_autocommit(c.db)) Run(c.rollback.get());
        Log::Error("PrefsStore: saving " + file_.string() + " failed at " + step + " (" + why +
                   "); changes kept for the next save");
        return false;
    };

    if (Run(c.begin.get()) != SQLITE_DONE) return fail("begin");
    if (clearPending_ && Run(c.eraseAll.get()) != SQLITE_DONE) return fail("delete all");
    for (const auto& [key, value] : pending_) {
        sqlite3_stmt* s;
        if (!value) {
            s = c.erase.get();
            BindText(s, 1, key);
        } else {
            s = c.upsert.get();
            BindText(s, 1, key);
            if (const int* i = std::get_if<int>(&*value)) {
                sqlite3_bind_int(s, 2, kInt);
                sqlite3_bind_int(s, 3, *i);
            } else if (const float* f = std::get_if<float>(&*value)) {
                sqlite3_bind_int(s, 2, kFloat);
                sqlite3_bind_double(s, 3, static_cast<double>(*f));
            } else {
                sqlite3_bind_int(s, 2, kString);
                BindText(s, 3, std::get<std::string>(*value));
            }
        }
        if (Run(s) != SQLITE_DONE) return fail(value ? "write" : "delete");
    }
    if (Run(c.commit.get()) != SQLITE_DONE) return fail("commit");

    // Forgotten after the commit has succeeded, not before; until then a failed save can be
    // repeated whole, as the upserts and deletes give the same result when run again.
    pending_.clear();
    clearPending_ = false;
    return true;
}

}  // namespace eng
