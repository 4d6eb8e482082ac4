#pragma once
// What the free-play song list needs of its screen: the recycling list view with its slider,
// the search field, the "nothing found" text and toasts. The screen implements it over the UI
// kit; tests use a fake.
#include <string>

#include "game/state/catalogue/Song.h"

namespace bb {

class ListSongController;

// What one row of the song list shows. A notice row shows only its template.
struct SongRowInfo {
    bool isNotice = false;
    std::string numberText;
    SongPtr song;
    int stars = 0;
    int adsNeeded = 0;  // ads still to watch before the song unlocks
    bool isFavorite = false;
    bool isUnlocked = false;
    int price = 0;  // ads that unlock the song
};

class ISongListView {
public:
    virtual ~ISongListView() = default;

    // Rebuilds every row from the source's row count, heights and row infos.
    virtual void ReloadData(ListSongController& source) = 0;
    // Redraws the rows it shows with fresh row infos, keeping the rows and the position.
    virtual void RefreshRows() = 0;
    virtual void JumpToRow(int row) = 0;
    virtual int LastShownRowIndex() const = 0;
    virtual int FirstVisibleRow() const = 0;
    virtual void SetContentDepth(float z) = 0;
    // Vertical position of the list and value of its slider, both 0..1.
    virtual void SetScrollPosition(float normalized) = 0;
    virtual void SetSliderValue(float value) = 0;
    virtual void SetInformVisible(bool visible) = 0;
    virtual std::string SearchText() const = 0;
    virtual void ShowToast(const std::string& text) = 0;
};

}  // namespace bb
