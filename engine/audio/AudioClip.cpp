#include "engine/audio/AudioClip.h"

#include <SDL.h>
#include <mpg123.h>

#include <algorithm>
#include <cctype>
#include <cstddef>
#include <cstring>
#include <mutex>
#include <utility>
#include <vector>

#include "engine/core/base/Log.h"

namespace eng {
namespace {

namespace fs = std::filesystem;

constexpr int kMaxFrequency = 384000;

void LogLoadFailure(const fs::path& file, const std::string& reason) {
    Log::Error("Audio :: couldn't load '" + file.string() + "' :: " + reason);
}

// SDL picks its sample-format converters on the first conversion without a lock, so two clips
// decoding on workers at once could find none ("No conversion ... available"). One conversion
// built under a once-flag picks them before any other.
void PickConverters() {
    static std::once_flag once;
    std::call_once(once, [] {
        SDL_AudioCVT cvt;
        SDL_BuildAudioCVT(&cvt, AUDIO_S16SYS, 2, 44100, AUDIO_F32SYS, 2, 48000);
    });
}

void Drain(SDL_AudioStream* stream, std::vector<float>& out) {
    const int available = SDL_AudioStreamAvailable(stream);
    if (available <= 0) return;
    const size_t old = out.size();
    out.resize(old + static_cast<size_t>(available) / sizeof(float));
    const int got = SDL_AudioStreamGet(stream, out.data() + old, available);
    out.resize(old + static_cast<size_t>(std::max(got, 0)) / sizeof(float));
}

// Float samples of `channels` channels from `rate` to the mixer's rate. The length becomes the
// input's duration rounded to the nearest output frame, so a clip's length in seconds survives.
// False with no error text when `stop` is asked for on the way: a whole song takes a while.
bool Resample(std::vector<float>& pcm, int channels, int rate, std::string& error, const std::stop_token& stop) {
    if (rate == kAudioSampleRate) return true;
    PickConverters();
    const auto perFrame = static_cast<size_t>(channels);
    const auto inFrames = static_cast<std::int64_t>(pcm.size() / perFrame);
    const std::int64_t outFrames = (inFrames * kAudioSampleRate + rate / 2) / rate;
    SDL_AudioStream* stream = SDL_NewAudioStream(AUDIO_F32SYS, static_cast<Uint8>(channels), rate, AUDIO_F32SYS,
                                                 static_cast<Uint8>(channels), kAudioSampleRate);
    if (!stream) {
        error = std::string("resampler :: ") + SDL_GetError();
        return false;
    }
    // The resampler keeps back the last part of its input for its filter; silence after the
    // sound pushes all of it out, and the cut below drops the silence again. The silence is
    // fed on its own: appended to the sound it could copy the whole clip.
    constexpr size_t kPadFrames = 4096;
    static const std::vector<float> kPad(kPadFrames * kAudioChannels, 0.f);

    std::vector<float> out;
    out.reserve(static_cast<size_t>(outFrames) * perFrame + kPadFrames * perFrame * 2);
    constexpr size_t kChunkFloats = size_t{1} << 16;
    bool ok = true;
    for (size_t at = 0; at < pcm.size() && ok; at += kChunkFloats) {
        if (stop.stop_requested()) {
            SDL_FreeAudioStream(stream);
            return false;
        }
        const size_t n = std::min(kChunkFloats, pcm.size() - at);
        ok = SDL_AudioStreamPut(stream, pcm.data() + at, static_cast<int>(n * sizeof(float))) == 0;
        if (ok) Drain(stream, out);
    }
    if (ok) ok = SDL_AudioStreamPut(stream, kPad.data(), static_cast<int>(kPadFrames * perFrame * sizeof(float))) == 0;
    if (ok) Drain(stream, out);
    if (ok) ok = SDL_AudioStreamFlush(stream) == 0;
    if (ok) Drain(stream, out);
    if (!ok) error = std::string("resampler :: ") + SDL_GetError();
    SDL_FreeAudioStream(stream);
    if (!ok) return false;
    out.resize(static_cast<size_t>(outFrames) * perFrame, 0.f);
    pcm = std::move(out);
    return true;
}

struct Mpg123Closer {
    void operator()(mpg123_handle* handle) const {
        mpg123_close(handle);
        mpg123_delete(handle);
    }
};

bool DecodeMp3(const fs::path& file, std::vector<float>& out, int& channels, int& rate, std::string& error,
               const std::stop_token& stop) {
    static std::once_flag once;
    static int initResult = MPG123_OK;
    std::call_once(once, [] { initResult = mpg123_init(); });
    if (initResult != MPG123_OK) {
        error = mpg123_plain_strerror(initResult);
        return false;
    }
    int err = MPG123_OK;
    std::unique_ptr<mpg123_handle, Mpg123Closer> mh(mpg123_new(nullptr, &err));
    if (!mh) {
        error = mpg123_plain_strerror(err);
        return false;
    }
    // Gapless cuts the encoder delay and padding its tag frame names: without it the song
    // clock runs a frame's worth late. The rest gives float samples, mono or stereo as the
    // file holds them.
    mpg123_param2(mh.get(), MPG123_ADD_FLAGS, MPG123_GAPLESS | MPG123_QUIET | MPG123_FORCE_FLOAT, 0.0);
    const long* rates = nullptr;
    size_t rateCount = 0;
    mpg123_rates(&rates, &rateCount);
    mpg123_format_none(mh.get());
    for (size_t i = 0; i < rateCount; ++i)
        mpg123_format(mh.get(), rates[i], MPG123_MONO | MPG123_STEREO, MPG123_ENC_FLOAT_32);

    if (mpg123_open(mh.get(), file.c_str()) != MPG123_OK) {
        error = mpg123_strerror(mh.get());
        return false;
    }
    long fileRate = 0;
    int encoding = 0;
    if (mpg123_getformat(mh.get(), &fileRate, &channels, &encoding) != MPG123_OK) {
        error = std::string("not an mp3 stream :: ") + mpg123_strerror(mh.get());
        return false;
    }
    if ((channels != 1 && channels != 2) || encoding != MPG123_ENC_FLOAT_32 || fileRate <= 0 || fileRate > kMaxFrequency) {
        error = "unexpected decoder output format";
        return false;
    }
    // A scan of the frames gives the exact decoded length (the tag's, else the frames'), so
    // the samples go into one buffer of that size; growing by doubling would leave up to
    // half of it unused for the clip's whole life.
    if (mpg123_scan(mh.get()) == MPG123_OK) {
        const auto expected = mpg123_length(mh.get());
        if (expected > 0) out.reserve(static_cast<size_t>(expected) * static_cast<size_t>(channels));
    }

    constexpr size_t kChunkFloats = 16384;
    std::vector<float> chunk(kChunkFloats);
    for (;;) {
        if (stop.stop_requested()) return false;
        size_t doneBytes = 0;
        const int rc = mpg123_read(mh.get(), chunk.data(), kChunkFloats * sizeof(float), &doneBytes);
        out.insert(out.end(), chunk.begin(), chunk.begin() + static_cast<std::ptrdiff_t>(doneBytes / sizeof(float)));
        if (rc == MPG123_DONE) break;
        if (rc == MPG123_OK) continue;
        if (rc == MPG123_NEW_FORMAT) {
            long r = 0;
            int c = 0;
            int e = 0;
            mpg123_getformat(mh.get(), &r, &c, &e);
            if (r == fileRate && c == channels && e == encoding) continue;
            error = "the sample rate changes inside the file";
            return false;
        }
        error = mpg123_strerror(mh.get());
        return false;
    }
    out.resize(out.size() - out.size() % static_cast<size_t>(channels));
    rate = static_cast<int>(fileRate);
    return true;
}

bool DecodeWav(const fs::path& file, std::vector<float>& out, int& channels, int& rate, std::string& error) {
    SDL_AudioSpec spec{};
    Uint8* raw = nullptr;
    Uint32 rawBytes = 0;
    if (!SDL_LoadWAV(file.c_str(), &spec, &raw, &rawBytes)) {
        error = SDL_GetError();
        return false;
    }
    std::unique_ptr<Uint8, decltype(&SDL_FreeWAV)> owned(raw, &SDL_FreeWAV);
    if (spec.freq <= 0 || spec.freq > kMaxFrequency || spec.channels == 0) {
        error = "unsupported wave format";
        return false;
    }
    // Rate conversion happens later with the same resampler as for mp3; here only the sample
    // format changes, and more than two channels fold into stereo.
    channels = spec.channels == 1 ? 1 : kAudioChannels;
    PickConverters();
    SDL_AudioCVT cvt;
    if (SDL_BuildAudioCVT(&cvt, spec.format, spec.channels, spec.freq, AUDIO_F32SYS, static_cast<Uint8>(channels),
                          spec.freq) < 0) {
        error = SDL_GetError();
        return false;
    }
    const Uint32 frameBytes = SDL_AUDIO_BITSIZE(spec.format) / 8u * spec.channels;
    if (frameBytes == 0) {
        error = "unsupported wave format";
        return false;
    }
    rawBytes -= rawBytes % frameBytes;
    rate = spec.freq;
    if (rawBytes == 0) return true;  // no samples: the caller says so
    const size_t workBytes = static_cast<size_t>(rawBytes) * static_cast<size_t>(std::max(cvt.len_mult, 1));
    out.assign((workBytes + sizeof(float) - 1) / sizeof(float), 0.f);
    std::memcpy(out.data(), raw, rawBytes);
    size_t outBytes = rawBytes;
    if (cvt.needed) {
        cvt.buf = reinterpret_cast<Uint8*>(out.data());
        cvt.len = static_cast<int>(rawBytes);
        if (SDL_ConvertAudio(&cvt) != 0) {
            error = SDL_GetError();
            return false;
        }
        outBytes = static_cast<size_t>(cvt.len_cvt);
    }
    out.resize(outBytes / sizeof(float));
    out.resize(out.size() - out.size() % static_cast<size_t>(channels));
    return true;
}

std::string LowerExtension(const fs::path& file) {
    std::string ext = file.extension().string();
    for (char& c : ext) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return ext;
}

}  // namespace

AudioClip::AudioClip(std::string name, std::vector<float> samples, int channels)
    : name_(std::move(name)), samples_(std::move(samples)), channels_(channels) {
    // A clip lives long and never grows. Room beyond its samples goes unless it is a sliver (a
    // resampler's margin), which is not worth a copy of the whole clip.
    if (samples_.capacity() - samples_.size() > samples_.size() / 64) samples_.shrink_to_fit();
}

std::shared_ptr<AudioClip> AudioClip::LoadFile(const fs::path& file, std::stop_token stop) {
    std::error_code ec;
    if (!fs::is_regular_file(file, ec)) {
        LogLoadFailure(file, "file not found");
        return nullptr;
    }
    const std::string ext = LowerExtension(file);
    std::vector<float> pcm;
    int channels = kAudioChannels;
    int rate = 0;
    std::string error;
    try {
        bool ok = false;
        if (ext == ".mp3") {
            ok = DecodeMp3(file, pcm, channels, rate, error, stop);
        } else if (ext == ".wav") {
            ok = DecodeWav(file, pcm, channels, rate, error);
        } else {
            error = "unsupported audio format '" + ext + "'";
        }
        if (ok && pcm.empty()) {
            ok = false;
            error = "no audio in the file";
        }
        if (ok) ok = Resample(pcm, channels, rate, error, stop);
        if (stop.stop_requested()) return nullptr;
        if (!ok) {
            LogLoadFailure(file, error);
            return nullptr;
        }
    } catch (const std::exception& e) {  // a size field in a broken file can ask for too much memory
        LogLoadFailure(file, e.what());
        return nullptr;
    }
    return std::shared_ptr<AudioClip>(new AudioClip(file.stem().string(), std::move(pcm), channels));
}

std::shared_ptr<AudioClip> AudioClip::FromSamples(std::string name, std::span<const float> interleaved, int channels,
                                                  int frequency) {
    if (channels != 1 && channels != 2) {
        Log::Error("Audio :: clip '" + name + "' has " + std::to_string(channels) +
                   " channels; only 1 or 2 are supported");
        return nullptr;
    }
    if (frequency < 1 || frequency > kMaxFrequency) {
        Log::Error("Audio :: clip '" + name + "' has an unsupported rate of " + std::to_string(frequency) + " Hz");
        return nullptr;
    }
    const size_t frames = interleaved.size() / static_cast<size_t>(channels);
    std::vector<float> pcm(interleaved.begin(), interleaved.begin() + static_cast<std::ptrdiff_t>(frames * channels));
    std::string error;
    if (!Resample(pcm, channels, frequency, error, {})) {
        Log::Error("Audio :: clip '" + name + "' :: " + error);
        return nullptr;
    }
    return std::shared_ptr<AudioClip>(new AudioClip(std::move(name), std::move(pcm), channels));
}

}  // namespace eng
