/*
 * Draws the demo's arrow, face and dot into RGBA textures and wraps each in a sprite. Each maker
 * describes its shape as a function from a point in a -1..1 square to a colour, with clear meaning
 * outside, and Paint turns that function into pixels. The shapes are fixed relative to the square,
 * so the size argument changes the resolution of the drawing and not its proportions.
 */
#include "examples/demo/DemoArt.h"

#include <cmath>
#include <cstring>
#include <vector>

namespace demo {
namespace {

// Paints into RGBA bytes with a coverage function sampled at 4×4 points per pixel.
template <class Inside>
std::shared_ptr<eng::Texture> Paint(int size, const eng::Color& color, Inside inside, const char* name) {
    std::vector<std::uint8_t> px(static_cast<size_t>(size) * static_cast<size_t>(size) * 4, 0);
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            int hits = 0;
            for (int sy = 0; sy < 4; ++sy)
                for (int sx = 0; sx < 4; ++sx) {
                    float u = (static_cast<float>(x) + (static_cast<float>(sx) + 0.5f) / 4.f) / static_cast<float>(size);
                    float v = (static_cast<float>(y) + (static_cast<float>(sy) + 0.5f) / 4.f) / static_cast<float>(size);
                    eng::Color c = inside(u * 2.f - 1.f, 1.f - v * 2.f);  // -1..1, y up
                    if (c.a > 0.f) ++hits;
                }
            // A pixel with no sample inside keeps the zeros the buffer was filled with, which is
            // fully transparent.
            if (hits == 0) continue;
            float cx = (static_cast<float>(x) + 0.5f) / static_cast<float>(size) * 2.f - 1.f;
            float cy = 1.f - (static_cast<float>(y) + 0.5f) / static_cast<float>(size) * 2.f;
            eng::Color c = inside(cx, cy);
            // An edge pixel can have samples inside while its centre lies outside; it then takes
            // the base colour instead of vanishing.
            if (c.a <= 0.f) c = color;
            // Coverage becomes alpha, which smooths the edge: 8 of 16 samples inside halve it.
            c.a *= static_cast<float>(hits) / 16.f;
            std::uint32_t packed = eng::PackRgba(c);
            std::memcpy(&px[(static_cast<size_t>(y) * static_cast<size_t>(size) + static_cast<size_t>(x)) * 4], &packed, 4);
        }
    return eng::Texture::FromPixels(size, size, std::move(px), name);
}

}  // namespace

std::shared_ptr<eng::Sprite> MakeArrowSprite(int lane, int size, const eng::Color& fill) {
    // Drawn pointing up, then turned for the lane.
    static constexpr float kTurns[4] = {1.5708f, 3.14159f, 0.f, -1.5708f};
    // The mask keeps the index inside the table, so lane 5 turns like lane 1.
    float a = kTurns[lane & 3];
    float ca = std::cos(a), sa = std::sin(a);
    eng::Color rim = fill * 0.45f;
    rim.a = 1.f;
    auto tex = Paint(size, fill, [&](float x, float y) -> eng::Color {
        // For lane 0 the cosine is about 0 and the sine 1, so ux = y and uy = -x. The point (-0.8,
        // 0) is read as (0, 0.8), close to the tip, and the arrow points left.
        float ux = ca * x + sa * y, uy = -sa * x + ca * y;  // back into the upward frame
        bool head = uy > -0.05f && uy < 0.9f && std::abs(ux) < (0.9f - uy) * 0.95f;
        bool shaft = uy <= -0.05f && uy > -0.85f && std::abs(ux) < 0.32f;
        if (!head && !shaft) return eng::Colors::Clear;
        bool inner = (uy > 0.05f && uy < 0.75f && std::abs(ux) < (0.75f - uy) * 0.95f) ||
                     (uy <= 0.05f && uy > -0.72f && std::abs(ux) < 0.2f);
        return inner ? fill : rim;
    }, "arrow");
    return eng::Sprite::Create(tex, {0, 0, size, size}, {0.5f, 0.5f}, static_cast<float>(size));
}

std::shared_ptr<eng::Sprite> MakeSingerSprite(int size, const eng::Color& skin, float mouth) {
    eng::Color dark{0.1f, 0.08f, 0.15f, 1.f};
    auto tex = Paint(size, skin, [&](float x, float y) -> eng::Color {
        float r = std::sqrt(x * x + y * y);
        if (r > 0.95f) return eng::Colors::Clear;
        float ex = std::abs(x) - 0.33f, ey = y - 0.25f;
        if (ex * ex + ey * ey < 0.012f) return dark;
        float my = y + 0.35f;
        // Half the mouth's height, from 0.04 shut to 0.24 wide open. It stays above zero for the
        // whole 0..1 range, so the ellipse test below can divide by its square.
        float mh = 0.04f + 0.2f * mouth;
        if (std::abs(x) < 0.3f && (my * my) / (mh * mh) + (x * x) / 0.09f < 1.f) return dark;
        return r > 0.88f ? skin * 0.6f + eng::Color(0, 0, 0, 0.4f) : skin;
    }, "singer");
    return eng::Sprite::Create(tex, {0, 0, size, size}, {0.5f, 0.5f}, static_cast<float>(size) / 2.f);
}

std::shared_ptr<eng::Sprite> MakeDotSprite(int size) {
    auto tex = Paint(size, eng::Colors::White, [](float x, float y) -> eng::Color {
        // The radius is about 0.95, which leaves a thin clear margin before the texture's border.
        return x * x + y * y < 0.9f ? eng::Colors::White : eng::Colors::Clear;
    }, "dot");
    return eng::Sprite::Create(tex, {0, 0, size, size}, {0.5f, 0.5f}, static_cast<float>(size));
}

}  // namespace demo
