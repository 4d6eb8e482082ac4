#pragma once
// Fixtures for the storage tests: a fresh memory store in use, and a private analytics
// service so collected achievements can be checked without touching the shared one.
#include <gtest/gtest.h>

#include "engine/sdk/analytics/Analytics.h"
#include "engine/storage/DataFolder.h"
#include "engine/storage/Prefs.h"
#include "engine/storage/PrefsStore.h"
#include "engine/storage/StorageTestDir.h"

namespace bb::test {

class PrefsFixture : public ::testing::Test {
protected:
    void SetUp() override {
        eng::Prefs::Use(&store);
        eng::Analytics::Use(&analytics);
    }
    void TearDown() override {
        eng::Analytics::Use(nullptr);
        eng::Prefs::Use(nullptr);
    }
    eng::PrefsStore store;
    eng::LocalAnalytics analytics;
};

// A fresh data folder per test.
class DataFolderFixture : public eng::test::StorageTestDir {
protected:
    void SetUp() override {
        StorageTestDir::SetUp();
        eng::DataFolder::SetPath(Dir());
    }
    void TearDown() override {
        eng::DataFolder::SetPath({});
        StorageTestDir::TearDown();
    }
};

}  // namespace bb::test
