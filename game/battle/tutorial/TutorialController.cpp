#include "game/battle/tutorial/TutorialController.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <utility>

#include "engine/input/Input.h"
#include "engine/render/sprites/SpriteRenderer.h"
#include "engine/ui/input/EventSystem.h"
#include "engine/ui/text/Text.h"
#include "engine/ui/widgets/Image.h"
#include "game/battle/flow/GameController.h"
#include "game/battle/highway/BoxBase.h"
#include "game/battle/judge/BattleInput.h"
#include "game/battle/stage/characters/Character.h"
#include "game/battle/stage/content/MapData.h"
#include "game/screens/dialog/Dialog.h"
#include "game/state/common/AppConstants.h"
#include "game/state/catalogue/LevelController.h"
#include "game/state/scene/SceneObjectPool.h"

namespace bb {

namespace {

// The dialogue box's portraits show the faces of the battle's singers that have one.
void ShowSingerFaces(const GameController* battle, Dialog& dialog) {
    const MapData* stage = battle ? battle->mapData.get() : nullptr;
    if (!stage) return;
    const LevelController* level = LevelController::ins.get();
    const bool swapped = level && level->isSwapCharacter;
    auto show = [stage, swapped](eng::GameObject* portrait, bool playerSide) {
        eng::Image* image = portrait ? portrait->GetComponent<eng::Image>() : nullptr;
        const Character* singer = (playerSide != swapped) ? stage->myPlayer.get() : stage->opPlayer.get();
        if (!image || !singer || !singer->icon) return;
        image->setSprite(singer->icon);
        image->setColor(eng::Colors::White);
        image->preserveAspect = true;
    };
    show(dialog.myPlayer.get(), true);
    show(dialog.opPlayer.get(), false);
}

}  // namespace

void TutorialController::Start() {
    // Added by the battle to its own object.
    battle_ = GetComponent<GameController>();
    // The program registers the hints once; a fresh set of resources may not have them yet.
    if (!ObjectTemplate::Load(kDialogueTemplate)) RegisterBuiltIn();
    AppConstants::OPPONENT_NOTES_IN_TUTORIAL = 0;
    GameController* battle = battle_.get();
    if (!battle) return;
    dialogueBox_ = MakeDialogueBox();
    PrepareDialogueBox();
    MakeSpareHints();
    eng::Ref<TutorialController> self(this);
    touchSub_ = battle->onTouchBox.Subscribe([self](BoxBase* note) {
        if (self) self->OnTouchBox(note);
    });
    missSub_ = battle->onMissOrWrongTapBox.Subscribe([self](BoxBase* note) {
        if (self) self->OnMissOrWrongTap(note);
    });
    // In the battle's frame, before the touches: a note that reaches the line in the frame a
    // key goes down still gets its lesson, and the key then plays it on time.
    placedSub_ = battle->onNotesPlaced.Subscribe([self] {
        if (self) self->CheckNotes();
    });
}

void TutorialController::OnDestroy() {
    if (GameController* battle = battle_.get()) {
        battle->onTouchBox.Unsubscribe(touchSub_);
        battle->onMissOrWrongTapBox.Unsubscribe(missSub_);
        battle->onNotesPlaced.Unsubscribe(placedSub_);
    }
    touchSub_ = missSub_ = placedSub_ = 0;
    RemoveAllHints();
    for (Hint& spare : spareHints_)
        if (spare.object) eng::Object::Destroy(spare.object.get());
    spareHints_.clear();
    if (dialogueBox_) {
        if (Dialog* dialog = dialogueBox_->GetComponentInChildren<Dialog>(true)) dialog->onClosed.Unsubscribe(closedSub_);
        eng::Object::Destroy(dialogueBox_.get());
    }
    closedSub_ = 0;
}

// ---------------------------------------------------------------- per frame

void TutorialController::CheckNotes() {
    GameController* battle = battle_.get();
    // Only a song in play: a finished or lost one is past teaching, and PauseTutorial would
    // not hold it anyway.
    if (!battle || battle->gameState != GameState::PLAYING) return;
    CheckTapNotes(*battle);
    CheckHoldNotes(*battle);
}

void TutorialController::CheckTapNotes(GameController& battle) {
    // A copy: the pool may change while hints are made.
    std::vector<eng::Ref<eng::GameObject>>& notes = notesScratch_;
    // Room for the whole pool, filled while the song loaded, so more notes on screen grow nothing.
    notes.reserve(battle.boxSquarePool.freeObjects.size() + battle.boxSquarePool.inUseObjects.size());
    notes.assign(battle.boxSquarePool.inUseObjects.begin(), battle.boxSquarePool.inUseObjects.end());
    for (const eng::Ref<eng::GameObject>& object : notes) {
        BoxBase* note = object ? object->GetComponent<BoxBase>() : nullptr;
        if (!note || !object->activeInHierarchy()) continue;
        if (!note->isOpponent) {
            // A missed note can no longer be hit, so a pause on it would never end.
            if (note->isTouched || !note->IsMustTouch() || note->isTriggerMissed) continue;
            // The note waits on the line itself, where a tap on it is right on time.
            if (!battle.IsBoxOverLine(note, 0.f)) continue;
            battle.PauseTutorial();
            // Every note of a chord gets its own hand; a note keeps the one it has.
            if (!HasHintFor(note)) ShowHint(kHandTemplate, note->transform().position().x, note);
            continue;
        }
        // Hidden opponent notes (spawned before the switch) are not pointed at.
        if (isOpponentHintShown_ || AppConstants::OPPONENT_NOTES_IN_TUTORIAL < 1 || !note->isShowNote) continue;
        if (!battle.IsBoxTouchLine(note)) continue;
        isOpponentHintShown_ = true;
        battle.PauseTutorial();
        const int warning = ShowHint(kWarningTemplate, note->transform().position().x, note);
        eng::Ref<eng::SpriteRenderer> head = note->icon;
        const int oldOrder = head ? head->sortingOrder : 0;
        if (head) head->sortingOrder = kHighlightedHeadOrder;
        OpenDialogue("", {warning, head, oldOrder, nullptr});
    }
}

void TutorialController::CheckHoldNotes(GameController& battle) {
    if (isLongNoteHintShown_) return;
    std::vector<eng::Ref<eng::GameObject>>& notes = notesScratch_;
    notes.reserve(battle.boxSquareLongPool.freeObjects.size() + battle.boxSquareLongPool.inUseObjects.size());
    notes.assign(battle.boxSquareLongPool.inUseObjects.begin(), battle.boxSquareLongPool.inUseObjects.end());
    for (const eng::Ref<eng::GameObject>& object : notes) {
        BoxBase* note = object ? object->GetComponent<BoxBase>() : nullptr;
        if (!note || !object->activeInHierarchy() || note->isOpponent) continue;
        if (note->isTouched || !note->IsMustTouch() || note->isTriggerMissed) continue;
        // Its head on the line: a press while the box is open is on time, not a miss above it.
        if (!battle.IsBoxOverLine(note, 0.f)) continue;
        isLongNoteHintShown_ = true;
        battle.PauseTutorial();
        const int hand = ShowHint(kHandTemplate, note->transform().position().x, note);
        OpenDialogue(kLongNoteTextId, {hand, nullptr, 0, note});
        return;
    }
}

void TutorialController::StartHoldUnderHeldFinger(GameController& battle, BoxBase& hold) {
    if (hold.isTouched || hold.isTriggerMissed || !hold.gameObject()->activeInHierarchy()) return;
    const eng::GameObject* container = battle.GetBoxsContainer(hold.isNoteDownToUp);
    const float containerY = container ? container->transform().localPosition().y : 0.f;
    for (const eng::Touch& touch : eng::Input::touches()) {
        if (touch.phase == eng::TouchPhase::Ended || touch.phase == eng::TouchPhase::Canceled) continue;
        if (eng::EventSystem::IsTouchOverUI(touch.fingerId)) continue;
        glm::vec3 world{0.f};
        if (!BattleInput::ScreenToWorld(battle, touch.position, world)) continue;
        if (battle.GetLanePress(world.x) != hold.lane) continue;
        battle.TouchBox(&hold, 0, {world.x, std::abs(containerY - world.y), 0.f}, {world.x, world.y});
        if (hold.isTouched) battle.touchedBoxes.emplace_back(&hold);
        return;
    }
}

// ---------------------------------------------------------------- the battle's events

void TutorialController::OnTouchBox(BoxBase*) {
    GameController* battle = battle_.get();
    if (!battle || battle->gameState != GameState::PAUSE_TUTORIAL) return;
    battle->ResumeTutorial();
    // Every marker goes, not just the last one: a chord shows one hand per note.
    RemoveAllHints();
    AppConstants::OPPONENT_NOTES_IN_TUTORIAL = 1;
}

void TutorialController::OnMissOrWrongTap(BoxBase*) {
    GameController* battle = battle_.get();
    if (isWrongTapHintShown_ || !battle || battle->gameState != GameState::PLAYING) return;
    isWrongTapHintShown_ = true;
    battle->PauseTutorial();
    const int warning = ShowHint(kWarningTemplate, 0.f, nullptr);
    OpenDialogue(kWrongTapTextId, {warning, nullptr, 0, nullptr});
}

// ---------------------------------------------------------------- hints

float TutorialController::TapAreaY() const {
    const GameController* battle = battle_.get();
    if (battle && battle->tTapArea) return battle->tTapArea->transform().position().y;
    return AppConstants::TAP_LINE_Y;
}

bool TutorialController::HasHintFor(const BoxBase* note) const {
    return std::any_of(hints_.begin(), hints_.end(),
                       [note](const Hint& h) { return h.object && h.note && h.note.get() == note; });
}

eng::GameObject* TutorialController::MakeHint(const char* templateName) {
    std::shared_ptr<ObjectTemplate> prefab = ObjectTemplate::Load(templateName);
    eng::GameObject* object = prefab ? prefab->Instantiate() : nullptr;
    if (!object) eng::Log::Warning(std::string("TutorialController :: no hint \"") + templateName + "\"");
    return object;
}

void TutorialController::MakeSpareHints() {
    // A chord shows a hand per note; the warnings come one at a time, beside at most one hand.
    for (int i = 0; i < GameController::kLaneCount; ++i)
        if (eng::GameObject* hand = MakeHint(kHandTemplate)) PutAway({hand, nullptr, kHandTemplate, 0});
    for (int i = 0; i < 2; ++i)
        if (eng::GameObject* warning = MakeHint(kWarningTemplate)) PutAway({warning, nullptr, kWarningTemplate, 0});
    // RemoveAllHints trades the two lists, so both get the room.
    hints_.reserve(spareHints_.size());
    hintsScratch_.reserve(spareHints_.size());
}

void TutorialController::PutAway(Hint hint) {
    if (!hint.object) return;
    hint.object->SetActive(false);
    hint.note = nullptr;
    hint.id = 0;
    spareHints_.push_back(std::move(hint));
}

int TutorialController::ShowHint(const char* templateName, float x, BoxBase* note) {
    // A hidden one of its kind when there is one, else a new one.
    eng::GameObject* object = nullptr;
    for (std::size_t i = spareHints_.size(); i-- > 0;) {
        Hint& spare = spareHints_[i];
        if (!spare.object || std::strcmp(spare.templateName, templateName) != 0) continue;
        object = spare.object.get();
        spareHints_.erase(spareHints_.begin() + static_cast<std::ptrdiff_t>(i));
        break;
    }
    if (object) {
        object->SetActive(true);
    } else if (!(object = MakeHint(templateName))) {
        return 0;
    }
    object->transform().setPosition({x, TapAreaY(), 0.f});
    const int id = ++lastHintId_;
    hints_.push_back({object, note, templateName, id});
    return id;
}

void TutorialController::RemoveHint(int id) {
    if (id == 0) return;
    for (std::size_t i = 0; i < hints_.size(); ++i) {
        if (hints_[i].id != id) continue;
        Hint hint = std::move(hints_[i]);
        hints_.erase(hints_.begin() + static_cast<std::ptrdiff_t>(i));
        PutAway(std::move(hint));
        return;
    }
}

void TutorialController::RemoveAllHints() {
    // Taken out first: hiding one runs its OnDisable, which may come back here.
    std::vector<Hint>& shown = hintsScratch_;
    shown.swap(hints_);
    for (Hint& h : shown) PutAway(std::move(h));
    shown.clear();
}

std::vector<eng::GameObject*> TutorialController::ShownHints() const {
    std::vector<eng::GameObject*> out;
    for (const Hint& h : hints_)
        if (h.object) out.push_back(h.object.get());
    return out;
}

eng::GameObject* TutorialController::MakeDialogueBox() {
    std::shared_ptr<ObjectTemplate> prefab = ObjectTemplate::Load(kDialogueTemplate);
    eng::GameObject* box = prefab ? prefab->Instantiate() : nullptr;
    Dialog* dialog = box ? box->GetComponentInChildren<Dialog>(true) : nullptr;
    if (!dialog) {
        if (box) eng::Object::Destroy(box);
        return nullptr;
    }
    boxTextId_ = dialog->dialogTextId;
    box->SetActive(false);
    return box;
}

void TutorialController::PrepareDialogueBox() {
    Dialog* dialog = dialogueBox_ ? dialogueBox_->GetComponentInChildren<Dialog>(true) : nullptr;
    if (!dialog) return;
    for (const std::string& id : {boxTextId_, std::string(kLongNoteTextId), std::string(kWrongTapTextId)}) {
        dialog->Prepare("maps/" + id);
        dialoguePath_.reserve(dialoguePath_.size() + id.size() + 5);
        dialog->dialogTextId.reserve(id.size());
    }
    dialoguePath_.reserve(dialoguePath_.capacity() * 2);
    // The box's other labels ("tap to continue") show for the first time with it.
    for (eng::Text* label : dialogueBox_->GetComponentsInChildren<eng::Text>(true)) label->Reserve(label->text().size());
    eng::Ref<TutorialController> self(this);
    closedSub_ = dialog->onClosed.Subscribe([self] {
        if (self) self->DialogueClosed();
    });
}

void TutorialController::OpenDialogue(std::string_view textId, DialogueClose closed) {
    if (!dialogueBox_) {
        dialogueBox_ = MakeDialogueBox();
        PrepareDialogueBox();
    }
    dialogueClose_ = std::move(closed);
    eng::GameObject* box = dialogueBox_.get();
    Dialog* dialog = box ? box->GetComponentInChildren<Dialog>(true) : nullptr;
    if (!dialog) {
        // Nothing the player could close: the pause must not wait for it.
        eng::Log::Error(std::string("TutorialController :: \"") + kDialogueTemplate + "\" made no dialogue box");
        DialogueClosed();
        return;
    }
    box->SetActive(true);
    dialog->dialogTextId.assign(textId.empty() ? std::string_view(boxTextId_) : textId);
    ShowSingerFaces(battle_.get(), *dialog);
    dialoguePath_.assign("maps/");
    dialoguePath_.append(dialog->dialogTextId);
    dialog->Load(dialoguePath_, nullptr);
}

void TutorialController::DialogueClosed() {
    // Hidden, kept for the next dialogue, before what follows may open that one.
    if (dialogueBox_) dialogueBox_->SetActive(false);
    DialogueClose closed = std::move(dialogueClose_);
    dialogueClose_ = {};
    if (closed.head) closed.head->sortingOrder = closed.headOrder;
    GameController* battle = battle_.get();
    if (battle) battle->ResumeTutorial();
    RemoveHint(closed.hint);
    // The player did as told and held the lane while reading.
    if (battle && closed.hold) StartHoldUnderHeldFinger(*battle, *closed.hold);
}

}  // namespace bb
