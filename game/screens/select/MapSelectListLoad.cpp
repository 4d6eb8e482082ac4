/*
 * Fills the stage panel from a routine that makes one cell at a time and attaches it to this
 * object. The default stage goes through the same path as the real ones, as a made-up song with
 * only an id and a singer.
 */
#include "game/screens/select/MapSelectListLoad.h"

#include "engine/ui/widgets/Image.h"
#include "engine/ui/text/Text.h"
#include "game/battle/stage/characters/CharacterData.h"
#include "game/screens/select/CharacterSelect.h"
#include "game/screens/select/CharacterSelectCell.h"
#include "game/state/catalogue/LevelController.h"
#include "game/state/ui/UiHelper.h"

namespace bb {
namespace {

// A song's icon id ("icons/<singer>") names the singer whose atlas holds the icon.
std::shared_ptr<eng::Sprite> SongIcon(const std::string& icon) {
    // Example: "icons/pl-bibi" loses its first 6 characters and loads "chars/pl-bibi"; an id
    // without the prefix is used whole.
    if (icon.empty()) return nullptr;
    std::string singer = icon;
    if (singer.rfind("icons/", 0) == 0) singer = singer.substr(6);
    auto data = CharacterData::Load("chars/" + singer);
    return data ? data->icon : nullptr;
}

}  // namespace

void MapSelectListLoad::Start() {
    if (isStarted) return;
    isStarted = true;
    StartRoutine(Fill());
}

eng::Routine MapSelectListLoad::Fill() {
    Song made;
    made.id = kDefaultMapId;
    made.singer = kDefaultMapName;
    AddMapCell(made);
    std::vector<SongPtr> songs;
    // Works on a copy, since the loop pauses between songs and the controller's list could change
    // meanwhile. Without a controller only the default cell is made.
    if (LevelController* level = LevelController::ins.get()) songs = level->listSong;
    for (const SongPtr& song : songs) {
        if (song && song->isSelectBackground && song->isIncludeInBuild) AddMapCell(*song);
        // The pause also follows a skipped song, so isDone comes at least one step per song later.
        co_await eng::WaitFixed{};
    }
    isDone = true;
}

CharacterSelectCell* MapSelectListLoad::AddMapCell(const Song& song) {
    if (!cellTemplate) return nullptr;
    CharacterSelectCell* cell = cellTemplate(gameObject());
    if (!cell) return nullptr;
    eng::Transform& t = cell->transform();
    t.SetParent(&transform(), false);
    t.setLocalPosition(glm::vec3(0.f));
    t.setLocalEulerAngles({0.f, 0.f, 0.f});
    if (auto* label = cell->GetComponentInChildren<eng::Text>(true))
        label->setText(song.singer + "\n-----------\n" + song.songName);
    cell->characterModel = song.id;
    cell->characterName = song.songName.empty() ? song.singer : song.songName;
    cell->BGSelect = BGSelect;
    // Comes after characterModel is set, because the stored state is kept per model id.
    if (BGSelect) BGSelect->UpdateStateCell(*cell);
    if (eng::Image* image = cell->image.get()) {
        std::shared_ptr<eng::Sprite> icon = SongIcon(song.opCharacterIcon);
        cell->sprite = icon;
        // Without an icon the whole image object goes off, so no blank square shows.
        image->gameObject()->SetActive(static_cast<bool>(icon));
        if (icon) {
            image->setSprite(icon);
            UiHelper::FitHeightToSpriteAspect(image);
        }
    }
    return cell;
}

}  // namespace bb
