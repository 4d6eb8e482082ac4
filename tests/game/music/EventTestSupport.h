/*
 * Reads event fixtures as text and builds dispatcher entries for the chart-event tests.
 */
#pragma once
// Shared pieces of the chart-event tests: fixture texts and dispatcher entries.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "game/music/events/NoteEventItem.h"

namespace bb::test {

// A missing file fails the test without stopping it, and the result is empty. Binary mode keeps
// line endings as stored.
inline std::string EventFixture(const std::string& name) {
    const std::filesystem::path file = std::filesystem::path(BEATBOUT_TEST_FIXTURES) / "fixtures" / "events" / name;
    std::ifstream in(file, std::ios::binary);
    EXPECT_TRUE(in) << "missing fixture " << file;
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// The three texts after the tag stay empty.
inline VOX::NoteEventItem Entry(VOX::GameEventType kind, int noteId, std::string tag, bool mustHit,
                                float delay = 0.f) {
    VOX::NoteEventItem e(noteId, std::move(tag), "", "", "", mustHit, kind);
    e.delayTime = delay;
    return e;
}

}  // namespace bb::test
