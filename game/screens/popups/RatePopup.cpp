/*
 * Runs the rating prompt as a few states of one panel: SetState swaps the texts and both click
 * handlers, and each handler either moves on to the next state or closes the panel. Liking the
 * game leads through ShowLike, which hides and reshows the panel, to RateNow or RemindLater;
 * disliking it ends in NotRate.
 */
#include "game/screens/popups/RatePopup.h"

#include <tuple>

#include "engine/core/base/Random.h"
#include "engine/storage/Prefs.h"
#include "engine/ui/widgets/Selectable.h"
#include "engine/ui/text/Text.h"
#include "game/screens/kit/UiUtil.h"

namespace bb {
namespace {

eng::Text* FirstText(eng::Button* button) { return button ? button->GetComponentInChildren<eng::Text>(true) : nullptr; }

bool HasRated() { return eng::Prefs::GetInt(RatePopup::kRatedKey, 0) == 1; }

}  // namespace

void RatePopup::Start() {
    Popup::Start();
    ShowLikeQuestion();
}

void RatePopup::RandomShow() {
    const bool rated = HasRated();
    eng::Log::Info(std::string(" Is rate ") + (rated ? "True" : "False"));
    if (rated) return;
    // Range(0, 3) yields 0, 1 or 2, and only 0 goes on to ask.
    if (eng::Random::Default().Range(0, 3) != 0) return;
    ShowLikeQuestion();
    showPopup();
}

void RatePopup::SetState(const char* yesText, const char* noText, const std::string& statusText, Handler yes,
                         Handler no) {
    // Both buttons lose every listener first: each state's answers replace the last ones.
    for (auto [button, text, handler] : {std::tuple{btnYes.get(), yesText, yes}, std::tuple{btnNo.get(), noText, no}}) {
        if (!button) continue;
        button->onClick.Clear();
        if (eng::Text* label = FirstText(button)) label->setText(text);
        button->onClick.Subscribe([this, handler] { (this->*handler)(); });
    }
    if (status) status->setText(statusText);
}

void RatePopup::ShowLikeQuestion() {
    SetState("Có chứ <3", "Ghét vãi", enjoy, &RatePopup::ShowLike, &RatePopup::NotRate);
}

void RatePopup::ShowLike() {
    SetState("Ngay và luôn", "Biến !!!", like, &RatePopup::RateNow, &RatePopup::RemindLater);
    StartRoutine(ReShow());
}

void RatePopup::showUnlike() {
    SetState("Ok, sure", "No, thanks", dont_like, &RatePopup::RateNow, &RatePopup::RemindLater);
    StartRoutine(ReShow());
}

void RatePopup::RateNow() {
    hidePopup();
    UiUtil::OpenStore();
    // The flag records that the store was opened, not that a rating was left.
    eng::Prefs::SetInt(kRatedKey, 1);
    // Kept even if the app is killed while the player is in the store.
    eng::Prefs::Save();
}

// The rated flag stays unset, so RandomShow may ask again. On Android, in the main scene, this
// answer also quits the app.
void RatePopup::RemindLater() {
    hidePopup();
    if (eng::SceneManager::ActiveSceneName() == kMainSceneName && runsOnAndroid) eng::Application::Quit();
}

void RatePopup::NotRate() { hidePopup(); }

}  // namespace bb
