/*
 * Builds the whole selection screen in code: a camera, a canvas with a top bar of tabs, and for
 * each kind one panel plus a preview root that stands in the world outside the canvas. Build
 * leaves everything hidden. Show switches to one kind, Open does the same and also gives the
 * panels a follow-up flow for NEXT, and CloseAll hides it all and drops that flow. The index of a
 * kind ties together its panel, preview root, key prefix and tab, and openKind remembers which one
 * is showing.
 */
#include "game/screens/select/SelectPanels.h"

#include <string>
#include <vector>

#include "engine/render/camera/Camera.h"
#include "engine/ui/UI.h"
#include "game/screens/home/MenuKit.h"
#include "game/screens/select/CharacterResourceCollectionController.h"
#include "game/screens/select/CharacterSelectCell.h"
#include "game/screens/select/MapSelectListLoad.h"
#include "game/screens/select/SelectCollection.h"
#include "game/state/ui/ToastManager.h"
#include "game/state/ui/UiHelper.h"
#include "game/services/ads/BannerArea.h"

namespace bb {
namespace {

constexpr float kCellWidth = 150.f;
constexpr float kCellHeight = 210.f;
// Cell width plus a gap of 14.
constexpr float kCellStep = 164.f;
constexpr float kRowHeight = 230.f;
// The preview window is the screen between the top bar (220) and the bottom panel (460) of the
// 1280-high reference: its centre is 1.2 world units above the screen's at 100 units a pixel.
constexpr float kWindowCentreY = 1.2f;
// At 100 pixels a unit the window runs from y = 4.2 down to -1.8, so the feet stand 0.3 above the
// bottom panel's edge.
constexpr float kSingerFootY = -1.5f;
constexpr float kSingerScale = 2.f;  // a singer fills most of the window's height

// Lays the cells of the list out in a row whenever their number changes.
class CellRow : public eng::Component {
protected:
    // Checked each frame because cells arrive over time, the stage list's one per fixed step. The
    // positions are worked out again only when the count of live, active cells differs from the
    // last one.
    void LateUpdate() override {
        int count = 0;
        for (eng::Transform* child : transform().children())
            if (!child->gameObject()->IsDestroyed() && child->gameObject()->activeSelf()) ++count;
        if (count == laidOut_) return;
        laidOut_ = count;
        int i = 0;
        for (eng::Transform* child : transform().children()) {
            eng::GameObject* go = child->gameObject();
            // Must skip the same children as the count above; a hidden cell then takes no slot and
            // leaves no gap.
            if (go->IsDestroyed() || !go->activeSelf()) continue;
            auto* rect = eng::RectTransform::Of(go);
            rect->SetAnchors({0.f, 0.5f}, {0.f, 0.5f});
            // The anchor is the row's left edge and the position is the cell's centre: the first
            // is at 16 + 75 = 91, the second at 255. The index moves on only for cells that are
            // placed.
            rect->setAnchoredPosition({16.f + kCellWidth / 2.f + kCellStep * static_cast<float>(i++), 0.f});
        }
        auto* own = eng::RectTransform::Of(gameObject());
        // Widens the scrolled content to fit: 5 cells give 32 + 820 = 852, more than a 720 wide
        // view, so the row scrolls. The height stays as it was.
        own->setSizeDelta({32.f + kCellStep * static_cast<float>(count), own->sizeDelta().y});
    }

private:
    // No count equals -1, so the first pass lays out even an empty row.
    int laidOut_ = -1;
};

// Where a cell puts its icon and its label (its "IN USE" badge tops every cell).
struct CellLook {
    float iconSize, iconTop;     // the icon's side and its top edge below the cell's
    float labelHeight;           // the label's box, on the cell's bottom edge
    int fontSize;
};
// Icon and label must fit in the 210 high cell without touching. Here the icon ends 28 + 112 = 140
// below the top and the label begins at 210 - 2 - 60 = 148. The stage look below ends its icon at
// 100 and begins its label at 104.
constexpr CellLook kModelCell{112.f, 28.f, 60.f, 20};
// A stage's label names the singer and the song on several lines.
constexpr CellLook kStageCell{72.f, 28.f, 104.f, 16};

// Makes a complete cell: the coloured face is the button's graphic, and the label, icon, selection
// tint, lock and badge are its children. The caller still has to fill in the model, and the
// label's text if it wants one.
CharacterSelectCell* MakeCell(eng::GameObject* parent, const CellLook& look) {
    eng::GameObject* go = MenuKit::Place(parent, "Cell", {0.f, 0.5f}, {0.f, 0.f}, {kCellWidth, kCellHeight});
    auto* face = go->AddComponent<eng::Image>();
    face->setColor({0.22f, 0.18f, 0.36f, 1.f});
    auto* button = go->AddComponent<eng::Button>();
    button->targetGraphic = face;
    auto* cell = go->AddComponent<CharacterSelectCell>();
    eng::Text* label = UiHelper::Label(MenuKit::Place(go, "Name", {0.5f, 0.f}, {0.f, 2.f + look.labelHeight / 2.f},
                                                      {kCellWidth - 6.f, look.labelHeight}),
                                       "Label", "", look.fontSize);
    // Left out of hit testing, like the icon and the tint below, so that a touch lands on the face
    // behind.
    label->raycastTarget = false;
    label->lineSpacing = 0.95f;
    // The offset is to the icon's centre, hence half its size on top of iconTop: 28 + 56 = 84
    // below the top edge for a model cell.
    eng::GameObject* icon = MenuKit::Place(go, "Icon", {0.5f, 1.f}, {0.f, -look.iconTop - look.iconSize / 2.f},
                                           {look.iconSize, look.iconSize});
    cell->image = icon->AddComponent<eng::Image>();
    cell->image->preserveAspect = true;
    cell->image->raycastTarget = false;
    eng::GameObject* select = UiHelper::Stretched(go, "Select");
    auto* ring = select->AddComponent<eng::Image>();
    ring->setColor({1.f, 0.85f, 0.3f, 0.35f});
    ring->raycastTarget = false;
    cell->gSelect = select;
    cell->gLock = MenuKit::LockIcon(go, "Lock", {1.f, 1.f}, {-24.f, -50.f}, 40.f);
    eng::GameObject* inUse = MenuKit::Panel(go, "InUse", {0.5f, 1.f}, {0.f, -12.f}, {kCellWidth, 24.f},
                                            {0.2f, 0.7f, 0.35f, 1.f});
    inUse->GetComponent<eng::Image>()->raycastTarget = false;
    UiHelper::Label(inUse, "Text", "IN USE", 16)->bold = true;
    cell->gInUse = inUse;
    // The click holds a Ref and looks the cell up at each tap, so it does not rely on a raw
    // pointer to a cell that may be gone.
    eng::Ref<CharacterSelectCell> ref(cell);
    button->onClick.Subscribe([ref] {
        if (CharacterSelectCell* c = ref.get()) c->OnClick();
    });
    // The marks are made switched on; this turns all three off until the panel sets the cell's
    // real state.
    cell->UpdateStatus(false, false, false);
    return cell;
}

// A cell template is called with the parent alone, so each look gets its own small function.
CharacterSelectCell* MakeModelCell(eng::GameObject* parent) { return MakeCell(parent, kModelCell); }
CharacterSelectCell* MakeStageCell(eng::GameObject* parent) { return MakeCell(parent, kStageCell); }

// A bar across the whole width of the screen, `height` tall, on the top or bottom edge.
eng::GameObject* Bar(eng::GameObject* parent, const std::string& name, bool top, float height) {
    eng::GameObject* go = MenuKit::Panel(parent, name, {0.5f, top ? 1.f : 0.f},
                                         {0.f, top ? -height / 2.f : height / 2.f}, {0.f, height},
                                         {0.1f, 0.08f, 0.2f, 1.f});
    auto* rect = eng::RectTransform::Of(go);
    // Replaces the single-point anchor with one that spans both sides. The size is then counted
    // relative to the screen's width, which is why a width of 0 below means full width.
    rect->SetAnchors({0.f, top ? 1.f : 0.f}, {1.f, top ? 1.f : 0.f});
    rect->setSizeDelta({0.f, height});
    return go;
}

// What sets one panel apart from the others. showY is the world height of its preview root, which
// Build places; the other fields go into BuildPanel.
struct PanelSpec {
    const char* name;
    const char* tab;
    const char* collection;  // empty: the stage list
    const char* folder;
    std::vector<std::string> defaults;
    float customScale;
    float showY;
};

// Builds one panel, hidden, with its texts, buttons and scrolling row, and wires the panel's
// fields to them. showRoot belongs to the caller and is only referred to here.
CharacterSelect* BuildPanel(eng::GameObject* canvas, const PanelSpec& spec, const std::string& prefix,
                            eng::GameObject* showRoot) {
    eng::GameObject* go = UiHelper::Stretched(canvas, spec.name);
    // Off before any component is added, so the panel is shown only once the fields below are
    // filled.
    go->SetActive(false);
    CharacterSelect* panel = nullptr;
    // A named collection gets the controller that makes cells from it. The empty name marks the
    // stage panel: it gets the plain base class here and its list component at the end.
    if (spec.collection[0] != '\0') {
        auto* c = go->AddComponent<CharacterResourceCollectionController>();
        c->collection = SelectCollection::Load(spec.collection);
        c->characterResourceTemplate = &MakeModelCell;
        panel = c;
    } else {
        panel = go->AddComponent<CharacterSelect>();
    }
    panel->selectId = prefix;
    panel->templateFolder = spec.folder;
    panel->listSpriteDefault = spec.defaults;
    panel->customScale = spec.customScale;
    panel->tCharacterShow = showRoot;

    eng::GameObject* bottom = Bar(go, "Bottom", false, 460.f);
    panel->tName = UiHelper::Label(MenuKit::Place(bottom, "Name", {0.5f, 1.f}, {0.f, -40.f}, {680.f, 60.f}), "Text",
                                   "", 40);
    panel->tName->bold = true;
    panel->tDescription =
        UiHelper::Label(MenuKit::Place(bottom, "Description", {0.5f, 1.f}, {0.f, -92.f}, {680.f, 44.f}), "Text", "", 24);
    eng::Ref<CharacterSelect> ref(panel);
    // USE, FREE and the coin button have the same place and size, so at most one of them may be on
    // at a time; all three are switched off further down.
    panel->gButtonUse = MenuKit::MakeButton(bottom, "BtnUse", "USE", {0.5f, 1.f}, {0.f, -165.f}, {260.f, 80.f},
                                            MenuKit::kPlayColour, 34,
                                            [ref] {
                                                if (CharacterSelect* p = ref.get()) p->OnPreviewUse();
                                            })
                            ->gameObject();
    eng::GameObject* unlock = MenuKit::MakeButton(bottom, "BtnUnlockAds", "FREE", {0.5f, 1.f}, {0.f, -165.f},
                                                  {260.f, 80.f}, MenuKit::kModeColour, 34,
                                                  [ref] {
                                                      if (CharacterSelect* p = ref.get()) p->OnPreviewUnlockWithAds();
                                                  })
                                  ->gameObject();
    eng::GameObject* adMark = MenuKit::Panel(unlock, "InUse", {1.f, 0.5f}, {-34.f, 0.f}, {48.f, 36.f},
                                             {1.f, 0.85f, 0.3f, 1.f});
    UiHelper::Label(adMark, "Text", "AD", 20)->setColor({0.1f, 0.08f, 0.2f, 1.f});
    panel->gButtonUnlockAds = unlock;
    eng::Button* coin = MenuKit::MakeButton(bottom, "BtnUnlockCoin", "0", {0.5f, 1.f}, {0.f, -165.f}, {260.f, 80.f},
                                            MenuKit::kModeColour, 34, [ref] {
                                                if (CharacterSelect* p = ref.get()) p->OnUnlockWithCoin();
                                            });
    panel->gButtonUnlockCoin = coin->gameObject();
    // The button's own caption, made as "0", serves as the price text.
    panel->tCoinNumber = coin->gameObject()->GetComponentInChildren<eng::Text>(true);
    panel->gButtonUse->SetActive(false);
    unlock->SetActive(false);
    coin->gameObject()->SetActive(false);

    // The row fills 10 to 240 above the screen's bottom. The buttons' lower edge is at 460 - 165 -
    // 40 = 255, so 15 stay free between them.
    eng::GameObject* scrollGo =
        MenuKit::Place(bottom, "Scroll", {0.5f, 0.f}, {0.f, 10.f + kRowHeight / 2.f}, {0.f, kRowHeight});
    eng::RectTransform::Of(scrollGo)->SetAnchors({0.f, 0.f}, {1.f, 0.f});
    eng::RectTransform::Of(scrollGo)->setSizeDelta({0.f, kRowHeight});
    scrollGo->AddComponent<eng::Image>()->setColor({0.f, 0.f, 0.f, 0.25f});
    // Cuts off the cells that reach past the row's edges while it scrolls.
    scrollGo->AddComponent<eng::RectMask2D>();
    auto* scroll = scrollGo->AddComponent<eng::ScrollRect>();
    scroll->vertical = false;
    scroll->movementType = eng::ScrollRect::MovementType::Clamped;
    eng::GameObject* content = MenuKit::Place(scrollGo, "Content", {0.f, 0.5f}, {0.f, 0.f}, {720.f, kRowHeight});
    // With the pivot on the left edge the content grows to the right when CellRow widens it. A
    // centred pivot would push the first cells out on the left.
    eng::RectTransform::Of(content)->setPivot({0.f, 0.5f});
    content->AddComponent<CellRow>();
    scroll->content = eng::RectTransform::Of(content);
    panel->scrollRect = scroll;
    panel->tParentIcon = content;
    if (spec.collection[0] == '\0') {
        // Sits on the content object itself, because the list makes its own object the parent of
        // the cells; CellRow on the same object then lays them out.
        auto* list = content->AddComponent<MapSelectListLoad>();
        list->BGSelect = panel;
        list->cellTemplate = &MakeStageCell;
    }
    return panel;
}

}  // namespace

// Switches to one kind; an index out of range changes nothing. The other panels are merely hidden,
// not closed, so only the one in openKind is left for CloseAll to close. The canvas and the
// preview root go on first, so that the panel opens with both already showing.
void SelectPanels::Show(int kind) {
    if (kind < 0 || kind >= kKinds) return;
    if (canvas) canvas->SetActive(true);
    for (int i = 0; i < kKinds; ++i) {
        const auto k = static_cast<std::size_t>(i);
        if (i == kind) continue;
        if (panels[k]) panels[k]->gameObject()->SetActive(false);
        if (showRoots[k]) showRoots[k]->SetActive(false);
    }
    const auto k = static_cast<std::size_t>(kind);
    if (showRoots[k]) showRoots[k]->SetActive(true);
    if (panels[k]) panels[k]->Open();
    openKind = kind;
}

void SelectPanels::Open(int kind, std::function<void()> next) {
    if (kind < 0 || kind >= kKinds) return;
    Show(kind);
    // Without a flow this is the same as Show, and any onNext set earlier stays.
    if (!next) return;
    // The flow runs once, from whichever tab is open when NEXT is tapped.
    auto once = std::make_shared<std::function<void()>>(std::move(next));
    eng::Ref<SelectPanels> self(this);
    auto run = [self, once] {
        // Held in a local because CloseAll clears every onNext, perhaps the very function now
        // running. After that call nothing captured may be touched, only `go`. The screen is
        // closed before the flow starts, so the flow finds it already hidden.
        std::function<void()> go = std::move(*once);
        *once = nullptr;
        if (SelectPanels* s = self.get()) s->CloseAll();
        if (go) go();
    };
    for (auto& panel : panels)
        if (panel) panel->onNext = run;
    // Show has opened the panel without the flow; this second Open hands it over.
    if (CharacterSelect* open = panels[static_cast<std::size_t>(kind)].get()) open->Open(run);
}

// Closes the open panel while the canvas is still on, then hides the rest. openKind goes back to
// -1 at the end, so a repeated call closes no panel a second time.
void SelectPanels::CloseAll() {
    if (openKind >= 0 && panels[static_cast<std::size_t>(openKind)])
        panels[static_cast<std::size_t>(openKind)]->Close();
    // The preview roots are not children of the canvas, so hiding the canvas would leave them on
    // screen.
    for (auto& root : showRoots)
        if (root) root->SetActive(false);
    // A later visit from the character button has no flow to go on with.
    for (auto& panel : panels)
        if (panel) panel->onNext = nullptr;
    if (nextButton) nextButton->SetActive(false);
    if (canvas) canvas->SetActive(false);
    openKind = -1;
}

// The search includes inactive objects, since the canvas that carries this component is off
// whenever no panel shows.
SelectPanels* SelectPanels::InScene() { return eng::FindObjectOfType<SelectPanels>(true); }

// Creates the screen in the current scene and returns its component. `hidden` is handed to every
// panel as its listDisable.
SelectPanels* SelectPanels::Build(const std::vector<eng::Ref<eng::GameObject>>& hidden) {
    eng::GameObject* cameraObject = eng::GameObject::Create("SelectCamera");
    cameraObject->transform().setPosition({0.f, 0.f, -10.f});
    auto* camera = cameraObject->AddComponent<eng::Camera>();
    camera->orthographic = true;
    // Half the view's height: 12.8 world units for the 1280 high reference, or 100 pixels a unit.
    // The preview heights above are worked out from this, so they must change along with it.
    camera->orthographicSize = 6.4f;
    camera->backgroundColor = {0.16f, 0.24f, 0.42f, 1.f};

    eng::GameObject* canvasGo = eng::GameObject::Create("CharacterSelectCanvas");
    // Stays off throughout the building; Show is what turns it on.
    canvasGo->SetActive(false);
    eng::RectTransform::Of(canvasGo);
    auto* scaler = canvasGo->AddComponent<eng::CanvasScaler>();
    scaler->uiScaleMode = eng::CanvasScaler::ScaleMode::ScaleWithScreenSize;
    scaler->referenceResolution = {720.f, 1280.f};
    scaler->matchWidthOrHeight = 1.f;  // the menus' own fit: upright phone and landscape window alike
    canvasGo->AddComponent<eng::Canvas>()->sortingOrder = 20;
    // The screen's canvas, and its toasts with it, hide while a panel shows.
    canvasGo->AddComponent<ToastHolder>();
    auto* self = canvasGo->AddComponent<SelectPanels>();
    self->canvas = canvasGo;

    eng::GameObject* top = Bar(canvasGo, "TopBar", true, 220.f);
    MenuKit::Title(MenuKit::Place(top, "Title", {0.5f, 1.f}, {0.f, -50.f}, {420.f, 70.f}), "Name", "YOUR LOOK", 44);
    // Shared by the BACK button and the tabs, each of which checks that the component still exists
    // before using it.
    eng::Ref<SelectPanels> ref(self);
    MenuKit::MakeButton(top, "BtnBack", "BACK", {0.f, 1.f}, {90.f, -50.f}, {150.f, 70.f}, MenuKit::kBackColour, 30,
                        [ref] {
                            if (SelectPanels* s = ref.get()) s->CloseAll();
                        });
    eng::GameObject* tabs = MenuKit::Place(top, "Tabs", {0.5f, 0.f}, {0.f, 55.f}, {720.f, 80.f});
    // Each panel's Start answers its click with the panel's onNext.
    self->nextButton = MenuKit::MakeButton(top, "BtnNext", "NEXT", {1.f, 1.f}, {-90.f, -50.f}, {150.f, 70.f},
                                           MenuKit::kPlayColour, 30, nullptr)
                           ->gameObject();
    self->nextButton->SetActive(false);

    // The order of the rows is the numbering of the kinds and must match kPrefixes. Swapping two
    // rows alone would make a panel read and store its choice under another panel's keys.
    const PanelSpec specs[kKinds] = {
        {"SingerPanel", "SINGER", "collections/players", "chars", {"pl-bibi", "pl-mai"}, kSingerScale, kSingerFootY},
        {"PartnerPanel", "PARTNER", "collections/partners", "chars", {"pt-chich-choe"}, kSingerScale, kSingerFootY},
        {"OpponentPanel", "RIVAL", "collections/opponents", "chars", {"default-op", "op-ti-nhip", "op-coach-pim"}, kSingerScale,
         kSingerFootY},
        {"NoteSkinPanel", "NOTES", "collections/notes", "notes", {"default-note", "bubble-note"}, 0.9f,
         kWindowCentreY},
        {"StagePanel", "STAGE", "", "maps", {MapSelectListLoad::kDefaultMapId}, 0.3f, kWindowCentreY},
    };
    for (int i = 0; i < kKinds; ++i) {
        const auto k = static_cast<std::size_t>(i);
        // Made at the top level of the scene, as the previews are models seen by the camera and
        // not canvas widgets. It stays off until its kind is shown.
        eng::GameObject* root = eng::GameObject::Create(std::string(specs[i].name) + "Show");
        root->transform().setPosition({0.f, specs[i].showY, 0.f});
        root->SetActive(false);
        self->showRoots[k] = root;
        CharacterSelect* panel = BuildPanel(canvasGo, specs[i], kPrefixes[k], root);
        panel->tabCharacter = tabs;
        panel->listDisable = hidden;
        panel->nextButton = self->nextButton;
        self->panels[k] = panel;
        // Centres run from -288 to 288 in steps of 144. At 136 wide that leaves gaps of 8, and the
        // five tabs take up 712 of the bar's 720.
        MenuKit::MakeButton(tabs, std::string("Tab") + specs[i].tab, specs[i].tab, {0.5f, 0.5f},
                            {-288.f + 144.f * static_cast<float>(i), 0.f}, {136.f, 64.f}, MenuKit::kModeColour, 22,
                            [ref, i] {
                                if (SelectPanels* s = ref.get()) s->Show(i);
                            });
    }
    // Above every panel, so the tabs stay in reach.
    top->transform().SetAsLastSibling();
    // The panels' bottom bars, with their rows of cells, stay clear of the ad banner.
    std::vector<eng::Ref<eng::RectTransform>> lifted;
    // Only the panels are handed over to be moved; the top bar with its tabs stays where it is.
    for (const eng::Ref<CharacterSelect>& panel : self->panels)
        if (panel) lifted.emplace_back(eng::RectTransform::Of(panel->gameObject()));
    BannerArea::AddTo(canvasGo, std::move(lifted), {0.1f, 0.08f, 0.2f, 1.f});
    return self;
}

}  // namespace bb
