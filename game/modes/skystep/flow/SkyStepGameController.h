#pragma once
// The ball mode's battle controller: the song, the stage, score, health, pause, revival and
// the end are the battle's; the note highway, touches and judging windows are not used. Its
// frame lets the opponent sing its notes by time (one a frame) while the ball (Player) hops
// the player's notes as platforms (LevelGenerator), scored by SkyStepGameManager.
#include "game/battle/flow/GameController.h"

namespace bb {

class Character;
class LevelGenerator;
class Player;
class SkyStepGameManager;
class SkyStepMusicController;
struct SkyStepNoteData;

class SkyStepGameController : public GameController {
public:
    // The player's sections become platforms, the others are sung by the opponent; set once
    // the stage has loaded.
    bool isMustHit = false;
    eng::Ref<eng::GameObject> characterFootTrans;  // where the characters' feet are put
    // The mode's pieces, set by the scene.
    SkyStepGameManager* manager = nullptr;
    Player* player = nullptr;
    LevelGenerator* levelGenerator = nullptr;
    // Judgement texts stand this far above the feet, at this scale.
    static constexpr float kTextAboveFeet = 1.7f;
    static constexpr float kTextScale = 1.5f;
    static constexpr float kStageScale = 1.3f;

    void ReportSongStarted() override;
    void OnMusicStarted() override;
    void ReportSongFailed() override;
    eng::Routine LoadMapData(SongPtr song) override;
    TextScoreBonusEffect* GetTextScoreBonusEffect() override;
    void PauseGame() override;
    void ScaleToScreen(float oldCameraSize, float newCameraSize) override;
    eng::Routine LoadTapArea() override;
    void PreGameOver() override;
    void Revival(bool isHalfHealth) override;
    void ResumeGame() override;
    void FocusCharacter(Character* character) override;
    eng::Routine GoToHomeCor() override;
    void MissPressButton(int lane, bool isUpward) override;
    void ReportSongCompleted() override;

    using GameController::OnBoxTriggerPrefectLine;
    // The camera-focus step of a note, once per note (null: nothing).
    virtual void OnBoxTriggerPrefectLine(SkyStepNoteData* note);

    SkyStepNoteData* GetOpNoteByTime(float time, bool side);
    SkyStepNoteData* GetNextNote(bool side);
    SkyStepNoteData* GetNextNoteTemp(bool side);
    void PlayCharacterSing(int lane, bool isPlayer);
    void PlayCharacterSingLongStart(int lane, bool isPlayer);
    void PlayCharacterSingLongEnd(int lane, bool isPlayer);
    void PlayCharacterMiss(int lane, bool isPlayer);
    void SetUpMapData();

    SkyStepMusicController* skyMusic() const;
    // The song's play time (0 without music).
    float SongTime() const;
    // The opponent's frame step: its next due note sung.
    void SingOpponentNote();

protected:
    void Start() override;
    void Update() override;

private:
    void FocusSide(const SkyStepNoteData& note, bool playerSide);
    Character* SingerOf(bool isPlayer) const;
    int lastScoreShown_ = -1;
    int lastMissShown_ = -1;
};

}  // namespace bb
