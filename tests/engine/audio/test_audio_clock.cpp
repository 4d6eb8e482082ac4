#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "AudioTestFiles.h"
#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/scene/GameObject.h"
#include "engine/core/scene/World.h"

// The song clock against a simulated sound card: it pulls the mixer a buffer at a time at its
// own rate, which drifts from the steady clock, and its callbacks come a little early or late;
// the game reads the clock once a frame at 60 Hz. The truth is where the card's playback line
// stands at the frame's steady time.

namespace eng {
namespace {

constexpr double kTolerance = 0.001;
constexpr double kFrameSeconds = 1.0 / 60;

class SimulatedDevice {
public:
    SimulatedDevice(AudioMixer& mixer, const AudioSource& source, int bufferFrames, double drift)
        : mixer_(mixer), source_(source), bufferFrames_(bufferFrames), drift_(drift),
          buffer_(static_cast<size_t>(bufferFrames) * kAudioChannels) {
        mixer_.SetDevice(nullptr);
        mixer_.SetClock([this] { return now; });
    }

    // Runs steady time on to `t`, mixing every buffer that comes by then at the time it comes.
    void RunTo(double t) {
        while (!stalled && Due(callbacks_) <= t) {
            now = Due(callbacks_);
            const double before = source_.exactTime();
            mixer_.Mix(buffer_.data(), bufferFrames_);
            if (source_.exactTime() < before) ++wraps;
            mixedSeconds_ = source_.exactTime();
            mixedLine_ = Ideal(callbacks_);
            lastMixAt = now;
            ++callbacks_;
            ++sinceChange;
        }
        now = std::max(now, t);
    }
    // Where the card's playback stands at `t`: the last mixed position, played on at its rate.
    double Truth(double t) const {
        return mixedSeconds_ + (t - mixedLine_) * (1 + drift_) * static_cast<double>(source_.pitch());
    }
    // A stalled card calls no more; once it runs again it is a buffer behind and catches up.
    void Resume(double t) {
        stalled = false;
        start_ += t - Ideal(callbacks_);
    }
    double bufferSeconds() const { return static_cast<double>(bufferFrames_) / kAudioSampleRate; }

    double now = 0;
    double lastMixAt = 0;
    bool stalled = false;
    int sinceChange = 0;  // callbacks since the test last changed something
    int wraps = 0;

private:
    double Ideal(int k) const {
        return start_ + static_cast<double>(k) * bufferFrames_ / (kAudioSampleRate * (1 + drift_));
    }
    // Up to 0.2 ms either side of the card's own pace.
    double Due(int k) const { return Ideal(k) + static_cast<double>((k * 37) % 9 - 4) * 0.05e-3; }

    AudioMixer& mixer_;
    const AudioSource& source_;
    int bufferFrames_;
    double drift_;
    std::vector<float> buffer_;
    double start_ = 0.0037;  // out of step with the frames
    int callbacks_ = 0;
    double mixedSeconds_ = 0;
    double mixedLine_ = 0;
};

class AudioClockTest : public ::testing::Test {
protected:
    void Start(int bufferFrames, double drift, float pitch) {
        source = world.CreateGameObject("music")->AddComponent<AudioSource>();
        source->setClip(test::ConstantClip(12 * kAudioSampleRate, 0.1f, "song"));
        source->setPitch(pitch);
        device.emplace(AudioMixer::Of(world), *source, bufferFrames, drift);
        source->Play();
    }
    // One frame: the card runs to the frame's steady time, then the world reads the clock.
    double Frame() {
        steady += kFrameSeconds;
        device->RunTo(steady);
        world.Tick();
        return source->time();
    }
    double Error() const { return std::abs(source->time() - device->Truth(steady)); }

    std::optional<SimulatedDevice> device;  // the mixer reads its clock until the world goes
    World world;
    AudioSource* source = nullptr;
    double steady = 0;
};

// ---------------------------------------------------------------- steady play

struct DeviceCase {
    int bufferFrames;
    double drift;
    float pitch;
};

void PrintTo(const DeviceCase& c, std::ostream* os) {
    *os << c.bufferFrames << "-frame buffers, drift " << c.drift << ", pitch " << c.pitch;
}

class AudioClockDeviceTest : public AudioClockTest, public ::testing::WithParamInterface<DeviceCase> {};

TEST_P(AudioClockDeviceTest, StaysWithinAMillisecondOfThePlaybackAndRisesEveryFrame) {
    const DeviceCase& c = GetParam();
    Start(c.bufferFrames, c.drift, c.pitch);
    double last = source->time();
    double worst = 0;
    double sum = 0;
    int readings = 0;
    for (int frame = 0; frame < 6 * 60; ++frame) {
        const double t = Frame();
        ASSERT_GT(t, last) << "frame " << frame;
        last = t;
        if (device->sinceChange == 0) continue;  // nothing mixed yet
        worst = std::max(worst, Error());
        sum += Error();
        ++readings;
        ASSERT_LE(Error(), kTolerance) << "frame " << frame;
    }
    RecordProperty("worstErrorMicroseconds", static_cast<int>(worst * 1e6));
    RecordProperty("meanErrorMicroseconds", static_cast<int>(sum / std::max(readings, 1) * 1e6));
}

INSTANTIATE_TEST_SUITE_P(Devices, AudioClockDeviceTest,
                         ::testing::Values(DeviceCase{256, 0, 1.f}, DeviceCase{256, 0.002, 1.f},
                                           DeviceCase{256, -0.002, 1.f}, DeviceCase{512, 0.002, 1.f},
                                           DeviceCase{1024, 0, 1.f}, DeviceCase{1024, 0.002, 1.f},
                                           DeviceCase{1024, -0.002, 1.f}, DeviceCase{2048, -0.002, 1.f},
                                           DeviceCase{4096, 0, 1.f}, DeviceCase{4096, 0.002, 1.f},
                                           DeviceCase{4096, -0.002, 1.f}, DeviceCase{1024, 0.002, 1.5f},
                                           DeviceCase{4096, -0.002, 1.5f}, DeviceCase{2048, 0.002, 0.75f}),
                         [](const auto& tp) {
                             const DeviceCase& c = tp.param;
                             const int permille = static_cast<int>(std::lround(c.drift * 1000));
                             return std::to_string(c.bufferFrames) + "Frames" +
                                    (permille < 0 ? "Slow" : permille > 0 ? "Fast" : "Exact") +
                                    std::to_string(std::abs(permille)) + "PermilleAt" +
                                    std::to_string(static_cast<int>(c.pitch * 100)) + "Percent";
                         });

// ---------------------------------------------------------------- changes while playing

struct ChangeCase {
    const char* name;
    std::function<void(AudioSource&)> setUp;  // before the source plays
    // At 2 s, and half a second later (something that lets the clock go on again).
    std::function<void(AudioSource&, SimulatedDevice&, double steady)> change;
    std::function<void(AudioSource&, SimulatedDevice&, double steady)> after;
    // Callbacks after a change until the clock is back on the playback.
    int settle;
};

void PrintTo(const ChangeCase& c, std::ostream* os) { *os << c.name; }

class AudioClockChangeTest : public AudioClockTest, public ::testing::WithParamInterface<ChangeCase> {};

// The clock shows a change at once, then never goes back and returns to the playback;
// paused or stalled it shows the mixed position.
TEST_P(AudioClockChangeTest, ShowsTheChangeThenFollowsThePlayback) {
    const ChangeCase& c = GetParam();
    Start(4096, 0.002, 1.f);
    if (c.setUp) {
        c.setUp(*source);
        source->Play();
    }
    double last = source->time();
    int wraps = 0;
    int settled = 0;
    for (int frame = 1; frame <= 5 * 60; ++frame) {
        const double t = Frame();
        const std::string at = "frame " + std::to_string(frame);
        const double stall = std::max(AudioMixer::kSnapSeconds, device->bufferSeconds() + kFrameSeconds);
        if (!source->isPlaying() || (device->stalled && steady - device->lastMixAt > stall)) {
            ASSERT_EQ(t, source->exactTime()) << at;
        } else if (device->wraps != wraps) {
            ASSERT_LT(t, last) << at << ": the loop's wrap shows";
        } else if (frame == 2 * 60 + 31 && c.after) {
            ASSERT_GT(t, last) << at << ": the clock goes on at once";
        } else {
            ASSERT_GE(t, last) << at;
        }
        wraps = device->wraps;
        last = t;
        if (source->isPlaying() && !device->stalled && device->sinceChange >= c.settle) {
            ASSERT_LE(Error(), kTolerance) << at;
            ++settled;
        }

        auto run = [&](const auto& step) {
            if (!step) return;
            step(*source, *device, steady);
            device->sinceChange = 0;
            last = source->time();
        };
        if (frame == 2 * 60) run(c.change);
        if (frame == 2 * 60 + 30) run(c.after);
    }
    EXPECT_GT(settled, 3 * 60) << "the clock came back to the playback";
}

const auto kChanges = ::testing::Values(
    ChangeCase{"SeekBack", nullptr,
               [](AudioSource& s, SimulatedDevice&, double) {
                   s.setTime(0.5);
                   EXPECT_EQ(s.time(), 0.5);
               },
               nullptr, 1},
    ChangeCase{"SeekForward", nullptr,
               [](AudioSource& s, SimulatedDevice&, double) {
                   s.setTime(7.25);
                   EXPECT_EQ(s.time(), 7.25);
               },
               nullptr, 1},
    ChangeCase{"PauseAndUnPause", nullptr,
               [](AudioSource& s, SimulatedDevice&, double) {
                   s.Pause();
                   EXPECT_EQ(s.time(), s.exactTime());
               },
               [](AudioSource& s, SimulatedDevice&, double) {
                   const double paused = s.time();
                   s.UnPause();
                   EXPECT_EQ(s.time(), paused);
               },
               1},
    ChangeCase{"PitchUp", nullptr, [](AudioSource& s, SimulatedDevice&, double) { s.setPitch(1.5f); }, nullptr, 1},
    ChangeCase{"PitchDown", nullptr, [](AudioSource& s, SimulatedDevice&, double) { s.setPitch(0.75f); }, nullptr,
               2},
    ChangeCase{"LoopWraps",
               [](AudioSource& s) {
                   s.setClip(test::ConstantClip(kAudioSampleRate * 13 / 10, 0.1f, "loop"));
                   s.setLoop(true);
               },
               nullptr, nullptr, 1},
    ChangeCase{"DeviceStalls", nullptr, [](AudioSource&, SimulatedDevice& d, double) { d.stalled = true; },
               [](AudioSource&, SimulatedDevice& d, double steady) { d.Resume(steady); }, 1});

INSTANTIATE_TEST_SUITE_P(Changes, AudioClockChangeTest, kChanges,
                         [](const auto& tp) { return std::string(tp.param.name); });

}  // namespace
}  // namespace eng
