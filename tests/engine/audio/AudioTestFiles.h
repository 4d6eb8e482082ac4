/*
 * Builds test audio from formulas, either as clips in memory or as files for decoders to read. The
 * clip makers turn a function of the frame number into interleaved stereo samples. The file
 * writers return false when encoding or the stream fails, so a test should check the result before
 * reading the file. The sine is a function of frame and rate alone, so a test can compute the
 * expected value of any frame in an encoded file. A scope guard covers tests that need a changed
 * environment variable.
 */
#pragma once
// Sound files and clips made on the spot for the audio tests.
#include <gtest/gtest.h>
#include <lame/lame.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"

namespace eng::test {

// Interleaved stereo of f(frame) on both channels.
inline std::shared_ptr<AudioClip> MakeClip(std::int64_t frames, const std::function<float(std::int64_t)>& f,
                                           std::string name = "clip") {
    // Two floats per frame: frame i fills slots 2i and 2i+1, so 3 frames take 6 floats.
    std::vector<float> pcm(static_cast<size_t>(frames) * 2);
    for (std::int64_t i = 0; i < frames; ++i) pcm[2 * i] = pcm[2 * i + 1] = f(i);
    return AudioClip::FromSamples(std::move(name), pcm);
}

inline std::shared_ptr<AudioClip> ConstantClip(std::int64_t frames, float level, std::string name = "constant") {
    return MakeClip(frames, [level](std::int64_t) { return level; }, std::move(name));
}

// A 440 Hz tone peaking at 0.5, which leaves headroom for the overshoot of lossy coding. At 44100
// Hz one period is about 100 frames.
inline float TestSine(std::int64_t frame, int rate) {
    return 0.5f * static_cast<float>(std::sin(2.0 * M_PI * 440.0 * static_cast<double>(frame) / rate));
}

// Encodes `frames` frames of TestSine with the encoder's tag frame written back over the
// placeholder it leaves at the start, so decoders can cut its delay and padding.
inline bool WriteMp3(const std::filesystem::path& file, int frames, int rate, int channels) {
    lame_global_flags* gf = lame_init();
    if (!gf) return false;
    lame_set_in_samplerate(gf, rate);
    lame_set_out_samplerate(gf, rate);
    lame_set_num_channels(gf, channels);
    lame_set_mode(gf, channels == 1 ? MONO : JOINT_STEREO);
    // Below 32 kHz the default bitrate leaves too little room in a frame for the tag.
    lame_set_brate(gf, rate >= 32000 ? 128 : 64);
    // Makes the encoder reserve the first frame for the tag that is copied in below.
    lame_set_bWriteVbrTag(gf, 1);
    // An automatic ID3 tag would come before the reserved frame, and the copy to offset 0 would
    // then overwrite the wrong bytes.
    lame_set_write_id3tag_automatic(gf, 0);
    if (lame_init_params(gf) < 0) {
        lame_close(gf);
        return false;
    }
    std::vector<float> left(static_cast<size_t>(frames));
    for (int i = 0; i < frames; ++i) left[static_cast<size_t>(i)] = TestSine(i, rate);
    std::vector<float> right = left;
    // LAME's worst case of 1.25 bytes per sample plus 7200, with extra room for the flush: 44100
    // frames give 55125 + 7200 + 16384 = 78709 bytes.
    std::vector<unsigned char> out(static_cast<size_t>(frames) * 5 / 4 + 7200 + 16384);
    const int body = lame_encode_buffer_ieee_float(gf, left.data(), right.data(), frames, out.data(),
                                                   static_cast<int>(out.size()));
    // The flush appends the frames still buffered right after the body; it is skipped when
    // encoding failed, as a negative body is no offset.
    const int tail = body < 0 ? -1
                              : lame_encode_flush(gf, out.data() + body, static_cast<int>(out.size()) - body);
    std::vector<unsigned char> tag(8192);
    // Has to come after the flush, when the stream's totals are known, and before the encoder is
    // closed.
    const size_t tagBytes = lame_get_lametag_frame(gf, tag.data(), tag.size());
    lame_close(gf);
    // The size comparison also keeps the copy below inside the encoded bytes.
    if (body < 0 || tail < 0 || tagBytes == 0 || tagBytes > static_cast<size_t>(body + tail)) return false;
    out.resize(static_cast<size_t>(body + tail));
    std::memcpy(out.data(), tag.data(), tagBytes);
    std::ofstream f(file, std::ios::binary);
    f.write(reinterpret_cast<const char*>(out.data()), static_cast<std::streamsize>(out.size()));
    return static_cast<bool>(f);
}

// A RIFF wave file: 16-bit integers (format 1) or 32-bit floats (format 3), interleaved.
inline bool WriteWav(const std::filesystem::path& file, const std::vector<float>& interleaved, int channels, int rate,
                     bool asFloat) {
    const std::uint16_t bits = asFloat ? 32 : 16;
    const std::uint16_t format = asFloat ? 3 : 1;
    std::string data;
    for (float v : interleaved) {
        if (asFloat) {
            data.append(reinterpret_cast<const char*>(&v), 4);
        } else {
            // Clamping first keeps the scaled value within -32767 to 32767, so the cast cannot
            // overflow; 0.5 becomes 16384.
            const auto s = static_cast<std::int16_t>(std::lround(std::clamp(v, -1.f, 1.f) * 32767.f));
            data.append(reinterpret_cast<const char*>(&s), 2);
        }
    }
    // Appends bytes in the host's order, which is the order RIFF needs on a little-endian machine.
    auto u32 = [](std::string& s, std::uint32_t v) { s.append(reinterpret_cast<const char*>(&v), 4); };
    auto u16 = [](std::string& s, std::uint16_t v) { s.append(reinterpret_cast<const char*>(&v), 2); };
    std::string w = "RIFF";
    // Counts everything after this field: 4 for WAVE, 24 for the format chunk, 8 for the data
    // chunk's header, then the samples. With 400 bytes of samples it is 436, in a file of 444.
    u32(w, static_cast<std::uint32_t>(36 + data.size()));
    w += "WAVEfmt ";
    u32(w, 16);
    u16(w, format);
    u16(w, static_cast<std::uint16_t>(channels));
    u32(w, static_cast<std::uint32_t>(rate));
    u32(w, static_cast<std::uint32_t>(rate * channels * bits / 8));
    u16(w, static_cast<std::uint16_t>(channels * bits / 8));
    u16(w, bits);
    w += "data";
    u32(w, static_cast<std::uint32_t>(data.size()));
    w += data;
    std::ofstream f(file, std::ios::binary);
    f << w;
    return static_cast<bool>(f);
}

// Sets an environment variable for one scope and puts the old value back.
class ScopedEnv {
public:
    ScopedEnv(const char* name, const char* value) : name_(name) {
        // Copied into a string before the variable is set, because setenv may invalidate the
        // pointer from getenv.
        if (const char* old = std::getenv(name)) old_ = old;
        ::setenv(name, value, 1);
    }
    ~ScopedEnv() {
        if (old_)
            ::setenv(name_.c_str(), old_->c_str(), 1);
        else
            ::unsetenv(name_.c_str());
    }
    // A copy would put the old value back a second time, perhaps while the other guard is still in
    // force.
    ScopedEnv(const ScopedEnv&) = delete;
    ScopedEnv& operator=(const ScopedEnv&) = delete;

private:
    std::string name_;
    // Empty when the variable was not set, which is kept apart from set to an empty string; the
    // destructor then unsets it.
    std::optional<std::string> old_;
};

}  // namespace eng::test
