/*
 * Checks that both error types hand their text on through what(), and that a DataException keeps
 * the error behind it as an exception pointer that can be thrown again with its type intact. The
 * inner error may also be null.
 */
#include "game/state/common/AppException.h"

#include <gtest/gtest.h>

#include <exception>
#include <stdexcept>
#include <string>

namespace bb {
namespace {

TEST(AppExceptionTest, MessageIsOptional) {
    EXPECT_STREQ(AppException("song list is empty").what(), "song list is empty");
    EXPECT_STRNE(AppException().what(), "");  // a log line still says something
}

TEST(AppExceptionTest, CaughtAsStdException) {
    try {
        throw AppException("broken");
    } catch (const std::exception& e) {
        EXPECT_STREQ(e.what(), "broken");
    }
}

TEST(DataExceptionTest, KeepsTheErrorThatCausedIt) {
    // Declared outside the try so that the caught error is still there after its handler ends.
    DataException outer("could not read save", nullptr);
    try {
        try {
            throw std::out_of_range("slot 9");
        } catch (...) {
            // std::current_exception() returns the out_of_range only while its handler runs, so
            // the wrapping has to happen here.
            throw DataException("could not read save", std::current_exception());
        }
    } catch (const DataException& e) {
        outer = e;
    }
    EXPECT_STREQ(outer.what(), "could not read save");
    ASSERT_TRUE(outer.Inner());
    try {
        std::rethrow_exception(outer.Inner());
    } catch (const std::out_of_range& inner) {
        EXPECT_STREQ(inner.what(), "slot 9");
    } catch (...) {
        ADD_FAILURE() << "inner error changed type";
    }
}

TEST(DataExceptionTest, InnerMayBeEmpty) {
    const DataException e("bad header", nullptr);
    EXPECT_STREQ(e.what(), "bad header");
    EXPECT_FALSE(e.Inner());
}

}  // namespace
}  // namespace bb
