#pragma once
// Base of every scene's main controller (home, mode select, song lists, event, challenge and
// the battle controllers): the scene names, the change of scene behind the loading overlay,
// the start of a song from a menu, and the interstitial gate in front of a scene's activation.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Core.h"
#include "game/music/events/DoTrigger.h"
#include "game/state/catalogue/GameMode.h"
#include "game/state/scene/SceneNames.h"
#include "game/state/catalogue/Song.h"

namespace bb {

class SceneController : public eng::Component {
public:
    static constexpr const char* SCENE_HOME = SceneNames::SCENE_HOME;
    static constexpr const char* SCENE_MODE_SELECT = SceneNames::SCENE_MODE_SELECT;
    static constexpr const char* SCENE_LEVEL_SELECT = SceneNames::SCENE_LEVEL_SELECT;
    static constexpr const char* SCENE_LEVEL_SELECT_TWO_DUELER = SceneNames::SCENE_LEVEL_SELECT_TWO_DUELER;
    static constexpr const char* SCENE_GAME = SceneNames::SCENE_GAME;
    static constexpr const char* SCENE_GAME_NOTE_UP = SceneNames::SCENE_GAME_NOTE_UP;
    static constexpr const char* SCENE_GAME_TWO_DUELER = SceneNames::SCENE_GAME_TWO_DUELER;
    static constexpr const char* SCENE_GAME_CHALLENGE = SceneNames::SCENE_GAME_CHALLENGE;
    static constexpr const char* SCENE_GAME_SKY_STEP = SceneNames::SCENE_GAME_SKY_STEP;
    static constexpr const char* SCENE_LEVEL_SELECT_SKY_STEP = SceneNames::SCENE_LEVEL_SELECT_SKY_STEP;
    static constexpr const char* SCENE_LEVEL_SELECT_SHOTTING_GAME = SceneNames::SCENE_LEVEL_SELECT_SHOTTING_GAME;
    static constexpr const char* SCENE_GAME_SHOTTING_GAME = SceneNames::SCENE_GAME_SHOTTING_GAME;
    static constexpr const char* SCENE_CHALLENGE = SceneNames::SCENE_CHALLENGE;

    static constexpr const char* kConfirmSound = "confirmMenu";
    static constexpr const char* kLoadAssetFailText = "Load asset fail, please try again!";

    // The stage triggers fired, in order, when the scene is left; gone ones are skipped.
    std::vector<eng::Ref<DoTrigger>> listTrigger;
    // Seconds between leaving (sound, triggers) and the loading overlay; set per scene.
    float delayTimeBeforeLoading = 0.f;
    // Seconds the overlay shows before the scene may activate.
    float delayLoadingTime = 1.f;
    // A scene change or song start is under way; further requests are dropped.
    bool isChangingScene = false;
    // The next scene, loading in the background with its activation held back.
    std::shared_ptr<eng::SceneLoadOperation> sceneLoadOperation;

    // Starts the change to that scene (ignored while another change is under way).
    void LoadScene(const std::string& name);
    // Starts a song from a menu; callers run it as a routine (on this or another component).
    eng::Routine StartSongRoutine(SongPtr song, GameMode gameMode, DifficultMode difficulty, bool isTryWeek);
    // The active scene again, at once.
    void ReloadScene();

    // Lets `operation` activate: at once below the configured launch count, otherwise after an
    // interstitial closes or reports that none was shown.
    static void AllowActivationAfterInterstitial(const std::shared_ptr<eng::SceneLoadOperation>& operation);

protected:
    // Rebuilds the song list a notes-upward song left behind and resets the note direction.
    // The battle controllers replace it with their own.
    void Awake() override;

    void FireTriggers();
    static void PlayConfirmSound();

private:
    eng::Routine LoadSceneRoutine(std::string name);
    // The background load of `name`, activation held back; null (logged) when it cannot start.
    std::shared_ptr<eng::SceneLoadOperation> StartBackgroundLoad(const std::string& name);
};

}  // namespace bb
