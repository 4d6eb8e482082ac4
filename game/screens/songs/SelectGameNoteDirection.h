#pragma once
// The pair of tabs on a song row that chooses whether the song's notes fall (the ordinary
// battle) or travel up. Up is locked per song until one rewarded ad is watched for it.
#include <string>

#include "engine/core/Core.h"
#include "game/state/catalogue/GameMode.h"
#include "game/state/catalogue/Song.h"

namespace bb {

class TabHeader;

class SelectGameNoteDirection : public eng::Component {
public:
    static constexpr const char* kNoAdsText = "No ads! Please try again later!";
    static constexpr const char* kSkipAdsText = "You skip ads! Finish ads to unlock mode!";
    static constexpr const char* kUnlockEvent = "SelectGameNoteDirection:Unlock:";

    NoteDirection noteDirection = NoteDirection::UP_TO_DOWN;
    eng::Ref<TabHeader> tabNoteUp;
    eng::Ref<TabHeader> tabNoteDown;
    eng::Ref<eng::GameObject> iconNoteUpLock;

    // The row shows this song. A row recycled for another song, for a song without the upward
    // mode, or for one whose upward mode is locked comes up falling.
    void Init(SongPtr song);
    void SelectGameNoteUp();
    void SelectGameNoteDown();
    void SwapGameNote();

    const SongPtr& song() const { return song_; }

private:
    void ShowUp(bool up);

    SongPtr song_;
};

}  // namespace bb
