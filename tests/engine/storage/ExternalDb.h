#pragma once
// A second, raw SQLite connection, for tests that touch a store's file behind
// its back: hold its lock, edit a row, build a foreign database.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <filesystem>
#include <string>

namespace eng::test {

class ExternalDb {
public:
    explicit ExternalDb(const std::filesystem::path& file) {
        EXPECT_EQ(sqlite3_open(file.c_str(), &db_), SQLITE_OK) << file;
    }
    ~ExternalDb() { sqlite3_close(db_); }
    ExternalDb(const ExternalDb&) = delete;
    ExternalDb& operator=(const ExternalDb&) = delete;

    // Runs SQL text written by the test itself (never from the keys under test).
    bool Exec(const std::string& sql) {
        char* err = nullptr;
        int rc = sqlite3_exec(db_, sql.c_str(), nullptr, nullptr, &err);
        if (rc != SQLITE_OK) ADD_FAILURE() << sql << ": " << (err ? err : "?");
        sqlite3_free(err);
        return rc == SQLITE_OK;
    }

private:
    sqlite3* db_ = nullptr;
};

}  // namespace eng::test
