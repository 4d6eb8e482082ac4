/*
 * Lays frames out in rows on one canvas, copies their pixels there and writes the positions as
 * XML. PackAtlas plans every position before it creates the texture, because the final size is
 * known only after the last row. AtlasXml then reads the finished Atlas and changes nothing.
 */
#include "Atlas.h"

#include <algorithm>
#include <cmath>
#include <numeric>
#include <set>

#include "ArtError.h"

namespace art {

Atlas PackAtlas(const std::vector<Frame>& frames, int gap) {
    if (frames.empty()) throw ArtError("an atlas needs at least one frame");
    std::set<std::string> names;
    for (const Frame& f : frames)
        if (!names.insert(f.name).second) throw ArtError("atlas frame \"" + f.name + "\" is drawn twice");

    std::vector<std::size_t> order(frames.size());
    std::iota(order.begin(), order.end(), 0);
    // Sorting indices leaves the input untouched, and the stable sort keeps frames of equal height
    // in the given order, so the same input gives the same layout.
    std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) {
        return frames[a].picture.height() > frames[b].picture.height();
    });

    double area = 0;
    int widest = 0;
    for (const Frame& f : frames) {
        area += static_cast<double>(f.picture.width() + gap) * (f.picture.height() + gap);
        widest = std::max(widest, f.picture.width());
    }
    // Aims for a roughly square sheet with 5% spare, yet wide enough for the widest frame. Frames
    // 100x50 and 60x80 with gap 2 have area 10388, so the width is max(104, 108 + 2) = 110.
    const int shelfWidth = std::max(widest + 2 * gap, static_cast<int>(std::ceil(std::sqrt(area) * 1.05)) + gap);

    Atlas atlas;
    atlas.frames.resize(frames.size());
    int x = gap, y = gap, shelfHeight = 0, usedWidth = 0;
    for (std::size_t i : order) {
        const Canvas& pic = frames[i].picture;
        // The x > gap test keeps a row from being closed while still empty.
        if (x + pic.width() + gap > shelfWidth && x > gap) {
            y += shelfHeight + gap;
            x = gap;
            shelfHeight = 0;
        }
        // Stored at the frame's input index, not its sorted one, which the Blit loop and the XML
        // order rely on.
        atlas.frames[i] = {frames[i].name, x, y, pic.width(), pic.height()};
        x += pic.width() + gap;
        usedWidth = std::max(usedWidth, x);
        shelfHeight = std::max(shelfHeight, pic.height());
    }
    const int usedHeight = y + shelfHeight + gap;

    atlas.texture = Canvas(usedWidth, usedHeight);
    for (std::size_t i = 0; i < frames.size(); ++i)
        atlas.texture.Blit(frames[i].picture, atlas.frames[i].x, atlas.frames[i].y);
    return atlas;
}

namespace {

// Works character by character, so the ampersand of an inserted entity is not escaped again.
std::string Escape(const std::string& s) {
    std::string out;
    for (char c : s) {
        switch (c) {
            case '&':
                out += "&amp;";
                break;
            case '<':
                out += "&lt;";
                break;
            case '>':
                out += "&gt;";
                break;
            case '"':
                out += "&quot;";
                break;
            default:
                out += c;
        }
    }
    return out;
}

}  // namespace

std::string AtlasXml(const Atlas& atlas, const std::string& imagePath) {
    std::string out = "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n";
    out += "<TextureAtlas imagePath=\"" + Escape(imagePath) + "\" width=\"" + std::to_string(atlas.texture.width()) +
           "\" height=\"" + std::to_string(atlas.texture.height()) + "\">\n";
    for (const PlacedFrame& f : atlas.frames) {
        out += "  <SubTexture name=\"" + Escape(f.name) + "\" x=\"" + std::to_string(f.x) + "\" y=\"" +
               std::to_string(f.y) + "\" width=\"" + std::to_string(f.width) + "\" height=\"" +
               std::to_string(f.height) + "\"/>\n";
    }
    out += "</TextureAtlas>\n";
    return out;
}

}  // namespace art
