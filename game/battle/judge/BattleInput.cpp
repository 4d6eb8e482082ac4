/*
 * Bridges the engine's input and the battle: it maps screen points into the world through the
 * battle's camera (or the main one), pins the lane keys to where the lanes meet the perfect line,
 * and plays the battle from a single mouse button. HandleTouch refreshes the key points first and
 * hands over to HandlePointer when hasTouchScreen is off. Held notes live in battle.touchedBoxes
 * between frames: a press appends to it and the release empties it.
 */
#include "game/battle/judge/BattleInput.h"

#include <cmath>
#include <vector>

#include "engine/input/Input.h"
#include "engine/render/camera/Camera.h"
#include "engine/ui/input/EventSystem.h"
#include "game/battle/highway/BoxBase.h"
#include "game/battle/flow/GameController.h"

namespace bb {

bool BattleInput::ScreenToWorld(GameController& battle, glm::vec2 screenPoint, glm::vec3& world) {
    eng::Camera* camera = battle.mainCamera ? battle.mainCamera.get() : eng::Camera::main();
    if (!camera) return false;
    // Orthographic: the depth only places the point in front of the camera.
    world = camera->ScreenToWorldPoint({screenPoint.x, screenPoint.y, 10.f});
    return true;
}

void BattleInput::UpdateLaneKeyPoints(GameController& battle) {
    eng::Camera* camera = battle.mainCamera ? battle.mainCamera.get() : eng::Camera::main();
    eng::Transform* line = battle.GetPerfectArea(battle.isNoteDownToUp);
    if (!camera || !line) return;
    const float lineY = line->position().y;
    const auto& anchors = battle.GetDefaultBoxPos(battle.isNoteDownToUp);
    // Bounded by both counts, so with fewer anchors than keys the remaining keys keep the point
    // they had.
    for (int lane = 0; lane < eng::Input::kLaneCount && lane < static_cast<int>(anchors.size()); ++lane) {
        const eng::GameObject* anchor = anchors[static_cast<size_t>(lane)].get();
        if (!anchor) continue;
        const glm::vec3 screen = camera->WorldToScreenPoint({anchor->transform().position().x, lineY, 0.f});
        eng::Input::SetLaneKeyPoint(lane, {screen.x, screen.y});
    }
}

void BattleInput::HandlePointer(GameController& battle) {
    const glm::vec2 screen = eng::Input::mousePosition();
    glm::vec3 world{0.f};
    if (!ScreenToWorld(battle, screen, world)) return;
    const eng::GameObject* container = battle.GetBoxsContainer(battle.isNoteDownToUp);
    const float containerY = container ? container->transform().position().y : 0.f;
    // Only x steers the note search, because getBoxTouched puts the perfect line's height in place
    // of this y. sidePoint keeps the real height for the press band test.
    const glm::vec3 point{world.x, std::abs(containerY - world.y), 0.f};
    const glm::vec2 sidePoint{world.x, world.y};

    if (eng::Input::GetMouseButtonDown(0) && !eng::EventSystem::IsPointerOverUI(screen)) {
        const std::vector<BoxBase*>& hits = battle.getBoxTouched(point, false, false);
        if (!hits.empty()) {
            BoxBase* first = hits.front();
            battle.TouchBox(first, 0, point, sidePoint);
            battle.touchedBoxes.emplace_back(first);
            BoxBase* partner = first->relationshipBox.get();
            if (partner && !partner->isTouched && partner->IsMustTouch()) {
                battle.TouchBox(partner, 0, point, sidePoint);
                battle.touchedBoxes.emplace_back(partner);
            }
        }
        // Runs after a hit too: a lucky pickup is still offered the tap, then the non-empty list
        // stops it from counting as wrong.
        battle.CheckMissPress(sidePoint, battle.touchedBoxes);
    }
    if (eng::Input::GetMouseButton(0)) {
        // A reference to the battle's one search buffer, which the next getBoxTouched call
        // overwrites.
        const std::vector<BoxBase*>& hits = battle.getBoxTouched(point, true, true);
        for (size_t i = 0; i < hits.size(); ++i) {
            BoxBase* hit = hits[i];
            battle.HoldLongBox(hit, 0, point);
            if (BoxBase* partner = hit->relationshipBox.get()) battle.HoldLongBox(partner, 0, point);
        }
    }
    if (eng::Input::GetMouseButtonUp(0)) {
        // Released from a copy: each release takes its note off the list.
        static std::vector<eng::Ref<BoxBase>> releasing;
        releasing = battle.touchedBoxes;
        for (const eng::Ref<BoxBase>& box : releasing)
            if (box) battle.ReleaseTouchedBox(box.get(), 0);
        releasing.clear();
        battle.touchedBoxes.clear();
    }
}

}  // namespace bb
