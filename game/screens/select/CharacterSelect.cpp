/*
 * Drives a selection panel: cells under one parent, a live preview of the tapped one, and buttons
 * to use or unlock it. Stored preferences, keyed by selectId, say which models are unlocked and
 * which is in use; UpdateState copies that onto the cells, and the buttons are then set from the
 * cells' flags. A tap starts a routine that builds the preview and only then moves selectedCell,
 * which the use and unlock buttons act on. The cells must exist before InitCells runs here, so a
 * derived panel makes its own first.
 */
#include "game/screens/select/CharacterSelect.h"

#include <algorithm>

#include "engine/core/scene/Resources.h"
#include "engine/core/scene/SceneManager.h"
#include "engine/core/tween/Tween.h"
#include "engine/render/sprites/SpriteRenderer.h"
#include "engine/sdk/analytics/Analytics.h"
#include "engine/storage/Prefs.h"
#include "engine/ui/widgets/ScrollRect.h"
#include "engine/ui/widgets/Selectable.h"
#include "engine/ui/text/Text.h"
#include "game/battle/stage/characters/Character.h"
#include "game/battle/stage/characters/CharacterData.h"
#include "game/battle/stage/content/MapData.h"
#include "game/battle/stage/content/NoteThemeData.h"
#include "game/battle/stage/content/StageContent.h"
#include "game/music/playback/BPMTick.h"
#include "game/screens/select/CharacterSelectCell.h"
#include "game/services/ads/AdsManager.h"
#include "game/services/analytics/AnalyticsEventNames.h"
#include "game/state/ui/AlphaLoading.h"
#include "game/state/scene/SceneController.h"
#include "game/state/ui/ToastManager.h"

namespace bb {
namespace {

constexpr int kPreviewBpm = 100;
constexpr int kSingerOrder = 1000;
constexpr int kRaisedOrder = 150;
constexpr float kNoteRowY = -1.8f;  // under the receptors, a note head apart

// Adds the same amount to each renderer, so their order among themselves stays as it was.
void RaiseOrders(eng::GameObject* root, int by) {
    for (eng::Renderer2D* r : root->GetComponentsInChildren<eng::Renderer2D>(true)) r->sortingOrder += by;
}

// A skin's tap area alone shows only its receptors: a row of its notes under them shows its
// colours. Drawn just over the receptors.
void AddNoteHeads(NoteThemeData& theme) {
    if (!theme.shortNote || !theme.skin) return;
    int order = 0;
    // Finds the topmost renderer, counting from 0. The caller has raised the orders already: a
    // receptor at 5 is at 155 by now, so the heads go to 156.
    for (eng::Renderer2D* r : theme.gameObject()->GetComponentsInChildren<eng::Renderer2D>(true))
        order = std::max(order, r->sortingOrder);
    eng::GameObject* row = eng::GameObject::Create("Notes", theme.gameObject());
    row->transform().setLocalPosition({0.f, kNoteRowY, 0.f});
    // One head per lane, at that lane's x. The note's icon list must have an entry for each lane
    // of the skin.
    for (std::size_t lane = 0; lane < theme.skin->lanes.size(); ++lane) {
        eng::GameObject* head = eng::GameObject::Create("Note" + std::to_string(lane), row);
        head->transform().setLocalPosition({theme.skin->lanes[lane], 0.f, 0.f});
        auto* sprite = head->AddComponent<eng::SpriteRenderer>();
        sprite->sprite = theme.shortNote->iconSpriteList[lane];
        sprite->sortingOrder = order + 1;
    }
}

// A singer in a menu has no song to follow: a clock of its own keeps it bobbing.
void AddPreviewBeat(eng::GameObject* preview) {
    auto* tick = preview->AddComponent<BPMTick>();
    tick->bpm = kPreviewBpm;
    tick->listTick.emplace_back(preview);
}

}  // namespace

// ---------------------------------------------------------------- opening and closing

void CharacterSelect::Open(std::function<void()> next) {
    // An empty `next` keeps the action given earlier.
    if (next) onNext = std::move(next);
    if (nextButton) nextButton->SetActive(true);
    Open();
}

void CharacterSelect::Open() {
    if (tabCharacter) tabCharacter->SetActive(true);
    gameObject()->SetActive(true);
    // Switching the object on may already have made the cells through OnEnable; the flag keeps
    // them from being made twice.
    if (!isInitialized) InitCells();
    for (auto& go : listDisable)
        if (go) go->SetActive(false);
}

void CharacterSelect::OnEnable() {
    if (!isInitialized) InitCells();
}

void CharacterSelect::Start() {
    if (!nextButton) return;
    if (auto* button = nextButton->GetComponent<eng::Button>()) {
        eng::Ref<CharacterSelect> self(this);
        // onNext is read at the click, not here, so a later Open can replace the action without
        // subscribing again.
        button->onClick.Subscribe([self] {
            CharacterSelect* s = self.get();
            if (!s || !s->onNext) return;
            // A copy: the action may close the panels, which drops their actions.
            const std::function<void()> next = s->onNext;
            next();
        });
    }
}

void CharacterSelect::Close() {
    gameObject()->SetActive(false);
    if (AdsManager* ads = AdsManager::ins.get()) ads->ShowAdsAndLoading(false);
    // Switches on each listed object, including one that was already off before the panel opened.
    for (auto& go : listDisable)
        if (go) go->SetActive(true);
}

// Forgets only the model in use; unlocked models stay unlocked. With nothing stored, UpdateState
// marks the first cell as in use.
void CharacterSelect::Reset() {
    eng::Prefs::DeleteKey(selectId + kInUseKey);
    UpdateState();
}

// ---------------------------------------------------------------- cells and states

std::vector<CharacterSelectCell*> CharacterSelect::Cells() const {
    // Collected afresh from the parent's children on each call, in their order. Cells that are
    // switched off or destroyed are left out, which keeps replaced ones from counting.
    std::vector<CharacterSelectCell*> cells;
    if (!tParentIcon) return cells;
    for (eng::Transform* child : tParentIcon->transform().children()) {
        eng::GameObject* go = child->gameObject();
        if (go->IsDestroyed() || !go->activeSelf()) continue;
        if (auto* cell = go->GetComponent<CharacterSelectCell>()) cells.push_back(cell);
    }
    return cells;
}

std::string CharacterSelect::InUse(const std::string& def) const {
    std::string stored = eng::Prefs::GetString(selectId + kInUseKey, def);
    // A stored id is a model name, never a path: anything else reads as nothing stored.
    if (stored != def && !StageContent::IsSafeResourceId(stored)) return def;
    return stored;
}

// A model with no stored flag reads as locked.
bool CharacterSelect::IsUnlocked(const std::string& model) const {
    return eng::Prefs::GetInt(selectId + kUnlockKey + model, 0) != 0;
}

void CharacterSelect::InitCells() {
    // Set before the work below, so that opening or enabling the panel does not start it again.
    isInitialized = true;
    // The default models are unlocked before UpdateState, which reads these flags.
    for (const std::string& model : listSpriteDefault) eng::Prefs::SetInt(selectId + kUnlockKey + model, 1);
    eng::Prefs::Save();
    UpdateState();
    // UpdateState has picked the cell in use if nothing was selected. None is picked when the
    // stored id matches no cell, and then there is no preview.
    if (selectedCell) {
        CharacterSelectCell* cell = selectedCell.get();
        OnCellClick(cell);
        UseCharacter(cell);
    }
    if (eng::ScrollRect* scroll = scrollRect.get()) {
        // The tween may outlive the scroll view, so both functions test the Ref before using it.
        eng::Ref<eng::ScrollRect> ref(scroll);
        eng::Tweens::To([ref] { return ref ? ref->horizontalNormalizedPosition() : 0.f; },
                        [ref](float v) {
                            if (ref) ref->setHorizontalNormalizedPosition(v);
                        },
                        0.f, 1.f)
            .SetTarget(scroll);
    }
}

void CharacterSelect::UpdateState() {
    for (CharacterSelectCell* cell : Cells()) UpdateStateCell(*cell);
}

void CharacterSelect::UpdateStateCell(CharacterSelectCell& cell) {
    const bool unlocked = IsUnlocked(cell.characterModel);
    const std::vector<CharacterSelectCell*> cells = Cells();
    // With nothing stored the first cell counts as in use: for cells A and B, InUse("A") returns
    // "A", so A is marked and B is not.
    const std::string inUse = InUse(cells.empty() ? std::string() : cells.front()->characterModel);
    const bool isInUse = inUse == cell.characterModel;
    const bool isSelect = selectedCell && selectedCell->characterModel == cell.characterModel;
    cell.UpdateStatus(!unlocked, isSelect, isInUse);
    // Picks a first selection only when there is none. isSelect was worked out above, so this cell
    // shows as selected from the next UpdateState on.
    if (isInUse && !selectedCell) selectedCell = &cell;
}

// Makes the cell's model the one in use, saves it and refreshes cells and buttons. The lock is not
// checked here, so callers that unlock must set the flag first.
void CharacterSelect::UseCharacter(CharacterSelectCell* cell) {
    if (!cell) return;
    if (onCharacterChange.HasListeners()) {
        // With no default list the first cell stands for the default.
        std::string def;
        if (!listSpriteDefault.empty()) def = listSpriteDefault.front();
        else if (const auto cells = Cells(); !cells.empty()) def = cells.front()->characterModel;
        // Raised before the new id is stored, so a listener that reads the preference still gets
        // the former one. Choosing the model already in use raises nothing.
        if (InUse(def) != cell->characterModel) onCharacterChange.Invoke();
    }
    eng::Prefs::SetString(selectId + kInUseKey, cell->characterModel);
    eng::Prefs::Save();
    UpdateState();
    ShowButtons(*cell);
}

// Works from the cell's flags, so UpdateState has to run first. A locked cell with coin 0 offers
// the ad button, a locked one with coin 5 offers none, and an unlocked one offers "use" unless it
// is in use already.
void CharacterSelect::ShowButtons(const CharacterSelectCell& cell) {
    if (gButtonUnlockAds) gButtonUnlockAds->SetActive(cell.isLock && cell.coin < 1);
    // Nothing spends coins on models yet: a coin button would do nothing, so it stays hidden.
    if (gButtonUnlockCoin) gButtonUnlockCoin->SetActive(false);
    if (gButtonUse) gButtonUse->SetActive(!cell.isLock && !cell.isInUse);
}

void CharacterSelect::UnlockSelected() {
    CharacterSelectCell* cell = selectedCell.get();
    if (!cell) return;
    // Must come before UseCharacter, whose UpdateState reads this flag: the other way round the
    // cell would still be shown as locked. UseCharacter also does the saving.
    eng::Prefs::SetInt(selectId + kUnlockKey + cell->characterModel, 1);
    UseCharacter(cell);
    eng::Analytics::Instance().DesignEvent(AnalyticsEventNames::CharacterUnlock(selectId, cell->characterModel), 1.f);
}

void CharacterSelect::OnPreviewUse() {
    CharacterSelectCell* cell = selectedCell.get();
    if (!cell) return;
    UseCharacter(cell);
    eng::Analytics::Instance().DesignEvent(AnalyticsEventNames::CharacterSelect(selectId, cell->characterModel), 1.f);
}

void CharacterSelect::OnPreviewUnlockWithAds() {
    CharacterSelectCell* cell = selectedCell.get();
    if (!cell) return;
    // A cell tied to an event opens that event's scene and plays no ad; its model stays locked
    // here.
    if (!cell->eventId.empty()) {
        if (SceneController* scene = eng::FindObjectOfType<SceneController>()) scene->LoadScene(cell->eventId);
        else eng::Log::Error("NOT FOUND SceneController in scene");
        return;
    }
    // The ad ends later, perhaps after this panel is gone. The unlock is then skipped, but the
    // loading cover is still taken away.
    eng::Ref<CharacterSelect> self(this);
    auto success = [self] {
        if (CharacterSelect* s = self.get()) s->UnlockSelected();
        if (AlphaLoading* loading = AlphaLoading::Instance()) loading->EndLoading(0.5f);
    };
    auto fail = [] {
        if (ToastManager* toasts = ToastManager::Instance()) toasts->showToast(kNoAdsText);
    };
    if (AdsManager* ads = AdsManager::ins.get()) ads->ShowRewardedAd(success, fail, nullptr, true);
    else fail();
}

// ---------------------------------------------------------------- previews

void CharacterSelect::OnCellClick(CharacterSelectCell* cell) {
    if (!cell) return;
    if (tCharacterShow)
        for (eng::Transform* child : tCharacterShow->transform().children()) eng::Object::Destroy(child->gameObject());
    // Stops the routine of an earlier tap, so a slower one cannot put its preview up after this
    // one.
    StopRoutine(previewRoutine);
    previewRoutine = StartRoutine(OnCellClickCor(eng::Ref<CharacterSelectCell>(cell)));
}

eng::GameObject* CharacterSelect::Preview() const {
    if (!tCharacterShow) return nullptr;
    for (eng::Transform* child : tCharacterShow->transform().children())
        if (!child->gameObject()->IsDestroyed()) return child->gameObject();
    return nullptr;
}

// The folder picks the loader: "notes" for note skins, "maps" for stages, anything else for
// singers. Returns null when the load yields nothing.
eng::GameObject* CharacterSelect::MakePreview(const std::string& path) {
    eng::GameObject* parent = tCharacterShow ? tCharacterShow.get() : gameObject();
    if (templateFolder == "notes") {
        if (auto skin = NoteSkinData::Load(path)) return skin->Instantiate(parent)->gameObject();
    } else if (templateFolder == "maps") {
        if (auto stage = MapData::Load(path)) return stage->Instantiate(parent)->gameObject();
    } else if (auto singer = CharacterData::Load(path)) {
        return singer->Instantiate(parent)->gameObject();
    }
    return nullptr;
}

eng::Routine CharacterSelect::OnCellClickCor(eng::Ref<CharacterSelectCell> cell) {
    const std::string path = templateFolder + "/" + (cell ? cell->characterModel : std::string());
    // In the background the load finishes on a later frame, so a second tap can overtake it.
    if (isLoadAsync) co_await eng::WaitFrame{};
    // Tested after the wait, during which the cell may have been destroyed.
    if (!cell) co_return;
    // An id that fails the check is never loaded and ends in the same error as a missing model.
    // Returning there leaves selectedCell and the buttons as they were.
    eng::GameObject* preview = StageContent::IsSafeResourceId(cell->characterModel) ? MakePreview(path) : nullptr;
    if (!preview) {
        eng::Log::Error("Character selection khong ton tai trong Resources/" + templateFolder +
                        ". Kiem tra lai id cua nhan vat trong CharacterSelectCell->characterModel");
        co_return;
    }
    eng::Transform& t = preview->transform();
    const glm::vec3 ownPosition = t.localPosition();
    t.setLocalEulerAngles({0.f, 0.f, 0.f});
    t.setLocalPosition(isResetPosition ? glm::vec3(0.f) : ownPosition);
    // A preview is told apart by the component on its root: singer, stage or note skin, each with
    // its own preparation.
    if (auto* singer = preview->GetComponent<Character>()) {
        AddPreviewBeat(preview);
        const float s = singer->characterSelectionScale;
        t.setLocalScale({s, s, s});
        if (auto* first = preview->GetComponentInChildren<eng::SpriteRenderer>(true)) first->sortingOrder = kSingerOrder;
    }
    if (auto* stage = preview->GetComponent<MapData>()) {
        // Only the stage itself is on show, so the characters standing on it are hidden.
        for (Character* c : {stage->myPlayer.get(), stage->partnerPlayer.get(), stage->opPlayer.get()})
            if (c) c->gameObject()->SetActive(false);
        RaiseOrders(preview, kRaisedOrder);
    }
    if (auto* theme = preview->GetComponent<NoteThemeData>()) {
        RaiseOrders(preview, kRaisedOrder);
        AddNoteHeads(*theme);
    }
    if (isResetPosition) t.setLocalPosition(glm::vec3(0.f));
    t.setLocalEulerAngles({0.f, 0.f, 0.f});
    // Multiplies the scale set so far: a singer at 0.8 with a customScale of 1.5 ends at 1.2.
    t.setLocalScale(t.localScale() * customScale);

    // Set before UpdateState, which marks the selected cell by comparing with it and refreshes the
    // flags the buttons below read.
    selectedCell = cell;
    UpdateState();
    if (gButtonUnlockAds) {
        gButtonUnlockAds->SetActive(cell->isLock && cell->coin < 1);
        // The label tells the two ways to unlock apart, matching OnPreviewUnlockWithAds: "FREE"
        // for an ad, "EVENT" for a cell that leads to an event scene.
        if (auto* label = gButtonUnlockAds->GetComponentInChildren<eng::Text>(true))
            label->setText(cell->eventId.empty() ? "FREE" : "EVENT");
        if (eng::Transform* inUse = gButtonUnlockAds->transform().Find("InUse"))
            inUse->gameObject()->SetActive(cell->eventId.empty());
    }
    if (gButtonUnlockCoin) gButtonUnlockCoin->SetActive(false);
    if (tCoinNumber) tCoinNumber->setText(std::to_string(cell->coin));
    if (tName) tName->setText(cell->characterName);
    if (tDescription) tDescription->setText(cell->characterDescription);
    if (gButtonUse) gButtonUse->SetActive(!cell->isLock && !cell->isInUse);
    eng::Resources::ReleaseUnused();
}

}  // namespace bb
