#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <thread>

#include "AudioTestFiles.h"
#include "engine/audio/AudioDevice.h"
#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/scene/GameObject.h"
#include "engine/core/base/Log.h"
#include "engine/core/scene/World.h"

namespace eng {
namespace {

AudioSource* PlayingSource(World& world) {
    auto* source = world.CreateGameObject("music")->AddComponent<AudioSource>();
    source->setClip(test::ConstantClip(10 * kAudioSampleRate, 0.1f));
    source->setLoop(true);
    source->Play();
    return source;
}

TEST(AudioSystemOpen, HeadlessUsesTheVirtualDevice) {
    World world;
    LogCapture log;
    AudioDevice& device = AudioSystem::Open(world, true);
    EXPECT_EQ(device.name(), "virtual");
    EXPECT_EQ(AudioMixer::Of(world).device(), &device);
    EXPECT_FALSE(log.Contains("no audio device"));
    AudioSource* source = PlayingSource(world);
    world.RunFrames(6);
    EXPECT_EQ(source->timeSamples(), 6 * kAudioSampleRate / 60);
}

TEST(AudioSystemOpen, NoDeviceFallsBackToTheVirtualOneAndTheGameRuns) {
    // SDL reads the driver name only when its audio starts; someone else holding it open
    // would hand out their device.
    if (SDL_WasInit(SDL_INIT_AUDIO)) GTEST_SKIP() << "SDL audio is already running in this process";
    test::ScopedEnv driver("SDL_AUDIODRIVER", "no-such-driver");
    World world;
    LogCapture log;
    AudioDevice& device = AudioSystem::Open(world, false);
    EXPECT_EQ(device.name(), "virtual");
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "Audio :: no audio device, using the virtual device :: "));
    AudioSource* source = PlayingSource(world);
    world.RunFrames(6);
    EXPECT_EQ(source->timeSamples(), 6 * kAudioSampleRate / 60);
}

// SDL's dummy driver runs a real callback thread at the device's pace: the mixer is pulled
// from there while this thread ticks the world and reads positions.
TEST(AudioSystemOpen, SdlDeviceCallbackRunsTheMixer) {
    test::ScopedEnv driver("SDL_AUDIODRIVER", "dummy");
    World world;
    AudioDevice& device = AudioSystem::Open(world, false);
    ASSERT_EQ(device.name(), "sdl (dummy)");
    auto& sdl = dynamic_cast<SdlAudioDevice&>(device);
    EXPECT_GT(sdl.bufferFrames(), 0);

    AudioSource* source = PlayingSource(world);
    AudioSource* sfx = world.CreateGameObject("sfx")->AddComponent<AudioSource>();
    // Waits for the callback, not for a time: the deadline only keeps a broken run from hanging.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    std::int64_t last = 0;
    int advances = 0;
    while (advances < 3 && std::chrono::steady_clock::now() < deadline) {
        world.Tick();
        sfx->PlayOneShot(test::ConstantClip(64, 0.2f));  // and one-shots come and go
        const std::int64_t now = source->timeSamples();
        ASSERT_GE(now, last);
        if (now > last) ++advances;
        last = now;
        (void)source->time();  // the smoothed clock is read as a game would, beside the callback
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    EXPECT_EQ(advances, 3) << "the device never pulled the mixer";
    EXPECT_EQ(source->timeSamples() % sdl.bufferFrames(), 0) << "only the callback moves the source";
}

TEST(AudioSystemOpen, ReopeningReplacesTheDevice) {
    test::ScopedEnv driver("SDL_AUDIODRIVER", "dummy");
    World world;
    AudioSource* source = PlayingSource(world);
    ASSERT_EQ(AudioSystem::Open(world, false).name(), "sdl (dummy)");
    ASSERT_EQ(AudioSystem::Open(world, true).name(), "virtual");
    const std::int64_t before = source->timeSamples();
    world.RunFrames(3);
    EXPECT_EQ(source->timeSamples(), before + 3 * kAudioSampleRate / 60) << "the old device no longer pulls";
}

}  // namespace
}  // namespace eng
