#include "game/battle/judge/NoteJudge.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/core/tween/Tween.h"
#include "engine/input/Input.h"
#include "engine/render/animation/Animator.h"
#include "engine/storage/Prefs.h"
#include "game/battle/highway/NoteHighway.h"
#include "engine/ui/input/EventSystem.h"
#include "game/battle/judge/BattleInput.h"
#include "game/battle/highway/BoxBase.h"
#include "game/battle/flow/GameController.h"
#include "game/battle/lucky/LuckyItemManager.h"
#include "game/battle/stage/content/MapData.h"
#include "game/progression/MatchRecorder.h"
#include "game/battle/judge/TapAreaGroupButton.h"
#include "game/battle/props/TouchEffect.h"
#include "game/battle/judge/VoiceTrack.h"
#include "game/screens/SettingController.h"
#include "game/state/common/AppConstants.h"
#include "game/state/catalogue/LevelController.h"

namespace bb {

namespace {

constexpr float kLanePressMove = 0.18f;   // how far a lane's receptor dips on a press
constexpr float kLanePressTime = 0.1f;    // seconds each way

float HalfNote() { return AppConstants::NOTE_SIZE / 2.f; }

// How far past its head a note still counts as under the line: half a note for a tap, the
// body less half a note for a hold.
float NoteReach(const BoxBase& box) { return std::max(HalfNote(), box.sizeY - HalfNote()); }

float LineY(GameController& gc, bool isUpward) {
    eng::Transform* line = gc.GetPerfectArea(isUpward);
    return line ? line->position().y : 0.f;
}

BoxBase* NoteOf(eng::GameObject* object) { return object ? object->GetComponent<BoxBase>() : nullptr; }

// The skin's press animation, when its receptor has one.
void SetPressAnimation(eng::GameObject* receptor, bool pressed, bool loop) {
    auto* animator = receptor->GetComponent<eng::Animator>();
    if (!animator) return;
    if (animator->HasParameter("Loop")) animator->SetBool("Loop", loop);
    if (pressed && animator->HasParameter("Press")) animator->SetTrigger("Press");
}

// A receptor's press: it dips `dip` units and, unless held, comes back.
void PressReceptor(eng::GameObject* receptor, float dip, bool loop, bool returnAfter) {
    if (!receptor) return;
    SetPressAnimation(receptor, true, loop);
    eng::Transform& t = receptor->transform();
    eng::Tweens::Kill(receptor);
    if (returnAfter) {
        eng::Sequence press = eng::Tweens::Sequence();
        press.Append(eng::DOLocalMoveY(t, dip, kLanePressTime));
        press.Append(eng::DOLocalMoveY(t, 0.f, kLanePressTime));
    } else {
        eng::DOLocalMoveY(t, dip, kLanePressTime);
    }
}

void ReleaseReceptor(eng::GameObject* receptor) {
    if (!receptor) return;
    SetPressAnimation(receptor, false, false);
    eng::Tweens::Kill(receptor);
    eng::DOLocalMoveY(receptor->transform(), 0.f, kLanePressTime);
}

eng::GameObject* Receptor(const std::vector<eng::Ref<eng::GameObject>>& list, int lane) {
    if (lane < 0 || static_cast<size_t>(lane) >= list.size()) return nullptr;
    return list[static_cast<size_t>(lane)].get();
}

}  // namespace

// ---------------------------------------------------------------- dispatch

void NoteJudge::HandleTouch() {
    BattleInput::UpdateLaneKeyPoints(battle_);
    if (!BattleInput::hasTouchScreen) {
        BattleInput::HandlePointer(battle_);
        return;
    }
    const std::vector<eng::Touch>& touches = eng::Input::touches();
    if (touches.empty()) {
        // No finger is down: a hold still marked as held lost its finger while the battle was
        // not looking (its lift came in a pause or a dialogue); it ends here, rather than stay
        // held, its lane pressed, for the rest of the song.
        for (const eng::Ref<BoxBase>& box : battle_.touchedBoxes)
            if (box) box->touchEnd();
        battle_.touchedBoxes.clear();
        return;
    }
    // Kept between frames so steady play allocates nothing.
    std::vector<eng::Ref<BoxBase>>& held = heldBuffer_;
    held.clear();
    const eng::GameObject* container = battle_.GetBoxsContainer(battle_.isNoteDownToUp);
    const float containerY = container ? container->transform().localPosition().y : 0.f;

    for (size_t i = 0; i < touches.size(); ++i) {
        const eng::Touch& touch = touches[i];
        // A button over the highway takes its touch.
        if (eng::EventSystem::IsTouchOverUI(touch.fingerId)) continue;
        glm::vec3 world{0.f};
        if (!BattleInput::ScreenToWorld(battle_, touch.position, world)) continue;
        const glm::vec3 point{world.x, std::abs(containerY - world.y), 0.f};
        const glm::vec2 sidePoint{world.x, world.y};
        const int index = static_cast<int>(i);

        switch (touch.phase) {
            case eng::TouchPhase::Began: {
                const std::vector<BoxBase*>& hits = battle_.getBoxTouched(point, false, false);
                if (!hits.empty()) {
                    BoxBase* first = hits.front();
                    if (battle_.matchRecorder) battle_.matchRecorder->OnPressedLane(first->lane);
                    battle_.TouchBox(first, 0, point, sidePoint);
                    // Held even when the touch was above the press band: a hold may still follow it.
                    held.emplace_back(first);
                    BoxBase* partner = first->relationshipBox.get();
                    if (partner && !partner->isTouched && partner->IsMustTouch()) {
                        battle_.TouchBox(partner, 0, point, sidePoint);
                        held.emplace_back(partner);
                    }
                }
                battle_.CheckMissPress(sidePoint, held);
                break;
            }
            case eng::TouchPhase::Moved:
            case eng::TouchPhase::Stationary: {
                const std::vector<BoxBase*>& hits = battle_.getBoxTouched(point, true, true);
                for (size_t h = 0; h < hits.size(); ++h) {
                    BoxBase* hit = hits[h];
                    battle_.HoldLongBox(hit, index, point);
                    held.emplace_back(hit);
                    if (BoxBase* partner = hit->relationshipBox.get()) {
                        battle_.HoldLongBox(partner, index, point);
                        // The finger covers both lanes of a linked pair: a partner hold it
                        // follows stays held with it, rather than ending below.
                        if (partner->canTouchLong && !partner->IsTouchEnd()) held.emplace_back(partner);
                    }
                }
                break;
            }
            case eng::TouchPhase::Ended:
            case eng::TouchPhase::Canceled: {
                const std::vector<BoxBase*>& hits = battle_.getBoxTouched(point, false, true);
                for (size_t h = 0; h < hits.size(); ++h) {
                    BoxBase* hit = hits[h];
                    BoxBase* partner = hit->relationshipBox.get();
                    battle_.ReleaseTouchedBox(hit, index);
                    if (partner) battle_.ReleaseTouchedBox(partner, index);
                }
                break;
            }
        }
    }

    // A hold whose finger slid off or lifted elsewhere ends where it is.
    std::vector<eng::Ref<BoxBase>>& touchedBoxes = battle_.touchedBoxes;
    for (size_t i = 0; i < touchedBoxes.size(); ++i) {
        BoxBase* old = touchedBoxes[i].get();
        if (!old) continue;
        const int id = old->boxID;
        const bool stillHeld =
            std::any_of(held.begin(), held.end(), [id](const eng::Ref<BoxBase>& b) { return b && b->boxID == id; });
        if (!stillHeld) old->touchEnd();
    }
    std::swap(touchedBoxes, held);
    held.clear();
}

// ---------------------------------------------------------------- search

const std::vector<BoxBase*>& NoteJudge::getBoxTouched(glm::vec3 point, bool isLongOnly, bool isHold) {
    std::vector<BoxBase*>& found = boxTouchedBuffer_;
    found.clear();
    // The lambdas hold the battle itself, not the judge: one load less per note tested.
    GameController& battle = battle_;
    const glm::vec3 test{point.x, LineY(battle, battle.isNoteDownToUp), point.z};

    auto scan = [&](SceneObjectPool& pool, bool isLong, bool loose) {
        for (const eng::Ref<eng::GameObject>& object : pool.inUseObjects) {
            BoxBase* box = NoteOf(object.get());
            if (!box) continue;
            const bool hit = loose ? (!box->isMustTouchExactly && battle.IsTouchNearBox(test, box, isLong, false))
                                   : battle.IsTouchOnBox(test, box, isLong, isHold);
            if (hit) found.push_back(box);
        }
    };
    auto scanShort = [&](bool loose) {
        scan(battle.boxSquarePool, false, loose);
        for (auto& [key, pool] : battle.specialBoxPoolHash) scan(pool, false, loose);
    };

    if (!isLongOnly) scanShort(false);
    scan(battle.boxSquareLongPool, true, false);
    if (!isHold && found.empty()) {
        if (!isLongOnly) scanShort(true);
        scan(battle.boxSquareLongPool, true, true);
    }
    std::sort(found.begin(), found.end(), [](const BoxBase* a, const BoxBase* b) {
        if (a->priorityCheckTouch != b->priorityCheckTouch) return a->priorityCheckTouch < b->priorityCheckTouch;
        const float ya = a->GetLocalHeight(), yb = b->GetLocalHeight();
        if (ya != yb) return ya < yb;
        return a->boxID < b->boxID;
    });
    return found;
}

bool NoteJudge::IsTouchOnBox(glm::vec3 point, BoxBase* box, bool isLong, bool isHold) {
    if (!box || box->isOpponent) return false;
    if (!(isLong && isHold) && box->isTouched) return false;
    const glm::vec3 at = battle_.noteHighway().BoxWorldPosition(box);
    if (std::abs(point.x - at.x) > BoxBase::SIZE_X) return false;
    return point.y >= at.y - HalfNote() && point.y <= at.y + NoteReach(*box);
}

bool NoteJudge::IsTouchNearBox(glm::vec3 point, BoxBase* box, bool isLong, bool isHold) {
    if (!box || box->isOpponent) return false;
    if (!(isLong && isHold) && box->isTouched) return false;
    const glm::vec3 at = battle_.noteHighway().BoxWorldPosition(box);
    if (std::abs(point.x - at.x) > BoxBase::SIZE_X + BoxBase::EXTRA_X) return false;
    const float tolerance = AppConstants::TOUCH_LINE_TOLERANCE * GetJudgeWindow();
    // A late tap may still find a tap note; a hold's head must not be caught after its reach.
    const float late = box->IsLongNote() ? 0.f : tolerance;
    return point.y >= at.y - tolerance && point.y <= at.y + late + NoteReach(*box);
}

bool NoteJudge::IsPressLine(float worldY) { return worldY <= 0.f; }

// ---------------------------------------------------------------- hits

void NoteJudge::TouchBox(BoxBase* box, int /*touchIndex*/, glm::vec3 /*worldPoint*/, glm::vec2 screenSidePoint) {
    if (!box || !battle_.IsPressLine(screenSidePoint.y)) return;
    if (!box->isOpponent) {
        const eng::GameObject* container = battle_.GetBoxsContainer(box->isNoteDownToUp);
        box->touchedBox(LineY(battle_, box->isNoteDownToUp) - box->GetHeight(),
                        container ? container->transform().localPosition().y : 0.f);
    }
    battle_.lastTouchedBox = box;
    if (battle_.onTouchBox.HasListeners()) battle_.onTouchBox.Invoke(box);
}

void NoteJudge::HoldLongBox(BoxBase* box, int /*touchIndex*/, glm::vec3 /*point*/) {
    if (!box || !box->canTouchLong) return;
    const float distance = box->isNoteDownToUp ? box->GetHeight() - LineY(battle_, true)
                                               : LineY(battle_, false) - box->GetHeight();
    box->longTouchedBox(distance);
}

void NoteJudge::ReleaseTouchedBox(BoxBase* box, int /*touchIndex*/) {
    if (!box) return;
    box->touchEnd();
    battle_.lastTouchedBox.reset();
    std::erase_if(battle_.touchedBoxes, [box](const eng::Ref<BoxBase>& b) { return b.get() == box; });
}

void NoteJudge::TruePressButton(bool /*isOpponent*/) {
    SetVoiceVolume(battle_.musicController.get(), 1.f);
    // (A medium haptic here on a player's hit once the device has haptics.)
    battle_.focusTimer = 0.f;
}

// ---------------------------------------------------------------- wrong taps

void NoteJudge::CheckMissPress(glm::vec2 point, const std::vector<eng::Ref<BoxBase>>& held) {
    // A lucky pickup takes the tap first, at the perfect line's height; taking one is a press.
    if (LuckyItemManager* lucky = LuckyItemManager::ins.get(); lucky && battle_.IsPressLine(point.y)) {
        if (lucky->HandleTouch({point.x, LineY(battle_, battle_.isNoteDownToUp), 0.f}, battle_.isNoteDownToUp)) {
            battle_.PlayTouchAnim(GetLanePress(point.x), battle_.isNoteDownToUp);
            return;
        }
    }
    if (!held.empty() || !battle_.IsPressLine(point.y)) return;
    const int lane = GetLanePress(point.x);
    if (lane < 0 || lane >= GameController::kLaneCount) return;
    if (battle_.matchRecorder) battle_.matchRecorder->OnPressedLane(lane);
    // A tap just after a miss counts for that miss, not as a new fault.
    if (HasMissPressBox(point)) return;
    // While the tutorial holds the song there is no beat to miss: the lane keys that page its
    // dialogue, or a tap beside the hand, only press the lane.
    if (battle_.gameState == GameState::PAUSE_TUTORIAL) {
        battle_.PlayTouchAnim(lane, battle_.isNoteDownToUp);
        return;
    }
    battle_.MissPressButton(lane, battle_.isNoteDownToUp);
}

bool NoteJudge::HasMissPressBox(glm::vec2 /*point*/) {
    eng::GameObject* missed = nullptr;
    battle_.ForEachNoteObjectInUse([&](eng::GameObject* object) {
        if (missed) return;
        BoxBase* box = NoteOf(object);
        if (box && !box->isOpponent && !box->isTouched && battle_.IsBoxPassTouchArea(box)) missed = object;
    });
    if (!missed) return false;
    eng::Log::Info("have box miss press " + missed->name());
    return true;
}

int NoteJudge::GetLanePress(float worldX) {
    const auto& anchors = battle_.GetDefaultBoxPos(battle_.isNoteDownToUp);
    float best = std::numeric_limits<float>::infinity();
    for (const auto& anchor : anchors)
        if (anchor) best = std::min(best, std::abs(worldX - anchor->transform().position().x));
    for (size_t lane = 0; lane < anchors.size(); ++lane)
        if (anchors[lane] && std::abs(worldX - anchors[lane]->transform().position().x) == best)
            return static_cast<int>(lane);
    return -1;
}

void NoteJudge::MissPressButton(int lane, bool isUpward) {
    battle_.PlayTouchAnim(lane, isUpward);
    const LevelController* level = LevelController::ins.get();
    if (level && level->isGhostTapping) return;
    const LuckyItemManager* lucky = LuckyItemManager::ins.get();
    if (lucky && lucky->IsNotLoseHpWhenTouchWrong()) return;
    battle_.MissNote(lane, static_cast<float>(battle_.mapData ? battle_.mapData->hpReduceWhenPressWrong : 1));
}

// ---------------------------------------------------------------- judging

float NoteJudge::GetJudgeWindow() {
    const float base = battle_.baseSpeed > 0.f ? battle_.baseSpeed : AppConstants::BASE_NOTE_SPEED;
    return std::min(AppConstants::MAX_JUDGE_WINDOW, battle_.boxSpeed / base);
}

TouchState NoteJudge::GetTouchRating(BoxBase* box) {
    if (!box) return TouchState::BAD;
    const float window = GetJudgeWindow();
    const float off = std::abs(box->GetHeight() - LineY(battle_, box->isNoteDownToUp));
    if (off <= GameController::PERFECT_WINDOW_RATE * window) return TouchState::PERFECT;
    if (off <= GameController::GOOD_WINDOW_RATE * window) return TouchState::GOOD;
    if (off <= GameController::COOL_WINDOW_RATE * window) return TouchState::COOL;
    return TouchState::BAD;
}

bool NoteJudge::IsBoxPassTouchArea(BoxBase* box) {
    if (!box) return false;
    // Asked of every live note every frame: the heights come from the frame's caches.
    const float areaY = battle_.tTapArea ? TapAreaY() : LineY(battle_, box->isNoteDownToUp);
    return battle_.BoxWorldY(box) + NoteReach(*box) + AppConstants::TOUCH_LINE_TOLERANCE * GetJudgeWindow() < areaY;
}

float NoteJudge::TapAreaY() {
    const long long frame = eng::Time::frameCount();
    if (tapAreaFrame_ != frame) {
        tapAreaY_ = battle_.tTapArea->transform().position().y;
        tapAreaFrame_ = frame;
    }
    return tapAreaY_;
}

// ---------------------------------------------------------------- effects

void NoteJudge::addTouchEffect(BoxBase* box, glm::vec3 position, int lane, const ObjectTemplate* effectTemplate) {
    addTouchEffect(box, position, lane, effectTemplate, box ? box->isNoteDownToUp : battle_.isNoteDownToUp);
}

std::shared_ptr<ObjectTemplate> NoteJudge::TouchEffectTemplate(BoxBase* box, const ObjectTemplate* effectTemplate) const {
    // The note's own effect, else the stage's, else the battle's, else the built-in burst.
    std::shared_ptr<ObjectTemplate> effect;
    if (effectTemplate && box && box->touchEffTemplate.get() == effectTemplate) effect = box->touchEffTemplate;
    if (!effect && battle_.mapData) effect = battle_.mapData->tapEffect;
    if (!effect) effect = battle_.touchEffectTemplate;
    if (!effect) effect = TouchEffect::DefaultTemplate();
    return effect;
}

eng::GameObject* NoteJudge::TakeTouchEffect(const std::shared_ptr<ObjectTemplate>& effect, SceneObjectPool*& effectPool) {
    // One pool per template, found by its template (its key is the effect's id).
    std::map<std::string, SceneObjectPool>& pools = battle_.touchEffectPoolHash;
    effectPool = nullptr;
    for (auto& [id, pool] : pools)
        if (pool.templateObject == effect) effectPool = &pool;
    eng::GameObject* object = effectPool ? effectPool->Get() : nullptr;
    if (!object) {
        object = effect->Instantiate(battle_.worldGame.get());
        if (!object) return nullptr;
        if (!effectPool) {
            const TouchEffect* made = object->GetComponent<TouchEffect>();
            std::string key = made ? made->id : std::string("default");
            // Two templates with one id are kept apart.
            while (pools.count(key) != 0) key += "+";
            effectPool = &pools[key];
            effectPool->templateObject = effect;
        }
        effectPool->AddInUse(object);
    }
    return object;
}

void NoteJudge::FillTouchEffects() {
    if (!SettingController::IsShowNoteSplash()) return;
    const std::shared_ptr<ObjectTemplate> effect = TouchEffectTemplate(nullptr, nullptr);
    std::vector<eng::GameObject*> made;
    SceneObjectPool* effectPool = nullptr;
    // As many as the chart's hits can keep out at once: each stays out for its own time.
    int count = 1;
    for (int i = 0; i < count; ++i) {
        eng::GameObject* object = TakeTouchEffect(effect, effectPool);
        if (!object) break;
        if (i == 0) {
            const TouchEffect* first = object->GetComponent<TouchEffect>();
            count = std::max(battle_.noteHighway().MostHitsWithin(first ? first->time : 1.f), GameController::kLaneCount);
        }
        made.push_back(object);
    }
    // Each back to its pool asleep, as one that has played out.
    if (effectPool)
        for (eng::GameObject* object : made) effectPool->Return(object, false);
}

void NoteJudge::FillLanePresses() {
    // Every lane's press made at once, tapped and held, and dropped before it has moved
    // anything: the tweens' storage is then ready for the song's first chords. A killed press
    // gives its storage back only at the end of the frame, after the press that replaced it
    // was made, and the HUD's tweens of the same size draw on it too: room for a few each.
    constexpr int kPressesPerReceptor = 3;
    std::vector<eng::Tween> tweens;
    std::vector<eng::Sequence> presses;
    for (const auto* list : {&battle_.listTouchEffect, &battle_.listNoteTargetEffect})
        for (const eng::Ref<eng::GameObject>& receptor : *list) {
            if (!receptor) continue;
            eng::Transform& t = receptor->transform();
            const float y = t.localPosition().y;
            for (int i = 0; i < kPressesPerReceptor; ++i) {
                presses.push_back(eng::Tweens::Sequence());
                presses.back().Append(eng::DOLocalMoveY(t, y, kLanePressTime));
                presses.back().Append(eng::DOLocalMoveY(t, y, kLanePressTime));
                tweens.push_back(eng::DOLocalMoveY(t, y, kLanePressTime));
            }
        }
    for (eng::Sequence& press : presses) press.Kill();
    for (eng::Tween& tween : tweens) tween.Kill();
    // The touch lists with room for every finger on a crowded chord: they trade places each
    // frame, so both get it.
    constexpr std::size_t kTouchRoom = 64;
    boxTouchedBuffer_.reserve(kTouchRoom);
    heldBuffer_.reserve(kTouchRoom);
    battle_.touchedBoxes.reserve(kTouchRoom);
}

void NoteJudge::addTouchEffect(BoxBase* box, glm::vec3 position, int lane, const ObjectTemplate* effectTemplate,
                               bool isUpward) {
    if (!SettingController::IsShowNoteSplash()) return;
    const std::shared_ptr<ObjectTemplate> effect = TouchEffectTemplate(box, effectTemplate);
    SceneObjectPool* effectPool = nullptr;
    eng::GameObject* object = TakeTouchEffect(effect, effectPool);
    if (!object) return;
    object->transform().setPosition(position);
    if (auto* touchEffect = object->GetComponent<TouchEffect>()) {
        touchEffect->SetEffectDirection(isUpward);
        touchEffect->Play(lane);
        touchEffect->ReleaseToPoolAfter(effectPool, &battle_, touchEffect->time);
    } else {
        battle_.StartRoutine(battle_.ReleaseToPoolAfter(effectPool, object, 1.f));
    }
}

// ---------------------------------------------------------------- lane animations

void NoteJudge::PlayTouchAnim(int lane, bool isUpward) {
    PressReceptor(Receptor(battle_.listTouchEffect, lane), -kLanePressMove, false, true);
    if (isUpward) PressReceptor(Receptor(battle_.listNoteTargetEffect, lane), kLanePressMove, false, true);
}

void NoteJudge::StartLoopTouchAnim(int lane, bool isUpward) {
    PressReceptor(Receptor(battle_.listTouchEffect, lane), -kLanePressMove, true, false);
    if (isUpward) PressReceptor(Receptor(battle_.listNoteTargetEffect, lane), kLanePressMove, true, false);
}

void NoteJudge::StopLoopTouchAnime(int lane, bool /*isUpward*/) {
    ReleaseReceptor(Receptor(battle_.listTouchEffect, lane));
    ReleaseReceptor(Receptor(battle_.listNoteTargetEffect, lane));
}

void NoteJudge::PlayTouchAnimMiss(int lane, bool /*isUpward*/) {
    PressReceptor(Receptor(battle_.listTouchEffect, lane), -kLanePressMove, false, true);
}

void NoteJudge::CheckAndUpdateTapAreaButtonGroup() {
    TapAreaGroupButton* groups = TapAreaGroupButton::ins.get();
    if (!groups) return;
    // Linked notes near the tap line light the button group of their half of the highway.
    bool left = false, right = false;
    auto look = [&](SceneObjectPool& pool) {
        for (auto& o : pool.inUseObjects) {
            BoxBase* box = o ? o->GetComponent<BoxBase>() : nullptr;
            if (!box || !box->relationshipBox) continue;
            const float y = box->transform().position().y;
            if (!(y > -3.f && y < 1.f)) continue;
            (box->lane <= 1 ? left : right) = true;
        }
    };
    look(battle_.boxSquarePool);
    look(battle_.boxSquareLongPool);
    groups->SetGroupLeftActive(left);
    groups->SetGroupRightActive(right);
}

// ---- GameController's judge operations, forwarded to the NoteJudge

void GameController::HandleTouch() { noteJudge_->HandleTouch(); }
const std::vector<BoxBase*>& GameController::getBoxTouched(glm::vec3 point, bool isLongOnly, bool isHold) {
    return noteJudge_->getBoxTouched(point, isLongOnly, isHold);
}
bool GameController::IsTouchOnBox(glm::vec3 point, BoxBase* box, bool isLong, bool isHold) {
    return noteJudge_->IsTouchOnBox(point, box, isLong, isHold);
}
bool GameController::IsTouchNearBox(glm::vec3 point, BoxBase* box, bool isLong, bool isHold) {
    return noteJudge_->IsTouchNearBox(point, box, isLong, isHold);
}
bool GameController::IsPressLine(float worldY) { return noteJudge_->IsPressLine(worldY); }
void GameController::TouchBox(BoxBase* box, int touchIndex, glm::vec3 worldPoint, glm::vec2 screenSidePoint) {
    noteJudge_->TouchBox(box, touchIndex, worldPoint, screenSidePoint);
}
void GameController::HoldLongBox(BoxBase* box, int touchIndex, glm::vec3 point) {
    noteJudge_->HoldLongBox(box, touchIndex, point);
}
void GameController::ReleaseTouchedBox(BoxBase* box, int touchIndex) { noteJudge_->ReleaseTouchedBox(box, touchIndex); }
void GameController::TruePressButton(bool isOpponent) { noteJudge_->TruePressButton(isOpponent); }
void GameController::CheckMissPress(glm::vec2 point, const std::vector<eng::Ref<BoxBase>>& held) {
    noteJudge_->CheckMissPress(point, held);
}
bool GameController::HasMissPressBox(glm::vec2 point) { return noteJudge_->HasMissPressBox(point); }
int GameController::GetLanePress(float worldX) { return noteJudge_->GetLanePress(worldX); }
void GameController::MissPressButton(int lane, bool isUpward) { noteJudge_->MissPressButton(lane, isUpward); }
float GameController::GetJudgeWindow() { return noteJudge_->GetJudgeWindow(); }
TouchState GameController::GetTouchRating(BoxBase* box) { return noteJudge_->GetTouchRating(box); }
bool GameController::IsBoxPassTouchArea(BoxBase* box) { return noteJudge_->IsBoxPassTouchArea(box); }
void GameController::addTouchEffect(BoxBase* box, glm::vec3 position, int lane, const ObjectTemplate* effectTemplate) {
    noteJudge_->addTouchEffect(box, position, lane, effectTemplate);
}
void GameController::AddTouchEffectFacing(BoxBase* box, glm::vec3 position, int lane,
                                          const ObjectTemplate* effectTemplate, bool isUpward) {
    noteJudge_->addTouchEffect(box, position, lane, effectTemplate, isUpward);
}
void GameController::PlayTouchAnim(int lane, bool isUpward) { noteJudge_->PlayTouchAnim(lane, isUpward); }
void GameController::StartLoopTouchAnim(int lane, bool isUpward) { noteJudge_->StartLoopTouchAnim(lane, isUpward); }
void GameController::StopLoopTouchAnime(int lane, bool isUpward) { noteJudge_->StopLoopTouchAnime(lane, isUpward); }
void GameController::PlayTouchAnimMiss(int lane, bool isUpward) { noteJudge_->PlayTouchAnimMiss(lane, isUpward); }
void GameController::CheckAndUpdateTapAreaButtonGroup() { noteJudge_->CheckAndUpdateTapAreaButtonGroup(); }

}  // namespace bb
