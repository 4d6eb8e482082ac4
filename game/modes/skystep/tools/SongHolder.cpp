/*
 * Shows a song in its row; each UpdateInfo reads the stored stars again before drawing.
 */
#include "game/modes/skystep/tools/SongHolder.h"

#include "engine/ui/widgets/Image.h"
#include "engine/ui/text/Text.h"
#include "game/modes/skystep/tools/SongSkyStep.h"

namespace bb {

void SongHolder::SetSong(std::shared_ptr<SongSkyStep> newSong) {
    song = std::move(newSong);
    UpdateInfo();
}

void SongHolder::UpdateInfo() {
    if (!song) return;
    song->LoadStars();
    // With 2 stars earned, indexes 0 and 1 are lit and 2 is dimmed; a missing image is skipped.
    for (int i = 0; i < static_cast<int>(stars.size()); ++i)
        if (eng::Image* star = stars[static_cast<std::size_t>(i)].get())
            star->setColor(i < song->stars ? activeStars : inactiveStars);
    if (songName) songName->setText(song->name);
}

}  // namespace bb
