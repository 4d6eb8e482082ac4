#pragma once
// Pictures in memory: encoded bytes (PNG, JPEG, anything SDL_image reads) to a texture, and a
// texture to PNG bytes. Sizes are checked from the header before anything is decoded.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "engine/render/image/Texture.h"

namespace eng {

// Null with a log line when the bytes are empty, no picture, or over Texture::kMaxSide a side.
std::shared_ptr<Texture> DecodeImage(std::string_view bytes, std::string name = "");

// The texture as a PNG file's bytes; nullopt (logged) when it cannot be encoded.
std::optional<std::string> EncodePng(const Texture& texture);

}  // namespace eng
