/*
 * Turns mono float samples into the bytes of a whole sound file, held in a string. EncodeMp3 sets
 * the encoder up under a process-wide lock, feeds it the samples in chunks, flushes it, then
 * overwrites the start of the output with the finished tag frame; that order matters, since the
 * tag describes the whole stream. EncodeWav needs no library: it converts the samples first, so
 * the header can state their size.
 */
#include "AudioFiles.h"

#include <lame/lame.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <memory>
#include <mutex>

#include "ContentError.h"
#include "SongSynth.h"

namespace content {
namespace {

// Lets unique_ptr close the encoder on every way out, including the throws.
struct LameCloser {
    void operator()(lame_global_flags* gf) const { lame_close(gf); }
};

// The encoder fills shared tables while it sets up; encoding itself keeps to its own state.
std::mutex& SetupLock() {
    static std::mutex lock;
    return lock;
}

// Lowest byte first, whatever the machine's own order: 236 in 4 bytes gives EC 00 00 00.
void AppendLe(std::string& s, std::uint32_t v, int bytes) {
    for (int i = 0; i < bytes; ++i) s.push_back(static_cast<char>((v >> (8 * i)) & 0xFF));
}

}  // namespace

std::string EncodeMp3(const std::vector<float>& samples, int kbps) {
    std::unique_ptr<lame_global_flags, LameCloser> gf;
    {
        // Held until lame_init_params has returned; the encoding below runs unlocked, so several
        // threads can encode at once.
        std::lock_guard<std::mutex> hold(SetupLock());
        gf.reset(lame_init());
        if (!gf) throw ContentError("mp3 encoder: cannot start");
        lame_set_in_samplerate(gf.get(), kSampleRate);
        lame_set_out_samplerate(gf.get(), kSampleRate);
        lame_set_num_channels(gf.get(), 1);
        lame_set_mode(gf.get(), MONO);
        lame_set_brate(gf.get(), kbps);
        lame_set_VBR(gf.get(), vbr_off);
        lame_set_quality(gf.get(), 7);  // fast; the sounds are simple
        // Reserves the first frame for the tag that is copied in at the end.
        lame_set_bWriteVbrTag(gf.get(), 1);
        // Nothing may come before the reserved frame, because the tag is copied to offset 0.
        lame_set_write_id3tag_automatic(gf.get(), 0);
        if (lame_init_params(gf.get()) < 0) throw ContentError("mp3 encoder: rejects its settings");
    }

    const int frames = static_cast<int>(samples.size());
    // Room for all the output at once, as the buffer does not grow: 1000 samples give 1250 + 7200
    // + 16384 = 24834 bytes. It is cut to the bytes used at the end.
    std::string out(static_cast<std::size_t>(frames) * 5 / 4 + 7200 + 16384, '\0');
    auto* buf = reinterpret_cast<unsigned char*>(out.data());
    const int capacity = static_cast<int>(out.size());
    constexpr int kChunk = 1 << 16;
    int used = 0;
    // 100000 samples go in as 65536 and then 34464; with no samples the loop is skipped and only
    // the flush runs.
    for (int at = 0; at < frames; at += kChunk) {
        const int n = std::min(kChunk, frames - at);
        // Mono: the left channel is the only one read.
        const int wrote = lame_encode_buffer_ieee_float(gf.get(), samples.data() + at, nullptr, n, buf + used,
                                                        capacity - used);
        if (wrote < 0) throw ContentError("mp3 encoder: failed with code " + std::to_string(wrote));
        used += wrote;
    }
    // The encoder still holds samples that did not fill a frame; without the flush the end of the
    // sound would be lost.
    const int tail = lame_encode_flush(gf.get(), buf + used, capacity - used);
    if (tail < 0) throw ContentError("mp3 encoder: flush failed with code " + std::to_string(tail));
    used += tail;

    unsigned char tag[8192];
    const std::size_t tagBytes = lame_get_lametag_frame(gf.get(), tag, sizeof tag);
    if (tagBytes == 0 || tagBytes > static_cast<std::size_t>(used))
        throw ContentError("mp3 encoder: no tag frame (is the bit rate too low for it?)");
    std::memcpy(buf, tag, tagBytes);
    out.resize(static_cast<std::size_t>(used));
    return out;
}

std::string EncodeWav(const std::vector<float>& samples) {
    std::string data;
    data.reserve(samples.size() * 2);
    for (float v : samples) {
        // The clamp keeps loud samples from wrapping round: 1.5 becomes 32767, -1 becomes -32767
        // and 0.5 becomes 16384.
        const auto s = static_cast<std::int16_t>(std::lround(std::clamp(v, -1.f, 1.f) * 32767.f));
        AppendLe(data, static_cast<std::uint16_t>(s), 2);
    }
    std::string w = "RIFF";
    // Counts what follows this field: 36 more header bytes plus the data, so 100 samples give 236
    // in a file of 244 bytes.
    AppendLe(w, static_cast<std::uint32_t>(36 + data.size()), 4);
    w += "WAVEfmt ";
    AppendLe(w, 16, 4);
    AppendLe(w, 1, 2);  // integer samples
    AppendLe(w, 1, 2);  // mono
    AppendLe(w, kSampleRate, 4);
    // Bytes per second, then bytes per sample frame, then bits per sample; all three follow from
    // mono 16-bit and must change together.
    AppendLe(w, kSampleRate * 2, 4);
    AppendLe(w, 2, 2);
    AppendLe(w, 16, 2);
    w += "data";
    AppendLe(w, static_cast<std::uint32_t>(data.size()), 4);
    return w + data;
}

}  // namespace content
