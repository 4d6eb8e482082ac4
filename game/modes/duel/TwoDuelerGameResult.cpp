/*
 * Builds the duel's result panel and carries it from a decided match to one of its exits. Build
 * makes the hidden object tree; Show reads the match, seats the two corners, hides the pieces and
 * starts RevealCor, which brings them back one by one with pauses. A click then leads to
 * ReplayCor, to a rewarded advertisement that ends in the same replay, or to the home event.
 * isLeaving_ and isWatchingAd_ are shared by the three click handlers, so a second press while one
 * exit is under way does nothing. The match must be decided before Show, which reads Result
 * without working it out.
 */
#include "game/modes/duel/TwoDuelerGameResult.h"

#include <cstdio>
#include <utility>

#include "engine/sdk/analytics/Analytics.h"
#include "engine/ui/UI.h"
#include "game/music/sound/AudioManager2.h"
#include "game/services/ads/AdsManager.h"
#include "game/services/analytics/AnalyticsEventNames.h"
#include "game/state/scene/GameStatic.h"
#include "game/state/catalogue/LevelController.h"
#include "game/state/ui/ToastManager.h"
#include "game/state/ui/UiHelper.h"

namespace bb {

namespace {

const eng::Color kBackdrop{0.f, 0.f, 0.f, 0.72f};
const eng::Color kBox{0.13f, 0.1f, 0.22f, 0.96f};
const eng::Color kPlainColour{0.42f, 0.32f, 0.62f, 1.f};
const eng::Color kAdColour{0.18f, 0.62f, 0.34f, 1.f};
const eng::Color kGrey{0.5f, 0.5f, 0.5f, 1.f};
constexpr float kBelowY = -110.f;  // the players' corners in the box
constexpr float kAboveY = 300.f;

void SetShown(const eng::Ref<eng::GameObject>& object, bool shown) {
    if (object) object->SetActive(shown);
}

// Only a sound service that is already there: a panel never brings one up.
void PlaySound(const char* name) {
    if (AudioManager2* sound = eng::FindObjectOfType<AudioManager2>(true)) sound->PlaySFX(name);
}

void ShowToast(const std::string& text) {
    if (ToastManager* toasts = ToastManager::Instance()) toasts->showToast(text);
}

// Health is a fraction and is printed as one, while the other two arrive as percentages: 0.63,
// 87.5 and 75 give 0.63, 87.50% and 75.00%.
std::string Information(float health, float accuracy, float perfect) {
    char text[96];
    std::snprintf(text, sizeof text, "Health: %.2f\nAcc: %.2f%%\nPerfect: %.2f%%", static_cast<double>(health),
                  static_cast<double>(accuracy), static_cast<double>(perfect));
    return text;
}

eng::GameObject* Place(eng::GameObject* parent, const char* name, glm::vec2 position, glm::vec2 size) {
    return UiHelper::Place(parent, name, {0.5f, 0.5f}, position, size)->gameObject();
}

eng::GameObject* MakeButton(eng::GameObject* parent, const char* name, const char* text, glm::vec2 position,
                            const eng::Color& colour, void (TwoDuelerGameResult::*handler)(),
                            TwoDuelerGameResult& panel) {
    eng::GameObject* go = Place(parent, name, position, {230.f, 84.f});
    auto* face = go->AddComponent<eng::Image>();
    face->setColor(colour);
    auto* button = go->AddComponent<eng::Button>();
    button->targetGraphic = face;
    UiHelper::Label(go, "Label", text, 26)->bold = true;
    // The click holds a Ref and looks the panel up when it fires, so a click that outlives the
    // panel does nothing.
    eng::Ref<TwoDuelerGameResult> ref(&panel);
    button->onClick.Subscribe([ref, handler] {
        if (TwoDuelerGameResult* p = ref.get()) (p->*handler)();
    });
    return go;
}

// One player's corner: the face, the tag beside it and the numbers under them.
eng::GameObject* BuildSide(eng::GameObject* box, const char* name, float y, eng::Ref<eng::Image>& icon,
                           eng::Ref<eng::Text>& tag, eng::Ref<eng::Text>& information) {
    // Face, tag and numbers all hang from this one object, so Show can turn a whole corner upside
    // down with one rotation.
    eng::GameObject* side = Place(box, name, {0.f, y}, {600.f, 200.f});
    eng::GameObject* face = Place(side, "Icon", {-190.f, 0.f}, {150.f, 150.f});
    icon = face->AddComponent<eng::Image>();
    icon->preserveAspect = true;
    tag = UiHelper::Label(Place(side, "Tag", {-190.f, -88.f}, {150.f, 40.f}), "Text", "", 30);
    tag->bold = true;
    information = UiHelper::Label(Place(side, "Information", {90.f, 0.f}, {380.f, 170.f}), "Text", "", 30,
                                  eng::TextAnchor::MiddleLeft);
    side->SetActive(false);
    return side;
}

}  // namespace

bool TwoDuelerGameResult::CountWatchedAd(const Song& song) {
    const std::string key = GameStatic::MakeKeyForTwoDuelerMode(song.id);
    // The count before this advertisement; the price test below subtracts one more for the one
    // just watched.
    const int watched = GameStatic::getNumberAdsOfSong(key);
    GameStatic::setNumberAdsOfSong(key, watched + 1);
    // An online song carries its own price; for the others it depends on how many songs are
    // unlocked, read here before the unlock below is counted.
    const int price =
        song.IsOnline ? song.costAds : GameStatic::getNumberAdsNeedToUnLock(GameStatic::getTotalNumberSongUnlock());
    bool unlocked = false;
    // With a price of 3 and 2 watched before, 3 - 2 - 1 is 0 and the song unlocks; with 1 watched
    // before, one is still owed. A price of zero or less unlocks on the first.
    if (price - watched - 1 <= 0) {
        GameStatic::setSongStatus(key, 1);
        GameStatic::setLastSongsUnlock(song.id);
        GameStatic::countTotalNumberSongUnlock();
        ShowToast(kUnlockSuccessText);
        unlocked = true;
    }
    eng::Analytics::Instance().DesignEvent(AnalyticsEventNames::FreePlayWatchAds(song.id));
    return unlocked;
}

void TwoDuelerGameResult::Show(ITwoDuelerMatch& match) {
    ITwoDuelerPlayerStats& first = match.FirstPlayer();
    ITwoDuelerPlayerStats& second = match.SecondPlayer();
    eng::Log::Info("FIRST PLAYER RESULT: " + first.ToString());
    eng::Log::Info("SECOND PLAYER RESULT: " + second.ToString());

    const LevelController* level = LevelController::ins.get();
    SongPtr song = level ? level->GetCurrentSong() : nullptr;
    // Without a current song the duel counts as locked, so the panel offers the advertisement
    // button, whose press then ends in the no-ads toast.
    const bool unlocked = song && GameStatic::isSongUnlock(GameStatic::MakeKeyForTwoDuelerMode(song->id));
    // Exactly one of these two is shown; Build puts them in the same place.
    SetShown(btnReplay, unlocked);
    SetShown(btnUnlockAndReplay, !unlocked);
    SetShown(buttonContainer, false);
    SetShown(firstPlayerContainer, false);
    SetShown(secondPlayerContainer, false);
    if (gameResult) gameResult->gameObject()->SetActive(false);
    isRevealed = false;
    isLeaving_ = false;

    // Each player's corner faces its seat: Player 1 below, Player 2 above and upside down.
    const bool firstSitsBelow = !level || level->isSelectPlayer1;
    auto seat = [](const eng::Ref<eng::GameObject>& corner, bool below) {
        if (!corner) return;
        if (auto* rect = eng::RectTransform::Of(corner.get())) rect->setAnchoredPosition({0.f, below ? kBelowY : kAboveY});
        corner->transform().setLocalEulerAngles({0.f, 0.f, below ? 0.f : 180.f});
    };
    seat(firstPlayerContainer, firstSitsBelow);
    seat(secondPlayerContainer, !firstSitsBelow);

    const float health = match.GetFirstPlayerHealth();
    const GamePlayResult result = match.Result();
    gameObject()->SetActive(true);
    // TwoDuelerMatch rounds to two decimals, so an even duel is exactly 0.5 here and a draw gets
    // no cheer.
    if (health != 0.5f) PlaySound(kCheerSound);

    std::string outcome = "Draw";
    if (result == GamePlayResult::FirstPlayerWin) outcome = "Win: " + first.Name();
    if (result == GamePlayResult::SecondPlayerWin) outcome = "Win: " + second.Name();
    // A side is marked as the loser when the other has won, so a draw leaves both faces in full
    // colour.
    Side one{first.Name(), first.Tag(), Information(health, first.Accuracy(), first.PerfectPercent()), first.Icon(),
             result == GamePlayResult::SecondPlayerWin};
    Side two{second.Name(), second.Tag(), Information(1.f - health, second.Accuracy(), second.PerfectPercent()),
             second.Icon(), result == GamePlayResult::FirstPlayerWin};
    StartRoutine(RevealCor(std::move(outcome), std::move(one), std::move(two)));
}

// The parameters are taken by value because the routine goes on after Show has returned, when
// references to Show's locals would dangle. With animTime at 0.5 the outcome appears at once, the
// first player at 0.5 s, the second at 1 s and the buttons at 1.5 s.
eng::Routine TwoDuelerGameResult::RevealCor(std::string outcome, Side first, Side second) {
    if (gameResult) {
        gameResult->setText(outcome);
        gameResult->gameObject()->SetActive(true);
    }
    PlaySound(kStepSound);
    co_await eng::WaitSeconds{static_cast<double>(animTime)};
    auto reveal = [](const Side& side, const eng::Ref<eng::Image>& icon, const eng::Ref<eng::Text>& tag,
                     const eng::Ref<eng::Text>& information, const eng::Ref<eng::GameObject>& container) {
        if (icon) {
            icon->setSprite(side.icon);
            // A player without an icon gets the image switched off rather than drawn without a
            // sprite.
            icon->setEnabled(side.icon != nullptr);
            icon->setColor(side.isLoser ? kGrey : eng::Colors::White);
            // Must follow setSprite, since the fit depends on the sprite's proportions.
            UiHelper::FitHeightToSpriteAspect(icon.get());
        }
        if (tag) tag->setText(side.tag);
        if (information) information->setText(side.information);
        SetShown(container, true);
    };
    reveal(first, firstPlayerIcon, txtFirstPlayerTag, firstPlayerGameInformation, firstPlayerContainer);
    PlaySound(kStepSound);
    co_await eng::WaitSeconds{static_cast<double>(animTime)};
    reveal(second, secondPlayerIcon, txtSecondPlayerTag, secondPlayerGameInformation, secondPlayerContainer);
    PlaySound(kStepSound);
    co_await eng::WaitSeconds{static_cast<double>(animTime)};
    SetShown(buttonContainer, true);
    PlaySound(kStepSound);
    isRevealed = true;
}

void TwoDuelerGameResult::OnClickBtnReplay() {
    if (isLeaving_ || isWatchingAd_) return;
    // Set before the routine starts, so a further press during its one-second wait is turned away.
    isLeaving_ = true;
    StartRoutine(ReplayCor());
}

eng::Routine TwoDuelerGameResult::ReplayCor() {
    // Loading is asked for first and the replay a second later, so the scene gets a head start
    // before onReplay calls for it.
    onLoadNextLevel.Invoke();
    co_await eng::WaitSeconds{1.0};
    onReplay.Invoke();
}

void TwoDuelerGameResult::OnClickBtnUnlockAndReplay() {
    if (isLeaving_ || isWatchingAd_) return;
    const LevelController* level = LevelController::ins.get();
    SongPtr song = level ? level->GetCurrentSong() : nullptr;
    AdsManager* ads = AdsManager::ins.get();
    // The advertisement can end after the panel is gone, so its callbacks go through this Ref
    // instead of the raw pointer.
    eng::Ref<TwoDuelerGameResult> self(this);
    auto noAd = [self] {
        eng::Log::Info(kNoAdsLog);
        ShowToast(kNoAdsText);
        if (TwoDuelerGameResult* panel = self.get()) panel->isWatchingAd_ = false;
    };
    if (!ads || !song) {
        noAd();
        return;
    }
    // Raised before the call, so a callback that runs at once can clear it and is not overwritten
    // afterwards.
    isWatchingAd_ = true;
    ads->ShowRewardedAd(
        [self, song] {
            TwoDuelerGameResult* panel = self.get();
            // Counted before the panel is checked: a watched advertisement is credited even if the
            // panel has gone.
            CountWatchedAd(*song);
            if (!panel) return;
            // Must be cleared first, as OnClickBtnReplay returns early while it is set.
            panel->isWatchingAd_ = false;
            // The replay follows whether or not this advertisement unlocked the song;
            // CountWatchedAd's answer isn't used.
            panel->OnClickBtnReplay();
        },
        noAd,
        [self] {
            // Closed before the end: nothing earned, the panel stays.
            if (TwoDuelerGameResult* panel = self.get()) panel->isWatchingAd_ = false;
        },
        true);
}

void TwoDuelerGameResult::OnClickBtnHome() {
    if (isLeaving_ || isWatchingAd_) return;
    isLeaving_ = true;
    onHomeClick.Invoke();
}

TwoDuelerGameResult* TwoDuelerGameResult::Build(eng::GameObject* canvas) {
    eng::GameObject* panel = eng::GameObject::Create("TwoDuelerGameResult", canvas);
    panel->SetActive(false);
    eng::RectTransform::Of(panel)->StretchToParent();
    // The panel's own image fills the canvas, and its alpha of 0.72 leaves the scene dimly visible
    // behind the box.
    panel->AddComponent<eng::Image>()->setColor(kBackdrop);
    auto* result = panel->AddComponent<TwoDuelerGameResult>();
    eng::GameObject* box = Place(panel, "Box", {0.f, 0.f}, {660.f, 900.f});
    box->AddComponent<eng::Image>()->setColor(kBox);

    // The players' corners below and above the outcome; Show seats them.
    result->secondPlayerContainer = BuildSide(box, "SecondPlayer", kAboveY, result->secondPlayerIcon,
                                              result->txtSecondPlayerTag, result->secondPlayerGameInformation);
    eng::GameObject* title = Place(box, "Title", {0.f, 110.f}, {600.f, 70.f});
    UiHelper::Label(title, "Text", "DUEL OVER", 48)->bold = true;
    result->title = title;
    result->gameResult = UiHelper::Label(Place(box, "GameResult", {0.f, 40.f}, {600.f, 70.f}), "Text", "", 44);
    result->gameResult->bold = true;
    result->gameResult->gameObject()->SetActive(false);
    result->firstPlayerContainer = BuildSide(box, "FirstPlayer", kBelowY, result->firstPlayerIcon,
                                             result->txtFirstPlayerTag, result->firstPlayerGameInformation);

    eng::GameObject* buttons = Place(box, "Buttons", {0.f, -330.f}, {600.f, 100.f});
    result->buttonContainer = buttons;
    result->btnHome = MakeButton(buttons, "BtnHome", "Songs", {-140.f, 0.f}, kPlainColour,
                                 &TwoDuelerGameResult::OnClickBtnHome, *result);
    result->btnReplay = MakeButton(buttons, "BtnReplay", "Replay", {140.f, 0.f}, kPlainColour,
                                   &TwoDuelerGameResult::OnClickBtnReplay, *result);
    result->btnUnlockAndReplay = MakeButton(buttons, "BtnUnlockAndReplay", "Unlock & Replay", {140.f, 0.f}, kAdColour,
                                            &TwoDuelerGameResult::OnClickBtnUnlockAndReplay, *result);
    buttons->SetActive(false);
    return result;
}

}  // namespace bb
