#pragma once
// Shared pieces of the music player and sound service tests: clips made on the spot, songs,
// a private data folder and content root, and ticking a world until something happens.
#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <thread>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioTestFiles.h"
#include "engine/core/scene/Resources.h"
#include "engine/core/scene/World.h"
#include "engine/storage/DataFolder.h"
#include "engine/storage/StorageTestDir.h"
#include "game/state/catalogue/Song.h"

namespace bb::test {

inline constexpr double kFrame = 1.0 / 60.0;

inline std::int64_t Samples(double seconds) { return std::llround(seconds * eng::kAudioSampleRate); }

inline std::shared_ptr<eng::AudioClip> Clip(double seconds, std::string name = "clip") {
    return eng::test::ConstantClip(Samples(seconds), 0.1f, std::move(name));
}

inline SongPtr MakeSong(const std::string& id, bool hasVocal) {
    auto song = std::make_shared<Song>(id, id, "Song " + id, "Singer", true, false, true, hasVocal);
    return song;
}

// Ticks until `done` holds or the frames run out. Decoding runs on a worker thread, so each
// frame also gives it a moment.
template <class Pred> bool TickUntil(eng::World& world, Pred done, int maxFrames = 5000) {
    for (int i = 0; i < maxFrames && !done(); ++i) {
        world.Tick();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return done();
}

// A fresh data folder ("data") and content root ("content") per test.
class MediaFolders : public eng::test::StorageTestDir {
protected:
    void SetUp() override {
        StorageTestDir::SetUp();
        data = Dir() / "data";
        content = Dir() / "content";
        std::filesystem::create_directories(data / "MusicData");
        std::filesystem::create_directories(content / "MusicData");
        std::filesystem::create_directories(content / "Audio");
        eng::DataFolder::SetPath(data);
        eng::Resources::Reset();
        eng::Resources::SetRoot(content);
    }
    void TearDown() override {
        eng::Resources::Reset();
        eng::DataFolder::SetPath({});
        StorageTestDir::TearDown();
    }

    static void WriteText(const std::filesystem::path& file, const std::string& text) {
        std::ofstream out(file, std::ios::binary);
        out << text;
    }

    std::filesystem::path data;
    std::filesystem::path content;
};

}  // namespace bb::test
