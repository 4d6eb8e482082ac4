/*
 * Turns a block of RGBA pixels into the bytes of a complete PNG. EncodePng checks the sizes, has
 * FilterRows prepare the rows, compresses the result with zlib and wraps it in chunks. Nothing is
 * kept between calls.
 */
#include "Png.h"

#include <cstdlib>

#include <zlib.h>

#include "ArtError.h"

namespace art {
namespace {

// PNG stores its integers with the high byte first, whatever the machine's order: 260 becomes 00
// 00 01 04.
void Put32(std::string& out, std::uint32_t v) {
    out.push_back(static_cast<char>((v >> 24) & 0xff));
    out.push_back(static_cast<char>((v >> 16) & 0xff));
    out.push_back(static_cast<char>((v >> 8) & 0xff));
    out.push_back(static_cast<char>(v & 0xff));
}

// The length counts the data alone, but the checksum covers the type and the data, which is why
// the two are joined first. An empty chunk still takes 12 bytes.
void Chunk(std::string& out, const char type[4], const std::string& data) {
    Put32(out, static_cast<std::uint32_t>(data.size()));
    std::string body(type, 4);
    body += data;
    out += body;
    const uLong crc = crc32(0L, reinterpret_cast<const Bytef*>(body.data()), static_cast<uInt>(body.size()));
    Put32(out, static_cast<std::uint32_t>(crc));
}

// Picks the neighbour nearest to a + b - c. With a = 10, b = 20, c = 12 the estimate is 18 and b
// wins. Ties go to a, then b, the order a decoder uses, so it must not change.
int Paeth(int a, int b, int c) {
    const int p = a + b - c;
    const int pa = std::abs(p - a), pb = std::abs(p - b), pc = std::abs(p - c);
    if (pa <= pb && pa <= pc) return a;
    return pb <= pc ? b : c;
}

// Each row takes the filter whose output has the smallest sum of magnitudes: flat art with
// gradients packs several times smaller than unfiltered.
std::string FilterRows(int width, int height, const std::vector<std::uint8_t>& rgba) {
    const std::size_t stride = static_cast<std::size_t>(width) * 4;
    std::string out;
    out.reserve((stride + 1) * static_cast<std::size_t>(height));
    // The row above the first one counts as all zeros, as the format defines it.
    std::vector<std::uint8_t> zero(stride, 0), best(stride), trial(stride);
    for (int y = 0; y < height; ++y) {
        const std::uint8_t* row = &rgba[static_cast<std::size_t>(y) * stride];
        const std::uint8_t* up = y > 0 ? row - stride : zero.data();
        long bestScore = -1;
        int bestType = 0;
        for (int type = 0; type < 5; ++type) {
            long score = 0;
            for (std::size_t i = 0; i < stride; ++i) {
                const int a = i >= 4 ? row[i - 4] : 0;
                const int b = up[i];
                const int c = i >= 4 ? up[i - 4] : 0;
                int pred = 0;
                switch (type) {
                    case 1:
                        pred = a;
                        break;
                    case 2:
                        pred = b;
                        break;
                    case 3:
                        pred = (a + b) / 2;
                        break;
                    case 4:
                        pred = Paeth(a, b, c);
                        break;
                    default:
                        break;
                }
                // The difference wraps modulo 256 and a decoder adds it back the same way. The
                // score reads the byte as signed, so 255 counts as 1.
                const auto v = static_cast<std::uint8_t>(row[i] - pred);
                trial[i] = v;
                score += v < 128 ? v : 256 - v;
            }
            // A negative score means nothing has been tried yet. The strict comparison gives ties
            // to the lower filter type. After the swap `trial` holds stale bytes, which the next
            // pass overwrites in full.
            if (bestScore < 0 || score < bestScore) {
                bestScore = score;
                bestType = type;
                best.swap(trial);
            }
        }
        out.push_back(static_cast<char>(bestType));
        out.append(reinterpret_cast<const char*>(best.data()), stride);
    }
    return out;
}

}  // namespace

std::string EncodePng(int width, int height, const std::vector<std::uint8_t>& rgba) {
    // FilterRows indexes the pixels without checks and relies on this test. The signs are tested
    // first because the casts would turn a negative size into a huge one.
    if (width <= 0 || height <= 0 ||
        rgba.size() != static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4)
        throw ArtError("PNG of " + std::to_string(width) + "x" + std::to_string(height) + " given " +
                       std::to_string(rgba.size()) + " bytes");
    const std::string raw = FilterRows(width, height, rgba);
    // zlib reads this as the room available and replaces it with the bytes written, hence the
    // resize below.
    uLongf packedSize = compressBound(static_cast<uLong>(raw.size()));
    std::string packed(packedSize, '\0');
    if (compress2(reinterpret_cast<Bytef*>(packed.data()), &packedSize, reinterpret_cast<const Bytef*>(raw.data()),
                  static_cast<uLong>(raw.size()), 6) != Z_OK)
        throw ArtError("PNG compression failed");
    packed.resize(packedSize);

    std::string out("\x89PNG\r\n\x1a\n", 8);
    std::string header;
    Put32(header, static_cast<std::uint32_t>(width));
    Put32(header, static_cast<std::uint32_t>(height));
    // The explicit length keeps the zero bytes, which would otherwise end the string early.
    header += std::string("\x08\x06\x00\x00\x00", 5);  // 8 bits, RGBA, deflate, adaptive filters, no interlace
    Chunk(out, "IHDR", header);
    Chunk(out, "IDAT", packed);
    Chunk(out, "IEND", "");
    return out;
}

}  // namespace art
