/*
 * Writes the stored best score for its key into a label and shows the object only when that score
 * is above 0.
 */
#include "game/battle/hud/labels/HighScore.h"

#include "engine/ui/text/Text.h"
#include "game/state/scene/GameStatic.h"
#include "game/state/common/StringUtils.h"

namespace bb {

namespace {

// The label: a text among the children, else the object's own.
eng::Text* LabelOf(eng::GameObject& object) {
    for (eng::Transform* child : object.transform().children())
        if (eng::Text* text = child->gameObject()->GetComponentInChildren<eng::Text>(true)) return text;
    return object.GetComponent<eng::Text>();
}

}  // namespace

void HighScore::Start() { RefreshInfo(id); }

void HighScore::RefreshInfo(const std::string& scoreId) {
    id = scoreId;
    const int best = GameStatic::getHighScore(id);
    if (eng::Text* label = LabelOf(*gameObject())) label->setText("Highscore: " + StringUtils::getNumberDot(best));
    // Set on every refresh, so a key without a score hides the object and a later key with one
    // brings it back.
    gameObject()->SetActive(best > 0);
}

}  // namespace bb
