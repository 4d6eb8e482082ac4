#include "game/battle/hud/bars/TwoDuelerHealthBar.h"

#include <cmath>
#include <cstdio>
#include <string>

#include "engine/core/scene/Transform.h"
#include "engine/ui/widgets/Image.h"
#include "engine/ui/text/Text.h"
#include "game/battle/stage/characters/Character.h"
#include "game/battle/stage/content/MapData.h"
#include "game/state/catalogue/LevelController.h"
#include "game/state/ui/UiHelper.h"

namespace bb {

namespace {

std::string TwoDecimals(double value) {
    char text[32];
    std::snprintf(text, sizeof text, "%.2f", value);
    return text;
}

// Half a turn in the screen's plane: upside down, for the player sitting opposite.
void TurnOver(eng::Transform& t) {
    glm::vec3 angles = t.localEulerAngles();
    angles.z += 180.f;
    t.setLocalEulerAngles(angles);
}

}  // namespace

void TwoDuelerHealthBar::Start() {
    UpdateHealthText(0.5f);
    // The players sit at either end of the device: the share of the one at the top reads the
    // right way round from there. Player 1 sits at the bottom and sings the player character
    // unless the seats were swapped.
    LevelController* level = LevelController::ins.get();
    const bool player1IsPlayerCharacter = !level || level->isSelectPlayer1;
    const eng::Ref<eng::Text>& top = player1IsPlayerCharacter ? txtOpponentHealth : txtPlayerHealth;
    if (top) TurnOver(top->transform());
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
    // Shown once a face has come (the bar is built with its icons off).
    myIcon->setEnabled(myIcon->sprite() != nullptr);
    opIcon->setEnabled(opIcon->sprite() != nullptr);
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
