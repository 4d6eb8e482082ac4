/*
 * Assembles the end-of-song panels object by object and hands them to GameUI. Each builder puts
 * the component that handles the panel on the panel itself and the visible parts in its box, then
 * fills the component's fields and subscribes the buttons. It also adds the buttons to
 * ui.panelKeys, the list AddPanelFocus later reads to set up keyboard control. So the list has to
 * be emptied before the builders run, and the focus pass has to follow the last of them. Parts
 * that depend on how the song ended start hidden, for code that runs later to show.
 */
#include "game/battle/panels/BattlePanels.h"

#include <string>
#include <utility>
#include <vector>

#include "engine/ui/input/KeyFocus.h"
#include "engine/ui/UI.h"
#include "game/battle/lucky/BoostItem.h"
#include "game/battle/panels/GameOverController.h"
#include "game/battle/hud/GameUI.h"
#include "game/battle/panels/ReplayGame.h"
#include "game/battle/hud/labels/TimeCountDown.h"
#include "game/battle/panels/RewardFullAutoShow.h"
#include "game/battle/panels/VOXGameResult.h"
#include "game/battle/panels/VOXWeekClear.h"
#include "game/services/banners/BannerAds.h"
#include "game/state/ui/ToastManager.h"
#include "game/state/ui/UiHelper.h"

namespace bb {
namespace {

using Key = GameUI::PanelKeyKind;

constexpr glm::vec2 kButtonSize{200.f, 84.f};
const eng::Color kBackdrop{0.f, 0.f, 0.f, 0.7f};
const eng::Color kBox{0.13f, 0.1f, 0.22f, 1.f};
const eng::Color kMainColour{0.95f, 0.45f, 0.2f, 1.f};
const eng::Color kPlainColour{0.42f, 0.32f, 0.62f, 1.f};
const eng::Color kAdColour{0.18f, 0.62f, 0.34f, 1.f};
const eng::Color kBadgeColour{0.98f, 0.85f, 0.2f, 1.f};

constexpr auto Place = &UiHelper::Place;


// A labelled text in a rect of the box.
eng::Text* TextAt(eng::GameObject* box, const std::string& name, glm::vec2 position, glm::vec2 size, int fontSize,
                  eng::TextAnchor alignment = eng::TextAnchor::MiddleCenter) {
    // The text sits in a rect of its own: "Title" gives a rect named Title holding a label named
    // TitleText. The returned pointer is the label, so hiding its gameObject leaves the empty rect
    // in place. It starts empty, and callers with a fixed wording set it themselves.
    return UiHelper::Label(Place(box, name, {0.5f, 0.5f}, position, size)->gameObject(), name + "Text", "", fontSize, alignment);
}

eng::Button* MakeButton(eng::GameObject* parent, const std::string& name, const std::string& text, glm::vec2 position,
                        const eng::Color& colour, glm::vec2 size = kButtonSize, int fontSize = 30) {
    return UiHelper::Button(parent, name, text, {0.5f, 0.5f}, position, size, colour, fontSize);
}

// The "x2" badge in a button's top right corner: how many advertisements are still to watch.
eng::Text* AdsBadge(eng::Button* button) {
    eng::GameObject* badge =
        Place(button->gameObject(), "AdsRemain", {1.f, 1.f}, {-6.f, -6.f}, {64.f, 36.f})->gameObject();
    badge->AddComponent<eng::Image>()->setColor(kBadgeColour);
    // The badge lies over the button's corner, so its image must not be a target for taps, or it
    // could take the ones meant for the button.
    badge->GetComponent<eng::Image>()->raycastTarget = false;
    // "x0" stands until a caller or a panel writes the real text: GameOverController::Start puts
    // the advertisements left here, and the paid revival shows "AD" instead.
    eng::Text* count = UiHelper::Label(badge, "Count", "x0", 24);
    count->bold = true;
    count->setColor({0.1f, 0.08f, 0.15f, 1.f});
    return count;
}

// A hidden panel over the whole canvas: the dimmed backdrop (it also keeps taps off the game
// behind) and a box in the middle. Nothing in it wakes before it is first shown.
eng::GameObject* MakePanel(eng::GameObject* canvas, const std::string& name, glm::vec2 boxSize,
                           eng::GameObject*& box) {
    eng::GameObject* panel = eng::GameObject::Create(name, canvas);
    // Must come before any component is added. An active panel could run its components at once,
    // and GameOverController::Start, for one, chooses between its replay buttons by the current
    // song, which is to be judged when the panel appears and not when it is built.
    panel->SetActive(false);
    eng::RectTransform::Of(panel)->StretchToParent();
    panel->AddComponent<eng::Image>()->setColor(kBackdrop);
    box = Place(panel, "Box", {0.5f, 0.5f}, {0.f, 0.f}, boxSize)->gameObject();
    box->AddComponent<eng::Image>()->setColor(kBox);
    return panel;
}

eng::Text* Title(eng::GameObject* box, const std::string& text, float y) {
    // y counts from the middle of the box: 290 in the result box, 720 high with its top edge at
    // 360, puts the title's centre 70 below that edge.
    eng::Text* title = TextAt(box, "Title", {0.f, y}, {600.f, 80.f}, 56);
    title->setText(text);
    title->bold = true;
    return title;
}

template <class C, class F> void OnClick(eng::Button* button, C* target, F handler) {
    // The subscription keeps a Ref and not the bare pointer, since the button may outlive the
    // component or the GameUI it calls; once the target is gone, a click does nothing.
    eng::Ref<C> ref(target);
    button->onClick.Subscribe([ref, handler] {
        if (C* t = ref.get()) (t->*handler)();
    });
}

void BuildResult(GameUI& ui, eng::GameObject* canvas) {
    eng::GameObject* box = nullptr;
    eng::GameObject* panel = MakePanel(canvas, "GameResult", {660.f, 720.f}, box);
    Title(box, "SONG CLEAR", 290.f);
    auto* result = panel->AddComponent<VOXGameResult>();
    result->txtResult = TextAt(box, "TxtResult", {0.f, 80.f}, {600.f, 300.f}, 30, eng::TextAnchor::UpperCenter);

    eng::GameObject* bannerObject = Place(box, "Banner", {0.5f, 0.5f}, {0.f, -110.f}, {600.f, 70.f})->gameObject();
    auto* banner = bannerObject->AddComponent<BannerAds>();
    banner->gShow = eng::GameObject::Create("Show", bannerObject);
    banner->gShow->SetActive(false);
    bannerObject->SetActive(false);
    result->banner = banner;

    // Home and the replay above, the way on below: alone in story play, it sits in the middle.
    eng::Button* home = MakeButton(box, "BtnHome", "Home", {-150.f, -190.f}, kPlainColour);
    eng::Button* replay = MakeButton(box, "BtnReplay", "Replay", {150.f, -190.f}, kPlainColour);
    // Takes the same spot as Replay, as Unlock & Next does with Next below, so at most one of each
    // pair may be shown; the one made later would cover the other.
    eng::Button* unlockReplay = MakeButton(box, "BtnUnlockAndReplay", "Unlock\n& Replay", {150.f, -190.f},
                                           kAdColour, kButtonSize, 24);
    constexpr glm::vec2 kWide{300.f, 84.f};
    eng::Button* next = MakeButton(box, "BtnNext", "Next", {0.f, -295.f}, kMainColour, kWide);
    eng::Button* unlockNext = MakeButton(box, "BtnUnlockAndNext", "Unlock & Next", {0.f, -295.f}, kAdColour, kWide, 26);
    result->btnHome = home->gameObject();
    result->btnReplay = replay->gameObject();
    result->btnUnlockAndReplay = unlockReplay->gameObject();
    result->btnNext = next->gameObject();
    result->btnUnlockAndNext = unlockNext->gameObject();
    result->txtNumAdsRemainCurrentSong = AdsBadge(unlockReplay);
    result->txtNumAdsRemainNextSong = AdsBadge(unlockNext);
    OnClick(home, result, &VOXGameResult::OnClickBtnHome);
    OnClick(replay, result, &VOXGameResult::OnClickBtnReplay);
    OnClick(unlockReplay, result, &VOXGameResult::OnClickBtnUnlockAndReplay);
    OnClick(next, result, &VOXGameResult::OnClickBtnNext);
    OnClick(unlockNext, result, &VOXGameResult::OnClickBtnUnlockAndNext);
    // Until the panel decides, none of its ways shows.
    for (eng::Button* b : {home, replay, unlockReplay, next, unlockNext}) b->gameObject()->SetActive(false);

    ui.gGameResult = panel;
    ui.panelKeys.push_back({panel, Key::Main, {next, unlockNext}});
    ui.panelKeys.push_back({panel, Key::Replay, {replay, unlockReplay}});
    ui.panelKeys.push_back({panel, Key::Back, {home}});
}

void BuildWeekClear(GameUI& ui, eng::GameObject* canvas) {
    eng::GameObject* box = nullptr;
    eng::GameObject* panel = MakePanel(canvas, "WeekClear", {660.f, 760.f}, box);
    Title(box, "WEEK CLEAR", 310.f);
    auto* week = panel->AddComponent<VOXWeekClear>();
    week->txtResult = TextAt(box, "TxtResult", {0.f, 130.f}, {600.f, 220.f}, 32, eng::TextAnchor::UpperCenter);
    eng::GameObject* unlock = Place(box, "UnlockWeek", {0.5f, 0.5f}, {0.f, -110.f}, {600.f, 220.f})->gameObject();
    TextAt(unlock, "Header", {0.f, 80.f}, {600.f, 50.f}, 30)->setText("NEXT WEEK UNLOCKED");
    week->txtResult2 = TextAt(unlock, "TxtResult2", {0.f, -30.f}, {600.f, 150.f}, 28, eng::TextAnchor::UpperCenter);
    // The heading and the text under it share this parent, so the whole announcement can be shown
    // or left out through gUnlockWeek alone.
    unlock->SetActive(false);
    week->gUnlockWeek = unlock;
    eng::Button* next = MakeButton(box, "BtnContinue", "Continue", {0.f, -300.f}, kMainColour, {260.f, 84.f});
    OnClick(next, week, &VOXWeekClear::OnClickBtnContinue);

    ui.gWeekClear = panel;
    ui.panelKeys.push_back({panel, Key::Main, {next}});
}

void BuildReplayOffer(GameUI& ui, eng::GameObject* canvas) {
    eng::GameObject* box = nullptr;
    eng::GameObject* panel = MakePanel(canvas, "ReplayScreen", {620.f, 560.f}, box);
    Title(box, "REVIVE?", 200.f);
    TextAt(box, "Message", {0.f, 90.f}, {560.f, 100.f}, 28)->setText("Go back a few seconds and keep playing.");
    auto* offer = panel->AddComponent<ReplayGame>();
    eng::Button* free = MakeButton(box, "BtnFreeRevival", "Revive (free)", {0.f, -40.f}, kMainColour, {340.f, 96.f});
    // The free and the paid revival share one place, and which of them shows is not settled here.
    // Their clicks part ways: the free one goes to the offer's own handler, the paid one to
    // GameUI::ShowAdsRewardToRevival.
    eng::Button* paid = MakeButton(box, "BtnRevival", "Revive", {0.f, -40.f}, kAdColour, {340.f, 96.f});
    AdsBadge(paid)->setText("AD");
    eng::Button* close = MakeButton(box, "BtnClose", "No thanks", {0.f, -190.f}, kPlainColour, {260.f, 72.f}, 26);
    offer->btnFreeRevival = free->gameObject();
    offer->btnRevival = paid->gameObject();
    OnClick(free, offer, &ReplayGame::FreeRevival);
    OnClick(paid, &ui, &GameUI::ShowAdsRewardToRevival);
    OnClick(close, offer, &ReplayGame::Skip);

    ui.gReplayScreen = panel;
    ui.panelKeys.push_back({panel, Key::Main, {free, paid}});
    ui.panelKeys.push_back({panel, Key::Back, {close}});
}

void BuildAutoReplayOffer(GameUI& ui, eng::GameObject* canvas) {
    eng::GameObject* box = nullptr;
    eng::GameObject* panel = MakePanel(canvas, "ReplayAutoScreen", {620.f, 560.f}, box);
    Title(box, "REVIVE?", 200.f);
    TextAt(box, "Message", {0.f, 100.f}, {560.f, 80.f}, 28)->setText("An ad will bring you back in");
    auto* offer = panel->AddComponent<ReplayGame>();
    // The auto panel counts down and shows the ad; the offer only turns its outcome into a
    // revival or the end of the play.
    auto* autoShow = panel->AddComponent<RewardFullAutoShow>();
    eng::GameObject* countObject = Place(box, "CountDown", {0.5f, 0.5f}, {0.f, -20.f}, {200.f, 140.f})->gameObject();
    UiHelper::Label(countObject, "CountDownText", "3", 110)->bold = true;
    // The count-down writes the label it finds on its own object.
    countObject->GetComponentInChildren<eng::Text>(true)->gameObject()->AddComponent<TimeCountDown>();
    // The search needs true to include inactive objects, because the whole panel is still hidden
    // while it is built.
    autoShow->txtCountDown = countObject->GetComponentInChildren<TimeCountDown>(true);
    eng::Ref<ReplayGame> offerRef(offer);
    autoShow->onAutoRun.Subscribe([offerRef] {
        if (ReplayGame* o = offerRef.get()) o->RewardedRevival();
    });
    autoShow->onSkip.Subscribe([offerRef] {
        if (ReplayGame* o = offerRef.get()) o->Skip();
    });
    eng::Button* close = MakeButton(box, "BtnClose", "No thanks", {0.f, -190.f}, kPlainColour, {260.f, 72.f}, 26);
    // Closing goes to the auto panel rather than to the offer, as that component runs the
    // count-down; the offer hears of a skip through the onSkip handler above.
    OnClick(close, autoShow, &RewardFullAutoShow::Skip);

    ui.gReplayAutoScreen = panel;
    // No Main entry here: the panel goes on by itself after the count-down, and declining is the
    // one choice it offers.
    ui.panelKeys.push_back({panel, Key::Back, {close}});
}

void BuildGameOver(GameUI& ui, eng::GameObject* canvas) {
    eng::GameObject* box = nullptr;
    eng::GameObject* panel = MakePanel(canvas, "GameOver", {620.f, 600.f}, box);
    auto* over = panel->AddComponent<GameOverController>();
    eng::Text* title = Title(box, "GAME OVER", 200.f);
    title->setColor({1.f, 0.37f, 0.37f, 1.f});
    eng::Text* line = TextAt(box, "Message", {0.f, 100.f}, {560.f, 80.f}, 28);
    line->setText("Out of health. Try again?");
    // The controller hides what is in this list when a stage animation takes over or a boost is
    // offered. The box and the buttons are not in it, so they stay on screen with a stage
    // animation.
    over->listGameOverObject = {title->gameObject(), line->gameObject()};

    eng::Button* home = MakeButton(box, "BtnHome", "Home", {-140.f, -170.f}, kPlainColour);
    eng::Button* replay = MakeButton(box, "BtnReplay", "Replay", {140.f, -170.f}, kMainColour);
    eng::Button* unlockReplay =
        MakeButton(box, "BtnUnlockAndReplay", "Unlock\n& Replay", {140.f, -170.f}, kAdColour, kButtonSize, 24);
    unlockReplay->gameObject()->SetActive(false);
    over->btnHome = home->gameObject();
    over->btnReplay = replay->gameObject();
    over->btnUnlockAndReplay = unlockReplay->gameObject();
    over->txtNumAdsRemain = AdsBadge(unlockReplay);
    // Home and Replay are routed through GameUI, while the unlock goes straight to the controller,
    // whose replay follows once the advertisement has succeeded.
    OnClick(home, &ui, &GameUI::OnBtnHomeClick);
    OnClick(replay, &ui, &GameUI::OnBtnReplayClick);
    OnClick(unlockReplay, over, &GameOverController::OnClickBtnUnlockAndReplay);

    // The boost offered for the replay: a holder per kind (the boost buttons go in them) and
    // the way on, with or without it.
    const std::pair<const char*, BoostType> holders[] = {{GameOverController::kItemBoostUseAuto, BoostType::Health},
                                                         {GameOverController::kItemGhostTappingBoostUseAuto, BoostType::GhostTap}};
    for (const auto& [name, kind] : holders) {
        // The name is a key: ShowBoostItemAutoUse looks the holder up by it from the panel's
        // transform, and when it finds none it starts the replay without an offer. The parent is
        // therefore the panel and not the box.
        eng::GameObject* holder = Place(panel, name, {0.5f, 0.5f}, {0.f, -20.f}, {220.f, 160.f})->gameObject();
        BoostItem::Create(holder, kind);
        holder->SetActive(false);
    }
    // Shown alone in the box: the game-over title and line make way for its own.
    eng::GameObject* offer = Place(panel, "BoostOffer", {0.5f, 0.5f}, {0.f, -20.f}, {620.f, 600.f})->gameObject();
    Title(offer, "BOOST", 220.f)->setColor(kBadgeColour);
    TextAt(offer, "Header", {0.f, 130.f}, {560.f, 60.f}, 30)->setText("Take a boost for the replay?");
    eng::Button* play = MakeButton(offer, "BtnPlay", "Play", {0.f, -200.f}, kMainColour, {260.f, 84.f});
    OnClick(play, over, &GameOverController::ContinueToReplay);
    offer->SetActive(false);
    over->gBoostOffer = offer;

    ui.gGameOver = panel;
    ui.gameOverController = over;
    // Play is listed with the replay buttons because the controller hides those two during a boost
    // offer, which leaves Play as the one to press. Home is hidden then too, so Back has no
    // visible button.
    ui.panelKeys.push_back({panel, Key::Main, {play, replay, unlockReplay}});
    ui.panelKeys.push_back({panel, Key::Replay, {play, replay, unlockReplay}});
    ui.panelKeys.push_back({panel, Key::Back, {home}});
}

// Each panel's keys as a focus over its buttons: Enter its main one, Escape its back one, the
// arrows or Tab the rest (the replay buttons among them, and any other button on the panel,
// such as the boosts offered for a replay).
void AddPanelFocus(GameUI& ui) {
    // Collects each focus once, though a panel has up to three entries: the ten entries of a full
    // build give five focuses, and the first entry of a panel is the one that creates it.
    std::vector<eng::KeyFocus*> made;
    for (const GameUI::PanelKey& key : ui.panelKeys) {
        eng::GameObject* panel = key.panel.get();
        if (!panel) continue;
        auto* focus = panel->GetComponent<eng::KeyFocus>();
        if (!focus) {
            focus = panel->AddComponent<eng::KeyFocus>();
            made.push_back(focus);
        }
        for (const auto& button : key.buttons) {
            if (key.kind == Key::Main)
                focus->AddMain(button.get());
            else if (key.kind == Key::Back)
                focus->AddBack(button.get());
            else
                focus->Add(button.get());
        }
    }
    // A second pass, after the loop, so that the main and back buttons are registered in their
    // roles first. It takes in hidden buttons too, as the panels are still hidden at this time,
    // and hands Add the keyed buttons again.
    for (eng::KeyFocus* focus : made)
        for (eng::Button* button : focus->gameObject()->GetComponentsInChildren<eng::Button>(true)) focus->Add(button);
}

}  // namespace

void BuildBattlePanels(GameUI& ui, eng::GameObject* canvas) {
    // Without a canvas nothing is touched: GameUI keeps whatever panels and keys it had.
    if (!canvas) return;
    // Stand-ins made before the canvas existed give way to the real panels.
    for (auto* old : {&ui.gGameResult, &ui.gWeekClear, &ui.gReplayScreen, &ui.gReplayAutoScreen, &ui.gGameOver})
        if (*old) eng::Object::Destroy(old->get());
    // The entries belong to the panels just destroyed; if kept, they would be walked again by
    // AddPanelFocus along with the new ones.
    ui.panelKeys.clear();
    ui.panelCanvas = canvas;
    if (!canvas->GetComponent<ToastHolder>()) canvas->AddComponent<ToastHolder>();
    // Later siblings draw on top: the game-over panel is over a revival offer it replaces.
    BuildResult(ui, canvas);
    BuildWeekClear(ui, canvas);
    BuildReplayOffer(ui, canvas);
    BuildAutoReplayOffer(ui, canvas);
    BuildGameOver(ui, canvas);
    // A button added to a panel after this call is not picked up, since the buttons are gathered
    // once, here.
    AddPanelFocus(ui);
}

}  // namespace bb
