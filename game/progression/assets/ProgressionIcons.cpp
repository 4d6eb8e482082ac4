#include "game/progression/assets/ProgressionIcons.h"

#include <cmath>
#include <cstdint>
#include <map>
#include <vector>

#include "engine/core/scene/Resources.h"
#include "engine/render/sprites/Sprite.h"
#include "engine/render/image/Texture.h"

namespace bb {
namespace {

// A gold star on a violet disc: the badge of a newly opened mode.
std::shared_ptr<eng::Sprite> DrawUnlockBadge() {
    constexpr int kSide = 96;
    std::vector<std::uint8_t> rgba(static_cast<size_t>(kSide * kSide * 4), 0);
    const float c = (kSide - 1) / 2.f;
    for (int y = 0; y < kSide; ++y)
        for (int x = 0; x < kSide; ++x) {
            const float dx = static_cast<float>(x) - c, dy = c - static_cast<float>(y);
            const float r = std::sqrt(dx * dx + dy * dy);
            if (r > c) continue;
            // A five-pointed star's radius at this angle swings between inner and outer.
            const float angle = std::atan2(dx, dy);
            const float sector = std::fmod(angle + 2.f * 3.14159265f, 2.f * 3.14159265f / 5.f) / (2.f * 3.14159265f / 5.f);
            const float star = 0.42f * c + (0.9f * c - 0.42f * c) * std::fabs(1.f - 2.f * sector);
            std::uint8_t* p = &rgba[static_cast<size_t>((y * kSide + x) * 4)];
            if (r < star * 0.86f) {
                p[0] = 255, p[1] = 206, p[2] = 64;
            } else {
                p[0] = 96, p[1] = 56, p[2] = 168;
            }
            p[3] = 255;
        }
    return eng::Sprite::Whole(eng::Texture::FromPixels(kSide, kSide, std::move(rgba), ProgressionIcons::kUnlockModeIcon));
}

}  // namespace

std::shared_ptr<eng::Sprite> ProgressionIcons::Load(const std::string& path) {
    static std::map<std::string, std::shared_ptr<eng::Sprite>> kept;
    if (path.empty()) return nullptr;
    if (auto it = kept.find(path); it != kept.end()) return it->second;
    std::shared_ptr<eng::Sprite> sprite;
    if (path == kUnlockModeIcon) {
        sprite = DrawUnlockBadge();
    } else if (auto file = eng::Resources::FindFile(path, {".png"})) {
        if (auto texture = eng::Texture::Load(*file)) sprite = eng::Sprite::Whole(texture);
    }
    // A missing picture is asked for again later: the content root may not be set yet.
    if (sprite) kept[path] = sprite;
    return sprite;
}

}  // namespace bb
