#pragma once
// A sound decoded once into the mixer's format: interleaved float at kAudioSampleRate, mono or
// stereo as the source was (the mixer puts a mono clip on both sides; a song's voice and
// instrumental are mono, and stereo copies of them would double what a stage keeps in memory).
// Clips never change after they are made, so the mixer reads them from the audio thread
// without a lock.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <span>
#include <stop_token>
#include <string>
#include <vector>

namespace eng {

// The rate of every clip, the mixer and the device, and the channels of the mixer and device.
inline constexpr int kAudioSampleRate = 48000;
inline constexpr int kAudioChannels = 2;

class AudioClip {
public:
    // .mp3 (gapless: the encoder's delay and padding are cut when it wrote its tag frame) or
    // .wav, resampled to the mixer's rate when the file's differs. Null with a log line when
    // the file is missing, broken or of another kind; null without one when `stop` is asked
    // for while decoding (a load on a worker thread that is no longer wanted).
    static std::shared_ptr<AudioClip> LoadFile(const std::filesystem::path& file, std::stop_token stop = {});

    // Interleaved samples with 1 or 2 channels at `frequency` Hz (tests, generated sounds).
    // Null with a log line for other channel counts or a rate outside 1..384000 Hz.
    static std::shared_ptr<AudioClip> FromSamples(std::string name, std::span<const float> interleaved,
                                                  int channels = kAudioChannels, int frequency = kAudioSampleRate);

    const std::string& name() const { return name_; }
    // Length in sample frames (one frame = one sample per channel).
    std::int64_t lengthSamples() const { return static_cast<std::int64_t>(samples_.size()) / channels_; }
    double length() const { return static_cast<double>(lengthSamples()) / kAudioSampleRate; }
    // The stored format: the mixer's rate whatever the source file had, and its channels (1 or 2).
    int frequency() const { return kAudioSampleRate; }
    int channels() const { return channels_; }
    // lengthSamples() * channels() floats; stereo left then right.
    std::span<const float> samples() const { return samples_; }
    // The sample of a frame on one side (0 left, 1 right); a mono clip sounds the same on both.
    float Sample(std::int64_t frame, int side) const {
        return samples_[static_cast<std::size_t>(frame * channels_ + (channels_ == 2 ? side : 0))];
    }
    // Bytes the samples take in memory, room to spare included.
    std::size_t sampleBytes() const { return samples_.capacity() * sizeof(float); }

private:
    AudioClip(std::string name, std::vector<float> samples, int channels);

    std::string name_;
    std::vector<float> samples_;
    int channels_ = kAudioChannels;
};

}  // namespace eng
