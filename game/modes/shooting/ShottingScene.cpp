/*
 * Describes the shooting scene as a BattleScene::Kind: a scene name, the controller to add and the
 * pieces the mode needs on top. Register and Build both take the description from ShootingKind, so
 * a change there reaches both.
 */
#include "game/modes/shooting/ShottingScene.h"

#include "engine/core/Core.h"
#include "engine/render/sprites/Sprite.h"
#include "engine/render/sprites/SpriteRenderer.h"
#include "engine/render/image/Texture.h"
#include "game/battle/flow/BattleScene.h"
#include "game/battle/stage/content/NoteThemeData.h"
#include "game/modes/shooting/ShottingGameController.h"

namespace bb {

namespace {

// Pixels at 100 a unit: a bar across the four lanes, with a brighter stripe at the line itself.
constexpr int kLineWidth = 680;
constexpr int kLineHeight = 24;

void AddShootingPieces(ShottingGameController& shooting) {
    shooting.gunContainerTrans = eng::GameObject::Create("GunContainer");

    eng::GameObject* area = eng::GameObject::Create("DefaultTapArea", shooting.gameObject());
    eng::GameObject* lineObject = eng::GameObject::Create("Line", area);
    auto texture = eng::Texture::Solid(kLineWidth, kLineHeight, 0xff5fb4ffu, "shooting-line");
    auto* line = lineObject->AddComponent<eng::SpriteRenderer>();
    // At 100 pixels a unit, the 680 by 24 texture becomes a bar 6.8 units wide and 0.24 high,
    // centred on its object by the pivot.
    line->sprite = eng::Sprite::Create(texture, {0, 0, kLineWidth, kLineHeight}, {0.5f, 0.5f}, 100.f, "shooting-line");
    line->sortingOrder = NoteSkinData::kTapAreaOrder;
    // This area is a template and stays hidden; LoadTapArea puts a copy of it on screen.
    area->SetActive(false);
    shooting.gDefaultTapArea = area;
}

BattleScene::Kind ShootingKind() {
    BattleScene::Kind kind;
    kind.sceneName = ShottingScene::kSceneName;
    kind.addController = [](eng::GameObject& root) -> GameController* {
        return root.AddComponent<ShottingGameController>();
    };
    kind.addModePieces = [](GameController& battle, GameUI&) {
        if (auto* shooting = dynamic_cast<ShottingGameController*>(&battle)) AddShootingPieces(*shooting);
    };
    return kind;
}

}  // namespace

void ShottingScene::Register() { BattleScene::Register(ShootingKind()); }

ShottingGameController* ShottingScene::Build() {
    // The static_cast holds only while addController in ShootingKind makes a
    // ShottingGameController; change the two together.
    return static_cast<ShottingGameController*>(BattleScene::Build(ShootingKind()));
}

}  // namespace bb
