/*
 * Assembles the event screen in code and registers it as a scene under the built-in event's id.
 * Build first puts the catalogue into the level state, creating that state if there is none, then
 * makes the canvas, the buttons, the scrolling list and the hidden reward panel, and stores
 * references to them in an EventController. The Make functions serve as templates: EventController
 * instantiates the week and reward rows, and WeekEventItem the reward icons. They leave texts
 * empty and marks hidden, for WeekEventItem::SetData to fill in and show.
 */
#include "game/progression/events/EventScenes.h"

#include <memory>

#include "engine/core/scene/Resources.h"
#include "engine/ui/UI.h"
#include "game/progression/events/EventController.h"
#include "game/progression/events/WeekEventItem.h"
#include "game/screens/home/MenuKit.h"
#include "game/services/backend/RemoteConfig.h"
#include "game/state/scene/GameStatic.h"
#include "game/state/catalogue/LevelController.h"
#include "game/state/catalogue/SongData.h"
#include "game/state/ui/UiHelper.h"
#include "game/services/ads/BannerArea.h"

namespace bb {
namespace {

// Shared by both row kinds, the content and the view around them, so the view's side margins hold
// when it changes.
constexpr float kListWidth = 640.f;
constexpr int kTracksShown = 3;
const eng::Color kWeekColour{0.16f, 0.13f, 0.32f, 0.95f};
const eng::Color kRewardColour{0.3f, 0.2f, 0.12f, 0.95f};
const eng::Color kGlowColour{1.f, 0.85f, 0.35f, 0.35f};

eng::GameObject* Badge(eng::GameObject* parent, const char* name, const char* text, glm::vec2 anchor, glm::vec2 position,
                       const eng::Color& colour) {
    eng::GameObject* badge = MenuKit::Panel(parent, name, anchor, position, {140.f, 44.f}, colour);
    UiHelper::Label(badge, "Text", text, 24)->bold = true;
    // Hidden until SetData on the row's item decides whether the mark applies.
    badge->SetActive(false);
    return badge;
}

// The glow under the row, the arrow on to the next row, the finished mark.
void AddMarks(WeekEventItem& item, eng::GameObject* row) {
    eng::GameObject* glow = UiHelper::Stretched(row, "Glow");
    auto* light = glow->AddComponent<eng::Image>();
    light->setColor(kGlowColour);
    // The glow is stretched over the row, so it is kept out of raycasts and cannot take hits meant
    // for the row's own graphic.
    light->raycastTarget = false;
    glow->SetActive(false);
    item.gGlow = glow;
    eng::GameObject* next = MenuKit::Panel(row, "Next", {0.5f, 0.f}, {0.f, -6.f}, {16.f, 24.f}, {1.f, 0.85f, 0.35f, 1.f});
    next->GetComponent<eng::Image>()->raycastTarget = false;
    next->SetActive(false);
    item.gNext = next;
    item.gFinished = Badge(row, "Finished", "DONE", {1.f, 1.f}, {-84.f, -30.f}, {0.2f, 0.65f, 0.3f, 1.f});
}

eng::GameObject* MakeRewardIcon(eng::GameObject* parent) {
    eng::GameObject* icon = MenuKit::Place(parent, "RewardIcon", {0.5f, 0.5f}, {0.f, 0.f}, {96.f, 96.f});
    auto* image = icon->AddComponent<eng::Image>();
    image->setColor({1.f, 1.f, 1.f, 1.f});
    image->preserveAspect = true;
    image->raycastTarget = false;
    eng::GameObject* label = MenuKit::Place(icon, "Label", {0.5f, 0.f}, {0.f, -16.f}, {140.f, 30.f});
    // SetData finds this text by searching the icon's children, so an icon needs a Text somewhere
    // below it to show its reward's label.
    UiHelper::Label(label, "Text", "", 20)->bold = true;
    return icon;
}

eng::GameObject* MakeWeekRow(eng::GameObject* parent) {
    // Anchored to the parent's top centre, which BuildList relies on when it places rows by
    // negative offsets. The position given here is only a start value, while the height is read
    // back to stack the rows.
    eng::GameObject* row = MenuKit::Panel(parent, "WeekRow", {0.5f, 1.f}, {0.f, 0.f}, {kListWidth, 220.f}, kWeekColour);
    auto* item = row->AddComponent<WeekEventItem>();
    item->type = WeekEventItemType::week;
    AddMarks(*item, row);
    item->txtName = MenuKit::Title(MenuKit::Place(row, "Name", {0.f, 1.f}, {250.f, -36.f}, {460.f, 50.f}), "Name", "", 28);
    item->txtName->alignment = eng::TextAnchor::MiddleLeft;
    eng::GameObject* mode = MenuKit::Place(row, "HardMode", {1.f, 1.f}, {-84.f, -80.f}, {140.f, 36.f});
    item->txtHardMode = UiHelper::Label(mode, "Text", "", 24);
    item->txtHardMode->setColor({1.f, 0.8f, 0.4f, 1.f});
    for (int i = 0; i < kTracksShown; ++i) {
        // The lines step down by 40: -86, -126 and -166 for the three tracks.
        eng::GameObject* track = MenuKit::Place(row, "Track" + std::to_string(i), {0.f, 1.f},
                                                {250.f, -86.f - 40.f * static_cast<float>(i)}, {460.f, 36.f});
        eng::Text* text = UiHelper::Label(track, "Text", "", 24);
        text->alignment = eng::TextAnchor::MiddleLeft;
        // The order of this list is the order of the songs: SetData writes song i into text i, so
        // songs beyond the last line are not shown.
        item->listTxtTrackName.emplace_back(text);
    }
    return row;
}

// The pieces of a reward row on `row`, kept by `item` (on the row, or on a panel around it).
void FillRewardRow(WeekEventItem& item, eng::GameObject* row) {
    // The type is set here because WeekEventItem starts out as a week, and SetData reads it when
    // choosing whether to show the arrow.
    item.type = WeekEventItemType::reward;
    AddMarks(item, row);
    eng::GameObject* caption = MenuKit::Place(row, "Caption", {0.f, 1.f}, {90.f, -30.f}, {160.f, 40.f});
    UiHelper::Label(caption, "Text", "REWARDS", 24)->bold = true;
    item.tRewardHolder = MenuKit::Place(row, "Rewards", {0.5f, 0.5f}, {40.f, 10.f}, {460.f, 120.f});
    // Only the function that makes an icon is stored; SetData calls for one icon per reward once
    // the list is known.
    item.gTemplateRewardItem = std::make_shared<ObjectTemplate>(&MakeRewardIcon);
}

eng::GameObject* MakeRewardRow(eng::GameObject* parent) {
    eng::GameObject* row = MenuKit::Panel(parent, "RewardRow", {0.5f, 1.f}, {0.f, 0.f}, {kListWidth, 170.f}, kRewardColour);
    auto* item = row->AddComponent<WeekEventItem>();
    FillRewardRow(*item, row);
    auto* button = row->AddComponent<eng::Button>();
    button->targetGraphic = row->GetComponent<eng::Image>();
    // The handler holds a reference instead of the raw pointer, so a click that comes after the
    // item is destroyed finds null and does nothing.
    eng::Ref<WeekEventItem> ref(item);
    button->onClick.Subscribe([ref] {
        if (WeekEventItem* i = ref.get()) i->OnClick();
    });
    return row;
}

// Returns null both for a missing file and for a catalogue without an event id, each with its own
// log line. The file is looked up first so that the log can tell the two apart.
std::shared_ptr<SongData> LoadCatalogue(const std::string& path) {
    if (!eng::Resources::FindFile(path, {".json"})) {
        eng::Log::Warning("EventScenes :: no event catalogue :: " + path);
        return nullptr;
    }
    std::shared_ptr<SongData> data = SongData::Load(path);
    if (!data || data->eventData.eventId.empty()) {
        eng::Log::Warning("EventScenes :: the catalogue names no event :: " + path);
        return nullptr;
    }
    return data;
}

}  // namespace

void EventScenes::Register() {
    // The build is deferred to a callback. The scene name has to match the catalogue's event id,
    // since EventController reloads the screen by level->eventId after a claim.
    eng::SceneManager::Register(kBuiltInEvent, [] { Build(kBuiltInCatalogue); });
}

EventController* EventScenes::Build(const std::string& cataloguePath) {
    RemoteConfig::GetOrCreate();
    // May be null, and is handed to the level state even then. That replaces the catalogue of an
    // earlier event, so EventController finds no data and leaves the screen instead of showing the
    // wrong event.
    std::shared_ptr<SongData> catalogue = LoadCatalogue(cataloguePath);
    // The scene carries its catalogue: a kept level state takes it over, a missing one with it.
    if (LevelController::ins)
        LevelController::ins->eventSongData = catalogue;
    else
        eng::GameObject::Create("LevelController")->AddComponent<LevelController>(nullptr, catalogue);
    // Comes after the level state, because the song data passed here is read from
    // LevelController::ins at this moment.
    eng::GameObject::Create("GameStatic")
        ->AddComponent<GameStatic>(LevelController::ins ? LevelController::ins->GetSongData() : nullptr,
                                   GameScreen::MAIN_MENU_SCREEN);
    eng::GameObject* canvas = MenuKit::CreateScreen("EventCanvas", {0.1f, 0.12f, 0.32f, 1.f}, {0.35f, 0.15f, 0.3f, 1.f});
    auto* screen = eng::GameObject::Create("EventController")->AddComponent<EventController>();
    screen->txtName = MenuKit::Title(MenuKit::Place(canvas, "Title", {0.5f, 1.f}, {0.f, -110.f}, {700.f, 100.f}), "Name",
                                     "", 52);
    eng::Ref<EventController> ref(screen);
    // Turns a member function into a click handler. It captures a reference to the controller, so
    // a click after the controller is gone is ignored.
    auto call = [ref](void (EventController::*what)()) {
        return [ref, what] {
            if (EventController* s = ref.get()) (s->*what)();
        };
    };
    screen->btnQuit = MenuKit::MakeButton(canvas, "BtnQuit", "BACK", {0.f, 1.f}, {100.f, -50.f}, {160.f, 70.f},
                                          MenuKit::kBackColour, 30, call(&EventController::Quit))
                          ->gameObject();
    // The play button and the list sit above an ad banner.
    eng::GameObject* lower = UiHelper::Stretched(canvas, "AboveBanner");
    screen->btnNext = MenuKit::MakeButton(lower, "BtnNext", "PLAY", {0.5f, 0.f}, {0.f, 110.f}, {380.f, 110.f},
                                          MenuKit::kPlayColour, 52, call(&EventController::PlayNextWeek))
                          ->gameObject();

    // The list from under the title down to above the play button; both follow the banner.
    eng::GameObject* view = MenuKit::Place(lower, "Scroll", {0.5f, 0.5f}, {0.f, 0.f}, {0.f, 0.f});
    eng::RectTransform* viewRect = eng::RectTransform::Of(view);
    // Both anchors are at the horizontal centre but at opposite vertical ends, so the width is
    // fixed while the height follows the parent.
    viewRect->SetAnchors({0.5f, 0.f}, {0.5f, 1.f});
    // Half of 640 + 20 gives 330 on either side of the centre. The bottom edge is 190 up, clear of
    // the play button, which is 110 high and placed at 110.
    viewRect->setOffsetMin({-(kListWidth + 20.f) / 2.f, 190.f});
    viewRect->setOffsetMax({(kListWidth + 20.f) / 2.f, -180.f});
    // Clips the rows that are scrolled out of the view, which would otherwise be drawn over the
    // title and the play button.
    view->AddComponent<eng::RectMask2D>();
    auto* scroll = view->AddComponent<eng::ScrollRect>();
    scroll->horizontal = false;
    scroll->movementType = eng::ScrollRect::MovementType::Clamped;
    eng::GameObject* content = MenuKit::Place(view, "Content", {0.5f, 1.f}, {0.f, 0.f}, {kListWidth, 0.f});
    // With the pivot at the top, the height that BuildList sets later extends the content
    // downwards from the view's upper edge.
    eng::RectTransform::Of(content)->setPivot({0.5f, 1.f});
    scroll->content = eng::RectTransform::Of(content);
    screen->scrollbar = scroll;
    screen->tListHolder = content;
    screen->gWeekItem = std::make_shared<ObjectTemplate>(&MakeWeekRow);
    screen->gRewardItem = std::make_shared<ObjectTemplate>(&MakeRewardRow);

    // The reward-received panel: a reward row over a shade, shown for a moment after a claim.
    eng::GameObject* shade = UiHelper::Stretched(canvas, "RewardReceive");
    shade->AddComponent<eng::Image>()->setColor({0.f, 0.f, 0.f, 0.7f});
    MenuKit::Title(MenuKit::Place(shade, "Title", {0.5f, 0.5f}, {0.f, 170.f}, {640.f, 80.f}), "Name", "YOU GOT", 48);
    eng::GameObject* received = MenuKit::Panel(shade, "RewardRow", {0.5f, 0.5f}, {0.f, 0.f}, {kListWidth, 170.f},
                                               kRewardColour);
    // The item sits on the shade, not on the row, so switching its game object on or off shows or
    // hides the shade, the title and the row together.
    auto* receivedItem = shade->AddComponent<WeekEventItem>();
    FillRewardRow(*receivedItem, received);
    // Stays hidden until ReceiveReward fills it and switches it on.
    shade->SetActive(false);
    screen->gRewardReceive = receivedItem;
    BannerArea::AddTo(canvas, {eng::Ref<eng::RectTransform>(eng::RectTransform::Of(lower))}, {0.1f, 0.08f, 0.2f, 1.f});
    return screen;
}

}  // namespace bb
