/*
 * Shows a long list through a small pool of cell objects, giving cells only to the rows that meet
 * the view. Layout does the work: from the scroll distance and the view length it finds the wanted
 * rows, frees the cells outside them, and reuses or makes cells for rows that lack one. It runs
 * after a new count, a refresh, a jump or a scroll event, and from LateUpdate when the distance or
 * view length differs from the last layout. The scroll rect and content are found or made on first
 * use, so the accessors do not depend on Awake.
 */
#include "engine/ui/widgets/RecyclingListView.h"

#include <algorithm>
#include <cmath>

#include "engine/core/scene/GameObject.h"
#include "engine/core/base/Log.h"
#include "engine/ui/widgets/Image.h"
#include "engine/ui/layout/RectMask2D.h"

namespace eng {

void RecyclingListView::Awake() { EnsureParts(); }

void RecyclingListView::EnsureParts() const {
    // Once both parts are known nothing is repeated, so the scroll event is subscribed to once for
    // them.
    if (scroll_ && content_) return;
    GameObject* go = gameObject();
    RectTransform::Of(go);
    ScrollRect* scroll = go->GetComponent<ScrollRect>();
    if (!scroll) scroll = go->AddComponent<ScrollRect>();
    scroll_ = scroll;
    if (!go->GetComponent<RectMask2D>()) go->AddComponent<RectMask2D>();
    // Drags over the gaps between cells still reach the scroll rect.
    if (!go->GetComponent<Graphic>()) go->AddComponent<Image>()->setColor(Colors::Clear);
    // Content already assigned to the scroll rect is kept; only a missing one is created.
    if (!scroll->content) {
        GameObject* c = GameObject::Create("Content", go);
        scroll->content = RectTransform::Of(c);
    }
    content_ = scroll->content.get();
    auto* self = const_cast<RecyclingListView*>(this);
    self->scrollSubscription_ = scroll->onValueChanged.SubscribeScoped([self](glm::vec2 p) {
        // Cells are laid out before the list's own event, so a listener that calls GetCell finds
        // the rows of the new position.
        self->Layout(false);
        self->onScroll.Invoke(p);
    });
}

ScrollRect& RecyclingListView::scrollRect() const {
    EnsureParts();
    return *scroll_;
}

RectTransform& RecyclingListView::content() const {
    EnsureParts();
    return *content_;
}

void RecyclingListView::ApplyOrientation() {
    ScrollRect& scroll = scrollRect();
    RectTransform& c = content();
    const bool vertical = orientation == Orientation::Vertical;
    scroll.vertical = vertical;
    scroll.horizontal = !vertical;
    // There is one gap fewer than there are cells: 10 cells of 40 with spacing 5 take 400 + 45 =
    // 445. An empty list is kept apart, as it would otherwise come out one gap below zero.
    const float total = count_ > 0 ? static_cast<float>(count_) * cellSize + static_cast<float>(count_ - 1) * spacing : 0.f;
    if (vertical) {
        // Content hangs from the top edge and spans the width, with its pivot at the top, so an
        // anchored y of 0 shows the first row and a larger y scrolls down the list.
        c.SetAnchors({0.f, 1.f}, {1.f, 1.f});
        c.setPivot({0.5f, 1.f});
        c.setSizeDelta({0.f, total});
    } else {
        c.SetAnchors({0.f, 0.f}, {0.f, 1.f});
        c.setPivot({0.f, 0.5f});
        c.setSizeDelta({total, 0.f});
    }
}

float RecyclingListView::viewLength() const {
    ScrollRect& scroll = scrollRect();
    RectTransform* view = scroll.viewport ? scroll.viewport.get() : RectTransform::Of(gameObject());
    const Rect r = view->rect();
    return orientation == Orientation::Vertical ? r.height : r.width;
}

float RecyclingListView::scrolled() const {
    const glm::vec2 p = content().anchoredPosition();
    // Distance from the start of the list, positive in both orientations: vertical content moves
    // up, horizontal content moves left.
    return orientation == Orientation::Vertical ? p.y : -p.x;
}

float RecyclingListView::maxScroll() const {
    const float total = count_ > 0 ? static_cast<float>(count_) * cellSize + static_cast<float>(count_ - 1) * spacing : 0.f;
    // Content shorter than the view cannot scroll. A total of 445 in a view of 200 leaves 245.
    return std::max(0.f, total - viewLength());
}

void RecyclingListView::SetScrolled(float distance) {
    RectTransform& c = content();
    glm::vec2 p = c.anchoredPosition();
    if (orientation == Orientation::Vertical)
        p.y = distance;
    else
        p.x = -distance;
    c.setAnchoredPosition(p);
}

void RecyclingListView::SetCount(int n) {
    count_ = std::max(0, n);
    ApplyOrientation();
    // A shorter list can leave the view beyond its new end, so the position is pulled back before
    // the rows are chosen.
    if (scrolled() > maxScroll()) SetScrolled(maxScroll());
    Layout(true);
}

void RecyclingListView::Refresh() { Layout(true); }

void RecyclingListView::JumpToIndex(int row) {
    if (count_ <= 0) return;
    row = std::clamp(row, 0, count_ - 1);
    ApplyOrientation();
    // Movement left over from a drag would otherwise carry the list away from the row.
    scrollRect().StopMovement();
    // Rows near the end cannot reach the start of the view: with a stride of 45 and a maximum of
    // 245, row 9 asks for 405 and gets 245.
    SetScrolled(std::clamp(static_cast<float>(row) * stride(), 0.f, maxScroll()));
    Layout(false);
}

GameObject* RecyclingListView::GetCell(int row) const {
    // Free cells carry row -1, so the row >= 0 test keeps a request for -1 from returning one of
    // them.
    for (const Cell& c : cells_)
        if (c.row == row && row >= 0) return c.object.get();
    return nullptr;
}

void RecyclingListView::LateUpdate() {
    // Scrolling is followed through the scroll rect's event; this catches a resized viewport.
    if (scrolled() != laidOutAt_ || viewLength() != laidOutView_) Layout(false);
}

void RecyclingListView::Place(Cell& cell) {
    RectTransform* rt = RectTransform::Of(cell.object.get());
    // Cells sit at fixed places inside the content, so scrolling moves the content and leaves
    // placed cells alone.
    const float at = static_cast<float>(cell.row) * stride();
    if (orientation == Orientation::Vertical) {
        rt->SetAnchors({0.f, 1.f}, {1.f, 1.f});
        rt->setPivot({0.5f, 1.f});
        rt->setSizeDelta({0.f, cellSize});
        rt->setAnchoredPosition({0.f, -at});
    } else {
        rt->SetAnchors({0.f, 0.f}, {0.f, 1.f});
        rt->setPivot({0.f, 0.5f});
        rt->setSizeDelta({cellSize, 0.f});
        rt->setAnchoredPosition({at, 0.f});
    }
}

void RecyclingListView::Layout(bool rebindAll) {
    ApplyOrientation();
    const float from = scrolled();
    const float view = viewLength();
    // Recorded even if no cell ends up shown, so LateUpdate does not repeat the layout every
    // frame.
    laidOutAt_ = from;
    laidOutView_ = view;

    IndexRange want;
    if (count_ > 0 && view > 0.f) {
        const float step = stride();
        // With cells of 40, a stride of 45 and a view of 200 scrolled to 100, first is 2 and last
        // is 6. Scrolled to 132, row 2 ended 2 units earlier, so first moves on to 3.
        int first = static_cast<int>(std::floor(from / step));
        // Past the end of a cell, in the gap before the next one.
        if (from - static_cast<float>(first) * step > cellSize) ++first;
        // The small offset leaves out a row that starts exactly where the view ends: a view of 90
        // from 0 with stride 45 gives last 1, not 2.
        int last = static_cast<int>(std::floor((from + view - 0.001f) / step));
        want.first = std::clamp(first, 0, count_ - 1);
        want.last = std::clamp(last, 0, count_ - 1);
        // Uses the unclamped values, because clamping turns a view pulled wholly past either end
        // into the first or last row.
        if (last < 0 || first > count_ - 1) want = IndexRange{};
    }

    std::erase_if(cells_, [](const Cell& c) { return !c.object; });
    // Cells are freed before the loop below, so a row that scrolled out supplies the object for
    // one that scrolled in.
    for (Cell& c : cells_)
        if (c.row < want.first || c.row > want.last) c.row = -1;

    RectTransform& parent = content();
    for (int row = want.first; row <= want.last; ++row) {
        auto shown = std::find_if(cells_.begin(), cells_.end(), [&](const Cell& c) { return c.row == row; });
        if (shown != cells_.end()) {
            // Rows already shown are placed and bound again only for a new count or a refresh;
            // plain scrolling skips them.
            if (rebindAll) {
                Place(*shown);
                if (binder_) binder_(*shown->object, row);
            }
            continue;
        }
        auto spare = std::find_if(cells_.begin(), cells_.end(), [](const Cell& c) { return c.row < 0; });
        if (spare == cells_.end()) {
            GameObject* made = factory_ ? factory_(parent) : nullptr;
            if (!made) {
                // Layout can run on every scroll step, so the warning is given once per list.
                if (!warned_)
                    Log::Warning("RecyclingListView '" + gameObject()->name() + "': no cell factory, or it made no cell");
                warned_ = true;
                break;
            }
            if (made->transform().parent() != &parent.transform()) made->transform().SetParent(&parent.transform(), false);
            cells_.push_back(Cell{made, -1});
            // push_back may move the storage and leave the old iterator invalid, so it is taken
            // anew.
            spare = cells_.end() - 1;
        }
        spare->row = row;
        Place(*spare);
        spare->object->SetActive(true);
        if (binder_) binder_(*spare->object, row);
    }
    // Leftover cells are switched off only after the loop, so one reused in this pass does not go
    // off and on again.
    for (Cell& c : cells_)
        if (c.row < 0 && c.object) c.object->SetActive(false);
    range_ = want;
    // A row range cut short by a failed factory shows what it has.
    while (!range_.empty() && !GetCell(range_.last)) --range_.last;
}

}  // namespace eng
