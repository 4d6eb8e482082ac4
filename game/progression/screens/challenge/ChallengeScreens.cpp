/*
 * Assembles the challenge screens object by object and wires their components. BuildRoadMap makes
 * the screen, the scroll view and the stage popup, and gives the controller templates from which
 * node views, forks and cells are made later. BuildResultPanel and BuildBrokenPanel share PanelBox
 * and return their component with its panel asleep. Button handlers hold an eng::Ref and test it
 * on each click, so a click after the component is gone does nothing. Children are added in
 * drawing order, later ones on top.
 */
#include "game/progression/screens/challenge/ChallengeScreens.h"

#include <memory>
#include <string>

#include "engine/ui/UI.h"
#include "game/progression/screens/challenge/ChallengeAchievementDetail.h"
#include "game/progression/screens/challenge/ChallengeAchievementItemController.h"
#include "game/progression/screens/challenge/ChallengeBrokenGameResult.h"
#include "game/progression/screens/challenge/ChallengeController.h"
#include "game/progression/screens/challenge/ChallengeGameResult.h"
#include "game/progression/screens/challenge/ChallengeItemController.h"
#include "game/screens/home/MenuKit.h"
#include "game/state/ui/UiHelper.h"

namespace bb {
namespace {

// Width of the map's content and the starting width of a node view or fork; the scroll view is 20
// wider.
constexpr float kMapWidth = 680.f;
constexpr float kRowHeight = 250.f;
constexpr float kCellSize = 130.f;
const eng::Color kLine{1.f, 0.85f, 0.35f, 1.f};
const eng::Color kCellColour{0.2f, 0.16f, 0.36f, 1.f};
const eng::Color kNodeColour{0.14f, 0.11f, 0.27f, 0.92f};
const eng::Color kBoxColour{0.12f, 0.1f, 0.24f, 1.f};

eng::Image* Bar(eng::GameObject* parent, const char* name, glm::vec2 anchor, glm::vec2 position, glm::vec2 size) {
    eng::GameObject* go = MenuKit::Place(parent, name, anchor, position, size);
    auto* image = go->AddComponent<eng::Image>();
    image->setColor(kLine);
    // Decoration only: it must not take a touch meant for something under it.
    image->raycastTarget = false;
    return image;
}

// Makes a small badge in the parent's top right corner, hidden until the cell turns it on. A
// cell's two badges get the same position, so with both shown the one added later would cover the
// other.
eng::GameObject* Mark(eng::GameObject* parent, const char* name, const char* text, glm::vec2 position,
                      const eng::Color& colour) {
    eng::GameObject* mark = MenuKit::Panel(parent, name, {1.f, 1.f}, position, {46.f, 46.f}, colour);
    UiHelper::Label(mark, "Text", text, 26)->bold = true;
    mark->SetActive(false);
    return mark;
}

// A stage cell: the opponent's icon, the title below, the marks in the corner.
eng::GameObject* MakeCell(eng::GameObject* parent) {
    eng::GameObject* cell = MenuKit::Panel(parent, "StageCell", {0.5f, 0.5f}, {0.f, 0.f}, {kCellSize, kCellSize + 40.f},
                                           kCellColour);
    auto* item = cell->AddComponent<ChallengeAchievementItemController>();
    // Measured from its centre, the icon reaches from 10 to 110 below the cell's top edge, which
    // leaves the lowest 60 of the 170 high cell for the title.
    eng::GameObject* iconRect = MenuKit::Place(cell, "Icon", {0.5f, 1.f}, {0.f, -60.f}, {100.f, 100.f});
    item->icon = iconRect->AddComponent<eng::Image>();
    item->icon->preserveAspect = true;
    // The icon covers much of the cell, so it lets touches through to the cell's own image, the
    // button's target.
    item->icon->raycastTarget = false;
    eng::GameObject* title = MenuKit::Place(cell, "Title", {0.5f, 0.f}, {0.f, 26.f}, {kCellSize + 30.f, 44.f});
    item->txtTitle = UiHelper::Label(title, "Text", "", 17);
    item->collectedIcon = Mark(cell, "Collected", "OK", {-10.f, -10.f}, {0.2f, 0.7f, 0.3f, 1.f});
    item->byPassIcon = Mark(cell, "ByPass", "AD", {-10.f, -10.f}, {0.9f, 0.5f, 0.15f, 1.f});
    auto* button = cell->AddComponent<eng::Button>();
    button->targetGraphic = cell->GetComponent<eng::Image>();
    // The handler lives in the button and the item is a separate component, so it is reached
    // through a reference that is tested at the click.
    eng::Ref<ChallengeAchievementItemController> ref(item);
    button->onClick.Subscribe([ref] {
        if (ChallengeAchievementItemController* c = ref.get()) c->OnClick();
    });
    return cell;
}

// A node view: the row's box with its cells, the connectors and the lock. Its place and width
// are set by the road map as it nests the views.
eng::GameObject* MakeNodeView(eng::GameObject* parent) {
    eng::GameObject* view = MenuKit::Place(parent, "ChallengeNode", {0.5f, 1.f}, {0.f, 0.f}, {kMapWidth, kRowHeight});
    auto* item = view->AddComponent<ChallengeItemController>();
    // The connectors first, under the box: a half-width bar to each side along the top edge,
    // where the bar down from the row above meets them, and one down.
    item->left = Bar(view, "Left", {0.25f, 1.f}, {0.f, -4.f}, {0.f, 8.f});
    // The bar was placed with width 0, so the stretched anchors alone give its length: 340 in a
    // view 680 wide, and still half when the road map sets another width.
    eng::RectTransform::Of(item->left->gameObject())->SetAnchors({0.f, 1.f}, {0.5f, 1.f});
    item->right = Bar(view, "Right", {0.75f, 1.f}, {0.f, -4.f}, {0.f, 8.f});
    eng::RectTransform::Of(item->right->gameObject())->SetAnchors({0.5f, 1.f}, {1.f, 1.f});
    // Reaches from the view's bottom edge up to 60, while the box begins at 35, so the overlap is
    // hidden under the box and no gap shows. Kept as an object because
    // ChallengeItemController::Show switches it on and off whole.
    item->bottom = Bar(view, "Bottom", {0.5f, 0.f}, {0.f, 30.f}, {8.f, 60.f})->gameObject();
    eng::GameObject* box = MenuKit::Panel(view, "Box", {0.5f, 0.5f}, {0.f, 10.f}, {320.f, 200.f}, kNodeColour);
    box->GetComponent<eng::Image>()->raycastTarget = false;
    eng::GameObject* cells = MenuKit::Place(box, "Cells", {0.5f, 0.5f}, {0.f, 0.f}, {320.f, 200.f});
    // Show puts its cells at sibling index 1 and up, so index 0 has to be taken by something else.
    // This empty object has no cell component, so a refill leaves it in place.
    MenuKit::Place(cells, "Row", {0.5f, 0.5f}, {0.f, 0.f}, {0.f, 0.f});  // the row's own first child
    item->challengeAchievementContainer = cells;
    // Holds the builder function, not a finished cell; Show asks it for one cell per stage.
    item->challengeAchievementTemplate = std::make_shared<ObjectTemplate>(&MakeCell);
    // Added after the cells and as large as the box, so the shade lies over the whole row.
    eng::GameObject* lock = MenuKit::Panel(box, "Lock", {0.5f, 0.5f}, {0.f, 0.f}, {320.f, 200.f},
                                           {0.f, 0.f, 0.f, 0.55f});
    MenuKit::LockIcon(lock, "Padlock", {1.f, 1.f}, {-30.f, -36.f}, 52.f);
    item->lockObject = lock;
    return view;
}

// A bare holder for next nodes that stand side by side; it draws nothing. It hangs on its parent's
// bottom edge, where the bar down from a node view ends, while node views hang on the top edge of
// theirs.
eng::GameObject* MakeFork(eng::GameObject* parent) {
    return MenuKit::Place(parent, "ChallengeFork", {0.5f, 0.f}, {0.f, 0.f}, {kMapWidth, kRowHeight});
}

// Builds the stage popup under the given screen, asleep, and returns its component. The component
// sits on the full-screen shade, so hiding its object hides the shade and the box together.
ChallengeAchievementDetail* BuildStagePopup(eng::GameObject* parent) {
    eng::GameObject* popup = UiHelper::Stretched(parent, "StagePopup");
    popup->AddComponent<eng::Image>()->setColor({0.f, 0.f, 0.f, 0.6f});
    auto* detail = popup->AddComponent<ChallengeAchievementDetail>();
    eng::GameObject* box = MenuKit::Panel(popup, "Box", {0.5f, 0.5f}, {0.f, 0.f}, {600.f, 560.f}, kBoxColour);
    detail->txtTitle = MenuKit::Title(MenuKit::Place(box, "Title", {0.5f, 1.f}, {-20.f, -74.f}, {480.f, 90.f}), "Name", "", 34);
    eng::GameObject* description = MenuKit::Place(box, "Description", {0.5f, 0.5f}, {0.f, 40.f}, {520.f, 220.f});
    detail->txtDescription = UiHelper::Label(description, "Text", "", 28);
    // Stands left of PLAY: the icon ends at -135 and the button begins at -120, so they do not
    // touch. It is kept in the component apart from the button, so it can be switched alone.
    eng::GameObject* ads = MenuKit::Panel(box, "AdsIcon", {0.5f, 0.f}, {-170.f, 80.f}, {70.f, 50.f},
                                          {0.9f, 0.5f, 0.15f, 1.f});
    UiHelper::Label(ads, "Text", "AD", 28)->bold = true;
    detail->adsIcon = ads;
    eng::Ref<ChallengeAchievementDetail> ref(detail);
    MenuKit::MakeButton(box, "BtnPlay", "PLAY", {0.5f, 0.f}, {0.f, 80.f}, {240.f, 90.f}, MenuKit::kPlayColour, 42, [ref] {
        if (ChallengeAchievementDetail* d = ref.get()) d->OnPlayButtonClicked();
    });
    MenuKit::MakeButton(box, "BtnClose", "X", {1.f, 1.f}, {-44.f, -44.f}, {64.f, 64.f}, MenuKit::kBackColour, 34, [ref] {
        if (ChallengeAchievementDetail* d = ref.get()) d->Hide();
    });
    popup->SetActive(false);
    return detail;
}

// Builds a full-screen shade with a titled box on it and returns the box, since the callers go on
// to fill that; they reach the shade as its parent. The title is handed back through titleText,
// which is written without a test and so must not be null.
eng::GameObject* PanelBox(eng::GameObject* canvas, const char* name, const char* title, eng::Text** titleText) {
    eng::GameObject* panel = UiHelper::Stretched(canvas, name);
    panel->AddComponent<eng::Image>()->setColor({0.f, 0.f, 0.f, 0.65f});
    eng::GameObject* box = MenuKit::Panel(panel, "Box", {0.5f, 0.5f}, {0.f, 0.f}, {640.f, 720.f}, kBoxColour);
    *titleText = MenuKit::Title(MenuKit::Place(box, "Title", {0.5f, 1.f}, {0.f, -80.f}, {600.f, 100.f}), "Name", title, 50);
    return box;
}

}  // namespace

// Builds the whole road map screen and returns its controller with the references, templates and
// road map filled in. No node views are made here: the controller builds them when it is shown.
ChallengeController* ChallengeScreens::BuildRoadMap(eng::GameObject* canvas, bool overlay) {
    eng::GameObject* screen = UiHelper::Stretched(canvas, "ChallengeRoadMap");
    // The overlay is put to sleep before it gets its controller, so it is never awake half built.
    if (overlay) screen->SetActive(false);
    screen->AddComponent<eng::Image>()->setColor({0.09f, 0.07f, 0.18f, 1.f});
    auto* controller = screen->AddComponent<ChallengeController>();
    // An overlay waits for a call to Show; the map on its own screen opens when it starts.
    controller->showOnStart = !overlay;
    MenuKit::Title(MenuKit::Place(screen, "Title", {0.5f, 1.f}, {0.f, -110.f}, {700.f, 100.f}), "Name", "CHALLENGE", 56);
    eng::Ref<ChallengeController> ref(controller);
    MenuKit::MakeButton(screen, "BtnBack", "BACK", {0.f, 1.f}, {100.f, -50.f}, {160.f, 70.f}, MenuKit::kBackColour, 30,
                        [ref] {
                            if (ChallengeController* c = ref.get()) c->Hide();
                        });
    // From under the title down to the bottom edge, which follows an ad banner on the road map's
    // own screen.
    eng::GameObject* view = MenuKit::Place(screen, "Scroll", {0.5f, 0.5f}, {0.f, 0.f}, {0.f, 0.f});
    eng::RectTransform* viewRect = eng::RectTransform::Of(view);
    // Anchored to the parent's bottom and top, so the view's height follows the screen: at 1280 it
    // is 1280 - 30 - 210 = 1040. The width stays 700, from -350 to 350 around the middle.
    viewRect->SetAnchors({0.5f, 0.f}, {0.5f, 1.f});
    viewRect->setOffsetMin({-(kMapWidth + 20.f) / 2.f, 30.f});
    viewRect->setOffsetMax({(kMapWidth + 20.f) / 2.f, -210.f});
    // Cuts off rows scrolled past the view's edges, which would otherwise draw over the title and
    // the back button.
    view->AddComponent<eng::RectMask2D>();
    auto* scroll = view->AddComponent<eng::ScrollRect>();
    scroll->horizontal = false;
    scroll->movementType = eng::ScrollRect::MovementType::Clamped;
    // Starts with no height. With its pivot on the top edge, any height it is given extends
    // downward and the first row keeps its place.
    eng::GameObject* content = MenuKit::Place(view, "Content", {0.5f, 1.f}, {0.f, 0.f}, {kMapWidth, 0.f});
    eng::RectTransform::Of(content)->setPivot({0.5f, 1.f});
    scroll->content = eng::RectTransform::Of(content);
    controller->scrollContainer = scroll;
    controller->rootContainer = content;
    controller->singleChallengeTemplate = std::make_shared<ObjectTemplate>(&MakeNodeView);
    controller->forkChallengeTemplate = std::make_shared<ObjectTemplate>(&MakeFork);
    // A child of the screen, not of the scrolled content, so it neither moves with the map nor
    // gets clipped; added after the scroll view, it draws over the map.
    controller->challengeAchievementDetail = BuildStagePopup(screen);
    controller->challengeRoadMap = ChallengeRoadMap::LoadBuiltIn();
    return controller;
}

// Builds the panel for a finished challenge song, asleep until ChallengeGameResult::Show wakes it.
// The title starts empty because Show writes the verdict there.
ChallengeGameResult* ChallengeScreens::BuildResultPanel(eng::GameObject* canvas) {
    eng::Text* title = nullptr;
    eng::GameObject* box = PanelBox(canvas, "ChallengeGameResult", "", &title);
    // The component goes on the shade, not on the box, so that waking its own object brings up
    // both.
    eng::GameObject* panel = box->transform().parent()->gameObject();
    auto* result = panel->AddComponent<ChallengeGameResult>();
    result->txtGameResult = title;
    eng::GameObject* text = MenuKit::Place(box, "Result", {0.5f, 0.5f}, {0.f, 60.f}, {560.f, 340.f});
    result->txtResult = UiHelper::Label(text, "Text", "", 30);
    eng::Ref<ChallengeGameResult> ref(result);
    // Turns a method into a click handler. The pointers passed in name the base class, but the
    // call is virtual, so an override in ChallengeGameResult, such as the one for the unlock, is
    // what runs.
    auto call = [ref](void (ChallengeGameResult::*what)()) {
        return [ref, what] {
            if (ChallengeGameResult* r = ref.get()) (r->*what)();
        };
    };
    // Next opens the road map, where the next node waits; Home goes there too.
    result->btnHome = MenuKit::MakeButton(box, "BtnHome", "HOME", {0.5f, 0.f}, {-150.f, 170.f}, {260.f, 90.f},
                                          MenuKit::kBackColour, 36, call(&VOXGameResult::OnClickBtnHome))
                          ->gameObject();
    // Bound to the Home action on purpose: ChallengeGameResult overrides OnClickBtnNext with an
    // empty body, so binding that would leave the button dead.
    result->btnNext = MenuKit::MakeButton(box, "BtnNext", "NEXT", {0.5f, 0.f}, {150.f, 170.f}, {260.f, 90.f},
                                          MenuKit::kPlayColour, 36, call(&VOXGameResult::OnClickBtnHome))
                          ->gameObject();
    // Takes the same place as Next. Show turns on exactly one of the two, by win or loss, so they
    // never cover each other.
    result->btnReplay = MenuKit::MakeButton(box, "BtnReplay", "REPLAY", {0.5f, 0.f}, {150.f, 170.f}, {260.f, 90.f},
                                            MenuKit::kPlayColour, 36, call(&VOXGameResult::OnClickBtnReplay))
                            ->gameObject();
    // Centred below the other buttons: it reaches up to 100 from the box's bottom edge and their
    // row begins at 125.
    result->btnUnlockAndNext = MenuKit::MakeButton(box, "BtnUnlockAndNext", "SKIP WITH AN AD", {0.5f, 0.f},
                                                   {0.f, 60.f}, {420.f, 80.f}, MenuKit::kModeColour, 32,
                                                   call(&VOXGameResult::OnClickBtnUnlockAndNext))
                                   ->gameObject();
    panel->SetActive(false);
    return result;
}

// Builds the panel for a broken challenge in the same way, but with a fixed title in red and no
// Next. Home and Replay are not kept in the component; only the advertisement button is, so it
// alone can be switched later.
ChallengeBrokenGameResult* ChallengeScreens::BuildBrokenPanel(eng::GameObject* canvas) {
    eng::Text* title = nullptr;
    eng::GameObject* box = PanelBox(canvas, "ChallengeBrokenGameResult", "CHALLENGE BROKEN", &title);
    title->setColor({1.f, 0.4f, 0.4f, 1.f});
    eng::GameObject* panel = box->transform().parent()->gameObject();
    auto* broken = panel->AddComponent<ChallengeBrokenGameResult>();
    eng::GameObject* text = MenuKit::Place(box, "Content", {0.5f, 0.5f}, {0.f, 60.f}, {560.f, 340.f});
    broken->txtContent = UiHelper::Label(text, "Text", "", 30);
    eng::Ref<ChallengeBrokenGameResult> ref(broken);
    auto call = [ref](void (ChallengeBrokenGameResult::*what)()) {
        return [ref, what] {
            if (ChallengeBrokenGameResult* b = ref.get()) (b->*what)();
        };
    };
    MenuKit::MakeButton(box, "BtnHome", "HOME", {0.5f, 0.f}, {-150.f, 170.f}, {260.f, 90.f}, MenuKit::kBackColour, 36,
                        call(&ChallengeBrokenGameResult::OnClickBtnHome));
    MenuKit::MakeButton(box, "BtnReplay", "REPLAY", {0.5f, 0.f}, {150.f, 170.f}, {260.f, 90.f}, MenuKit::kPlayColour, 36,
                        call(&ChallengeBrokenGameResult::OnClickBtnReplay));
    broken->btnUnlockWithAds = MenuKit::MakeButton(box, "BtnUnlockWithAds", "SKIP WITH AN AD", {0.5f, 0.f}, {0.f, 60.f},
                                                   {420.f, 80.f}, MenuKit::kModeColour, 32,
                                                   call(&ChallengeBrokenGameResult::OnUnlockByAdsButtonClicked))
                                   ->gameObject();
    panel->SetActive(false);
    return broken;
}

}  // namespace bb
