#include "game/screens/freeplay/SongListView.h"

#include "engine/ui/UI.h"
#include "game/screens/songs/SongUI.h"
#include "game/state/ListSongController.h"
#include "game/state/ToastManager.h"

namespace bb {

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
    view->SetBinder([owner, loader = iconLoader](eng::GameObject& cell, int row) {
        if (const ListSongController* songs = owner.get()) Bind(cell, *songs, row, loader);
    });
}

void SongListView::Bind(eng::GameObject& cell, const ListSongController& source, int row,
                        const std::function<std::shared_ptr<eng::Sprite>(const std::string& id)>& iconLoader) {
    auto* ui = cell.GetComponent<SongUI>();
    if (!ui) return;
    const SongRowInfo info = source.GetRowInfo(row);
    // The notice row is a row without its song parts: its one line says how songs unlock.
    if (info.isNotice || !info.song) {
        ui->SetInfo("", "Get 3 stars on the songs above to unlock more", "", 0, ListSongController::NOTICE_ROW_ID, 0,
                    false, true, 0);
        ui->song = nullptr;
        if (ui->unlockGroup) ui->unlockGroup->SetActive(false);
        return;
    }
    ui->SetInfo(info.numberText, info.song, info.stars, info.adsNeeded, info.isFavorite, info.isUnlocked, info.price);
    if (ui->avatar && iconLoader) {
        std::shared_ptr<eng::Sprite> icon = iconLoader(info.song->opCharacterIcon);
        if (ui->avatar->sprite() != icon) ui->avatar->setSprite(std::move(icon));
    }
}

void SongListView::ReloadData(ListSongController& source) {
    if (eng::RecyclingListView* view = list.get()) view->SetCount(source.GetRowCount());
}

void SongListView::RefreshRows() {
    if (eng::RecyclingListView* view = list.get()) view->Refresh();
}

void SongListView::JumpToRow(int row) {
    if (eng::RecyclingListView* view = list.get()) view->JumpToIndex(row);
}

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
