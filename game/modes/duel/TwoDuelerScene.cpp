/*
 * Sets up the duel as a kind of battle scene: the battle builds its usual stage, and the hooks
 * given here supply the duel's controller and add what a second player needs. AddDuelPieces
 * mirrors the lower half's anchors and end line across y = 0, masks the upper half, moves the
 * health bar and connects the result panel's events to the controller. Register and Build pass the
 * same description, so both routes lead to the same scene.
 */
#include "game/modes/duel/TwoDuelerScene.h"

#include <string>

#include "engine/core/Core.h"
#include "engine/render/sprites/Sprite.h"
#include "engine/render/sprites/SpriteMask.h"
#include "engine/render/image/Texture.h"
#include "engine/ui/UI.h"
#include "game/battle/flow/BattleScene.h"
#include "game/battle/hud/GameUI.h"
#include "game/battle/hud/bars/HealthBar.h"
#include "game/modes/duel/TwoDuelerGameController.h"
#include "game/modes/duel/TwoDuelerGameResult.h"

namespace bb {

namespace {

void AddDuelPieces(TwoDuelerGameController& duel, GameUI& hud) {
    // The new pieces join the lower container's parent, so both halves share one set of local
    // coordinates.
    eng::Transform* highway = duel.boxsContainer ? duel.boxsContainer->transform().parent() : nullptr;
    eng::GameObject* parent = highway ? highway->gameObject() : nullptr;
    // The lower half's notes fall from the split line, the upper half's rise from it.
    for (std::size_t lane = 0; lane < duel.defaulBoxPos.size(); ++lane) {
        eng::GameObject* lower = duel.defaulBoxPos[lane].get();
        // The upper lane keeps the lower one's x, or 0 if that anchor is absent, and takes the
        // opposite spawn offset.
        const float x = lower ? lower->transform().localPosition().x : 0.f;
        if (lower) lower->transform().setLocalPosition({x, TwoDuelerScene::kSpawnOffset, 0.f});
        eng::GameObject* upper = eng::GameObject::Create("BoxPos2_" + std::to_string(lane), parent);
        upper->transform().setLocalPosition({x, -TwoDuelerScene::kSpawnOffset, 0.f});
        duel.defaulBoxPos2[lane] = upper;
    }
    duel.boxsContainer2 = eng::GameObject::Create("BoxsContainer2", parent);
    eng::GameObject* bottom2 = eng::GameObject::Create("Bottom2", parent);
    bottom2->transform().setLocalPosition({0.f, TwoDuelerScene::kFarEndY, 0.f});
    duel.bottom2Transform = bottom2;
    if (duel.bottom1Transform) duel.bottom1Transform->transform().setLocalPosition({0.f, -TwoDuelerScene::kFarEndY, 0.f});

    // The mask covers the upper half: its notes show inside it, the lower half's outside.
    eng::GameObject* maskObject = eng::GameObject::Create("SpriteMask", parent);
    auto* mask = maskObject->AddComponent<eng::SpriteMask>();
    auto texture = eng::Texture::Solid(100, 100, 0xffffffffu, "duel-mask");
    // The pivot is the middle of the bottom edge and 100 pixels make one unit, so once scaled it
    // is 40 wide and reaches from the split line up to twice kFarEndY.
    mask->sprite = eng::Sprite::Create(texture, {0, 0, 100, 100}, {0.5f, 0.f}, 100.f, "duel-mask");
    maskObject->transform().setLocalScale({40.f, 2.f * TwoDuelerScene::kFarEndY, 1.f});
    duel.spriteMask = mask;

    // The shared bar lies on the split line, between the two players.
    if (HealthBar* bar = duel.healthBar.get())
        if (auto* rect = eng::RectTransform::Of(bar->gameObject())) {
            rect->SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
            rect->setAnchoredPosition({0.f, 0.f});
        }

    eng::GameObject* canvas = hud.panelCanvas ? hud.panelCanvas.get() : hud.gameObject();
    TwoDuelerGameResult* result = TwoDuelerGameResult::Build(canvas);
    duel.twoDuelerGameResult = result;
    // The events look the controller up through this Ref, so one raised after it is gone does
    // nothing.
    eng::Ref<TwoDuelerGameController> self(&duel);
    result->onLoadNextLevel.Subscribe([self] {
        if (TwoDuelerGameController* d = self.get()) d->StartLoadNextLevel();
    });
    result->onReplay.Subscribe([self] {
        if (TwoDuelerGameController* d = self.get()) d->ReplayLevel();
    });
    result->onHomeClick.Subscribe([self] {
        if (TwoDuelerGameController* d = self.get()) d->GoToHome();
    });
}

BattleScene::Kind DuelKind() {
    BattleScene::Kind kind;
    kind.sceneName = TwoDuelerScene::kSceneName;
    kind.isSharedHealthBar = true;
    kind.addController = [](eng::GameObject& root) -> GameController* {
        return root.AddComponent<TwoDuelerGameController>();
    };
    kind.addModePieces = [](GameController& battle, GameUI& hud) {
        // A battle run by another controller is left as it is.
        if (auto* duel = dynamic_cast<TwoDuelerGameController*>(&battle)) AddDuelPieces(*duel, hud);
    };
    return kind;
}

}  // namespace

void TwoDuelerScene::Register() { BattleScene::Register(DuelKind()); }

TwoDuelerGameController* TwoDuelerScene::Build() {
    // The cast holds because addController above makes a TwoDuelerGameController.
    return static_cast<TwoDuelerGameController*>(BattleScene::Build(DuelKind()));
}

}  // namespace bb
