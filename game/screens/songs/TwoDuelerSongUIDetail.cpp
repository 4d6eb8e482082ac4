/*
 * Shows one song's two singers and lets the players pick sides before a duel. Show remembers the
 * row and draws its icons, the select methods write the choice to LevelController, and ShowSides
 * redraws from there, so the choice outlives the panel. PlaySong hands control back to the
 * remembered row.
 */
#include "game/screens/songs/TwoDuelerSongUIDetail.h"

#include "engine/ui/widgets/Image.h"
#include "game/screens/songs/TwoDuelerSongUI.h"
#include "game/state/catalogue/LevelController.h"
#include "game/state/ui/UiHelper.h"

namespace bb {
namespace {

void Face(eng::Image* image, float degrees) {
    if (image) image->transform().setLocalEulerAngles({0.f, 0.f, degrees});
}

}  // namespace

void TwoDuelerSongUIDetail::Show(TwoDuelerSongUI& row) {
    currentSongUI = &row;
    if (row.song && loadIcon) {
        if (character1) character1->setSprite(loadIcon(row.song->myCharacterIcon));
        if (character2) character2->setSprite(loadIcon(row.song->opCharacterIcon));
    }
    // The height follows the sprite's aspect, so this comes after the new pictures are set.
    UiHelper::FitHeightToSpriteAspect(character1.get());
    UiHelper::FitHeightToSpriteAspect(character2.get());
    ShowSides();
    if (container) container->SetActive(true);
}

void TwoDuelerSongUIDetail::SelectCharacter1() {
    if (LevelController* level = LevelController::ins.get()) level->isSelectPlayer1 = true;
    ShowSides();
}

void TwoDuelerSongUIDetail::SelectCharacter2() {
    if (LevelController* level = LevelController::ins.get()) level->isSelectPlayer1 = false;
    ShowSides();
}

void TwoDuelerSongUIDetail::ShowSides() {
    const LevelController* level = LevelController::ins.get();
    // Without a LevelController the first character counts as chosen.
    const bool player1 = !level || level->isSelectPlayer1;
    if (selectCharacter1) selectCharacter1->SetActive(player1);
    if (selectCharacter2) selectCharacter2->SetActive(!player1);
    // The two icons are always half a turn apart: with the second character chosen, the first
    // stands at 180 degrees and the second at 0.
    Face(character1.get(), player1 ? 0.f : 180.f);
    Face(character2.get(), player1 ? 180.f : 0.f);
}

void TwoDuelerSongUIDetail::Hide() {
    if (container) container->SetActive(false);
}

void TwoDuelerSongUIDetail::PlaySong() {
    if (TwoDuelerSongUI* row = currentSongUI.get()) row->StartPlaySong();
}

}  // namespace bb
