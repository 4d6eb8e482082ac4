// The tutorial's built-in content: the hand and warning markers (drawn here pixel by pixel),
// the dialogue box and the texts of its three dialogues.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include <glm/glm.hpp>

#include "engine/render/sprites/Sprite.h"
#include "engine/render/sprites/SpriteRenderer.h"
#include "engine/render/image/Texture.h"
#include "engine/ui/UI.h"
#include "game/battle/tutorial/TutorialController.h"
#include "game/screens/dialog/Dialog.h"
#include "game/screens/dialog/DialogBoxLayout.h"
#include "game/state/scene/SceneObjectPool.h"

namespace bb {

namespace {

// ---------------------------------------------------------------- drawing

struct Rgb {
    std::uint8_t r, g, b;
};

constexpr Rgb kInk{34, 30, 52};
constexpr Rgb kSkin{255, 236, 214};
constexpr Rgb kAmber{255, 196, 36};
constexpr float kOutline = 4.f;  // pixels

// Signed distance to a rounded box (negative inside), in pixels.
float RoundedBox(glm::vec2 p, glm::vec2 centre, glm::vec2 half, float radius) {
    const glm::vec2 q = glm::abs(p - centre) - half + glm::vec2(radius);
    return glm::length(glm::max(q, glm::vec2(0.f))) + std::min(std::max(q.x, q.y), 0.f) - radius;
}

float Circle(glm::vec2 p, glm::vec2 centre, float radius) { return glm::length(p - centre) - radius; }

// A picture from a distance function: `fill` inside, a dark rim along the edge, and `mark`
// (a second shape inside the first) in the dark colour too. Edges are smoothed over a pixel.
std::shared_ptr<eng::Texture> Paint(int w, int h, Rgb fill, const std::function<float(glm::vec2)>& shape,
                                    const std::function<float(glm::vec2)>& mark, const std::string& name) {
    std::vector<std::uint8_t> rgba(static_cast<std::size_t>(w * h * 4), 0);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const glm::vec2 p{static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f};
            const float d = shape(p);
            const float alpha = std::clamp(0.5f - d, 0.f, 1.f);
            if (alpha <= 0.f) continue;
            // 1 on the rim and on the mark, 0 in the fill.
            float ink = std::clamp(d + kOutline + 0.5f, 0.f, 1.f);
            if (mark) ink = std::max(ink, std::clamp(0.5f - mark(p), 0.f, 1.f));
            const auto mix = [ink](std::uint8_t a, std::uint8_t b) {
                return static_cast<std::uint8_t>(std::lround(static_cast<float>(a) * (1.f - ink) + static_cast<float>(b) * ink));
            };
            std::uint8_t* px = &rgba[static_cast<std::size_t>((y * w + x) * 4)];
            px[0] = mix(fill.r, kInk.r);
            px[1] = mix(fill.g, kInk.g);
            px[2] = mix(fill.b, kInk.b);
            px[3] = static_cast<std::uint8_t>(std::lround(alpha * 255.f));
        }
    return eng::Texture::FromPixels(w, h, std::move(rgba), name);
}

// A hand pointing up, its fingertip at the top middle of the picture.
std::shared_ptr<eng::Sprite> HandSprite() {
    constexpr int w = 84, h = 112;
    auto shape = [](glm::vec2 p) {
        const float finger = RoundedBox(p, {42.f, 34.f}, {11.f, 30.f}, 11.f);
        const float palm = RoundedBox(p, {46.f, 82.f}, {28.f, 26.f}, 14.f);
        const float thumb = RoundedBox(p, {18.f, 74.f}, {10.f, 16.f}, 10.f);
        return std::min({finger, palm, thumb});
    };
    // The folded fingers' creases.
    auto creases = [](glm::vec2 p) {
        float d = 1e9f;
        for (float x : {52.f, 62.f})
            d = std::min(d, RoundedBox(p, {x, 66.f}, {1.2f, 9.f}, 1.2f));
        return d;
    };
    auto texture = Paint(w, h, kSkin, shape, creases, "tutorial-hand");
    return eng::Sprite::Create(texture, {0, 0, w, h}, {0.5f, 1.f}, 70.f, "tutorial-hand");
}

// An amber disc with an exclamation mark.
std::shared_ptr<eng::Sprite> WarningSprite() {
    constexpr int size = 96;
    auto shape = [](glm::vec2 p) { return Circle(p, {48.f, 48.f}, 44.f); };
    auto mark = [](glm::vec2 p) {
        return std::min(RoundedBox(p, {48.f, 38.f}, {6.f, 20.f}, 6.f), Circle(p, {48.f, 72.f}, 7.f));
    };
    auto texture = Paint(size, size, kAmber, shape, mark, "tutorial-warning");
    return eng::Sprite::Create(texture, {0, 0, size, size}, {0.5f, 0.5f}, 100.f, "tutorial-warning");
}

// Draws the eye to a marker: the hand taps up and down, the warning swells and shrinks.
class HintMotion : public eng::Component {
public:
    bool tap = true;
    eng::Ref<eng::GameObject> art;

protected:
    void Update() override {
        if (!art) return;
        elapsed_ += eng::Time::deltaTime();
        const float wave = 0.5f + 0.5f * std::sin(elapsed_ * 7.f);
        if (tap)
            art->transform().setLocalPosition({0.f, -0.18f * wave, 0.f});
        else
            art->transform().setLocalScale(glm::vec3(1.f + 0.12f * wave));
    }

private:
    float elapsed_ = 0.f;
};

eng::GameObject* BuildMarker(eng::GameObject* parent, const char* name, std::shared_ptr<eng::Sprite> sprite,
                             bool tap) {
    eng::GameObject* root = eng::GameObject::Create(name, parent);
    eng::GameObject* art = eng::GameObject::Create("Art", root);
    auto* renderer = art->AddComponent<eng::SpriteRenderer>();
    renderer->sprite = std::move(sprite);
    renderer->sortingOrder = TutorialController::kHintOrder;
    auto* motion = root->AddComponent<HintMotion>();
    motion->tap = tap;
    motion->art = art;
    return root;
}

// ---------------------------------------------------------------- the dialogue box

eng::GameObject* Portrait(eng::GameObject* panel, const char* name, bool playerSide) {
    eng::GameObject* go = eng::GameObject::Create(name, panel);
    auto* rect = eng::RectTransform::Of(go);
    const float side = playerSide ? 1.f : 0.f;
    rect->SetAnchors({side, 0.5f}, {side, 0.5f});
    rect->setPivot({side, 0.5f});
    rect->setAnchoredPosition({playerSide ? -16.f : 16.f, 0.f});
    rect->setSizeDelta({150.f, 150.f});
    auto* image = go->AddComponent<eng::Image>();
    image->raycastTarget = false;
    // A square in the side's colour until the tutorial shows the singer's face on it.
    image->setColor(playerSide ? eng::Color{0.32f, 0.62f, 0.96f, 1.f} : eng::Color{0.9f, 0.34f, 0.48f, 1.f});
    return go;
}

eng::GameObject* BuildDialogueBox(eng::GameObject* parent) {
    eng::GameObject* root = eng::GameObject::Create("TutorialDialogue", parent);
    // High above the highway, so the lanes stay free to tap while the box is open.
    const DialogBoxParts parts = DialogBoxLayout::Build(root, 0.8f, 200.f, &Portrait);

    // On the root, so closing hides the whole box; taps on the panel reach it.
    auto* dialog = root->AddComponent<Dialog>();
    dialog->opPlayer = parts.opponent;
    dialog->myPlayer = parts.player;
    dialog->dialogText = parts.text;
    dialog->dialogTextId = TutorialController::kOpponentNoteTextId;
    return root;
}

// ---------------------------------------------------------------- texts

constexpr const char* kOpponentNoteText =
    ":op:Hey, that arrow is <color=#ff7a9a>mine</color>! Notes in my colour are my part of the song.:idle\n"
    ":pl:So I leave those alone?:idle\n"
    ":op:Right. Let mine pass, then answer with yours.:idle";

constexpr const char* kLongNoteText =
    ":op:A long note! Tap it and <color=#ffd84a>keep holding</color>.:idle\n"
    ":pl:Hold until its tail reaches the line?:idle\n"
    ":op:Exactly. Let go too early and the rest slips away.:idle";

constexpr const char* kWrongTapText =
    ":op:Oops, that one got away.:idle\n"
    ":op:Tap a lane just as its arrow <color=#ffd84a>meets the line</color>.:idle\n"
    ":pl:Got it. Eyes on the arrows, taps on the beat.:idle";

}  // namespace

void TutorialController::RegisterBuiltIn() {
    // Drawn once; every marker shares its picture.
    ObjectTemplate::Register(kHandTemplate, [hand = HandSprite()](eng::GameObject* parent) {
        return BuildMarker(parent, "TutorialHand", hand, true);
    });
    ObjectTemplate::Register(kWarningTemplate, [warning = WarningSprite()](eng::GameObject* parent) {
        return BuildMarker(parent, "TutorialWarning", warning, false);
    });
    ObjectTemplate::Register(kDialogueTemplate, BuildDialogueBox);
    Dialog::RegisterText(std::string("maps/") + kOpponentNoteTextId, kOpponentNoteText);
    Dialog::RegisterText(std::string("maps/") + kLongNoteTextId, kLongNoteText);
    Dialog::RegisterText(std::string("maps/") + kWrongTapTextId, kWrongTapText);
}

}  // namespace bb
