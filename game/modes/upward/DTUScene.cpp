/*
 * Describes the notes-upward scene to BattleScene as a Kind: its name, its controller and the
 * pieces it moves. Register and Build both take it from UpwardKind, so a scene opened by name and
 * one built directly are set up alike.
 */
#include "game/modes/upward/DTUScene.h"

#include "engine/core/Core.h"
#include "game/battle/flow/BattleScene.h"
#include "game/modes/upward/DTUGameController.h"

namespace bb {

namespace {

BattleScene::Kind UpwardKind() {
    BattleScene::Kind kind;
    kind.sceneName = DTUScene::kSceneName;
    kind.addController = [](eng::GameObject& root) -> GameController* {
        return root.AddComponent<DTUGameController>();
    };
    kind.addModePieces = [](GameController& battle, GameUI&) {
        // Mirrored about the screen's middle: notes come in from below and leave at the top.
        for (const eng::Ref<eng::GameObject>& anchor : battle.defaulBoxPos)
            if (anchor) {
                const glm::vec3 p = anchor->transform().localPosition();
                // The height is set outright from the constant, not negated, so the result doesn't
                // depend on where the anchor stood. x and z keep the lane.
                anchor->transform().setLocalPosition({p.x, -BattleScene::kSpawnY, p.z});
            }
        if (battle.bottom1Transform) battle.bottom1Transform->transform().setLocalPosition({0.f, -BattleScene::kBottomY, 0.f});
        if (battle.topTransform) battle.topTransform->transform().setLocalPosition({0.f, -BattleScene::kTopY, 0.f});
    };
    return kind;
}

}  // namespace

void DTUScene::Register() { BattleScene::Register(UpwardKind()); }

DTUGameController* DTUScene::Build() {
    // The cast relies on addController above adding a DTUGameController; change both together.
    return static_cast<DTUGameController*>(BattleScene::Build(UpwardKind()));
}

}  // namespace bb
