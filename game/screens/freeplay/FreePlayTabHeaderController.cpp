/*
 * Fills the free-play strip with tabs taken from the song catalogue and turns a press on a tab
 * into a list load. Start calls LoadListTabHeader, which can be called again to rebuild the strip
 * after the catalogue changes. MakeTab creates each tab and binds its click handler, and LayOut
 * then places the children and sizes the strip to them.
 */
#include "game/screens/freeplay/FreePlayTabHeaderController.h"

#include "engine/ui/layout/RectTransform.h"
#include "engine/ui/text/Text.h"
#include "game/screens/freeplay/FreePlayTabHeader.h"
#include "game/state/catalogue/LevelController.h"
#include "game/state/catalogue/ListSongController.h"
#include "game/state/catalogue/SongData.h"

namespace bb {

void FreePlayTabHeaderController::Start() { LoadListTabHeader(); }

// Returns null when the template is empty or makes nothing, and callers then leave that tab out.
// The click argument is a member function pointer, so a single subscription here serves all kinds
// of tab.
FreePlayTabHeader* FreePlayTabHeaderController::MakeTab(const TabTemplate& make, const std::string& text,
                                                        const std::string& iconId,
                                                        void (FreePlayTabHeaderController::*click)(FreePlayTabHeader&)) {
    if (!make) return nullptr;
    FreePlayTabHeader* tab = make(*gameObject());
    if (!tab) return nullptr;
    tab->transform().SetParent(&transform(), false);
    tab->transform().setLocalScale(glm::vec3(1.f));
    if (tab->text) tab->text->setText(text);
    tab->SetIcon(iconId.empty() || !loadIcon ? nullptr : loadIcon(iconId));
    tab->controller = this;
    eng::Ref<FreePlayTabHeaderController> self(this);
    eng::Ref<FreePlayTabHeader> clicked(tab);
    tab->onClick.Subscribe([self, clicked, click] {
        if (self && clicked) ((*self).*click)(*clicked);
    });
    // Remembered so that the next rebuild can destroy it.
    madeTabs_.emplace_back(tab->gameObject());
    return tab;
}

void FreePlayTabHeaderController::LoadListTabHeader() {
    // Destroys just the tabs made here and not all children, because the search box is also a
    // child of the strip and has to survive a rebuild.
    for (auto& old : madeTabs_)
        if (old) eng::GameObject::Destroy(old.get());
    madeTabs_.clear();

    std::vector<eng::Ref<TabHeader>> list;
    FreePlayTabHeader* all = MakeTab(tabAllTemplate, "ALL", "", &FreePlayTabHeaderController::OnAllTabClicked);
    if (all) list.emplace_back(all);

    const LevelController* level = LevelController::ins.get();
    // Without a level controller or song data the strip still gets its ALL tab and the search box.
    const SongData* catalogue = level ? level->songData.get() : nullptr;
    if (catalogue && !catalogue->listNewSongsID.empty())
        if (auto* tab = MakeTab(tabNewTemplate, "NEW", "", &FreePlayTabHeaderController::OnNewTabClicked))
            list.emplace_back(tab);
    if (catalogue && !catalogue->GetFavoriteSongs().empty())
        if (auto* tab = MakeTab(tabFavoriteTemplate, "Favorite", "", &FreePlayTabHeaderController::OnFavoriteTabClicked))
            list.emplace_back(tab);
    for (const WeekInfo& info : GetWeekInfos())
        if (auto* tab = MakeTab(tabHeaderTemplate, info.weekName, info.iconOP, &FreePlayTabHeaderController::OnWeekTabClicked)) {
            tab->week = info.week;
            list.emplace_back(tab);
        }

    if (eng::GameObject* box = gSearchBox.get()) {
        box->transform().SetParent(&transform(), false);
        // Needed on each rebuild: the new tabs were added behind a box that was already in the
        // strip.
        box->transform().SetAsLastSibling();
        box->transform().setLocalScale(glm::vec3(1.f));
    }
    // The new list goes in before DisableAllTab, so that the new tabs are switched off before ALL
    // is lit.
    tabs = std::move(list);
    DisableAllTab();
    if (all) all->setActive(true);
    LayOut();
}

void FreePlayTabHeaderController::LayOut() {
    // With a spacing of 10, ALL (110 wide) stands at 10, a week tab (210) at 130 and the search
    // box (240) at 350; x ends at 600, which becomes the strip's width.
    float x = spacing;
    for (eng::Transform* child : transform().children()) {
        eng::GameObject* go = child->gameObject();
        // Tabs destroyed by a rebuild may still be among the children, and neither they nor hidden
        // ones may take up room.
        if (go->IsDestroyed() || !go->activeSelf()) continue;
        auto* rect = eng::RectTransform::Of(go);
        // Anchors that meet in one point make sizeDelta the true width, which the sum below relies
        // on.
        rect->SetAnchors({0.f, 0.5f}, {0.f, 0.5f});
        rect->setPivot({0.f, 0.5f});
        rect->setAnchoredPosition({x, 0.f});
        x += rect->sizeDelta().x + spacing;
    }
    // A strip in a scroll view scrolls over all of it.
    auto* self = eng::RectTransform::Of(gameObject());
    self->setSizeDelta({x, self->sizeDelta().y});
}

std::vector<FreePlayTabHeaderController::WeekInfo> FreePlayTabHeaderController::GetWeekInfos() {
    std::vector<WeekInfo> infos;
    const LevelController* level = LevelController::ins.get();
    if (!level) return infos;
    // Runs through the last week inclusive and skips weeks without songs, so gaps in the numbering
    // give no empty tabs. The week's first song stands for the whole week: its singer is the
    // caption and its opponent the icon.
    for (int w = 0; w <= level->GetMaxWeekLocal(); ++w) {
        std::vector<SongPtr> songs = level->GetWeekSong(w);
        if (songs.empty()) continue;
        const Song& first = *songs.front();
        WeekInfo info;
        info.week = first.week;
        info.weekId = first.weekId;
        info.weekName = first.singer;
        info.iconOP = first.opCharacterIcon;
        infos.push_back(std::move(info));
    }
    return infos;
}

void FreePlayTabHeaderController::OnAllTabClicked(FreePlayTabHeader& tab) {
    tab.setActive(true);
    if (listSongController) listSongController->loadListSong(ListSongController::ALL_SONGS, true);
}

void FreePlayTabHeaderController::OnNewTabClicked(FreePlayTabHeader& tab) {
    tab.setActive(true);
    if (listSongController) listSongController->loadListSong(ListSongController::NEWS_SONGS, true);
}

void FreePlayTabHeaderController::OnFavoriteTabClicked(FreePlayTabHeader& tab) {
    tab.setActive(true);
    if (listSongController) listSongController->loadListSong(ListSongController::FAVOURITE_SONGS, true);
}

// All week tabs share this handler; the week number stored by LoadListTabHeader tells them apart.
void FreePlayTabHeaderController::OnWeekTabClicked(FreePlayTabHeader& tab) {
    tab.setActive(true);
    if (listSongController) listSongController->LoadListSongWeek(tab.week);
}

}  // namespace bb
