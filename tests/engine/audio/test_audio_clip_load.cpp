// A song's decode on its own thread gives the clip a decode in place gives; an unwanted one
// stops and joins when its last holder goes.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <stop_token>
#include <thread>

#include "AudioTestFiles.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioClipLoad.h"
#include "engine/core/base/Log.h"
#include "engine/storage/StorageTestDir.h"

namespace eng {
namespace {

namespace fs = std::filesystem;

class AudioClipLoadTest : public test::StorageTestDir {};

TEST_F(AudioClipLoadTest, TheClipIsTheOneADecodeInPlaceGives) {
    const fs::path file = Dir() / "song.mp3";
    ASSERT_TRUE(test::WriteMp3(file, 48000 * 2, 44100, 2));
    auto inPlace = AudioClip::LoadFile(file);
    ASSERT_NE(inPlace, nullptr);
    auto load = AudioClipLoad::Start(file);
    EXPECT_EQ(load->file(), file);
    while (!load->isDone()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    auto clip = load->clip();
    ASSERT_NE(clip, nullptr);
    EXPECT_EQ(clip, load->clip()) << "every holder gets the one clip";
    EXPECT_EQ(clip->name(), "song");
    ASSERT_EQ(clip->samples().size(), inPlace->samples().size());
    EXPECT_TRUE(std::equal(clip->samples().begin(), clip->samples().end(), inPlace->samples().begin()));
}

TEST_F(AudioClipLoadTest, AFileThatDoesNotDecodeGivesNullAndItsLogLine) {
    LogCapture cap;
    auto load = AudioClipLoad::Start(Dir() / "missing.mp3");
    EXPECT_EQ(load->clip(), nullptr);
    EXPECT_TRUE(load->isDone());
    EXPECT_TRUE(cap.Contains(LogLevel::Error, "missing.mp3"));
}

TEST_F(AudioClipLoadTest, AStoppedDecodeGivesNullQuietlyAndAnUnwantedLoadEnds) {
    const fs::path file = Dir() / "song.mp3";
    ASSERT_TRUE(test::WriteMp3(file, 48000 * 2, 48000, 2));
    LogCapture cap;
    std::stop_source stop;
    stop.request_stop();
    EXPECT_EQ(AudioClip::LoadFile(file, stop.get_token()), nullptr);
    // Dropped at once, while its thread decodes or before it began: it stops and is joined.
    for (int i = 0; i < 4; ++i) AudioClipLoad::Start(file).reset();
    EXPECT_FALSE(cap.Contains(LogLevel::Error, "")) << "a stopped decode is no failure";
    EXPECT_NE(AudioClip::LoadFile(file, std::stop_source().get_token()), nullptr);
}

}  // namespace
}  // namespace eng
