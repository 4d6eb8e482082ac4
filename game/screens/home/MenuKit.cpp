/*
 * Builds the basic pieces of the menu screens and paints their few pictures in code, pixel by
 * pixel, so these need no image files. The private painters fill RGBA byte buffers and wrap them
 * as sprites; the public builders create objects, mostly through Place, and attach images, labels
 * and buttons to them. No state is kept between calls, so each backdrop, disc or padlock paints a
 * new texture. The pointers returned are for further set-up by the caller.
 */
#include "game/screens/home/MenuKit.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdint>
#include <vector>

#include "engine/core/Core.h"
#include "engine/render/sprites/Sprite.h"
#include "engine/render/image/Texture.h"
#include "engine/ui/UI.h"
#include "game/screens/kit/ButtonController.h"
#include "game/state/ui/ToastManager.h"
#include "game/state/ui/UiHelper.h"

namespace bb {
namespace {

// Clamping comes first because a value outside 0 to 1 would not fit a byte: 1.2 would give 306.
// Rounding takes 0.5 to 128.
std::uint8_t Byte(float v) { return static_cast<std::uint8_t>(std::lround(std::clamp(v, 0.f, 1.f) * 255.f)); }

std::shared_ptr<eng::Sprite> Gradient(const eng::Color& top, const eng::Color& bottom) {
    constexpr int kHeight = 64;
    std::vector<std::uint8_t> rgba;
    rgba.reserve(kHeight * 4);
    for (int y = 0; y < kHeight; ++y) {
        // Divided by kHeight - 1 so that both end colours are reached exactly: t is 0 in row 0 and
        // 1 in row 63. The image is one pixel wide and relies on being stretched. Alpha is fixed
        // at 255, so the alpha of the two colours has no effect.
        const float t = static_cast<float>(y) / (kHeight - 1);
        rgba.push_back(Byte(top.r + (bottom.r - top.r) * t));
        rgba.push_back(Byte(top.g + (bottom.g - top.g) * t));
        rgba.push_back(Byte(top.b + (bottom.b - top.b) * t));
        rgba.push_back(255);
    }
    return eng::Sprite::Whole(eng::Texture::FromPixels(1, kHeight, std::move(rgba), "menu-backdrop"));
}

// A white disc with a soft edge, tinted by the image colour.
std::shared_ptr<eng::Sprite> Disc() {
    constexpr int kSide = 96;
    std::vector<std::uint8_t> rgba(static_cast<std::size_t>(kSide * kSide * 4), 255);
    const float r = kSide / 2.f;
    for (int y = 0; y < kSide; ++y)
        for (int x = 0; x < kSide; ++x) {
            const float d = std::hypot(x + 0.5f - r, y + 0.5f - r);
            // r - d is how far the pixel's centre lies inside the edge, and Byte clamps it, so the
            // fade is one pixel wide. With r = 48, a distance of 47 or less is opaque, 47.5 gives
            // 128, and 48 or more is clear.
            rgba[static_cast<std::size_t>((y * kSide + x) * 4 + 3)] = Byte(r - d);
        }
    return eng::Sprite::Whole(eng::Texture::FromPixels(kSide, kSide, std::move(rgba), "menu-disc"));
}

// A padlock in white and gold: a shackle ring over a rounded body with a keyhole.
std::shared_ptr<eng::Sprite> Padlock() {
    constexpr int kW = 64, kH = 80;
    std::vector<std::uint8_t> rgba(static_cast<std::size_t>(kW * kH * 4), 0);
    auto put = [&](int x, int y, std::uint8_t r, std::uint8_t g, std::uint8_t b) {
        // There is no bounds check; the loops below keep x and y inside the picture.
        const auto at = static_cast<std::size_t>((y * kW + x) * 4);
        rgba[at] = r;
        rgba[at + 1] = g;
        rgba[at + 2] = b;
        rgba[at + 3] = 255;
    };
    for (int y = 0; y < kH; ++y)
        for (int x = 0; x < kW; ++x) {
            const float dx = static_cast<float>(x) + 0.5f - kW / 2.f;
            if (y < 38) {
                const float dy = static_cast<float>(y) + 0.5f - 30.f;
                const float d = std::hypot(dx, dy);
                // A ring between radius 13 and 21 around row 30. Below that row the inner edge
                // must run straight down: in row 37 the radius test alone would let pixels in from
                // about 10.6 off the middle, and the second test holds them at 13.
                if (d >= 13.f && d <= 21.f && (y < 30 || std::abs(dx) >= 13.f)) put(x, y, 235, 235, 240);
            } else if (y < 78 && std::abs(dx) < 28.f) {
                const float kx = dx, ky = static_cast<float>(y) - 54.f;
                // A circle of radius 6 around row 54, joined to a slot four pixels wide that runs
                // down through row 67.
                const bool hole = (std::hypot(kx, ky) < 6.f) || (std::abs(kx) < 2.5f && ky > 0.f && ky < 14.f);
                if (hole)
                    put(x, y, 90, 60, 20);
                else
                    put(x, y, 245, 190, 60);
            }
        }
    return eng::Sprite::Whole(eng::Texture::FromPixels(kW, kH, std::move(rgba), "menu-padlock"));
}

// The first letter of the first two words, upper case (ASCII letters; others as written).
std::string Initials(const std::string& text) {
    std::string out;
    bool atWord = true;
    for (std::size_t i = 0; i < text.size() && out.size() < 2; ++i) {
        const unsigned char c = static_cast<unsigned char>(text[i]);
        if (c == ' ') {
            atWord = true;
            continue;
        }
        // Only a space starts a new word, so "op ti nhip" gives "OT" but "op-ti" gives "O". A word
        // that begins with a non-ASCII byte adds nothing, and its remaining bytes are passed over
        // too, so the result may be shorter than two letters or empty.
        if (atWord && c < 0x80) out.push_back(static_cast<char>(std::toupper(c)));
        atWord = false;
    }
    return out;
}

}  // namespace

const eng::Color MenuKit::kPlayColour{0.22f, 0.7f, 0.38f, 1.f};
const eng::Color MenuKit::kBackColour{0.95f, 0.45f, 0.2f, 1.f};
const eng::Color MenuKit::kPanelColour{0.13f, 0.1f, 0.22f, 0.94f};
const eng::Color MenuKit::kModeColour{0.36f, 0.3f, 0.66f, 1.f};

eng::GameObject* MenuKit::CreateScreen(const std::string& name, const eng::Color& top, const eng::Color& bottom) {
    eng::GameObject* canvas = eng::GameObject::Create(name);
    eng::RectTransform::Of(canvas);
    auto* scaler = canvas->AddComponent<eng::CanvasScaler>();
    scaler->uiScaleMode = eng::CanvasScaler::ScaleMode::ScaleWithScreenSize;
    scaler->referenceResolution = {720.f, 1280.f};
    // Matching the height alone keeps the canvas 1280 units tall, while its width in units changes
    // with the window's shape.
    scaler->matchWidthOrHeight = 1.f;  // upright phone and landscape window alike
    canvas->AddComponent<eng::Canvas>();
    canvas->AddComponent<ToastHolder>();
    auto* backdrop = UiHelper::Stretched(canvas, "Backdrop")->AddComponent<eng::Image>();
    backdrop->setSprite(Gradient(top, bottom));
    backdrop->raycastTarget = false;
    return canvas;
}

eng::GameObject* MenuKit::Place(eng::GameObject* parent, const std::string& name, glm::vec2 anchor,
                                glm::vec2 position, glm::vec2 size) {
    return UiHelper::Place(parent, name, anchor, position, size)->gameObject();
}

eng::GameObject* MenuKit::Panel(eng::GameObject* parent, const std::string& name, glm::vec2 anchor,
                                glm::vec2 position, glm::vec2 size, const eng::Color& colour) {
    eng::GameObject* go = Place(parent, name, anchor, position, size);
    go->AddComponent<eng::Image>()->setColor(colour);
    return go;
}

eng::Text* MenuKit::Title(eng::GameObject* parent, const std::string& name, const std::string& text, int size) {
    eng::GameObject* holder = UiHelper::Stretched(parent, name);
    eng::Text* shadow = UiHelper::Label(holder, "Shadow", text, size);
    shadow->bold = true;
    shadow->setColor({0.f, 0.f, 0.f, 0.55f});
    auto* rect = eng::RectTransform::Of(shadow->gameObject());
    // Both offsets move by the same amount, which shifts the shadow 4 right and 4 down without
    // resizing it.
    rect->setOffsetMin({4.f, -4.f});
    rect->setOffsetMax({4.f, -4.f});
    eng::Text* face = UiHelper::Label(holder, "Text", text, size);
    face->bold = true;
    // Only the front copy is returned. The shadow holds its own text, so changing the words later
    // through this pointer leaves the old ones behind it.
    return face;
}

eng::Button* MenuKit::MakeButton(eng::GameObject* parent, const std::string& name, const std::string& text,
                                 glm::vec2 anchor, glm::vec2 position, glm::vec2 size, const eng::Color& colour,
                                 int fontSize, std::function<void()> onClick) {
    eng::GameObject* go = Place(parent, name, anchor, position, size);
    auto* face = go->AddComponent<eng::Image>();
    face->setColor(colour);
    auto* button = go->AddComponent<eng::Button>();
    button->targetGraphic = face;
    go->AddComponent<ButtonController>();
    // Created even for an empty text, because the banner builders look the label up afterwards to
    // fill it.
    eng::Text* label = UiHelper::Label(go, "Label", text, fontSize);
    label->bold = true;
    // An empty function is not subscribed, since calling one throws; callers may pass nullptr and
    // subscribe later.
    if (onClick) button->onClick.Subscribe(std::move(onClick));
    return button;
}

eng::GameObject* MenuKit::InitialsIcon(eng::GameObject* parent, const std::string& name, const std::string& text,
                                       glm::vec2 anchor, glm::vec2 position, float size, const eng::Color& colour) {
    eng::GameObject* go = Place(parent, name, anchor, position, {size, size});
    auto* disc = go->AddComponent<eng::Image>();
    disc->setSprite(Disc());
    // The disc is painted white, so the tint comes out as exactly the given colour.
    disc->setColor(colour);
    disc->raycastTarget = false;
    // The letter size follows the disc and is cut to a whole number: a disc of 90 gives 37.8, so
    // 37.
    eng::Text* letters = UiHelper::Label(go, "Initials", Initials(text), static_cast<int>(size * 0.42f));
    letters->bold = true;
    return go;
}

eng::GameObject* MenuKit::LockIcon(eng::GameObject* parent, const std::string& name, glm::vec2 anchor,
                                   glm::vec2 position, float height) {
    // The width keeps the 64 x 80 proportion of the painted padlock: a height of 80 gives 64.
    // Changing the picture's size means changing this factor.
    eng::GameObject* go = Place(parent, name, anchor, position, {height * 0.8f, height});
    auto* image = go->AddComponent<eng::Image>();
    image->setSprite(Padlock());
    // A press on the lock goes through to whatever lies under it.
    image->raycastTarget = false;
    return go;
}

}  // namespace bb
