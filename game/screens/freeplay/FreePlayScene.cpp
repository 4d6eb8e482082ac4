/*
 * Builds the four song-list scenes in code, laying out one common screen for whichever scene name
 * it is given. Register ties each name to Build, which takes the title, row maker and two-player
 * flag from FindKind's table. Build then makes the shared services, the canvas, the list, the tab
 * strip and the controller, in that order, and joins them by setting fields. Click handlers hold
 * eng::Ref handles and test them before use, since a button press comes long after Build has
 * returned. Rows, tabs, card and two-player panel take their icons from LoadIcon and so share its
 * cache.
 */
#include "game/services/net/NetworkConnectionStatus.h"
#include "game/screens/freeplay/FreePlayScene.h"

#include <map>

#include "engine/storage/Prefs.h"
#include "engine/core/scene/Resources.h"
#include "engine/render/camera/Camera.h"
#include "engine/render/sprites/Sprite.h"
#include "engine/render/image/Texture.h"
#include "engine/ui/input/KeyFocus.h"
#include "engine/ui/UI.h"
#include "game/screens/freeplay/FreePlayController.h"
#include "game/screens/freeplay/FreePlayTabHeader.h"
#include "game/screens/freeplay/FreePlayTabHeaderController.h"
#include "game/screens/freeplay/SongListView.h"
#include "game/screens/songs/ShottingGameSongUI.h"
#include "game/modes/shooting/GunPickerPanel.h"
#include "game/screens/songs/SkyStepSongUI.h"
#include "game/screens/songs/SongRowTemplate.h"
#include "game/screens/songs/SongUI.h"
#include "game/screens/songs/SwapCharacterSelect.h"
#include "game/screens/songs/TwoDuelerSongUI.h"
#include "game/screens/songs/TwoDuelerSongUIDetail.h"
#include "game/services/ads/AdsManager.h"
#include "game/services/ads/BannerArea.h"
#include "game/state/scene/GameStatic.h"
#include "game/state/catalogue/LevelController.h"
#include "game/state/catalogue/ListSongController.h"
#include "game/state/scene/SceneController.h"
#include "game/state/ui/ToastManager.h"
#include "game/state/ui/UiHelper.h"

namespace bb {
namespace {

// Read only when Build has to make the NetworkConnectionStatus itself; an instance kept from an
// earlier scene keeps the address it already has.
constexpr const char* kCheckNetworkUrlKey = "check_network_url";

using SC = SceneController;

const eng::Color kBackdrop{0.09f, 0.07f, 0.16f, 1.f};
const eng::Color kBar{0.16f, 0.12f, 0.28f, 1.f};
const eng::Color kTab{0.24f, 0.19f, 0.4f, 1.f};
const eng::Color kTabLit{0.48f, 0.36f, 0.8f, 1.f};
const eng::Color kBack{0.95f, 0.45f, 0.2f, 1.f};
const eng::Color kField{1.f, 1.f, 1.f, 0.95f};
const eng::Color kFieldText{0.1f, 0.08f, 0.16f, 1.f};

// Heights in canvas units, measured down from the top edge: the title band takes 0 to 130 and the
// tab strip 130 to 226, so the list begins at 226. Build derives the three positions from these
// two values, so a change here moves them together.
constexpr float kTopBand = 130.f;
constexpr float kStripBand = 96.f;

// One row of FindKind's table. The two strings are plain pointers that are not copied, so they
// must outlive the static table, as literals do.
struct ListKind {
    const char* scene;
    const char* title;
    SongListView::RowFactory rows;
    bool twoPlayers = false;
};

// Makes one list row of the mode's own class, which must derive from SongUI because the list
// handles rows through that base. Each instantiation has the signature of
// SongListView::RowFactory, so the table can name it directly.
template <class Row> SongUI* MakeRow(eng::RectTransform& content) {
    eng::GameObject* go = eng::GameObject::Create("SongUI", content.gameObject());
    auto* row = go->AddComponent<Row>();
    // Has to come before the next line, which uses swapCharacterSelect without a null test.
    SongRowTemplate::Build(*row);
    row->swapCharacterSelect->loadIcon = &FreePlayScene::LoadIcon;
    return row;
}

// Compares the text of the names, not the pointers. The table is static, so the returned pointer
// stays valid after the call; null means the name is not a list scene.
const ListKind* FindKind(const std::string& scene) {
    static const ListKind kinds[] = {
        {SC::SCENE_LEVEL_SELECT, "FREE PLAY", &MakeRow<SongUI>},
        {SC::SCENE_LEVEL_SELECT_TWO_DUELER, "TWO PLAYERS", &MakeRow<TwoDuelerSongUI>, true},
        {SC::SCENE_LEVEL_SELECT_SKY_STEP, "SKY STEP", &MakeRow<SkyStepSongUI>},
        {SC::SCENE_LEVEL_SELECT_SHOTTING_GAME, "SHOOTING", &MakeRow<ShottingGameSongUI>},
    };
    for (const ListKind& kind : kinds)
        if (scene == kind.scene) return &kind;
    return nullptr;
}

eng::GameObject* At(eng::GameObject* parent, const std::string& name, glm::vec2 anchor, glm::vec2 pos, glm::vec2 size) {
    return UiHelper::Place(parent, name, anchor, pos, size)->gameObject();
}

eng::Button* MakeButton(eng::GameObject* parent, const std::string& name, const std::string& label, glm::vec2 anchor,
                        glm::vec2 pos, glm::vec2 size, const eng::Color& colour, int fontSize) {
    return UiHelper::Button(parent, name, label, anchor, pos, size, colour, fontSize);
}

// A strip tab: a face, a lit face while active, an optional icon, a label and a button.
FreePlayTabHeader* MakeStripTab(eng::GameObject& parent, float width, bool withIcon) {
    // The x position of 0 is only a start: the strip's LayOut moves the tab later and reads this
    // width back to place the next one. A tab's width is therefore decided here and nowhere else.
    eng::GameObject* go = At(&parent, "Tab", {0.f, 0.5f}, {0.f, 0.f}, {width, 72.f});
    auto* face = go->AddComponent<eng::Image>();
    face->setColor(kTab);
    eng::GameObject* lit = UiHelper::Stretched(go, "Active");
    lit->AddComponent<eng::Image>()->setColor(kTabLit);
    auto* tab = go->AddComponent<FreePlayTabHeader>();
    tab->listObjActive.emplace_back(lit);
    if (withIcon) {
        eng::GameObject* icon = At(go, "Icon", {0.f, 0.5f}, {36.f, 0.f}, {56.f, 56.f});
        tab->icon = icon->AddComponent<eng::Image>();
        // The picture takes no pointer hits, leaving them to the face that the button targets.
        tab->icon->raycastTarget = false;
        tab->icon->preserveAspect = true;
    }
    eng::Text* label = UiHelper::Label(go, "Label", "", withIcon ? 19 : 22);
    label->bold = true;
    if (withIcon) {
        // Beside the icon, never over it: a long week name takes a second line.
        auto* labelRect = eng::RectTransform::Of(label->gameObject());
        // The icon is 56 wide around x 36 and so spans 8 to 64; text starting at 70 stays 6 units
        // clear of it. In a 210 wide week tab that leaves 210 - 70 - 8 = 132 units for the name.
        labelRect->setOffsetMin({70.f, 4.f});
        labelRect->setOffsetMax({-8.f, -4.f});
        label->horizontalOverflow = eng::HorizontalWrapMode::Wrap;
        label->verticalOverflow = eng::VerticalWrapMode::Truncate;
    }
    tab->text = label;
    auto* button = go->AddComponent<eng::Button>();
    button->targetGraphic = face;
    // The press is passed on as the tab's own onClick event. The strip controller subscribes to
    // that in MakeTab, so the tab needs no knowledge of which list it opens.
    eng::Ref<FreePlayTabHeader> self(tab);
    button->onClick.Subscribe([self] {
        if (self) self->onClick.Invoke();
    });
    return tab;
}

// Makes the box and hands out two things, because Build needs both: the field goes to the list
// view, which reads the typed text, and the box object goes to the strip, which moves it behind
// its last tab. boxOut is written without a test and must not be null.
eng::InputField* MakeSearchBox(eng::GameObject* parent, eng::GameObject** boxOut) {
    eng::GameObject* box = At(parent, "SearchBox", {0.f, 0.5f}, {0.f, 0.f}, {240.f, 72.f});
    auto* face = box->AddComponent<eng::Image>();
    face->setColor(kField);
    auto* field = box->AddComponent<eng::InputField>();
    field->targetGraphic = face;
    field->characterLimit = 40;
    eng::GameObject* textGo = UiHelper::Stretched(box, "Text");
    auto* textRect = eng::RectTransform::Of(textGo);
    textRect->setOffsetMin({14.f, 0.f});
    textRect->setOffsetMax({-10.f, 0.f});
    eng::Text* text = textGo->AddComponent<eng::Text>();
    text->setFontSize(24);
    text->alignment = eng::TextAnchor::MiddleLeft;
    text->horizontalOverflow = eng::HorizontalWrapMode::Overflow;
    text->setColor(kFieldText);
    // Leaves pointer hits to the box's face, the field's target graphic, instead of the text lying
    // over it.
    text->raycastTarget = false;
    field->textComponent = text;
    eng::Text* hint = UiHelper::Label(box, "Placeholder", FreePlayScene::kSearchHint, 22,
                                      eng::TextAnchor::MiddleLeft);
    eng::RectTransform::Of(hint->gameObject())->setOffsetMin({14.f, 0.f});
    hint->setColor({0.4f, 0.36f, 0.5f, 1.f});
    field->placeholder = hint;
    // Starts at 14, the same left inset as the text and the hint, and starts disabled so that an
    // untouched box shows just the hint.
    eng::GameObject* caretGo = At(box, "Caret", {0.f, 0.5f}, {14.f, 0.f}, {3.f, 34.f});
    auto* caret = caretGo->AddComponent<eng::Image>();
    caret->setColor(kFieldText);
    caret->raycastTarget = false;
    caret->setEnabled(false);
    field->caret = caret;
    *boxOut = box;
    return field;
}

// Builds the card once, hidden, and gives the controller the card and its row to fill for each
// unlocked song. The row is a plain SongUI from the list's own template, whichever mode the scene
// belongs to, so it looks like the rows behind it.
void BuildUnlockCard(FreePlayController& controller, eng::GameObject* canvas) {
    eng::GameObject* card = UiHelper::Stretched(canvas, "UnlockSongScreen");
    card->AddComponent<eng::Image>()->setColor({0.f, 0.f, 0.f, 0.7f});
    eng::GameObject* box = At(card, "Box", {0.5f, 0.5f}, {0.f, 0.f}, {700.f, 420.f});
    box->AddComponent<eng::Image>()->setColor(kBar);
    eng::Text* title = UiHelper::Label(At(box, "Title", {0.5f, 1.f}, {0.f, -50.f}, {660.f, 60.f}), "Text",
                                       "NEW SONG UNLOCKED!", 34);
    title->bold = true;
    eng::GameObject* slot = At(box, "Row", {0.5f, 0.5f}, {0.f, 10.f}, {SongRowTemplate::kWidth, SongRowTemplate::kHeight});
    auto* row = slot->AddComponent<SongUI>();
    SongRowTemplate::Build(*row);
    row->swapCharacterSelect->loadIcon = &FreePlayScene::LoadIcon;
    // The card announces songs that are already open, so its row is put in the unlocked state
    // here.
    row->SetUnlockState(true, 0);
    eng::Ref<FreePlayController> owner(&controller);
    eng::Button* ok = MakeButton(box, "Close", "OK", {0.5f, 0.f}, {0.f, 60.f}, {200.f, 70.f}, kBack, 28);
    ok->onClick.Subscribe([owner] {
        if (owner) owner->hideUnlockSongScreen();
    });
    // OK is registered for both roles, so the confirm key and the back key each close the card.
    auto* keys = card->AddComponent<eng::KeyFocus>();
    keys->AddMain(ok);
    keys->AddBack(ok);
    // Hidden only after its children are complete; the controller shows it by activating this
    // object.
    card->SetActive(false);
    controller.unlockSongScreen = card;
    controller.unlockSongUI = row;
}

// Builds the panel where two players pick their characters. The host object with the detail
// component stays active while its Container child is switched on and off, so whether the panel is
// open is read from the container alone.
void BuildTwoPlayerPanel(FreePlayController& controller, eng::GameObject* canvas) {
    eng::GameObject* host = UiHelper::Stretched(canvas, "TwoDuelerSongUIDetail");
    auto* detail = host->AddComponent<TwoDuelerSongUIDetail>();
    detail->loadIcon = &FreePlayScene::LoadIcon;
    eng::GameObject* container = UiHelper::Stretched(host, "Container");
    container->AddComponent<eng::Image>()->setColor({0.f, 0.f, 0.f, 0.75f});
    eng::GameObject* box = At(container, "Box", {0.5f, 0.5f}, {0.f, 0.f}, {640.f, 760.f});
    box->AddComponent<eng::Image>()->setColor(kBar);
    eng::Ref<TwoDuelerSongUIDetail> panel(detail);
    // Makes one character's pick button and stores its picture and marker in the matching fields
    // of the panel; first chooses between character 1 and 2. The outer lambda may capture by
    // reference because it runs only inside this function.
    auto side = [&](const char* name, float y, bool first) {
        eng::GameObject* pick = At(box, name, {0.5f, 0.5f}, {0.f, y}, {300.f, 220.f});
        auto* face = pick->AddComponent<eng::Image>();
        face->setColor(kTab);
        eng::GameObject* marker = UiHelper::Stretched(pick, "Selected");
        marker->AddComponent<eng::Image>()->setColor(kTabLit);
        eng::GameObject* icon = At(pick, "Icon", {0.5f, 0.5f}, {0.f, 0.f}, {180.f, 180.f});
        auto* image = icon->AddComponent<eng::Image>();
        image->preserveAspect = true;
        image->raycastTarget = false;
        auto* button = pick->AddComponent<eng::Button>();
        button->targetGraphic = face;
        // Copies panel and first, since this handler outlives the local variables of the function
        // that builds it.
        button->onClick.Subscribe([panel, first] {
            if (!panel) return;
            if (first)
                panel->SelectCharacter1();
            else
                panel->SelectCharacter2();
        });
        (first ? detail->character1 : detail->character2) = image;
        (first ? detail->selectCharacter1 : detail->selectCharacter2) = marker;
    };
    // The box is 760 high, so its middle is 380 above the bottom edge. The picks cover 80 to 300
    // and -220 to 0 around the middle, and the buttons -350 to -270, which leaves 50 units between
    // the lower pick and the buttons. Character2 is made first because it sits on top and the key
    // walk follows the order in which the buttons are found.
    side("Character2", 190.f, false);
    side("Character1", -110.f, true);
    eng::Button* play =
        MakeButton(box, "Play", "PLAY", {0.5f, 0.f}, {110.f, 70.f}, {200.f, 80.f}, {0.22f, 0.7f, 0.38f, 1.f}, 30);
    play->onClick.Subscribe([panel] {
        if (panel) panel->PlaySong();
    });
    eng::Button* close = MakeButton(box, "Close", "CLOSE", {0.5f, 0.f}, {-110.f, 70.f}, {200.f, 80.f}, kBack, 30);
    close->onClick.Subscribe([panel] {
        if (panel) panel->Hide();
    });
    // The keys walk the two singers top down, then Close and Play as they sit left to right;
    // Enter starts on Play.
    auto* keys = container->AddComponent<eng::KeyFocus>();
    // Close and Play are passed over here because the two calls after the loop register them with
    // their back and main roles.
    for (eng::Button* button : box->GetComponentsInChildren<eng::Button>(true))
        if (button != play && button != close) keys->Add(button);
    keys->AddBack(close);
    keys->AddMain(play);
    container->SetActive(false);
    detail->container = container;
    // Returns true only when it really closed something, so the caller can tell a used key press
    // from one that should go on to leave the scene. A panel that is gone, has no container or is
    // already hidden gives false. Build sets this function and overlayShown just for the
    // two-player scene; elsewhere they stay empty, and calling an empty std::function throws, so
    // test them first.
    controller.closeOverlay = [panel] {
        if (!panel || !panel->container || !panel->container->activeSelf()) return false;
        panel->Hide();
        return true;
    };
    controller.overlayShown = [panel] { return panel && panel->container && panel->container->activeSelf(); };
}

}  // namespace

// Finds, loads and caches an icon. The id is handed to the finder unchanged, with .png as the one
// extension offered.
std::shared_ptr<eng::Sprite> FreePlayScene::LoadIcon(const std::string& id) {
    // Lives as long as the program and holds a share of each sprite, so icons survive scene
    // changes and are not loaded again on the way back.
    static std::map<std::string, std::shared_ptr<eng::Sprite>> kept;
    if (id.empty()) return nullptr;
    if (auto it = kept.find(id); it != kept.end()) return it->second;
    std::shared_ptr<eng::Sprite> sprite;
    if (auto file = eng::Resources::FindFile(id, {".png"}))
        if (auto texture = eng::Texture::Load(*file)) sprite = eng::Sprite::Whole(texture);
    // A failed load is stored too, as null. A missing icon is therefore looked for once and not
    // each time a row is bound, but a file added while the program runs is not noticed.
    kept[id] = sprite;
    return sprite;
}

void FreePlayScene::Register() {
    // These names must match the scenes in FindKind's table. A name registered here with no entry
    // there would open an empty scene, because Build returns null for it and the registered
    // function ignores the result.
    for (const char* name : {SC::SCENE_LEVEL_SELECT, SC::SCENE_LEVEL_SELECT_TWO_DUELER, SC::SCENE_LEVEL_SELECT_SKY_STEP,
                             SC::SCENE_LEVEL_SELECT_SHOTTING_GAME}) {
        // Copied into a string that the lambda captures by value, since the builder runs long
        // after this loop has ended.
        std::string scene = name;
        eng::SceneManager::Register(scene, [scene] { Build(scene); });
    }
}

FreePlayController* FreePlayScene::Build(const std::string& sceneName) {
    const ListKind* kind = FindKind(sceneName);
    // Leaves before anything has been created, so an unknown name puts no half-built objects in
    // the scene.
    if (!kind) return nullptr;
    // Must come before the GameStatic step further down, which reads LevelController::ins without
    // a null test. An instance left by an earlier scene is used again.
    if (!LevelController::ins) eng::GameObject::Create("LevelController")->AddComponent<LevelController>();
    // Rows unlock songs with rewarded ads: the kept facade, made here when no scene made it yet.
    if (!AdsManager::ins) eng::GameObject::Create("AdsManager")->AddComponent<AdsManager>();
    // Asked before a song starts when CHECK_NETWORK_BEFORE_PLAY is 1; the address is a setting.
    if (!NetworkConnectionStatus::ins) {
        auto* status = eng::GameObject::Create("NetworkConnectionStatus")->AddComponent<NetworkConnectionStatus>();
        status->checkNetworkURL = eng::Prefs::GetString(kCheckNetworkUrlKey, "");
    }

    eng::GameObject* cameraObject = eng::GameObject::Create("Main Camera");
    cameraObject->transform().setPosition({0.f, 0.f, -10.f});
    auto* camera = cameraObject->AddComponent<eng::Camera>();
    camera->orthographic = true;
    camera->backgroundColor = kBackdrop;

    eng::GameObject* canvas = eng::GameObject::Create("Canvas");
    auto* scaler = canvas->AddComponent<eng::CanvasScaler>();
    scaler->uiScaleMode = eng::CanvasScaler::ScaleMode::ScaleWithScreenSize;
    scaler->referenceResolution = {720.f, 1280.f};
    // At 1 the height alone sets the scale: the canvas is 1280 units high in any window and the
    // width follows. A 1080 by 1920 window gives 720 units across, a 1920 by 1080 one about 2276.
    // Bars that must reach both sides are therefore stretched by anchors and not given a fixed
    // width.
    scaler->matchWidthOrHeight = 1.f;
    canvas->AddComponent<eng::Canvas>();
    canvas->AddComponent<ToastHolder>();
    // The first child of the canvas, so the widgets added after it are drawn over it.
    UiHelper::Stretched(canvas, "Backdrop")->AddComponent<eng::Image>()->setColor(kBackdrop);

    // Title band.
    eng::GameObject* top = At(canvas, "TopBar", {0.5f, 1.f}, {0.f, -kTopBand / 2.f}, {0.f, kTopBand});
    auto* topRect = eng::RectTransform::Of(top);
    // With anchors on both sides, the width of 0 given above means no difference from the parent's
    // width, so the bar spans the canvas. The y of -65 is half the band, which puts its top edge
    // on the canvas edge.
    topRect->SetAnchors({0.f, 1.f}, {1.f, 1.f});
    top->AddComponent<eng::Image>()->setColor(kBar);
    eng::Text* title = UiHelper::Label(top, "Title", kind->title, 48);
    title->bold = true;
    eng::Button* back = MakeButton(top, "Back", "◀", {0.f, 0.5f}, {70.f, 0.f}, {100.f, 90.f}, kBack, 40);

    // The list object first: its Start must find the song list the controller's Awake makes.
    eng::GameObject* listHolder = eng::GameObject::Create("ListSongController");
    // Shared by the list controller, which drives it, and the scene controller, which moves the
    // key focus through it.
    auto view = std::make_shared<SongListView>();
    auto* songs = listHolder->AddComponent<ListSongController>(view);

    eng::GameObject* listGo = UiHelper::Stretched(canvas, "SongList");
    auto* listRect = eng::RectTransform::Of(listGo);
    listRect->setOffsetMax({0.f, -(kTopBand + kStripBand)});
    auto* list = listGo->AddComponent<eng::RecyclingListView>();
    // Cell size and spacing together give the row stride that SongListView::ScrollToShow
    // calculates with, so the cell size has to stay equal to the template's height.
    list->cellSize = SongRowTemplate::kHeight;
    list->spacing = 4.f;
    list->scrollRect().horizontal = false;
    // The list and the icon loader have to be set before Attach: it returns at once without a
    // list, and it copies the loader into the row binder, so one set later would not reach the
    // rows.
    view->list = list;
    view->iconLoader = &FreePlayScene::LoadIcon;
    view->Attach(*songs, kind->rows);

    eng::Text* inform = UiHelper::Label(At(canvas, "Inform", {0.5f, 0.5f}, {0.f, 0.f}, {600.f, 80.f}), "Text",
                                        kNothingFoundText, 30);
    // Takes the label's parent, the Inform box, so that hiding it hides the text as well.
    view->inform = inform->gameObject()->transform().parent()->gameObject();
    view->inform->SetActive(false);

    // The tab strip scrolls sideways when it is wider than the screen.
    eng::GameObject* stripView = At(canvas, "TabStrip", {0.5f, 1.f}, {0.f, -(kTopBand + kStripBand / 2.f)},
                                    {0.f, kStripBand});
    eng::RectTransform::Of(stripView)->SetAnchors({0.f, 1.f}, {1.f, 1.f});
    stripView->AddComponent<eng::Image>()->setColor({0.f, 0.f, 0.f, 0.25f});
    stripView->AddComponent<eng::RectMask2D>();
    auto* stripScroll = stripView->AddComponent<eng::ScrollRect>();
    stripScroll->vertical = false;
    eng::GameObject* strip = eng::GameObject::Create("Tabs", stripView);
    auto* stripRect = eng::RectTransform::Of(strip);
    // Anchored and pivoted at the left edge, so the strip grows to the right as LayOut sets its
    // real width. The 720 below is only a starting value.
    stripRect->SetAnchors({0.f, 0.f}, {0.f, 1.f});
    stripRect->setPivot({0.f, 0.5f});
    stripRect->setSizeDelta({720.f, 0.f});
    stripScroll->content = stripRect;

    eng::GameObject* searchBox = nullptr;
    // Made under the canvas for now; LoadListTabHeader moves it into the strip, after the last
    // tab.
    eng::InputField* search = MakeSearchBox(canvas, &searchBox);
    view->searchField = search;
    eng::Ref<ListSongController> owner(songs);
    // Searches as the player types; an emptied box goes back to the tab shown.
    search->onValueChanged.Subscribe([owner](const std::string&) {
        // The text passed to the handler goes unused, as SongListView::SearchText can read it from
        // the field.
        if (owner) owner->searchSongValueChange();
    });

    // Everything set on this component is needed by its Start, which builds the tabs at once. A
    // template missing by then means a tab left out.
    auto* tabs = strip->AddComponent<FreePlayTabHeaderController>();
    tabs->listSongController = songs;
    tabs->gSearchBox = searchBox;
    tabs->loadIcon = &FreePlayScene::LoadIcon;
    // The widths follow the captions: 110 for ALL and NEW, 150 for Favorite and 210 for a week,
    // the only kind that asks for an icon.
    tabs->tabAllTemplate = [](eng::GameObject& parent) { return MakeStripTab(parent, 110.f, false); };
    tabs->tabNewTemplate = [](eng::GameObject& parent) { return MakeStripTab(parent, 110.f, false); };
    tabs->tabFavoriteTemplate = [](eng::GameObject& parent) { return MakeStripTab(parent, 150.f, false); };
    tabs->tabHeaderTemplate = [](eng::GameObject& parent) { return MakeStripTab(parent, 210.f, true); };

    eng::GameObject* controllerGo = eng::GameObject::Create("FreePlayController");
    auto* controller = controllerGo->AddComponent<FreePlayController>();
    controller->listSongController = songs;
    controller->songList = view;
    controller->tabStrip = tabs;
    // The scene's hub: waking, it runs the one-time song-unlock set-up (the default songs open).
    eng::GameObject::Create("GameStatic")
        ->AddComponent<GameStatic>(LevelController::ins->GetSongData(), GameScreen::MAIN_MENU_SCREEN);
    eng::Ref<FreePlayController> self(controller);
    back->onClick.Subscribe([self] {
        if (self) self->OnBackButtonClick();
    });
    // The card and the panel are added after the list and the strip, so they are drawn above them.
    BuildUnlockCard(*controller, canvas);
    if (kind->twoPlayers) BuildTwoPlayerPanel(*controller, canvas);
    if (sceneName == SC::SCENE_LEVEL_SELECT_SHOTTING_GAME) GunPickerPanel::Build(*canvas, *top);
    // Last on the canvas: the list's bottom stays clear of the ad banner.
    BannerArea::AddTo(canvas, {eng::Ref<eng::RectTransform>(listRect)}, kBar);
    return controller;
}

}  // namespace bb
