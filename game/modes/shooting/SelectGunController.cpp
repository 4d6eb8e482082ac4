/*
 * Makes a model for each configured gun under the container and pages through them by switching
 * which one is active. Show fills the list once through LoadGuns; NextGun and PrevGun hide the old
 * model, move currentIndex_ and leave the button and the text to ShowCurrent. Whether a gun is the
 * chosen one is decided by comparing its model's object name with the chosen id, so
 * InstantiateModel must go on naming models by gun id. SelectGun stores nothing itself: the id
 * changes in OnGunRewarded, when the advertisement reports back.
 */
#include "game/modes/shooting/SelectGunController.h"

#include "engine/ui/text/Text.h"
#include "game/modes/shooting/GunsConfig.h"
#include "game/services/ads/AdsManager.h"
#include "game/state/storage/PlayerStats.h"

namespace bb {

eng::GameObject* SelectGunController::CurrentModel() const {
    if (currentIndex_ < 0 || currentIndex_ >= static_cast<int>(listGuns.size())) return nullptr;
    return listGuns[static_cast<std::size_t>(currentIndex_)].get();
}

std::string SelectGunController::ChosenGunId() const {
    const GunTemplate* gun = gunsConfig ? gunsConfig->GetGunByID(PlayerStats::currentGunId()) : nullptr;
    return gun ? gun->gunID : PlayerStats::currentGunId();
}

void SelectGunController::Show() {
    (panel ? panel.get() : gameObject())->SetActive(true);
    if (isLoaded_) return;
    isLoaded_ = true;
    LoadGuns();
}

void SelectGunController::Hide() { (panel ? panel.get() : gameObject())->SetActive(false); }

void SelectGunController::LoadGuns() {
    if (!gunsConfig) gunsConfig = GunsConfig::Load();
    for (const eng::Ref<eng::GameObject>& model : listGuns)
        if (model) eng::Object::Destroy(model.get());
    // The list is emptied together with the destroyed models, so a second LoadGuns starts over and
    // the indices match gunsConfig->listGuns again.
    listGuns.clear();
    gunCount_ = gunsConfig ? static_cast<int>(gunsConfig->listGuns.size()) : 0;
    currentIndex_ = 0;
    // A stored id that names no gun plays the first one: it is the one shown as chosen.
    const std::string chosen = ChosenGunId();
    for (int i = 0; i < gunCount_; ++i) {
        const GunTemplate& gun = *gunsConfig->listGuns[static_cast<std::size_t>(i)];
        eng::GameObject* model = gun.InstantiateModel(container ? container.get() : gameObject());
        model->transform().setLocalPosition({0.f, 0.f, 0.f});
        model->transform().setLocalScale({1.f, 1.f, 1.f});
        model->SetActive(gun.gunID == chosen);
        if (gun.gunID == chosen) currentIndex_ = i;
        listGuns.emplace_back(model);
    }
    if (gunCount_ == 0) eng::Log::Warning("SelectGunController :: no guns to pick from");
    ShowCurrent();
}

void SelectGunController::ShowCurrent() {
    eng::GameObject* model = CurrentModel();
    if (model) model->SetActive(true);
    const bool isChosen = model && model->name() == ChosenGunId();
    if (btnSelectGun) btnSelectGun->SetActive(model && !isChosen);
    if (guideText) guideText->setText(isChosen || !model ? kSelectedText : kWatchAdsText);
}

void SelectGunController::NextGun() {
    if (gunCount_ <= 0) return;
    if (eng::GameObject* model = CurrentModel()) model->SetActive(false);
    currentIndex_ = (currentIndex_ + 1) % gunCount_;
    ShowCurrent();
}

void SelectGunController::PrevGun() {
    if (gunCount_ <= 0) return;
    if (eng::GameObject* model = CurrentModel()) model->SetActive(false);
    // Adding gunCount_ first keeps the left side from going negative, as % in C++ keeps the sign.
    // From gun 0 of 3, (0 - 1 + 3) % 3 gives 2; a plain -1 % 3 stays -1, for which CurrentModel
    // returns null.
    currentIndex_ = (currentIndex_ - 1 + gunCount_) % gunCount_;
    ShowCurrent();
}

void SelectGunController::SelectGun() {
    AdsManager* ads = AdsManager::ins.get();
    if (!ads) {
        eng::Log::Warning("SelectGunController :: no ads service; the gun stays as it was");
        return;
    }
    // The reward can arrive after the picker is gone, so the callback holds a Ref and tests it
    // instead of capturing this.
    eng::Ref<SelectGunController> self(this);
    ads->ShowRewardedAd(
        [self] {
            if (SelectGunController* me = self.get()) me->OnGunRewarded();
        },
        nullptr, nullptr);
}

void SelectGunController::OnGunRewarded() {
    // The gun is looked up when the reward arrives, not when the button was pressed.
    eng::GameObject* model = CurrentModel();
    if (!model) return;
    PlayerStats::currentGunId() = model->name();
    PlayerStats::SetCurrentGunId(model->name());
    if (btnSelectGun) btnSelectGun->SetActive(false);
    if (guideText) guideText->setText(kSelectedText);
}

}  // namespace bb
