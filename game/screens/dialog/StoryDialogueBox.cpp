/*
 * Puts together a story scene's dialogue box and dresses its portraits as the two singers of the
 * current battle. Build lays out the panel, with Portrait supplying each side, and hands the
 * pieces to a Dialog that the caller still has to load. Portraits start as plain tinted squares
 * with a voice mark drawn pixel by pixel. Each enabling of the box then looks the singers up again
 * and gives each portrait a fresh two-state animator controller.
 */
#include "game/screens/dialog/StoryDialogueBox.h"

#include <algorithm>
#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

#include "engine/render/animation/Animator.h"
#include "engine/render/animation/AnimatorController.h"
#include "engine/render/image/Texture.h"
#include "engine/ui/UI.h"
#include "game/battle/flow/GameController.h"
#include "game/battle/stage/characters/Character.h"
#include "game/battle/stage/content/MapData.h"
#include "game/screens/dialog/AnimationTool.h"
#include "game/screens/dialog/DialogBoxLayout.h"
#include "game/screens/dialog/Dialog.h"
#include "game/screens/kit/ImageAnimate.h"
#include "game/state/scene/GameStatic.h"

namespace bb {

namespace {

constexpr int kBars = 4;
constexpr int kMarkSize = 48;

// Sound bars of the given heights (0..1), in the side's colour.
std::shared_ptr<eng::Sprite> VoiceMark(const std::vector<float>& heights, eng::Color colour, const std::string& name) {
    std::vector<std::uint8_t> rgba(static_cast<std::size_t>(kMarkSize * kMarkSize * 4), 0);
    // Bars and gaps are equally wide: 48 / 8 = 6 pixels. Bars start at x = 3, 15, 27 and 39, so
    // the last ends at 45 and both margins are 3.
    const int barWidth = kMarkSize / (2 * kBars);
    for (int b = 0; b < kBars; ++b) {
        // `heights` needs at least kBars entries, none above 1, or the rows below would run
        // outside the pixels. 0.5 gives 24 rows, 12 to 35; 0.1 gives 4.8, cut to 4, which is also
        // the least a bar can have.
        const int height = std::max(4, static_cast<int>(heights[static_cast<std::size_t>(b)] * kMarkSize));
        const int x0 = barWidth / 2 + b * 2 * barWidth;
        for (int y = (kMarkSize - height) / 2; y < (kMarkSize + height) / 2; ++y)
            for (int x = x0; x < x0 + barWidth; ++x) {
                std::uint8_t* px = &rgba[static_cast<std::size_t>((y * kMarkSize + x) * 4)];
                px[0] = static_cast<std::uint8_t>(colour.r * 255.f);
                px[1] = static_cast<std::uint8_t>(colour.g * 255.f);
                px[2] = static_cast<std::uint8_t>(colour.b * 255.f);
                px[3] = 255;
            }
    }
    auto texture = eng::Texture::FromPixels(kMarkSize, kMarkSize, std::move(rgba), name);
    return eng::Sprite::Create(texture, {0, 0, kMarkSize, kMarkSize}, {0.5f, 0.5f}, 100.f, name);
}

eng::GameObject* Portrait(eng::GameObject* panel, const char* name, bool playerSide) {
    const eng::Color colour = playerSide ? eng::Color{0.32f, 0.62f, 0.96f, 1.f} : eng::Color{0.96f, 0.42f, 0.52f, 1.f};
    eng::GameObject* go = eng::GameObject::Create(name, panel);
    auto* rect = eng::RectTransform::Of(go);
    // Anchor and pivot share this value, so each portrait hangs from its own edge of the panel:
    // the opponent on the left, the player on the right, both 16 inwards.
    const float side = playerSide ? 1.f : 0.f;
    rect->SetAnchors({side, 0.5f}, {side, 0.5f});
    rect->setPivot({side, 0.5f});
    rect->setAnchoredPosition({playerSide ? -16.f : 16.f, 8.f});
    rect->setSizeDelta({150.f, 150.f});
    auto* image = go->AddComponent<eng::Image>();
    image->raycastTarget = false;
    image->preserveAspect = true;
    image->setColor(colour);  // the side's colour until a face arrives
    go->AddComponent<eng::Animator>();

    eng::GameObject* voice = eng::GameObject::Create("Voice", go);
    auto* voiceRect = eng::RectTransform::Of(voice);
    voiceRect->SetAnchors({0.5f, 0.f}, {0.5f, 0.f});
    voiceRect->setPivot({0.5f, 1.f});
    // The mark hangs from the portrait's bottom edge and overlaps it by 4, so its 28 units reach
    // 24 below the portrait.
    voiceRect->setAnchoredPosition({0.f, 4.f});
    voiceRect->setSizeDelta({48.f, 28.f});
    auto* mark = voice->AddComponent<eng::Image>();
    mark->raycastTarget = false;
    const std::string id = playerSide ? "voice-pl" : "voice-op";
    auto* talking = go->AddComponent<ImageAnimate>();
    talking->autoPlay = false;
    talking->timeChange = 0.12f;
    talking->image = mark;
    // The last frame is the quiet one the mark rests on between lines.
    talking->spriteList = {VoiceMark({0.5f, 0.9f, 0.6f, 0.3f}, colour, id + "-0"),
                           VoiceMark({0.8f, 0.4f, 0.9f, 0.7f}, colour, id + "-1"),
                           VoiceMark({0.3f, 0.7f, 0.4f, 0.9f}, colour, id + "-2"),
                           VoiceMark({0.1f, 0.1f, 0.1f, 0.1f}, colour, id + "-3")};
    // Set by hand because autoPlay is off: the mark needs a sprite before its first line is typed.
    mark->setSprite(talking->spriteList.back());
    return go;
}

// The face of a singer with its two expressions.
std::shared_ptr<eng::AnimatorController> Faces(const Character& singer) {
    // The state names must stay equal to kSmile and kWorried, and the frame names equal to the
    // keys given to SetSprites below.
    auto faces = eng::AnimatorController::FromJson(
        R"({"states": [{"name": "smile", "frames": ["icon"], "loop": false},
                       {"name": "worried", "frames": ["icon-die"], "loop": false}]})",
        "portrait");
    if (!faces) return nullptr;
    // A singer without a losing icon uses the normal one for both states, so "worried" still has a
    // picture to show.
    faces->SetSprites({{"icon", singer.icon}, {"icon-die", singer.iconDie ? singer.iconDie : singer.icon}});
    return faces;
}

}  // namespace

Dialog* StoryDialogueBox::Build(eng::GameObject* root, const std::string& textId) {
    const DialogBoxParts parts = DialogBoxLayout::Build(root, 0.78f, 210.f, &Portrait);

    // Added before the Dialog: should OnEnable run during this call, ShowSingerFaces finds no
    // Dialog and returns, leaving the tinted squares until the box is next enabled.
    root->AddComponent<StoryDialogueBox>();
    auto* dialog = root->AddComponent<Dialog>();
    dialog->opPlayer = parts.opponent;
    dialog->myPlayer = parts.player;
    dialog->dialogText = parts.text;
    dialog->dialogTextId = textId;
    return dialog;
}

void StoryDialogueBox::OnEnable() { ShowSingerFaces(); }

void StoryDialogueBox::ShowSingerFaces() {
    GameStatic* hub = GameStatic::ins.get();
    GameController* battle = hub ? hub->gameController.get() : nullptr;
    MapData* stage = battle ? battle->mapData.get() : nullptr;
    Dialog* dialog = GetComponent<Dialog>();
    // Without a battle, a stage or a Dialog the portraits stay as they are.
    if (!stage || !dialog) return;
    auto show = [](eng::GameObject* portrait, const Character* singer) {
        // A singer with no icon leaves its portrait untouched, since white without a face would be
        // a blank square.
        if (!portrait || !singer || !singer->icon) return;
        // White takes the side's tint off, so the face shows in its own colours.
        if (auto* image = portrait->GetComponent<eng::Image>()) image->setColor(eng::Colors::White);
        if (auto* animator = portrait->GetComponent<eng::Animator>()) animator->SetController(Faces(*singer));
    };
    show(dialog->myPlayer.get(), AnimationTool::GetPlayerCharacter(*stage));
    show(dialog->opPlayer.get(), AnimationTool::GetOpponentCharacter(*stage));
}

}  // namespace bb
