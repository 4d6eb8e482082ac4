#pragma once
// A scrolling list of many rows with only enough cell objects for what shows. The list makes
// its own scroll rect, mask and content rect; the cell factory makes a cell under the content
// when one more is needed, and the binder fills a cell for a row. As the content scrolls, the
// cells that leave the viewport are rebound to the rows that enter it. Cells are laid out by
// the list: full width (or height) of the content, `cellSize` long, `spacing` apart, row 0 at
// the top (or the left).
#include <functional>
#include <vector>

#include "engine/core/base/Event.h"
#include "engine/ui/widgets/ScrollRect.h"

namespace eng {

class RecyclingListView : public Component {
public:
    enum class Orientation { Vertical, Horizontal };

    using CellFactory = std::function<GameObject*(RectTransform& content)>;
    using CellBinder = std::function<void(GameObject& cell, int row)>;

    struct IndexRange {
        int first = 0;
        int last = -1;  // inclusive; last < first when no row shows
        bool empty() const { return last < first; }
        int count() const { return empty() ? 0 : last - first + 1; }
        bool operator==(const IndexRange&) const = default;
    };

    Orientation orientation = Orientation::Vertical;
    float cellSize = 100.f;  // canvas units along the scroll axis
    float spacing = 0.f;

    void SetCellFactory(CellFactory factory) { factory_ = std::move(factory); }
    void SetBinder(CellBinder binder) { binder_ = std::move(binder); }

    int count() const { return count_; }
    // A new row count: the content resizes, the position stays where it can, every shown
    // cell is bound again.
    void SetCount(int n);
    // The data changed: every shown cell is bound again.
    void Refresh();
    // Scrolls at once so the row is at the top (or left), as far as the content allows.
    void JumpToIndex(int row);

    // The rows that have cells now.
    IndexRange visibleRange() const { return range_; }
    // The cell showing the row, or null when the row does not show.
    GameObject* GetCell(int row) const;
    // Cell objects made so far (shown or spare).
    int cellCount() const { return static_cast<int>(cells_.size()); }

    ScrollRect& scrollRect() const;
    RectTransform& content() const;

    // The scroll rect's normalized position, whenever the list moved.
    Event<glm::vec2> onScroll;

protected:
    void Awake() override;
    void LateUpdate() override;

private:
    struct Cell {
        Ref<GameObject> object;
        int row = -1;
    };

    void EnsureParts() const;
    void ApplyOrientation();
    float stride() const { return std::max(1.f, cellSize + spacing); }
    float viewLength() const;
    float scrolled() const;
    float maxScroll() const;
    void SetScrolled(float distance);
    void Layout(bool rebindAll);
    void Place(Cell& cell);

    CellFactory factory_;
    CellBinder binder_;
    int count_ = 0;
    std::vector<Cell> cells_;
    IndexRange range_;
    mutable Ref<ScrollRect> scroll_;
    mutable Ref<RectTransform> content_;
    ScopedSubscription scrollSubscription_;
    float laidOutAt_ = -1.f;
    float laidOutView_ = -1.f;
    bool warned_ = false;
};

}  // namespace eng
