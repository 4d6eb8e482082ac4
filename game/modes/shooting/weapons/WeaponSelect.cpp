/*
 * Runs the weapon picker on two kinds of state: stored prefs, which say what is unlocked and what
 * is in use, and currentCell_, the cell the player is on. Clicks, uses and unlocks follow one
 * path: set the current cell, write the prefs if needed, then UpdateState to refresh the cells'
 * flags and ShowActions to derive buttons and texts from those flags. That order matters, because
 * ShowActions reads what UpdateState has just written. A weapon's name, taken from its model, is
 * the key for all of it, so renaming a model loses its unlock.
 */
#include "game/modes/shooting/weapons/WeaponSelect.h"

#include "engine/core/tween/Tween.h"
#include "engine/sdk/analytics/Analytics.h"
#include "engine/storage/Prefs.h"
#include "engine/ui/widgets/ScrollRect.h"
#include "engine/ui/text/Text.h"
#include "game/battle/stage/characters/PlayerProperty.h"
#include "game/modes/shooting/weapons/WeaponProperty.h"
#include "game/modes/shooting/weapons/WeaponSelectCell.h"
#include "game/services/ads/AdsManager.h"
#include "game/services/analytics/AnalyticsEventNames.h"
#include "game/state/ui/ToastManager.h"

namespace bb {

namespace {

std::string UnlockKey(const std::string& weapon) { return std::string(WeaponSelect::UNLOCK_WEAPON_PREFIX) + weapon; }

}  // namespace

// A weapon without a stored entry reads as 0 and so counts as locked; only exactly 1 unlocks it.
bool WeaponSelect::IsUnlocked(const std::string& weapon) { return eng::Prefs::GetInt(UnlockKey(weapon), 0) == 1; }

std::vector<WeaponSelectCell*> WeaponSelect::Cells() const {
    std::vector<WeaponSelectCell*> cells;
    if (!tParentIcon) return cells;
    const eng::Transform& parent = tParentIcon->transform();
    for (int i = 0; i < parent.childCount(); ++i) {
        eng::GameObject* child = parent.GetChild(i)->gameObject();
        // This looks at the child's own active flag, so cells are still found while the panel
        // around them is hidden, and GetWeapon works with the picker closed.
        if (!child->activeSelf()) continue;
        if (auto* cell = child->GetComponent<WeaponSelectCell>()) cells.push_back(cell);
    }
    return cells;
}

// ---------------------------------------------------------------- open and close

void WeaponSelect::Open() {
    (panel ? panel.get() : gameObject())->SetActive(true);
    // Must come before UpdateState, which reads the unlock prefs: otherwise the default weapons
    // would show as locked on the first opening.
    if (!isInitialized_) UnlockDefaultWeapons();
    UpdateState();
    // On a first opening UpdateState has just picked the cell in use. Close keeps currentCell_, so
    // on a later opening this is the cell last clicked, and it is put in use if it is unlocked.
    if (WeaponSelectCell* cell = currentCell_.get()) {
        OnCellClick(cell);
        OnWeaponUse(cell);
    }
    if (eng::ScrollRect* scroll = scrollRect.get()) {
        // The tween outlives this call, so its callbacks hold a Ref and check it instead of
        // keeping a raw pointer to a scroll view that may be destroyed meanwhile.
        eng::Ref<eng::ScrollRect> ref(scroll);
        eng::Tweens::To([ref] { return ref ? ref->horizontalNormalizedPosition() : 0.f; },
                        [ref](float v) {
                            if (ref) ref->setHorizontalNormalizedPosition(v);
                        },
                        0.f, kScrollBackTime)
            .SetTarget(scroll);
    }
}

void WeaponSelect::UnlockDefaultWeapons() {
    // The flag lives in the component, not in the prefs: each new picker writes the default
    // unlocks again on its first Open, which also covers names added to listDefault later.
    isInitialized_ = true;
    for (const std::string& name : listDefault) eng::Prefs::SetInt(UnlockKey(name), 1);
    eng::Prefs::Save();
}

void WeaponSelect::Close() {
    (panel ? panel.get() : gameObject())->SetActive(false);
    if (AdsManager* ads = AdsManager::ins.get()) ads->ShowAdsAndLoading(false);
}

// ---------------------------------------------------------------- state

void WeaponSelect::UpdateState() {
    const std::vector<WeaponSelectCell*> cells = Cells();
    // The first cell's weapon stands in only while no weapon in use is stored; the fallback is not
    // written back here.
    const std::string firstName = cells.empty() ? std::string() : cells.front()->GetId();
    const std::string inUse = eng::Prefs::GetString(IN_USE_WEAPON_KEY, firstName);
    // Read before the loop, so a cell chosen at the end of this pass is not yet marked selected.
    // Open makes up for it: its OnCellClick runs UpdateState again.
    const WeaponSelectCell* current = currentCell_.get();
    WeaponSelectCell* firstInUse = nullptr;
    for (WeaponSelectCell* cell : cells) {
        const std::string id = cell->GetId();
        const bool isInUse = id == inUse;
        cell->UpdateStatus(!IsUnlocked(id), current && current->GetId() == id, isInUse);
        if (isInUse && !firstInUse) firstInUse = cell;
    }
    if (!currentCell_ && firstInUse) currentCell_ = firstInUse;
}

// Relies on the cell's isLock and isInUse being fresh. A locked cell with coin 0 offers the
// advertisement button, a locked one with coin 500 the coin button and "500", an unlocked one not
// in use the Use button, and the one in use none of them. A null cell hides all three and clears
// the texts.
void WeaponSelect::ShowActions(WeaponSelectCell* cell) {
    const bool locked = cell && cell->isLock;
    if (gButtonUnlockAds) gButtonUnlockAds->SetActive(cell && locked && cell->coin < 1);
    if (gButtonUnlockCoin) gButtonUnlockCoin->SetActive(cell && locked && cell->coin > 0);
    if (gButtonUse) gButtonUse->SetActive(cell && !locked && !cell->isInUse);
    if (tCoinNumber) tCoinNumber->setText(cell && cell->coin > 0 ? std::to_string(cell->coin) : "");
    if (tName) {
        const WeaponProperty* property = cell && cell->weaponModel ? cell->weaponModel->GetComponent<WeaponProperty>() : nullptr;
        tName->setText(cell ? cell->GetDisplayName() + (property && !property->description.empty() ? "\n" + property->description : "")
                            : "");
    }
}

// ---------------------------------------------------------------- the cells

void WeaponSelect::OnCellClick(WeaponSelectCell* cell) {
    if (!cell) return;
    // The cell clicked is the one Use and Unlock act on.
    currentCell_ = cell;
    // The preview of the weapon in a singer's hand is not built.
    if (!tWeaponShow || !tWeaponShow->GetComponentInChildren<PlayerProperty>(true))
        eng::Log::Error("Khong tim thay PlayerProperty cho nhan vat ");
    eng::Log::Error("Load weapon fail. Please check LightSaber holder name : " + cell->GetId());
    UpdateState();
    ShowActions(cell);
}

void WeaponSelect::OnWeaponUse(WeaponSelectCell* cell) {
    if (!cell) return;
    currentCell_ = cell;
    // A locked weapon is not put in use: it waits for its unlock.
    if (IsUnlocked(cell->GetId())) {
        eng::Prefs::SetString(IN_USE_WEAPON_KEY, cell->GetId());
        eng::Prefs::Save();
    }
    // For a locked weapon the stored choice is unchanged, so the earlier weapon keeps its in-use
    // marker while this cell becomes the selected one.
    UpdateState();
    ShowActions(cell);
}

void WeaponSelect::OnCellUnlock(WeaponSelectCell* cell, bool equip) {
    if (!cell) cell = currentCell_.get();
    if (!cell) return;
    const std::string id = cell->GetId();
    // The unlock is stored before OnWeaponUse is called, because that method checks IsUnlocked
    // before it equips.
    eng::Prefs::SetInt(UnlockKey(id), 1);
    eng::Prefs::Save();
    if (equip) {
        OnWeaponUse(cell);
    } else {
        UpdateState();
        ShowActions(cell);
    }
    eng::Analytics::Instance().DesignEvent(AnalyticsEventNames::WeaponUnlock(id), 1.f);
}

void WeaponSelect::OnPreviewUse() {
    WeaponSelectCell* cell = currentCell_.get();
    if (!cell) return;
    OnWeaponUse(cell);
    eng::Analytics::Instance().DesignEvent(AnalyticsEventNames::WeaponSelect(cell->GetId()), 1.f);
}

void WeaponSelect::OnPreviewUnlockWithAds() {
    // The reward callback can arrive after the picker is destroyed, so it holds a Ref and does
    // nothing once that is null.
    eng::Ref<WeaponSelect> self(this);
    // Shared by two cases: no ads manager at all, and a rewarded ad that reports failure.
    auto failed = [] {
        if (ToastManager* toasts = ToastManager::Instance()) toasts->showToast(kNoAdsText);
    };
    AdsManager* ads = AdsManager::ins.get();
    if (!ads) {
        failed();
        return;
    }
    ads->ShowRewardedAd(
        [self] {
            if (WeaponSelect* me = self.get()) me->OnCellUnlock(me->currentCell_.get(), true);
        },
        failed, nullptr);
}

void WeaponSelect::OnUnlockWithCoin() {}

eng::GameObject* WeaponSelect::GetWeapon() {
    // Before the first Open or click there is no current cell, so the stored weapon is looked up
    // among the active cells instead.
    if (WeaponSelectCell* cell = currentCell_.get()) return cell->weaponModel.get();
    const std::string inUse = eng::Prefs::GetString(IN_USE_WEAPON_KEY, "");
    for (WeaponSelectCell* cell : Cells())
        if (cell->GetId() == inUse) return cell->weaponModel.get();
    return nullptr;
}

}  // namespace bb
