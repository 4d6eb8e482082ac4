/*
 * Drives a scroll rect and a recycling list by touch, drag, wheel and direct calls, then checks
 * the content's offset and which rows are on screen. In both, the offset along a vertical content
 * is 0 at the top and grows as lower parts come into view. The scroll tests record reported
 * positions; the list tests count cells made and rows bound, so they can tell a reused cell from a
 * new one. Input and offsets set from outside take effect through world ticks, while the list's
 * own jump, refresh and count calls are checked at once.
 */
#include <map>
#include <string>
#include <vector>

#include "UiTestKit.h"

namespace uitest {
namespace {

// ---------------------------------------------------------------- scroll rect

class ScrollTest : public UiTest {
protected:
    // A 200 x 300 viewport (x 100..300, y 150..450) over a 1000-unit tall content pinned to its top.
    ScrollTest() {
        // The view is 300 tall over 1000 of content, so the offset runs from 0 to 1000 - 300 =
        // 700, the end value used throughout these tests.
        GameObject* view = ImageBox("view", canvasObject, {200.f, 300.f}, {200.f, 300.f})->gameObject();
        view->AddComponent<RectMask2D>();
        scroll = view->AddComponent<ScrollRect>();
        scroll->horizontal = false;
        GameObject* c = GameObject::Create("content", view);
        content = RectTransform::Of(c);
        // Anchored and pivoted at the top edge, so an anchored y of 0 shows the top and a positive
        // y moves the content up.
        content->SetAnchors({0.f, 1.f}, {1.f, 1.f});
        content->setPivot({0.5f, 1.f});
        content->setSizeDelta({0.f, 1000.f});
        scroll->content = content;
        scroll->onValueChanged.Subscribe([this](glm::vec2 p) { positions.push_back(p); });
        world.Tick();
    }
    float y() const { return content->anchoredPosition().y; }

    ScrollRect* scroll = nullptr;
    RectTransform* content = nullptr;
    std::vector<glm::vec2> positions;
};

TEST_F(ScrollTest, DragMovesTheContentAndInertiaCarriesItOn) {
    EXPECT_FLOAT_EQ(scroll->verticalNormalizedPosition(), 1.f);  // at the top
    Touch(TouchPhase::Began, {200.f, 200.f});
    // Five moves of 20 add up to 100, and none of it may be lost to a drag threshold.
    for (int i = 1; i <= 5; ++i) Touch(TouchPhase::Moved, {200.f, 200.f + 20.f * static_cast<float>(i)});
    EXPECT_FLOAT_EQ(y(), 100.f);  // under the finger
    EXPECT_FLOAT_EQ(content->anchoredPosition().x, 0.f);
    Touch(TouchPhase::Ended, {200.f, 300.f});
    EXPECT_GT(scroll->velocity().y, 0.f);
    const float released = y();
    world.RunFrames(5);
    EXPECT_GT(y(), released);
    world.RunFrames(600);
    // Exactly zero: the velocity has to come to rest, not just fade towards it. The 600 frames
    // leave ample time for that.
    EXPECT_EQ(scroll->velocity(), glm::vec2(0.f));
    EXPECT_GT(y(), 100.f);
    EXPECT_LE(y(), 700.f);
    ASSERT_FALSE(positions.empty());
    // The last event must carry the resting place. Normalized height is 1 at the top and 0 at the
    // end, hence 1 - y / 700.
    EXPECT_NEAR(positions.back().y, 1.f - y() / 700.f, 1e-4f);
}

TEST_F(ScrollTest, ElasticPullsPastTheEndAndSpringsBack) {
    Drag({200.f, 400.f}, {200.f, 300.f});  // pulls down past the top
    world.RunFrames(1);
    EXPECT_LT(y(), 0.f);
    EXPECT_GT(y(), -100.f);  // less than the finger went
    world.RunFrames(120);
    EXPECT_NEAR(y(), 0.f, 0.01f);
}

TEST_F(ScrollTest, ClampedStopsAtTheEnds) {
    scroll->movementType = ScrollRect::MovementType::Clamped;
    Drag({200.f, 400.f}, {200.f, 300.f});
    EXPECT_FLOAT_EQ(y(), 0.f);
    // 0 is the bottom, so this jumps to the full 700 for the second drag to push against.
    scroll->setVerticalNormalizedPosition(0.f);
    EXPECT_FLOAT_EQ(y(), 700.f);
    Drag({200.f, 200.f}, {200.f, 400.f});
    // Gives any leftover speed from the drag time to carry the content past the end.
    world.RunFrames(30);
    EXPECT_FLOAT_EQ(y(), 700.f);
}

TEST_F(ScrollTest, WheelScrollsAndStopsAtTheEnds) {
    Input::InjectPointerMove({200.f, 300.f});
    Input::InjectScroll({0.f, -1.f});  // down
    world.Tick();
    EXPECT_FLOAT_EQ(y(), scroll->scrollSensitivity);
    // One notch down and five up would come to four notches above the top. Unlike an elastic drag,
    // the wheel has to stop at 0 within the same tick.
    Input::InjectScroll({0.f, 5.f});  // up, past the top
    world.Tick();
    EXPECT_FLOAT_EQ(y(), 0.f);
    // Over something else the wheel does nothing here.
    Input::InjectPointerMove({600.f, 300.f});
    Input::InjectScroll({0.f, -1.f});
    world.Tick();
    EXPECT_FLOAT_EQ(y(), 0.f);
}

TEST_F(ScrollTest, NormalizedPositionMapsTheScrollRange) {
    scroll->setVerticalNormalizedPosition(0.5f);
    EXPECT_FLOAT_EQ(y(), 350.f);
    EXPECT_FLOAT_EQ(scroll->verticalNormalizedPosition(), 0.5f);
    scroll->setNormalizedPosition({0.3f, 0.f});  // the horizontal axis is off: content as wide as the view
    EXPECT_FLOAT_EQ(y(), 700.f);
    // Drops whatever was reported so far; the tick after the two sets must then give one event,
    // with the final place only.
    positions.clear();
    world.Tick();
    ASSERT_EQ(positions.size(), 1u);
    EXPECT_FLOAT_EQ(positions[0].y, 0.f);
    world.Tick();
    EXPECT_EQ(positions.size(), 1u);  // no movement, no event
}

TEST_F(ScrollTest, DraggingFromAButtonScrollsWithoutClicking) {
    // The position counts from the content's bottom left, and the bottom is at 450 - 1000 = -550,
    // so the row's centre is at 400 on screen.
    Button* row = ButtonBox("row", content->gameObject(), {100.f, 950.f}, {200.f, 50.f});  // y 375..425
    row->colors.fadeDuration = 0.f;
    int clicks = 0;
    row->onClick.Subscribe([&] { ++clicks; });
    Touch(TouchPhase::Began, {200.f, 400.f});
    EXPECT_EQ(row->currentState(), SelectionState::Pressed);
    Touch(TouchPhase::Moved, {200.f, 380.f});  // the scroll rect takes the drag: the row lets go
    EXPECT_NE(row->currentState(), SelectionState::Pressed);
    Touch(TouchPhase::Moved, {200.f, 360.f});
    EXPECT_LT(y(), 0.f);
    // The finger lifts at the point where it went down, so only the drag in between rules out the
    // click.
    Touch(TouchPhase::Ended, {200.f, 400.f});
    EXPECT_EQ(clicks, 0);

    // Once sprung back, a tap on the row clicks it.
    world.RunFrames(120);
    EXPECT_NEAR(y(), 0.f, 0.01f);
    Tap({200.f, 400.f});
    EXPECT_EQ(clicks, 1);
}

// ---------------------------------------------------------------- recycling list

class ListTest : public UiTest {
protected:
    // The screen y of the view's top edge, from which row positions are measured.
    static constexpr float kTop = 450.f;

    ListTest() {
        GameObject* go = Box("songs", canvasObject, {200.f, 300.f}, {200.f, 300.f});  // y 150..450
        list = go->AddComponent<RecyclingListView>();
        list->cellSize = 50.f;
        list->spacing = 10.f;
        // Counts each cell made; the tests hold this to 7 for 100 rows, which fails if scrolling
        // makes cells instead of reusing them.
        list->SetCellFactory([this](RectTransform& parent) {
            ++made;
            GameObject* cell = GameObject::Create("cell" + std::to_string(made), parent.gameObject());
            cell->AddComponent<Image>();
            return cell;
        });
        // Keeps the latest row for each cell: a reused cell overwrites its old entry, so a missed
        // rebind leaves the wrong row here.
        list->SetBinder([this](GameObject& cell, int row) {
            bound[&cell] = row;
            ++binds;
        });
        list->onScroll.Subscribe([this](glm::vec2) { ++scrolls; });
        list->SetCount(100);
        world.Tick();
    }

    // Moves the content behind the list's back, as a scroll would, so the cells are right only
    // after the tick.
    void ScrollTo(float distance) {
        RectTransform& c = list->content();
        c.setAnchoredPosition({0.f, distance});
        world.Tick();
    }

    // Every shown cell is bound to the row its place says, and the shown rows are `first..last`.
    void ExpectCells(int first, int last) {
        // A last row below the first, as in 0 and -1, stands for an empty range, and the expected
        // rows below then stay empty too.
        EXPECT_EQ(list->visibleRange(), (RecyclingListView::IndexRange{first, last}));
        const float scrolled = list->content().anchoredPosition().y;
        std::vector<int> rows;
        for (Transform* t : list->content().transform().children()) {
            GameObject* cell = t->gameObject();
            // Spare cells stay under the content, switched off, and may still have an old row in
            // the map.
            if (!cell->activeSelf()) continue;
            ASSERT_TRUE(bound.count(cell));
            const int row = bound[cell];
            rows.push_back(row);
            const Rect b = RectTransform::Of(cell)->GetScreenBounds();
            // Rows are 60 apart, 50 of cell and 10 of gap. Scrolled by 95, row 1 has its top at
            // 450 + 95 - 60 = 485 and its bottom at 435, so 15 units show below the view's edge.
            EXPECT_NEAR(b.y + b.height, kTop + scrolled - 60.f * static_cast<float>(row), 1e-3f) << "row " << row;
            EXPECT_EQ(list->GetCell(row), cell);
        }
        // Reused cells keep their place among the children, so child order need not follow row
        // order.
        std::sort(rows.begin(), rows.end());
        std::vector<int> expected;
        for (int r = first; r <= last; ++r) expected.push_back(r);
        EXPECT_EQ(rows, expected);
        EXPECT_LE(list->cellCount(), 7);  // five show at once, plus a partial one at each end
    }

    RecyclingListView* list = nullptr;
    std::map<GameObject*, int> bound;
    int made = 0;
    int binds = 0;
    int scrolls = 0;
};

TEST_F(ListTest, CellsFollowTheScrollPosition) {
    ExpectCells(0, 4);
    struct Stop {
        float scrolled;
        int first, last;
    };
    // The end is 100 * 60 - 10 - 300 = 5690. Row 94 covers 5640..5690, so a row that just touches
    // the view's top edge still counts. At the bottom edge it does not: with no scroll, row 5
    // starts at 300 and is left out.
    const Stop stops[] = {
        {95.f, 1, 6},      // row 1 shows its bottom 15 units
        {115.f, 2, 6},     // in the gap after row 1
        {3000.f, 50, 54},  // far down, straight there
        {2985.f, 49, 54},
        {5690.f, 94, 99},  // the end
        {0.f, 0, 4},       // and back
    };
    for (const Stop& s : stops) {
        SCOPED_TRACE(s.scrolled);
        ScrollTo(s.scrolled);
        ExpectCells(s.first, s.last);
    }
    EXPECT_LE(made, 7);
    EXPECT_GT(scrolls, 0);
}

TEST_F(ListTest, ScrollingRebindsOnlyTheRowsThatEnter) {
    ScrollTo(60.f);  // row 0 leaves, row 5 enters
    const int before = binds;
    ScrollTo(120.f);  // row 1 leaves, row 6 enters
    // Rows 2 to 5 stay on screen and must keep their cells; rebinding them all would give 5.
    EXPECT_EQ(binds - before, 1);
    ExpectCells(2, 6);
}

TEST_F(ListTest, JumpToIndexPutsTheRowAtTheTop) {
    list->JumpToIndex(50);
    EXPECT_FLOAT_EQ(list->content().anchoredPosition().y, 3000.f);
    ExpectCells(50, 54);
    // Row 99 starts at 5940, beyond the furthest offset of 5690.
    list->JumpToIndex(99);  // cannot scroll that far: the last row sits at the bottom
    EXPECT_FLOAT_EQ(list->content().anchoredPosition().y, 5690.f);
    ExpectCells(94, 99);
    // An index below 0 goes to the first row.
    list->JumpToIndex(-5);
    ExpectCells(0, 4);
    world.RunFrames(10);  // and it stays put
    ExpectCells(0, 4);
}

TEST_F(ListTest, RefreshAndSetCountRebindTheShownCells) {
    list->JumpToIndex(20);
    const int before = binds;
    list->Refresh();
    // Offset 1200 shows rows 20 to 24, and each is bound once more though none has moved.
    EXPECT_EQ(binds - before, 5);
    ExpectCells(20, 24);

    // Three rows take 170 units, less than the view's 300, so the old offset of 1200 is no longer
    // valid.
    list->SetCount(3);  // fewer rows than the view holds: back to the top, spare cells hidden
    EXPECT_FLOAT_EQ(list->content().anchoredPosition().y, 0.f);
    ExpectCells(0, 2);
    list->SetCount(0);
    EXPECT_TRUE(list->visibleRange().empty());
    ExpectCells(0, -1);
    list->SetCount(100);
    ExpectCells(0, 4);
    EXPECT_LE(made, 7);
}

TEST_F(ListTest, DraggingTheListScrollsIt) {
    Drag({200.f, 200.f}, {200.f, 330.f}, 5);
    // Lets the list come to rest, so the offset and the cells read below belong together.
    world.RunFrames(300);
    const float scrolled = list->content().anchoredPosition().y;
    EXPECT_GT(scrolled, 130.f);
    // Inertia makes the resting place unknown beforehand, so the rows are worked out from it. At
    // 175, two whole steps leave 55, past the 50 of row 2, so the first row is 3. The last is
    // 474.999 / 60, row 7; the 299.999 keeps out a row that starts exactly at the view's far edge.
    const int first = static_cast<int>(scrolled / 60.f) + (scrolled - 60.f * std::floor(scrolled / 60.f) > 50.f ? 1 : 0);
    ExpectCells(first, std::min(99, static_cast<int>((scrolled + 299.999f) / 60.f)));
}

TEST_F(ListTest, HorizontalListsRunLeftToRight) {
    list->orientation = RecyclingListView::Orientation::Horizontal;
    // Also makes the list lay itself out again along the new axis, as no tick runs before the
    // range is read.
    list->SetCount(10);
    EXPECT_EQ(list->visibleRange(), (RecyclingListView::IndexRange{0, 3}));  // 200 units: rows 0..3
    GameObject* third = list->GetCell(2);
    ASSERT_NE(third, nullptr);
    EXPECT_NEAR(RectTransform::Of(third)->GetScreenBounds().x, 100.f + 120.f, 1e-3f);
    list->JumpToIndex(5);
    EXPECT_EQ(list->visibleRange(), (RecyclingListView::IndexRange{5, 8}));
    // Going right moves the content left, so the offset is negative here: 5 * 60 = 300.
    EXPECT_FLOAT_EQ(list->content().anchoredPosition().x, -300.f);
}

TEST_F(UiTest, ListWithoutAFactoryWarnsOnceAndShowsNothing) {
    // Set up before the list exists, so a warning from any of the calls below is counted.
    LogCapture cap;
    auto* list = Box("empty", canvasObject, {200.f, 300.f}, {200.f, 300.f})->AddComponent<RecyclingListView>();
    list->SetCount(10);
    list->Refresh();
    world.RunFrames(3);
    EXPECT_TRUE(list->visibleRange().empty());
    int warnings = 0;
    for (const auto& r : cap.Records())
        if (r.text.find("no cell factory") != std::string::npos) ++warnings;
    // The count, the refresh and three frames each give the list a chance to ask for cells, yet
    // the log may hold just one line about it.
    EXPECT_EQ(warnings, 1);
}

}  // namespace
}  // namespace uitest
