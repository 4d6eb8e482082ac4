/*
 * Shows the song catalogue's rows in a recycling list and moves a keyboard focus over them. Attach
 * installs the row maker and the binder, after which ReloadData sets the row count and the list
 * binds cells as they come into view. The focused row is an index behind focus_, with -1 for none;
 * the binder holds the same pointer, so a recycled cell gets the right focus frame when it is
 * bound.
 */
#include "game/screens/freeplay/SongListView.h"

#include <algorithm>

#include "engine/ui/UI.h"
#include "game/screens/songs/SongUI.h"
#include "game/state/catalogue/ListSongController.h"
#include "game/state/ui/ToastManager.h"

namespace bb {
namespace {

void MarkFocus(eng::GameObject& cell, bool focused) {
    auto* ui = cell.GetComponent<SongUI>();
    if (ui && ui->focusFrame && ui->focusFrame->activeSelf() != focused) ui->focusFrame->SetActive(focused);
}

}  // namespace

// Does nothing without a list, and copies iconLoader, so both must be set before the call.
void SongListView::Attach(ListSongController& source, RowFactory factory) {
    eng::RecyclingListView* view = list.get();
    if (!view) return;
    eng::Ref<ListSongController> owner(&source);
    view->SetCellFactory([factory, owner](eng::RectTransform& content) -> eng::GameObject* {
        SongUI* row = factory ? factory(content) : nullptr;
        if (!row) return nullptr;
        row->listSongController = owner;
        return row->gameObject();
    });
    // Captures the pointer behind focus_, not its present value, so later focus moves are seen
    // here.
    view->SetBinder([owner, loader = iconLoader, focus = focus_](eng::GameObject& cell, int row) {
        if (const ListSongController* songs = owner.get()) Bind(cell, *songs, row, loader);
        MarkFocus(cell, row == *focus);
    });
}

// Cells are reused for other rows, so each path has to overwrite what the previous row left,
// including the song pointer.
void SongListView::Bind(eng::GameObject& cell, const ListSongController& source, int row,
                        const std::function<std::shared_ptr<eng::Sprite>(const std::string& id)>& iconLoader) {
    auto* ui = cell.GetComponent<SongUI>();
    if (!ui) return;
    const SongRowInfo info = source.GetRowInfo(row);
    // The notice row is a row without its song parts: its one line says how songs unlock.
    if (info.isNotice || !info.song) {
        ui->SetInfo("", "Get 3 stars on the songs above to unlock more", "", 0, ListSongController::NOTICE_ROW_ID, 0,
                    false, true, 0);
        // Marks the row as having no song, which makes PressFocused ignore it.
        ui->song = nullptr;
        if (ui->unlockGroup) ui->unlockGroup->SetActive(false);
        return;
    }
    ui->SetInfo(info.numberText, info.song, info.stars, info.adsNeeded, info.isFavorite, info.isUnlocked, info.price);
    if (ui->avatar && iconLoader) {
        std::shared_ptr<eng::Sprite> icon = iconLoader(info.song->opCharacterIcon);
        // A null icon is set as well; otherwise a reused cell would go on showing the previous
        // song's picture.
        if (ui->avatar->sprite() != icon) ui->avatar->setSprite(std::move(icon));
    }
}

// The focus is dropped because the old index may mean another song in the new list.
void SongListView::ReloadData(ListSongController& source) {
    *focus_ = -1;
    if (eng::RecyclingListView* view = list.get()) view->SetCount(source.GetRowCount());
}

// Touches only rows that have a cell now; the others get their mark from the binder when they
// appear.
void SongListView::MarkShownRows() const {
    const eng::RecyclingListView* view = list.get();
    if (!view) return;
    const eng::RecyclingListView::IndexRange shown = view->visibleRange();
    for (int r = shown.first; r <= shown.last; ++r)
        if (eng::GameObject* cell = view->GetCell(r)) MarkFocus(*cell, r == *focus_);
}

// Scrolls by the least amount that shows the whole row. With cells of 100, spacing 4 and a 500
// high view at the top, row 7 spans 728 to 828, so the content moves to 328. A row already in full
// view changes nothing.
void SongListView::ScrollToShow(int row) {
    eng::RecyclingListView* view = list.get();
    if (!view) return;
    eng::ScrollRect& scroll = view->scrollRect();
    eng::RectTransform& content = view->content();
    eng::RectTransform* port = scroll.viewport ? scroll.viewport.get() : eng::RectTransform::Of(view->gameObject());
    const float stride = std::max(1.f, view->cellSize + view->spacing);
    const float top = static_cast<float>(row) * stride;
    const float bottom = top + view->cellSize;
    const float height = port->rect().height;
    glm::vec2 at = content.anchoredPosition();
    float scrolled = at.y;
    if (top < scrolled)
        scrolled = top;
    else if (bottom > scrolled + height)
        scrolled = bottom - height;
    else
        return;
    // Stops a running scroll, which could otherwise carry the row out of view again.
    scroll.StopMovement();
    at.y = std::max(0.f, scrolled);
    content.setAnchoredPosition(at);
}

// Clamps the row into the list, so the focus stops at both ends and does not wrap. An empty list
// clears it.
void SongListView::SetFocusedRow(int row) {
    const eng::RecyclingListView* view = list.get();
    if (!view || view->count() <= 0) {
        *focus_ = -1;
        return;
    }
    *focus_ = std::clamp(row, 0, view->count() - 1);
    MarkShownRows();
    ScrollToShow(*focus_);
}

void SongListView::MoveFocus(int step) {
    const eng::RecyclingListView* view = list.get();
    if (!view || view->count() <= 0) return;
    const int from = *focus_;
    // The first key press focuses the topmost visible row without taking a step, so the list does
    // not jump away from what the player sees.
    SetFocusedRow(from < 0 ? std::max(0, view->visibleRange().first) : from + step);
}

// Returns false when nothing is focused, the row has no cell or it is the notice row. A visible
// unlock button means the press goes to the ads, otherwise the song is played.
bool SongListView::PressFocused() {
    const eng::RecyclingListView* view = list.get();
    eng::GameObject* cell = view && *focus_ >= 0 ? view->GetCell(*focus_) : nullptr;
    auto* ui = cell ? cell->GetComponent<SongUI>() : nullptr;
    if (!ui || !ui->song) return false;
    if (ui->unlockButton && ui->unlockButton->activeSelf())
        ui->viewAdsToUnlock();
    else
        ui->Play();
    return true;
}

void SongListView::RefreshRows() {
    if (eng::RecyclingListView* view = list.get()) view->Refresh();
}

void SongListView::JumpToRow(int row) {
    if (eng::RecyclingListView* view = list.get()) view->JumpToIndex(row);
}

// Without a list this gives -1 while FirstVisibleRow gives 0, so a loop from first to last runs
// zero times.
int SongListView::LastShownRowIndex() const {
    const eng::RecyclingListView* view = list.get();
    return view ? view->visibleRange().last : -1;
}

int SongListView::FirstVisibleRow() const {
    const eng::RecyclingListView* view = list.get();
    return view ? view->visibleRange().first : 0;
}

void SongListView::SetScrollPosition(float normalized) {
    if (eng::RecyclingListView* view = list.get()) view->scrollRect().setVerticalNormalizedPosition(normalized);
}

void SongListView::SetSliderValue(float value) {
    // Set without notifying, so that showing the position does not fire the slider's own change
    // event.
    if (eng::Slider* s = slider.get()) s->SetValueWithoutNotify(value);
}

void SongListView::SetInformVisible(bool visible) {
    if (inform) inform->SetActive(visible);
}

std::string SongListView::SearchText() const {
    const eng::InputField* field = searchField.get();
    return field ? field->text() : std::string();
}

void SongListView::ShowToast(const std::string& text) {
    if (ToastManager* toasts = ToastManager::Instance()) toasts->showToast(text);
}

}  // namespace bb
