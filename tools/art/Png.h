#pragma once
// PNG encoding in memory: 8-bit RGBA, no ancillary chunks, so equal pixels give equal bytes.
#include <cstdint>
#include <string>
#include <vector>

namespace art {

// Throws ArtError when the sizes do not match or compression fails.
std::string EncodePng(int width, int height, const std::vector<std::uint8_t>& rgba);

}  // namespace art
