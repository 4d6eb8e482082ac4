#include "game/battle/hud/TwoDuelerHealthBar.h"

#include <cmath>
#include <cstdio>
#include <string>

#include "engine/core/Transform.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/battle/stage/Character.h"
#include "game/battle/stage/MapData.h"
#include "game/state/LevelController.h"
#include "game/state/UiHelper.h"

namespace bb {

namespace {

std::string TwoDecimals(double value) {
    char text[32];
    std::snprintf(text, sizeof text, "%.2f", value);
    return text;
}

// Half a turn about one axis, the other angles kept.
void TurnHalf(eng::Transform& t, int axis) {
    glm::vec3 angles = t.localEulerAngles();
    angles[axis] += 180.f;
    t.setLocalEulerAngles(angles);
}

}  // namespace

void TwoDuelerHealthBar::Start() {
    UpdateHealthText(0.5f);
    LevelController* level = LevelController::ins.get();
    if (!level || !level->isSelectPlayer1) return;
    // The players sit at either end of the device: the bar turns over, and the texts turn
    // back so they read the right way round.
    TurnHalf(transform(), 0);
    if (txtOpponentHealth) TurnHalf(txtOpponentHealth->transform(), 1);
    if (txtPlayerHealth) TurnHalf(txtPlayerHealth->transform(), 1);
}

void TwoDuelerHealthBar::UpdateBar(float share) {
    TweenBar(1.f - share);
    MapData* stage = battleView ? battleView->Stage() : nullptr;
    Character* first = stage ? stage->myPlayer.get() : nullptr;
    Character* second = stage ? stage->opPlayer.get() : nullptr;
    if (!first || !second || !myIcon || !opIcon) return;
    if (share <= kLowShare) {
        myIcon->setSprite(first->iconDie);
        opIcon->setSprite(second->icon);
    } else {
        myIcon->setSprite(first->icon);
        opIcon->setSprite(share >= kHighShare ? second->iconDie : second->icon);
    }
    UiHelper::FitHeightToSpriteAspect(myIcon.get());
    UiHelper::FitHeightToSpriteAspect(opIcon.get());
    UpdateHealthText(share);
}

void TwoDuelerHealthBar::UpdateHealthText(float share) {
    // nearbyint follows the default rounding mode: halves go to the even neighbour.
    const double r = std::nearbyint(static_cast<double>(share) * 100.0) / 100.0;
    if (txtOpponentHealth) txtOpponentHealth->setText(TwoDecimals(1.0 - r));
    if (txtPlayerHealth) txtPlayerHealth->setText(TwoDecimals(r));
}

}  // namespace bb
