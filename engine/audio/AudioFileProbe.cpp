/*
 * Works out a sound file's playing time in two stages: ProbeAudioSeconds rules out paths that
 * can't hold sound, then picks a parser by extension. WaveSeconds walks the RIFF chunks itself,
 * while Mp3Seconds leaves the parsing to libmpg123. Both divide a count of sample frames by the
 * sample rate. A nullopt comes with its reason in `error`; on success `error` is left untouched.
 */
#include "engine/audio/AudioFileProbe.h"

#include <mpg123.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <memory>

namespace eng {
namespace {

namespace fs = std::filesystem;

// Built byte by byte, the value is the same on any host: 44 AC 00 00 reads as 0xAC44, which is
// 44100. The casts come first because p[3] << 24 could overflow a signed int.
std::uint32_t Le32(const unsigned char* p) {
    return static_cast<std::uint32_t>(p[0]) | static_cast<std::uint32_t>(p[1]) << 8 |
           static_cast<std::uint32_t>(p[2]) << 16 | static_cast<std::uint32_t>(p[3]) << 24;
}
std::uint16_t Le16(const unsigned char* p) { return static_cast<std::uint16_t>(p[0] | p[1] << 8); }

// The "fmt " and "data" chunks of a RIFF wave; the data chunk's size is bounded by what the
// file holds, so a truncated file reports what is really there.
std::optional<double> WaveSeconds(const fs::path& file, std::uintmax_t fileBytes, std::string& error) {
    std::ifstream in(file, std::ios::binary);
    std::array<unsigned char, 12> head{};
    if (!in.read(reinterpret_cast<char*>(head.data()), head.size()) || std::memcmp(head.data(), "RIFF", 4) != 0 ||
        std::memcmp(head.data() + 8, "WAVE", 4) != 0) {
        error = "not a wave file";
        return std::nullopt;
    }
    std::uint32_t rate = 0;
    std::uint32_t blockAlign = 0;
    std::uintmax_t at = 12;
    for (int chunks = 0; chunks < 64; ++chunks) {
        std::array<unsigned char, 8> chunk{};
        if (!in.read(reinterpret_cast<char*>(chunk.data()), chunk.size())) break;
        const std::uint32_t size = Le32(chunk.data() + 4);
        at += 8;
        if (std::memcmp(chunk.data(), "fmt ", 4) == 0) {
            std::array<unsigned char, 16> fmt{};
            if (size < fmt.size() || !in.read(reinterpret_cast<char*>(fmt.data()), fmt.size())) break;
            rate = Le32(fmt.data() + 4);
            blockAlign = Le16(fmt.data() + 12);
            // A chunk's size leaves out the pad byte after an odd length, so a 17-byte chunk takes
            // up 18. The 16 bytes read above are already behind the stream.
            in.seekg(static_cast<std::streamoff>(size - fmt.size() + (size & 1u)), std::ios::cur);
        } else if (std::memcmp(chunk.data(), "data", 4) == 0) {
            // "fmt " has to come before "data"; otherwise both are still zero and there is nothing
            // to divide by.
            if (rate == 0 || blockAlign == 0) break;
            // With 176444 bytes in the file, `at` at 44, 4-byte frames and a rate of 44100, 176400
            // bytes are held: 44100 frames, or 1 second. The comparison keeps the unsigned
            // subtraction from wrapping, and the whole-number division drops a cut-off last frame.
            const std::uintmax_t held = std::min<std::uintmax_t>(size, fileBytes > at ? fileBytes - at : 0);
            return static_cast<double>(held / blockAlign) / rate;
        } else {
            in.seekg(static_cast<std::streamoff>(size + (size & 1u)), std::ios::cur);
        }
        at += size + (size & 1u);
    }
    error = "the wave file has no sound data";
    return std::nullopt;
}

std::optional<double> Mp3Seconds(const fs::path& file, std::string& error) {
    if (mpg123_init() != MPG123_OK) {  // a no-op after the first call
        error = "the mp3 decoder could not start";
        return std::nullopt;
    }
    int err = MPG123_OK;
    std::unique_ptr<mpg123_handle, void (*)(mpg123_handle*)> mh(mpg123_new(nullptr, &err), [](mpg123_handle* h) {
        mpg123_close(h);
        mpg123_delete(h);
    });
    if (!mh) {
        error = mpg123_plain_strerror(err);
        return std::nullopt;
    }
    // Set before opening, so that the length leaves out the encoder's padding where the file
    // records it.
    mpg123_param2(mh.get(), MPG123_ADD_FLAGS, MPG123_GAPLESS | MPG123_QUIET, 0.0);
    long rate = 0;
    int channels = 0;
    int encoding = 0;
    if (mpg123_open(mh.get(), file.c_str()) != MPG123_OK ||
        mpg123_getformat(mh.get(), &rate, &channels, &encoding) != MPG123_OK || rate <= 0) {
        error = "not an mp3 file";
        return std::nullopt;
    }
    // Without a full scan mpg123_length may only estimate, which is off for variable bit rates.
    if (mpg123_scan(mh.get()) != MPG123_OK) {
        error = "the mp3 file is broken";
        return std::nullopt;
    }
    const off_t samples = mpg123_length(mh.get());
    if (samples < 0) {
        error = "the mp3 file is broken";
        return std::nullopt;
    }
    return static_cast<double>(samples) / static_cast<double>(rate);
}

}  // namespace

std::optional<double> ProbeAudioSeconds(const fs::path& file, std::string& error) {
    std::error_code ec;
    const fs::file_status status = fs::status(file, ec);
    if (ec || !fs::exists(status)) {
        error = "the file does not exist";
        return std::nullopt;
    }
    if (fs::is_directory(status)) {
        error = "that is a folder, not a music file";
        return std::nullopt;
    }
    if (!fs::is_regular_file(status)) {
        error = "that is not a regular file";
        return std::nullopt;
    }
    const std::uintmax_t bytes = fs::file_size(file, ec);
    if (ec || bytes == 0) {
        error = "the file is empty";
        return std::nullopt;
    }
    std::string ext = file.extension().string();
    // tolower is undefined for negative char values, which non-ASCII names can produce, hence the
    // cast to unsigned char.
    for (char& c : ext) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    if (ext == ".wav") return WaveSeconds(file, bytes, error);
    if (ext == ".mp3") return Mp3Seconds(file, error);
    error = "only .mp3 and .wav files can be imported";
    return std::nullopt;
}

}  // namespace eng
