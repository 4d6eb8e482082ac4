#include "game/screens/dialog/AnimationTool.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>
#include <utility>

#include "engine/audio/AudioClip.h"
#include "engine/core/scene/Resources.h"
#include "game/battle/camera/CameraDirector.h"
#include "game/battle/flow/GameController.h"
#include "game/battle/hud/bars/PlayerHealth2.h"
#include "game/battle/stage/characters/Character.h"
#include "game/battle/stage/content/MapData.h"
#include "game/battle/stage/content/NoteMappingData.h"
#include "game/modes/textgame/TextGameController.h"
#include "game/music/sound/AudioManager2.h"
#include "game/progression/ActionEvent.h"
#include "game/progression/AnimationActionActivity.h"
#include "game/progression/GameActivityCenter.h"
#include "game/state/scene/GameStatic.h"
#include "game/state/catalogue/LevelController.h"

namespace bb {

namespace {

bool Swapped() {
    const LevelController* level = LevelController::ins.get();
    return level && level->isSwapCharacter;
}

std::string Trimmed(const std::string& text) {
    const std::size_t first = text.find_first_not_of(" \t\r\n");
    if (first == std::string::npos) return "";
    return text.substr(first, text.find_last_not_of(" \t\r\n") - first + 1);
}

// A decimal number with "." whatever the C locale says; from_chars never reads the locale.
bool ParseNumber(const std::string& text, float& out) {
    const std::string t = Trimmed(text);
    const char* begin = t.data();
    const char* end = t.data() + t.size();
    if (begin != end && *begin == '+') ++begin;
    float value = 0.f;
    auto [ptr, ec] = std::from_chars(begin, end, value);
    if (ec != std::errc() || ptr != end || !std::isfinite(value)) return false;
    out = value;
    return true;
}

}  // namespace

// ---------------------------------------------------------------- where the battle is

GameController* AnimationTool::Battle() {
    GameStatic* hub = GameStatic::ins.get();
    return hub ? hub->gameController.get() : nullptr;
}

MapData* AnimationTool::Stage() {
    GameController* battle = Battle();
    return battle ? battle->mapData.get() : nullptr;
}

eng::GameObject* AnimationTool::StageChild(const std::string& name) {
    MapData* stage = Stage();
    if (!stage || name.empty()) return nullptr;
    eng::Transform* found = stage->gameObject()->transform().Find(name);
    if (!found) eng::Log::Warning("AnimationTool :: no object under the stage :: " + name);
    return found ? found->gameObject() : nullptr;
}

Character* AnimationTool::GetPlayerCharacter(const MapData& stage) {
    return Swapped() ? stage.opPlayer.get() : stage.myPlayer.get();
}

Character* AnimationTool::GetOpponentCharacter(const MapData& stage) {
    return Swapped() ? stage.myPlayer.get() : stage.opPlayer.get();
}

// ---------------------------------------------------------------- camera

void AnimationTool::FocusCharacter(int who) {
    GameController* battle = Battle();
    MapData* stage = Stage();
    if (!battle || !stage) return;
    Character* character = who == 0 ? stage->partnerPlayer.get()
                           : who == 1 ? GetPlayerCharacter(*stage)
                                      : GetOpponentCharacter(*stage);
    battle->FocusCharacter(character);
}

void AnimationTool::LockFocusCharacter() {
    if (GameController* battle = Battle()) battle->LockFocusCharacter();
}

void AnimationTool::UnlockFocusCharacter() {
    if (GameController* battle = Battle()) battle->UnlockFocusCharacter();
}

void AnimationTool::FocusSceneObject(eng::GameObject* object) {
    if (GameController* battle = Battle()) battle->FocusObject(object);
}

void AnimationTool::UnFocusSceneObjectIn(float seconds) {
    if (GameController* battle = Battle()) battle->SetTimeCameraFocusObject(seconds);
}

bool AnimationTool::ParseZoom(const std::string& text, float& a, float& b) {
    const std::size_t colon = text.find(':');
    if (colon == std::string::npos) return false;
    float first = 0.f, second = 0.f;
    if (!ParseNumber(text.substr(0, colon), first) || !ParseNumber(text.substr(colon + 1), second)) return false;
    a = first;
    b = second;
    return true;
}

void AnimationTool::SetCameraZoom(const std::string& zoomAndSeconds) {
    float zoom = 0.f, seconds = 0.f;
    if (!ParseZoom(zoomAndSeconds, zoom, seconds)) {
        eng::Log::Warning("AnimationTool :: not \"zoom:seconds\" :: " + zoomAndSeconds);
        return;
    }
    if (GameController* battle = Battle()) battle->SetCameraZoom(zoom, seconds);
}

void AnimationTool::SetMapZoom(const std::string& zoomAndSeconds) {
    float zoom = 0.f, seconds = 0.f;
    if (!ParseZoom(zoomAndSeconds, zoom, seconds)) {
        eng::Log::Warning("AnimationTool :: not \"zoom:seconds\" :: " + zoomAndSeconds);
        return;
    }
    if (GameController* battle = Battle()) battle->SetMapZoom(zoom, seconds);
}

// ---------------------------------------------------------------- singers

void AnimationTool::ChangeMyPlayer(std::shared_ptr<eng::AnimatorController> controller) {
    eng::Log::Info("Change my player");
    if (MapData* stage = Stage())
        if (Character* c = GetPlayerCharacter(*stage)) c->ChangeAnimator(std::move(controller));
}

void AnimationTool::ChangeOpponentPlayer(std::shared_ptr<eng::AnimatorController> controller) {
    eng::Log::Info("ChangeOpponentPlayer");
    if (MapData* stage = Stage())
        if (Character* c = GetOpponentCharacter(*stage)) c->ChangeAnimator(std::move(controller));
}

void AnimationTool::ChangePartnerPlayer(std::shared_ptr<eng::AnimatorController> controller) {
    eng::Log::Info("ChangePartnerPlayer");
    if (MapData* stage = Stage())
        if (Character* c = stage->partnerPlayer.get()) c->ChangeAnimator(std::move(controller));
}

void AnimationTool::ChangeMyPlayerInMap(const std::string& name) { ChangeMyPlayerInMap(StageChild(name)); }
void AnimationTool::ChangeOpPlayerInMap(const std::string& name) { ChangeOpPlayerInMap(StageChild(name)); }

void AnimationTool::ChangeMyPlayerInMap(eng::GameObject* object) {
    if (MapData* stage = Stage()) stage->ChangeMyPlayerInMap(object);
}

void AnimationTool::ChangeOpPlayerInMap(eng::GameObject* object) {
    if (MapData* stage = Stage()) stage->ChangeOpPlayerInMap(object);
}

void AnimationTool::ChangePartnerInMap(eng::GameObject* object) {
    if (MapData* stage = Stage()) stage->ChangePartnerInMap(object);
}

// ---------------------------------------------------------------- health and score

void AnimationTool::ChangeBfHealth(float value) {
    if (Swapped()) value = -value;
    if (GameController* battle = Battle()) battle->DecreaseHP(-value);
}

void AnimationTool::ChangeMainPlayerHealth(float value) {
    if (GameController* battle = Battle()) battle->DecreaseHP(-value);
}

void AnimationTool::SetPlayerHealth2(int value) {
    if (PlayerHealth2* health = PlayerHealth2::ins.get()) health->SetHP(value);
}

void AnimationTool::ChangePlayerHealth2(int delta) {
    if (PlayerHealth2* health = PlayerHealth2::ins.get()) health->Change(delta);
}

void AnimationTool::AddGameScore(int score) {
    if (GameController* battle = Battle()) battle->updateScore(score);
}

void AnimationTool::AddGameScore(float factor) {
    GameController* battle = Battle();
    if (!battle) return;
    // Truncated towards zero, and kept inside an int for any factor a file may hold.
    const double scaled = std::trunc(static_cast<double>(battle->score) * static_cast<double>(factor));
    if (std::isnan(scaled)) return;
    constexpr double kMax = static_cast<double>(std::numeric_limits<int>::max());
    battle->updateScore(static_cast<int>(std::clamp(scaled, -kMax, kMax)));
}

// ---------------------------------------------------------------- the rest of the game

void AnimationTool::ShowTextGameController(int seconds) {
    if (TextGameController* game = TextGameController::ins.get())
        game->Play(static_cast<float>(seconds));
    else
        eng::Log::Info("AnimationTool :: no text game to show :: " + std::to_string(seconds));
}

void AnimationTool::FireActionEvent(std::shared_ptr<ActionEvent> event) {
    if (GameActivityCenter* bus = GameActivityCenter::Instance.get())
        bus->PushActivity(std::make_shared<AnimationActionActivity>(std::move(event)));
}

void AnimationTool::PlaySound(std::shared_ptr<eng::AudioClip> clip) {
    if (!clip) return;
    if (AudioManager2* sound = AudioManager2::Instance()) sound->PlaySFX(std::move(clip), "");
}

void AnimationTool::PlayBGMusic(std::shared_ptr<eng::AudioClip> clip) {
    AudioManager2* sound = AudioManager2::Instance();
    if (!sound) return;
    if (!clip)
        sound->StopBGM();
    else
        sound->PlayBGMusic(std::move(clip), true);
}

void AnimationTool::ChangeListSongWeekStoryMode(const std::string& text) {
    LevelController* level = LevelController::ins.get();
    if (!level || level->gameMode != GameMode::StoryMode) return;
    level->ChangeListSongWeek(text);
    level->needUpdateListSong = true;
}

void AnimationTool::MergeNoteMapping(const NoteMappingData* g, NoteMappingData* s) {
    if (!g || !s) return;
    auto same = [](const NoteMappingItem& a, const NoteMappingItem& b) {
        return a.id == b.id && a.tag == b.tag && a.noteType == b.noteType;
    };
    std::erase_if(s->listRuntime, [&](const NoteMappingItem& row) {
        return std::any_of(g->list.begin(), g->list.end(), [&](const NoteMappingItem& x) { return same(row, x); });
    });
    s->listRuntime.insert(s->listRuntime.end(), g->list.begin(), g->list.end());
}

void AnimationTool::MappingNote(std::shared_ptr<NoteMappingData> mapping) {
    MapData* stage = Stage();
    MergeNoteMapping(mapping.get(), stage ? stage->noteMappingData.get() : nullptr);
}

// ---------------------------------------------------------------- from animation events

void AnimationTool::OnAnimationEvent(const eng::AnimationEvent& e) {
    const std::string& f = e.functionName;
    const std::string& s = e.stringParameter;
    if (f == "FocusCharacter") FocusCharacter(e.intParameter);
    else if (f == "LockFocusCharacter") LockFocusCharacter();
    else if (f == "UnlockFocusCharacter") UnlockFocusCharacter();
    else if (f == "FocusSceneObject") FocusSceneObject(StageChild(s));
    else if (f == "UnFocusSceneObjectIn") UnFocusSceneObjectIn(e.floatParameter);
    else if (f == "SetCameraZoom") SetCameraZoom(s);
    else if (f == "SetMapZoom") SetMapZoom(s);
    else if (f == "ChangeMyPlayer") ChangeMyPlayer(eng::AnimatorController::Load(s));
    else if (f == "ChangeOpponentPlayer") ChangeOpponentPlayer(eng::AnimatorController::Load(s));
    else if (f == "ChangePartnerPlayer") ChangePartnerPlayer(eng::AnimatorController::Load(s));
    else if (f == "ChangeMyPlayerInMap") ChangeMyPlayerInMap(s);
    else if (f == "ChangeOpPlayerInMap") ChangeOpPlayerInMap(s);
    else if (f == "ChangePartnerInMap") ChangePartnerInMap(StageChild(s));
    else if (f == "ChangeBfHealth") ChangeBfHealth(e.floatParameter);
    else if (f == "ChangeMainPlayerHealth") ChangeMainPlayerHealth(e.hasFloat ? e.floatParameter : static_cast<float>(e.intParameter));
    else if (f == "SetPlayerHealth2") SetPlayerHealth2(e.intParameter);
    else if (f == "ChangePlayerHealth2") ChangePlayerHealth2(e.intParameter);
    else if (f == "AddGameScore") {
        if (e.hasFloat) AddGameScore(e.floatParameter);
        else AddGameScore(e.intParameter);
    }
    else if (f == "ShowTextGameController") ShowTextGameController(e.intParameter);
    else if (f == "FireActionEvent") FireActionEvent(std::make_shared<ActionEvent>(s));
    else if (f == "PlaySound") PlaySound(s.empty() ? nullptr : eng::Resources::Load<eng::AudioClip>(s));
    else if (f == "PlayBGMusic") PlayBGMusic(s.empty() ? nullptr : eng::Resources::Load<eng::AudioClip>(s));
    else if (f == "ChangeListSongWeekStoryMode") ChangeListSongWeekStoryMode(s);
    else if (f == "MappingNote") {
        const nlohmann::json json = nlohmann::json::parse(s, nullptr, false);
        if (json.is_discarded()) {
            eng::Log::Warning("AnimationTool :: MappingNote needs a noteMapping object :: " + s);
            return;
        }
        // A run-time mapping changes notes only; its templates come from the stage.
        MappingNote(NoteMappingData::FromJson(json, [](const std::string&) {
            return std::pair<std::shared_ptr<const NoteTemplate>, std::shared_ptr<const NoteTemplate>>{};
        }));
    }
    else eng::Log::Warning("AnimationTool :: no handler named " + f);
}

}  // namespace bb
