/*
 * Assembles the achievement views in code: the panel, texts, icons and buttons are made here and
 * their references handed to the controllers, which do the filling and placing later. MakeCell and
 * MakeRow serve as templates, called by the controllers once per achievement. Views start
 * inactive, and their buttons reach the controllers through Ref handles. AddCollector joins the
 * popup to the event handler that feeds it.
 */
#include "game/progression/screens/AchievementScreens.h"

#include "engine/ui/UI.h"
#include "game/progression/achievements/AchievementEventHandler.h"
#include "game/progression/screens/AchievementCenterController.h"
#include "game/progression/screens/AchievementItemController.h"
#include "game/progression/screens/AchievementNotificationController.h"
#include "game/screens/home/MenuKit.h"
#include "game/screens/popups/PopupPanels.h"
#include "game/state/ui/UiHelper.h"

namespace bb {
namespace {

// The scroll view and its content are 20 wider than this, which leaves 10 free on either side of a
// cell.
constexpr float kCellWidth = 660.f;
constexpr int kPopupSortingOrder = 120;  // over the battle's panels and popups

const eng::Color kCellColour{0.2f, 0.16f, 0.36f, 1.f};
// Partly transparent, so a covered cell is dimmed but can still be read.
const eng::Color kCoverColour{0.05f, 0.04f, 0.1f, 0.55f};
const eng::Color kBarBack{0.08f, 0.06f, 0.16f, 1.f};
const eng::Color kBarFill{1.f, 0.78f, 0.25f, 1.f};

// The position is measured from the middle of the parent's left edge. The sprite keeps its
// proportions inside the square, and the image takes no taps, so they reach what lies behind it.
eng::Image* IconImage(eng::GameObject* parent, glm::vec2 position, float side) {
    eng::GameObject* go = MenuKit::Place(parent, "Icon", {0.f, 0.5f}, position, {side, side});
    auto* image = go->AddComponent<eng::Image>();
    image->preserveAspect = true;
    image->raycastTarget = false;
    return image;
}

// Returns the text itself, which sits in a child of the placed rectangle; the rectangle only sets
// its area.
eng::Text* LeftText(eng::GameObject* parent, const std::string& name, glm::vec2 anchor, glm::vec2 position,
                    glm::vec2 size, int fontSize) {
    eng::GameObject* rect = MenuKit::Place(parent, name, anchor, position, size);
    return UiHelper::Label(rect, "Text", "", fontSize, eng::TextAnchor::MiddleLeft);
}

// The order in which children are added is the drawing order. The cover comes after the icon and
// texts and so dims them, while the lock and the progress bar come after the cover and stay
// bright. Moving the cover to the end would dim those too.
AchievementItemController* MakeCell(eng::GameObject* parent) {
    // Hung from the top centre at zero; LayOut sets the real position afterwards and counts on
    // this anchor and on kCellHeight.
    eng::GameObject* go =
        MenuKit::Panel(parent, "AchievementItem", {0.5f, 1.f}, {0.f, 0.f}, {kCellWidth, AchievementListController::kCellHeight},
                       kCellColour);
    auto* cell = go->AddComponent<AchievementItemController>();
    // With centred pivots the icon spans 24 to 136 from the left edge, and the texts, centred at
    // 395 and 450 wide, span 170 to 620 of the cell's 660. A change to the icon's side has to keep
    // clear of 170.
    cell->icon = IconImage(go, {80.f, 6.f}, 112.f);
    eng::Text* title = LeftText(go, "Title", {0.f, 1.f}, {395.f, -32.f}, {450.f, 44.f}, 27);
    title->bold = true;
    cell->txtTitle = title;
    cell->txtContent = LeftText(go, "Content", {0.f, 0.5f}, {395.f, -4.f}, {450.f, 64.f}, 21);
    cell->blur = UiHelper::Stretched(go, "Blur");
    auto* cover = cell->blur->AddComponent<eng::Image>();
    cover->setColor(kCoverColour);
    cover->raycastTarget = false;
    cell->locked = MenuKit::LockIcon(go, "Locked", {1.f, 0.5f}, {-48.f, 10.f}, 56.f);

    eng::GameObject* bar = MenuKit::Panel(go, "Progress", {0.f, 0.f}, {395.f, 26.f}, {450.f, 26.f}, kBarBack);
    eng::GameObject* fill = UiHelper::Stretched(bar, "Fill");
    auto* fillImage = fill->AddComponent<eng::Image>();
    fillImage->setColor(kBarFill);
    // A filled image shows only a part of itself according to its fill amount, so progress can
    // change without resizing the rectangle. With these settings it grows from left to right.
    fillImage->type = eng::Image::Type::Filled;
    fillImage->fillMethod = eng::Image::FillMethod::Horizontal;
    fillImage->fillOrigin = eng::Image::OriginHorizontal::Left;
    fillImage->raycastTarget = false;
    cell->progress = fillImage;
    // Added after the fill, so the numbers are drawn over the bar.
    cell->txtProgressDetail = UiHelper::Label(UiHelper::Stretched(bar, "Detail"), "Text", "", 20);
    cell->progressContainer = bar;
    return cell;
}

// Like a list cell but without cover, lock or bar, since a row stands for an achievement just
// collected. AchievementNotificationController places it by kRowHeight, measured from the
// container's top centre.
AchievementNotificationItemController* MakeRow(eng::GameObject* parent) {
    eng::GameObject* go = MenuKit::Panel(parent, "CollectedAchievement", {0.5f, 1.f}, {0.f, 0.f},
                                         {600.f, AchievementNotificationController::kRowHeight}, kCellColour);
    go->GetComponent<eng::Image>()->raycastTarget = false;  // taps go through to the panels below
    auto* row = go->AddComponent<AchievementNotificationItemController>();
    row->icon = IconImage(go, {70.f, 0.f}, 100.f);
    eng::Text* title = LeftText(go, "Title", {0.f, 1.f}, {350.f, -34.f}, {440.f, 48.f}, 28);
    title->bold = true;
    row->txtTitle = title;
    row->txtContent = LeftText(go, "Content", {0.f, 0.5f}, {350.f, -18.f}, {440.f, 60.f}, 22);
    return row;
}

}  // namespace

AchievementCenterController* AchievementScreens::BuildCenter(eng::GameObject* parent,
                                                             std::shared_ptr<AchievementCollection> collection) {
    eng::GameObject* panel = UiHelper::Stretched(parent, "AchievementCenter");
    // Put to sleep before its parts are added, so the panel is not seen half built.
    panel->SetActive(false);
    panel->AddComponent<eng::Image>()->setColor({0.09f, 0.07f, 0.18f, 1.f});
    auto* centre = panel->AddComponent<AchievementCenterController>();
    MenuKit::Title(MenuKit::Place(panel, "Title", {0.5f, 1.f}, {0.f, -110.f}, {700.f, 100.f}), "Name", "ACHIEVEMENTS",
                   52);
    // The button keeps a Ref and looks the controller up at each click, so a click after the
    // controller is gone does nothing instead of using a dangling pointer.
    eng::Ref<AchievementCenterController> ref(centre);
    MenuKit::MakeButton(panel, "BtnBack", "BACK", {0.f, 1.f}, {100.f, -50.f}, {160.f, 70.f}, MenuKit::kBackColour, 30,
                        [ref] {
                            if (AchievementCenterController* c = ref.get()) c->Hide();
                        });

    eng::GameObject* view = MenuKit::Place(panel, "Scroll", {0.5f, 0.5f}, {0.f, -130.f}, {kCellWidth + 20.f, 1000.f});
    // Clips the cells that are scrolled out of the view; without it they would be drawn over the
    // title and the back button.
    view->AddComponent<eng::RectMask2D>();
    auto* scroll = view->AddComponent<eng::ScrollRect>();
    scroll->horizontal = false;
    scroll->movementType = eng::ScrollRect::MovementType::Clamped;
    eng::GameObject* content = MenuKit::Place(view, "Content", {0.5f, 1.f}, {0.f, 0.f}, {kCellWidth + 20.f, 0.f});
    // With the pivot on the top edge the content grows downwards when LayOut sets its height, so
    // the first cell stays at the top of the view. The height starts at 0 and is right only after
    // a layout.
    eng::RectTransform::Of(content)->setPivot({0.5f, 1.f});
    scroll->content = eng::RectTransform::Of(content);

    // The list controller sits on the panel, not on the content, whose cells are destroyed at each
    // rebuild.
    auto* list = panel->AddComponent<AchievementListController>();
    list->achievementItemTemplate = &MakeCell;
    list->achievementContainer = content;
    list->achievementCollection = std::move(collection);
    centre->achievementListController = list;
    return centre;
}

AchievementNotificationController* AchievementScreens::BuildNotification(eng::GameObject* parent) {
    eng::GameObject* popup = UiHelper::Stretched(parent, "AchievementNotification");
    popup->SetActive(false);
    auto* controller = popup->AddComponent<AchievementNotificationController>();
    // Hung from the top right corner, beside the result panel rather than over its title and
    // score; Show fits its height to the rows.
    eng::GameObject* box = MenuKit::Panel(popup, "Box", {1.f, 1.f}, {-24.f, -24.f}, {660.f, 480.f},
                                          {0.12f, 0.1f, 0.24f, 0.94f});
    // The pivot in the corner keeps the box 24 from the top and right edges while Show changes its
    // height, and makes its closing shrink run towards that corner.
    eng::RectTransform::Of(box)->setPivot({1.f, 1.f});
    // It tells, it does not stand in the way: only its close button takes taps, so the result
    // panel below stays usable.
    box->GetComponent<eng::Image>()->raycastTarget = false;
    MenuKit::Title(MenuKit::Place(box, "Title", {0.5f, 1.f}, {-20.f, -50.f}, {520.f, 70.f}), "Name",
                   "NEW ACHIEVEMENT", 40);
    // The container starts 100 below the box's top, the same distance as kBoxTop; the two must
    // change together or the box no longer fits its rows. Its own height may stay 0, as the rows
    // are placed from its top edge.
    controller->collectedAchievementContainer = MenuKit::Place(box, "Rows", {0.5f, 1.f}, {0.f, -100.f}, {600.f, 0.f});
    eng::RectTransform::Of(controller->collectedAchievementContainer.get())->setPivot({0.5f, 1.f});
    controller->collectedAchievementTemplate = &MakeRow;
    eng::Ref<AchievementNotificationController> ref(controller);
    MenuKit::MakeButton(box, "BtnClose", "X", {1.f, 1.f}, {-44.f, -44.f}, {64.f, 64.f}, MenuKit::kBackColour, 34, [ref] {
        if (AchievementNotificationController* c = ref.get()) c->Hide();
    });
    return controller;
}

AchievementEventHandler* AchievementScreens::AddCollector() {
    eng::GameObject* canvas = PopupPanels::CreateCanvas("AchievementPopups", kPopupSortingOrder);
    AchievementNotificationController* popup = BuildNotification(PopupPanels::SafeArea(canvas));
    // The handler lives on an object of its own, not on the popup, which is inactive until Show
    // and again after it is closed.
    auto* handler = eng::GameObject::Create("AchievementEventHandler")->AddComponent<AchievementEventHandler>();
    handler->achievementNotificationController = popup;
    handler->achievementCollection = AchievementCollection::LoadBuiltIn();
    return handler;
}

}  // namespace bb
