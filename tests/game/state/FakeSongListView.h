/*
 * Stands in for the on-screen list and turns each call into data a test can compare. A reload
 * pulls the rows from the controller at once, while jumps, toasts, scroll and slider values pile
 * up in call order. The queries answer from public fields, which a test sets before it drives the
 * controller.
 */
#pragma once
// A song list view that records what the list controller asks of it.
#include <string>
#include <vector>

#include "game/state/catalogue/ISongListView.h"
#include "game/state/catalogue/ListSongController.h"

namespace bb::test {

class FakeSongListView : public ISongListView {
public:
    void ReloadData(ListSongController& source) override {
        // Old rows are dropped first, so rows and heights describe the latest reload alone and
        // share one index.
        ++reloads;
        rows.clear();
        heights.clear();
        for (int i = 0; i < source.GetRowCount(); ++i) {
            rows.push_back(source.GetRowInfo(i));
            heights.push_back(source.GetRowHeight(i));
        }
    }
    void RefreshRows() override { ++refreshes; }
    void JumpToRow(int row) override { jumps.push_back(row); }
    int LastShownRowIndex() const override { return lastShown; }
    int FirstVisibleRow() const override { return firstVisible; }
    void SetContentDepth(float z) override { depth = z; }
    void SetScrollPosition(float normalized) override { scroll.push_back(normalized); }
    void SetSliderValue(float value) override { slider.push_back(value); }
    void SetInformVisible(bool visible) override { informVisible = visible; }
    std::string SearchText() const override { return searchText; }
    void ShowToast(const std::string& text) override { toasts.push_back(text); }

    std::vector<std::string> RowIds() const {
        std::vector<std::string> out;
        // A row without a song record keeps its place as an empty string, so positions still line
        // up with rows.
        for (const SongRowInfo& r : rows) out.push_back(r.song ? r.song->id : "");
        return out;
    }
    std::vector<std::string> Numbers() const {
        std::vector<std::string> out;
        // The notice is spelled out, so a result like "1", "notice", "2" shows that it uses up no
        // number.
        for (const SongRowInfo& r : rows) out.push_back(r.isNotice ? "notice" : r.numberText);
        return out;
    }

    int reloads = 0;
    int refreshes = 0;
    std::vector<SongRowInfo> rows;
    std::vector<float> heights;
    std::vector<int> jumps;
    // Answers given back to the controller; the fake never changes them itself.
    int lastShown = 0;
    int firstVisible = 0;
    float depth = 0;
    std::vector<float> scroll;
    std::vector<float> slider;
    bool informVisible = false;
    std::string searchText;
    std::vector<std::string> toasts;
};

}  // namespace bb::test
