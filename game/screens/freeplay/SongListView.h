#pragma once
// The free-play list's screen side: the recycling list of song rows, the search field and the
// "nothing found" line. Each cell is a row made by the row factory; binding fills it from the
// list's row info.
#include <functional>
#include <memory>
#include <string>

#include "engine/core/Core.h"
#include "game/state/ISongListView.h"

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

    // Fills one cell for a row of the source.
    static void Bind(eng::GameObject& cell, const ListSongController& source, int row,
                     const std::function<std::shared_ptr<eng::Sprite>(const std::string& id)>& iconLoader);
};

}  // namespace bb
