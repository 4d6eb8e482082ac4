// The "ModeSelect2" scene's objects: the mode buttons with their locks and the week picker.
#include <functional>
#include <iterator>
#include <string>

#include "engine/ui/input/KeyFocus.h"
#include "engine/ui/UI.h"
#include "game/services/backend/RemoteConfig.h"
#include "game/battle/hud/labels/HighScore.h"
#include "game/music/playback/BPMTick.h"
#include "game/progression/achievements/AchievementCollection.h"
#include "game/progression/screens/AchievementCenterController.h"
#include "game/progression/screens/AchievementScreens.h"
#include "game/screens/home/MenuKit.h"
#include "game/screens/home/MenuScenes.h"
#include "game/screens/home/ModeSelectController.h"
#include "game/screens/home/SelectMode.h"
#include "game/screens/locks/ModeLockers.h"
#include "game/screens/popups/SomethingWentWrong.h"
#include "game/screens/select/SelectPanels.h"
#include "game/screens/popups/PopupPanels.h"
#include "game/screens/week/WeekSelect.h"
#include "game/screens/week/WeekSelectItem.h"
#include "game/services/ads/AdsManager.h"
#include "game/services/banners/BannerAds.h"
#include "game/services/ads/BannerArea.h"
#include "game/state/scene/GameStatic.h"
#include "game/state/catalogue/LevelController.h"
#include "game/state/ui/UiHelper.h"

namespace bb {
namespace {

// The width and height are the same for every mode button; only the spacing between them follows
// the height of the column.
constexpr float kButtonWidth = 540.f;
constexpr float kButtonHeight = 84.f;
// The column's top edge; its bottom follows the ad banner and the buttons share the height.
constexpr float kButtonsTop = -302.f;
const eng::Color kBannerBacking{0.1f, 0.08f, 0.22f, 1.f};

using Handler = void (ModeSelectController::*)();

// Turns a method of the screen into a click handler. The handler holds a Ref instead of the raw
// pointer, so a click that arrives after the screen is destroyed does nothing instead of calling
// through a dangling pointer.
std::function<void()> Call(ModeSelectController* screen, Handler handler) {
    eng::Ref<ModeSelectController> ref(screen);
    return [ref, handler] {
        if (ModeSelectController* s = ref.get()) (s->*handler)();
    };
}

// One row of the table that BuildModeButtons walks. addLock is null for a mode without a lock;
// otherwise it adds that mode's locker to the button and returns it as the common base type, so
// the loop can fill in any locker the same way.
struct ModeButton {
    const char* name;
    const char* text;
    Handler handler;
    ModeLocker* (*addLock)(eng::GameObject*);
    eng::Color colour;
};

// Gives every locker type a plain function with the same signature, which lets the table name the
// component to add through a function pointer.
template <class Locker> ModeLocker* AddLock(eng::GameObject* go) { return go->AddComponent<Locker>(); }

// Builds one panel per difficulty with an arrow on each side. The panels all lie on the same spot,
// so the picker depends on SelectMode keeping just one of them active.
void BuildDifficultyPicker(ModeSelectController& screen, eng::GameObject* canvas) {
    eng::GameObject* row = MenuKit::Place(canvas, "SelectMode", {0.5f, 1.f}, {0.f, -230.f}, {540.f, 90.f});
    auto* picker = row->AddComponent<SelectMode>();
    // The order must follow DifficultMode, because SelectMode compares the place in its list with
    // the enum's number. Names and colours share the index too; moving an entry in one array alone
    // would pair a label with the wrong colour or difficulty.
    const char* names[] = {"EASY", "NORMAL", "HARD"};
    const eng::Color colours[] = {{0.3f, 0.75f, 0.4f, 1.f}, {0.95f, 0.75f, 0.2f, 1.f}, {0.9f, 0.3f, 0.3f, 1.f}};
    for (int i = 0; i < 3; ++i) {
        eng::GameObject* mode = MenuKit::Panel(row, names[i], {0.5f, 0.5f}, {0.f, 0.f}, {320.f, 80.f}, colours[i]);
        eng::Text* label = UiHelper::Label(mode, "Label", names[i], 40);
        label->bold = true;
        picker->listDifficultMode.emplace_back(mode);
    }
    eng::Ref<SelectMode> ref(picker);
    MenuKit::MakeButton(row, "BtnPrevMode", "<", {0.5f, 0.5f}, {-220.f, 0.f}, {90.f, 80.f}, MenuKit::kModeColour, 48,
                        [ref] {
                            if (SelectMode* p = ref.get()) p->PreviousMode();
                        });
    MenuKit::MakeButton(row, "BtnNextMode", ">", {0.5f, 0.5f}, {220.f, 0.f}, {90.f, 80.f}, MenuKit::kModeColour, 48,
                        [ref] {
                            if (SelectMode* p = ref.get()) p->NextMode();
                        });
    // StartWeek and OpenFreePlay read the chosen difficulty through this reference, and the Left
    // and Right keys step it.
    screen.selectMode = picker;
}

// Builds the column from the table. A row's place in the table is both its place on the screen,
// from the top down, and its index for the arrow keys, so reordering rows changes both together.
// The column is returned so that the banner area can adjust it.
eng::GameObject* BuildModeButtons(ModeSelectController& screen, eng::GameObject* canvas, SomethingWentWrong* warning) {
    const eng::Color story{0.95f, 0.55f, 0.2f, 1.f};
    const eng::Color free{0.25f, 0.6f, 0.85f, 1.f};
    const eng::Color extra{0.55f, 0.35f, 0.8f, 1.f};
    const ModeButton buttons[] = {
        {"BtnStory", "STORY MODE", &ModeSelectController::OnClickStoryMode, nullptr, story},
        {"BtnStoryNoteUp", "STORY: NOTES UP", &ModeSelectController::OnClickStoryModeNoteUp,
         &AddLock<NodeUpModeLocker>, story},
        {"BtnFreePlay", "FREE PLAY", &ModeSelectController::OnClickFreePlay, nullptr, free},
        {"BtnTwoDueler", "2 PLAYER DUEL", &ModeSelectController::OnClickFreePlayTwoDueler,
         &AddLock<TwoDuelerModeLocker>, free},
        {"BtnSkyStep", "SKY STEP", &ModeSelectController::OnClickFreePlaySkyStep, &AddLock<SkyStepModeLocker>, free},
        {"BtnShotting", "SHOOTING", &ModeSelectController::OnClickFreePlayShottingGame,
         &AddLock<ShottingGameModeLocker>, free},
        {"BtnChallenge", "CHALLENGE", &ModeSelectController::OnChallengeMenuClicked, &AddLock<ChallengeModeLocker>,
         extra},
        {"BtnEvents", "EVENTS", &ModeSelectController::OnClickEvents, nullptr, extra},
        {"BtnCharacter", "CHARACTERS", &ModeSelectController::OnClickCharacter, nullptr, extra},
        {"BtnHome", "HOME", &ModeSelectController::OnClickHome, nullptr, MenuKit::kBackColour},
    };
    // The column first fills the canvas, then its top edge is pulled down to leave room for the
    // title and the difficulty picker. The bottom edge is left to BannerArea.
    eng::GameObject* column = UiHelper::Stretched(canvas, "ModeButtons");
    eng::RectTransform::Of(column)->setOffsetMax({0.f, kButtonsTop});
    const float count = static_cast<float>(std::size(buttons));
    float row = 0.f;
    for (const ModeButton& b : buttons) {
        // Each of the ten rows owns a tenth of the column and its button is anchored to the middle
        // of it: row 0 at 1 - 0.5 / 10 = 0.95, row 9 at 1 - 9.5 / 10 = 0.05. Anchors are fractions
        // of the column, so the buttons move closer together by themselves when the column gets
        // shorter, and a new table row needs no new positions.
        const float anchorY = 1.f - (row + 0.5f) / count;
        eng::Button* button = MenuKit::MakeButton(column, b.name, b.text, {0.5f, anchorY}, {0.f, 0.f},
                                                  {kButtonWidth, kButtonHeight}, b.colour, 36,
                                                  Call(&screen, b.handler));
        eng::GameObject* go = button->gameObject();
        MenuKit::InitialsIcon(go, "Icon", b.text, {0.f, 0.5f}, {48.f, 0.f}, 64.f, {0.1f, 0.08f, 0.18f, 0.6f});
        // The rim the panels' keys draw, so the keys' place reads the same on every screen.
        eng::GameObject* focus = eng::KeyFocus::MakeMark(go);
        // Each locker sits on the button's own object and gets its own padlock, while the warning
        // popup is one object shared by all of them.
        if (b.addLock) {
            ModeLocker* lock = b.addLock(go);
            lock->lockIcon = MenuKit::LockIcon(go, "LockIcon", {1.f, 0.5f}, {-44.f, 0.f}, 56.f);
            lock->modeWarning = warning;
        }
        // The std::string makes this a comparison of text; == on two char pointers would compare
        // addresses. The name must match the table row, or gCharacterButton stays empty and Start
        // can no longer hide the button.
        if (std::string(b.name) == "BtnCharacter") screen.gCharacterButton = go;
        // Both lists get one entry per row, in the same order, so that MoveFocus can use one index
        // for the button and its mark.
        screen.menuButtons.emplace_back(button);
        screen.focusMarks.emplace_back(focus);
        row += 1.f;
    }
    return column;
}

// Builds the week picker as a panel over the whole canvas and hands WeekSelect the objects it
// works with. The panel is switched off before any component is added, so nothing on it is shown
// half built.
eng::GameObject* BuildWeekPanel(ModeSelectController& screen, eng::GameObject* canvas) {
    eng::GameObject* panel = UiHelper::Stretched(canvas, "StoryPanel");
    panel->SetActive(false);  // woken by the story buttons, with everything in place
    auto* shade = panel->AddComponent<eng::Image>();
    shade->setColor({0.09f, 0.07f, 0.18f, 1.f});  // opaque: the mode buttons stay out of sight
    auto* week = panel->AddComponent<WeekSelect>();
    auto* tick = panel->AddComponent<BPMTick>();
    tick->bpm = 110;
    week->bPMTick = tick;

    eng::GameObject* titleRect = MenuKit::Place(panel, "WeekTitle", {0.5f, 1.f}, {0.f, -110.f}, {680.f, 100.f});
    week->currentWeek = MenuKit::Title(titleRect, "Name", "", 56);
    eng::Ref<ModeSelectController> screenRef(&screen);
    MenuKit::MakeButton(panel, "BtnBack", "BACK", {0.f, 1.f}, {100.f, -50.f}, {160.f, 70.f}, MenuKit::kBackColour, 30,
                        [screenRef] {
                            if (ModeSelectController* s = screenRef.get()) s->CloseWeekSelect();
                        });

    // The week items get this holder as their parent area; the arrows are placed at the same
    // height on either side of it.
    week->tWeekItemHolder = MenuKit::Place(panel, "WeekItemHolder", {0.5f, 0.5f}, {0.f, 160.f}, {600.f, 430.f});
    eng::Ref<WeekSelect> weekRef(week);
    // WeekSelect is given the arrow's object and not its Button, as with the next arrow and Play
    // below, since it is objects that are switched on and off.
    week->gPrevWeek = MenuKit::MakeButton(panel, "BtnPrevWeek", "<", {0.5f, 0.5f}, {-330.f, 160.f}, {64.f, 140.f},
                                          MenuKit::kModeColour, 48,
                                          [weekRef] {
                                              if (WeekSelect* w = weekRef.get()) w->PrevWeek();
                                          })
                          ->gameObject();
    week->gNextWeek = MenuKit::MakeButton(panel, "BtnNextWeek", ">", {0.5f, 0.5f}, {330.f, 160.f}, {64.f, 140.f},
                                          MenuKit::kModeColour, 48,
                                          [weekRef] {
                                              if (WeekSelect* w = weekRef.get()) w->NextWeek();
                                          })
                          ->gameObject();

    eng::GameObject* scoreRect = MenuKit::Place(panel, "HighScore", {0.5f, 0.5f}, {0.f, -100.f}, {600.f, 60.f});
    UiHelper::Label(scoreRect, "Text", "", 34)->setColor({1.f, 0.9f, 0.5f, 1.f});
    week->highScore = scoreRect->AddComponent<HighScore>();

    // The lock notice and the Play button further down are placed at the same point, so they are
    // alternatives: with both active they would overlap.
    eng::GameObject* lock = MenuKit::Place(panel, "LockWeek", {0.5f, 0.5f}, {0.f, -260.f}, {600.f, 220.f});
    MenuKit::LockIcon(lock, "Padlock", {0.5f, 1.f}, {0.f, -40.f}, 80.f);
    UiHelper::Label(MenuKit::Place(lock, "Locked", {0.5f, 0.5f}, {0.f, 0.f}, {600.f, 50.f}), "Text",
                    "Clear the week before to open this one", 28);
    // The button is stored on the screen because WeekKeys asks whether it is visible before Tab
    // may mark it. As a child of the lock notice it disappears together with it.
    screen.btnTryWeek =
        MenuKit::MakeButton(lock, "BtnTryWeek", "TRY WITH AN AD", {0.5f, 0.f}, {0.f, 45.f}, {380.f, 80.f},
                            MenuKit::kModeColour, 32, Call(&screen, &ModeSelectController::OnClickTryWeekWithAds));
    // WeekKeys alone drives this rim, apart from the focus marks of the mode buttons.
    screen.tryWeekMark = eng::KeyFocus::MakeMark(screen.btnTryWeek->gameObject());
    week->gLockWeek = lock;
    week->gStartGame = MenuKit::MakeButton(panel, "BtnStartWeek", "PLAY", {0.5f, 0.5f}, {0.f, -260.f}, {380.f, 110.f},
                                           MenuKit::kPlayColour, 52,
                                           Call(&screen, &ModeSelectController::OnClickStartStoryMode))
                           ->gameObject();

    // Takes the same place and size as WeekItemHolder, so while it is active it lies where the
    // week items are. It is switched off below, once its parts are in place.
    eng::GameObject* bannerRect = MenuKit::Place(panel, "WeekBanner", {0.5f, 0.5f}, {0.f, 160.f}, {600.f, 430.f});
    auto* banner = bannerRect->AddComponent<BannerAds>();
    banner->id = "week";
    eng::GameObject* shown = MenuKit::Panel(bannerRect, "Banner", {0.5f, 0.5f}, {0.f, 0.f}, {600.f, 430.f},
                                            {0.2f, 0.45f, 0.6f, 1.f});
    UiHelper::Label(shown, "Text", "MORE WEEKS ONLINE", 40);
    banner->gShow = shown;
    bannerRect->SetActive(false);
    week->bannerAds = banner;
    // Until this is set, IsWeekSelectShown answers false and the story buttons have no panel to
    // open.
    screen.weekSelect = week;
    return panel;
}

// The achievement list over the popups' canvas, opened by a corner button of the screen.
void BuildAchievementCenter(ModeSelectController& screen, eng::GameObject* canvas, eng::GameObject* popups) {
    AchievementCenterController* centre = AchievementScreens::BuildCenter(popups, AchievementCollection::LoadBuiltIn());
    eng::Ref<AchievementCenterController> ref(centre);
    MenuKit::MakeButton(canvas, "BtnAchievement", "ACHIEVEMENTS", {1.f, 1.f}, {-150.f, -50.f}, {270.f, 70.f},
                        MenuKit::kModeColour, 24, [ref] {
                            if (AchievementCenterController* c = ref.get()) c->ShowAchievementList();
                        });
    // Update needs this reference to leave the keys to the list while it is open and to close it
    // on Escape.
    screen.achievementCenter = centre;
}

}  // namespace

// Assembles the scene in order of need: the shared services, the canvas and the controller, the
// parts that store their references in the controller, and last the banner area, which takes the
// finished column and week panel. LevelController and AdsManager are created only when no instance
// exists, so a later visit uses the ones already there.
ModeSelectController* MenuScenes::BuildModeSelect() {
    RemoteConfig::GetOrCreate();  // before the level state, which listens for its values
    // The lines below dereference ins without a test, so adding the component has to set it at
    // once.
    if (!LevelController::ins) eng::GameObject::Create("LevelController")->AddComponent<LevelController>();
    // The model panels and the try-week unlock with rewarded ads: the kept facade, made here
    // when no scene made it yet.
    if (!AdsManager::ins) eng::GameObject::Create("AdsManager")->AddComponent<AdsManager>();
    // The song data can be null; then no built-in weeks are registered and the rest of the screen
    // is still built.
    if (const auto& catalogue = LevelController::ins->GetSongData()) WeekTemplate::RegisterBuiltIns(*catalogue);
    eng::GameObject* canvas =
        MenuKit::CreateScreen("ModeSelectCanvas", {0.12f, 0.2f, 0.42f, 1.f}, {0.42f, 0.18f, 0.46f, 1.f});
    // Made before the parts, because each builder writes its references into it and binds its
    // handlers to it.
    auto* screen = eng::GameObject::Create("ModeSelectController")->AddComponent<ModeSelectController>();
    // The scene's hub: waking, it runs the one-time song-unlock set-up.
    eng::GameObject::Create("GameStatic")
        ->AddComponent<GameStatic>(LevelController::ins->GetSongData(), GameScreen::MAIN_MENU_SCREEN);
    eng::GameObject* titleRect = MenuKit::Place(canvas, "Title", {0.5f, 1.f}, {0.f, -110.f}, {700.f, 120.f});
    MenuKit::Title(titleRect, "Name", "CHOOSE YOUR MODE", 52);

    eng::GameObject* popups = PopupPanels::CreateCanvas("ModeSelectPopups", 50);
    // Has to exist before the mode buttons, since every locker is handed this popup while the
    // column is built.
    SomethingWentWrong* warning = PopupPanels::CreateSomethingWentWrong(PopupPanels::SafeArea(popups));
    BuildDifficultyPicker(*screen, canvas);
    eng::GameObject* column = BuildModeButtons(*screen, canvas, warning);
    // Added to the canvas after the mode buttons, so that its opaque shade lies over them.
    eng::GameObject* weekPanel = BuildWeekPanel(*screen, canvas);
    screen->selectPanels = SelectPanels::Build({eng::Ref<eng::GameObject>(canvas)});
    BuildAchievementCenter(*screen, canvas, PopupPanels::SafeArea(popups));
    // Last on the canvas: the mode buttons and the week picker stay clear of the ad banner.
    BannerArea::AddTo(canvas,
                      {eng::Ref<eng::RectTransform>(eng::RectTransform::Of(column)),
                       eng::Ref<eng::RectTransform>(eng::RectTransform::Of(weekPanel))},
                      kBannerBacking);
    return screen;
}

}  // namespace bb
