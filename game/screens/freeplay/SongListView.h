#pragma once
// The free-play list's screen side: the recycling list of song rows, the search field and the
// "nothing found" line. Each cell is a row made by the row factory; binding fills it from the
// list's row info.
#include <functional>
#include <memory>
#include <string>

#include "engine/core/Core.h"
#include "game/state/catalogue/ISongListView.h"

namespace eng {
class InputField;
class RectTransform;
class RecyclingListView;
class Slider;
struct Sprite;
}  // namespace eng

namespace bb {

class SongUI;

class SongListView : public ISongListView {
public:
    using RowFactory = std::function<SongUI*(eng::RectTransform& content)>;

    eng::Ref<eng::RecyclingListView> list;
    eng::Ref<eng::InputField> searchField;
    eng::Ref<eng::GameObject> inform;
    eng::Ref<eng::Slider> slider;  // optional
    // The row's singer icon from the song's opponent icon id; empty: rows keep theirs.
    std::function<std::shared_ptr<eng::Sprite>(const std::string& id)> iconLoader;

    // Hooks the list's cells to the source and the factory.
    void Attach(ListSongController& source, RowFactory factory);

    void ReloadData(ListSongController& source) override;
    void RefreshRows() override;
    void JumpToRow(int row) override;
    int LastShownRowIndex() const override;
    int FirstVisibleRow() const override;
    void SetContentDepth(float) override {}
    void SetScrollPosition(float normalized) override;
    void SetSliderValue(float value) override;
    void SetInformVisible(bool visible) override;
    std::string SearchText() const override;
    void ShowToast(const std::string& text) override;

    // The row the arrow keys are on, -1 for none (a new list starts without one).
    int FocusedRow() const { return *focus_; }
    // Focuses the row, marks its cell and scrolls just enough to show it whole.
    void SetFocusedRow(int row);
    // One row up (-1) or down (+1); from no focus, the first row shown.
    void MoveFocus(int step);
    // Presses the focused row's main button: Play when unlocked, its ad when locked. False
    // when no row with a song is focused.
    bool PressFocused();

    // Fills one cell for a row of the source.
    static void Bind(eng::GameObject& cell, const ListSongController& source, int row,
                     const std::function<std::shared_ptr<eng::Sprite>(const std::string& id)>& iconLoader);

private:
    void MarkShownRows() const;
    void ScrollToShow(int row);

    // Shared with the list's binder, which marks the cells it rebinds.
    std::shared_ptr<int> focus_ = std::make_shared<int>(-1);
};

}  // namespace bb
