/*
 * Fills a stage cell from the song catalogue and the stage's state under one node, and passes a
 * click on as an event that carries the stage.
 */
#include "game/progression/screens/challenge/ChallengeAchievementItemController.h"

#include "engine/ui/widgets/Image.h"
#include "engine/ui/text/Text.h"
#include "game/progression/assets/ProgressionIcons.h"
#include "game/state/catalogue/LevelController.h"
#include "game/state/ui/UiHelper.h"

namespace bb {

void ChallengeAchievementItemController::Show(ChallengeAchievementPtr shown, const std::string& shownNodeId) {
    stage = std::move(shown);
    nodeId = shownNodeId;
    if (!stage) return;
    LevelController* level = LevelController::ins.get();
    SongPtr song = level ? level->GetSong(stage->SongId()) : nullptr;
    const bool gotOver = stage->IsGetOver(nodeId);
    const bool byAds = stage->IsGetOverByAds(nodeId);
    if (icon) {
        // Without a song or a sprite the icon keeps the picture it had; only its opacity is
        // updated.
        if (song)
            if (auto sprite = ProgressionIcons::Load(song->opCharacterIcon)) icon->setSprite(sprite);
        icon->setColor({1.f, 1.f, 1.f, gotOver ? 1.f : 0.3f});
        // Must follow the sprite change, since the height is worked out from the sprite's
        // proportions.
        UiHelper::FitHeightToSpriteAspect(icon.get());
    }
    // A pass by advertisement shows only the bypass mark, so the two marks are never on together.
    if (collectedIcon) collectedIcon->SetActive(gotOver && !byAds);
    if (byPassIcon) byPassIcon->SetActive(byAds);
    if (txtTitle) txtTitle->setText(stage->Title());
}

void ChallengeAchievementItemController::OnClick() {
    if (OnPlayingChallengeEvent.HasListeners()) OnPlayingChallengeEvent.Invoke(stage);
}

}  // namespace bb
