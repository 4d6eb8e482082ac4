#pragma once
// Packs named frames into one texture and describes them as texture-atlas XML.
#include <string>
#include <vector>

#include "Canvas.h"

namespace art {

struct Frame {
    std::string name;
    Canvas picture;
};

struct PlacedFrame {
    std::string name;
    int x = 0, y = 0, width = 0, height = 0;  // texture pixels, y down from the top
};

struct Atlas {
    Canvas texture{1, 1};
    std::vector<PlacedFrame> frames;  // in the order given
};

// Shelf packing, tallest frames first, with transparent gaps between frames so filtering never
// bleeds a neighbour in. Throws ArtError on duplicate names or an empty list.
Atlas PackAtlas(const std::vector<Frame>& frames, int gap = 2);

// <TextureAtlas imagePath="..."> with one <SubTexture name x y width height/> per frame, in order.
std::string AtlasXml(const Atlas& atlas, const std::string& imagePath);

}  // namespace art
