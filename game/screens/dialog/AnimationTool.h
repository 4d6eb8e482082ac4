#pragma once
// Sits on stage and cut-scene objects; the timed events of their animations call its handlers,
// which drive the running battle: camera focus and zoom, singers, health, score, sounds,
// activities, the note mapping and the song list of a story week. Without a battle (or its
// stage, for the stage's parts) a handler does nothing.
//
// From an animator's events (AnimatorController "events") a handler is called by its name with
// the event's arguments:
//   int      FocusCharacter, SetPlayerHealth2, ChangePlayerHealth2, ShowTextGameController,
//            AddGameScore (sets the score), ChangeMainPlayerHealth
//   float    UnFocusSceneObjectIn, ChangeBfHealth, ChangeMainPlayerHealth,
//            AddGameScore (scales the score)
//   string   SetCameraZoom, SetMapZoom ("zoom:seconds"), ChangeListSongWeekStoryMode
//            ("weekId:id1,id2"), FireActionEvent (the event id)
//   string naming an object under the stage: FocusSceneObject, ChangeMyPlayerInMap,
//            ChangeOpPlayerInMap, ChangePartnerInMap
//   string naming a resource: ChangeMyPlayer, ChangeOpponentPlayer, ChangePartnerPlayer (an
//            animator controller), PlaySound, PlayBGMusic (a clip; "" stops the music)
//   string holding a stage file's "noteMapping" object: MappingNote
//   none     LockFocusCharacter, UnlockFocusCharacter
// An unknown name logs a warning.
#include <memory>
#include <string>

#include "engine/core/Core.h"
#include "engine/render/animation/AnimatorController.h"

namespace eng {
class AudioClip;
}

namespace bb {

class ActionEvent;
class Character;
class GameController;
class MapData;
class NoteMappingData;

class AnimationTool : public eng::Component, public eng::IAnimationEventReceiver {
public:
    void FocusCharacter(int who);  // 0 the partner, 1 the player's character, else the opponent's
    void LockFocusCharacter();
    void UnlockFocusCharacter();
    void FocusSceneObject(eng::GameObject* object);
    void UnFocusSceneObjectIn(float seconds);
    void SetCameraZoom(const std::string& zoomAndSeconds);
    void SetMapZoom(const std::string& zoomAndSeconds);
    void ChangeMyPlayer(std::shared_ptr<eng::AnimatorController> controller);
    void ChangeOpponentPlayer(std::shared_ptr<eng::AnimatorController> controller);
    void ChangePartnerPlayer(std::shared_ptr<eng::AnimatorController> controller);
    void ChangeMyPlayerInMap(const std::string& name);
    void ChangeMyPlayerInMap(eng::GameObject* object);
    void ChangeOpPlayerInMap(const std::string& name);
    void ChangeOpPlayerInMap(eng::GameObject* object);
    void ChangePartnerInMap(eng::GameObject* object);
    // Positive heals the player's side, whichever character sings it.
    void ChangeBfHealth(float value);
    void ChangeMainPlayerHealth(float value);
    void SetPlayerHealth2(int value);
    void ChangePlayerHealth2(int delta);
    // The integer sets the score; the float scales it.
    void AddGameScore(int score);
    void AddGameScore(float factor);
    // Opens the scene's letter game with that time budget (TextGameController); none: a log line.
    void ShowTextGameController(int seconds);
    void FireActionEvent(std::shared_ptr<ActionEvent> event);
    void PlaySound(std::shared_ptr<eng::AudioClip> clip);
    void PlayBGMusic(std::shared_ptr<eng::AudioClip> clip);
    void ChangeListSongWeekStoryMode(const std::string& text);
    void MappingNote(std::shared_ptr<NoteMappingData> mapping);

    void OnAnimationEvent(const eng::AnimationEvent& event) override;

    // "a:b" as two numbers written with "." whatever the locale; false when it is not that.
    static bool ParseZoom(const std::string& text, float& a, float& b);
    // g merged into s's run-time rows: s's rows matching one of g's go, then g's are appended.
    static void MergeNoteMapping(const NoteMappingData* g, NoteMappingData* s);

    // The battle's characters for the side the player sings.
    static Character* GetPlayerCharacter(const MapData& stage);
    static Character* GetOpponentCharacter(const MapData& stage);

private:
    static GameController* Battle();
    static MapData* Stage();
    // The object of that name anywhere under the stage object.
    static eng::GameObject* StageChild(const std::string& name);
};

}  // namespace bb
