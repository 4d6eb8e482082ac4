#pragma once
// The battle controller: one song played as a battle in the game scene, from the scene object
// waking until the player leaves. It is a facade: it keeps the play's state as public fields
// (the modes, the HUD's view and the tests read them), every virtual operation a mode
// controller replaces, and the battle's frame (Update, in GameController.cpp). The work is done
// by parts with one job each, which it owns and forwards to:
//   NoteHighway     (highway/)  speed, the song-time clock, spawning, placing, the note pass
//   NoteJudge       (judge/)    touch dispatch, hit search, judging, wrong taps, lane presses
//   ScoreBook       (score/)    score, combo, accuracy, health, match record, reports
//   CameraDirector  (camera/)   camera focus, zoom, the camera on an object
//   SongFlow        (flow/)     start, count-down, pause, end, loss, revival, reset, skip
//   BattleExits     (flow/)     home, next, replay, previous, the preloaded game scene
//   StageSetup      (stage/)    the stage, singers, tap areas and the stage's own HUD pieces
// Each part's members are grouped below under its name, and its virtual operations marked
// with it. Inside a part, a virtual operation is always called through the facade, so a
// mode's replacement is what runs. The HUD and panels never call up into the controller: they
// raise events that the scene's wiring (BattleWiring.cpp) answers.
#include <array>
#include <cstdint>
#include <functional>
#include <limits>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/Core.h"
#include "engine/core/base/Event.h"
#include "game/battle/flow/GameState.h"
#include "game/battle/highway/NoteTemplate.h"
#include "game/music/playback/IMusicHost.h"
#include "game/state/catalogue/GameMode.h"
#include "game/state/scene/SceneController.h"
#include "game/state/scene/SceneObjectPool.h"
#include "game/state/catalogue/Song.h"

namespace eng {
class Camera;
class GameObject;
class Transform;
}  // namespace eng

namespace bb::VOX {
struct NoteEventItem;
}

namespace bb {

class BoxBase;
class CameraDirector;
class Character;
class NoteHighway;
class SongFlow;
class BattleExits;
class GameUI;
class HealthBar;
class MapData;
class MapDataLoader;
class NoteSkinData;
struct ChartSection;
class NoteGroup;
class MatchRecorder;
class MusicController;
class MusicPlayer;
class ScoreBook;
class NoteJudge;
class StageSetup;
class TextScoreBonusEffect;
struct PlayResult;
struct ScoreLine;

// A callback taking one note (null for a wrong tap).
using BoxEventHandler = std::function<void(BoxBase*)>;

class GameController : public SceneController, public IMusicHost {
public:
    using GameState = bb::GameState;

    GameController();
    ~GameController() override;

    // The controller of the current scene; set when its object wakes.
    static inline eng::Ref<GameController> THIS;
    // Development switch: no health is ever lost.
    static inline bool notDie = false;

    static constexpr int SCORE_NOTE_SINGLE = 1;
    static constexpr int SCORE_NOTE_BONUS = 5;
    static inline int SCORE_TOUCHED_PERFECT = 3;
    static inline int SCORE_TOUCHED_GOOD = 2;
    static inline int SCORE_TOUCHED_COOL = 1;
    static constexpr int NUMBER_NOTE_BONUS = 150;
    static constexpr int NUMBER_NOTE_GEN_BEFORE = 5;
    static constexpr int TOTAL_NOTE_ABS_PER_SONG = 400;
    static constexpr int NEXT_ROUND_STATE = 1;
    static constexpr int NEXT_BONUS_TIME = 2;
    static constexpr int PREVIEW_MODE = 99;
    static constexpr float DEFAULT_BOX_SIZE_OF_NOTE_SINGLE = 2.8f;  // a note this long or longer is a hold
    static constexpr float TIME_CHECK_GEN_NOTE = 0.2f;
    static constexpr float TIME_RESET_DELAY = 0.25f;
    static constexpr float PERFECT_WINDOW_RATE = 0.5f;
    static constexpr float GOOD_WINDOW_RATE = 0.75f;
    static constexpr float COOL_WINDOW_RATE = 0.9f;
    static constexpr int kLaneCount = 4;
    // Moves of each kind made ready while the song loads (FillPools).
    static constexpr int kTweenRoom = 16;

    // ------------------------------------------------------------------ fields
    // Pools of note objects, hit effects and judgement texts.
    SceneObjectPool boxSquarePool;      // tap notes
    SceneObjectPool boxSquareLongPool;  // hold notes
    SceneObjectPool boxNumPool;         // number objects of notes; emptied at PreGameOver
    std::map<std::string, SceneObjectPool> touchEffectPoolHash;  // hit effects by effect id
    std::map<std::string, SceneObjectPool> specialBoxPoolHash;   // tagged notes by template key
    SceneObjectPool textTouchEffPool;                            // judgement texts
    // (its templateObject, when set, is the stage's judgement text; else the built-in full form)

    // Set on the scene.
    eng::Ref<eng::GameObject> worldGame;      // parent of the judgement texts
    eng::Ref<eng::GameObject> boxsContainer;  // holds every note; it scrolls
    // The default tap and hold notes (a note skin replaces them) and hit effect. Note objects
    // are made from a template by BoxBase::CreateNoteObject.
    std::shared_ptr<const NoteTemplate> boxSquareTemplate;
    std::shared_ptr<const NoteTemplate> boxSquareLongTemplate;
    std::shared_ptr<ObjectTemplate> touchEffectTemplate;
    // Lane anchors (0..3 = left, down, up, right) where notes spawn, siblings of the container.
    std::array<eng::Ref<eng::GameObject>, kLaneCount> defaulBoxPos{};
    eng::Ref<eng::Camera> mainCamera;

    GameState gameState = GameState::PREPARING;
    int generatedNoteCount = 0;     // chart notes consumed by spawning
    int passedPlayerNoteCount = 0;  // player notes that left the highway
    std::vector<eng::Ref<BoxBase>> touchedBoxes;  // notes held by touches at the end of the last frame
    float gameSpeed = 1.f;
    float boxSpeed = 0.f;        // units per second
    float timeMoving = 1.f;      // seconds from a lane anchor to the perfect line
    float distanceMoving = 0.f;  // that distance in units
    eng::Ref<BoxBase> lastTouchedBox;
    eng::Ref<eng::GameObject> lastBoxTransform;  // last note spawned with pass index 0
    float currentTimeMusic = 0.f;                // play clock of the controller, seconds
    int timeWaitBeforStart = 4;                  // currentTimeMusic when play starts
    bool isStarted = false;                      // startGame has run
    eng::Ref<MusicController> musicController;
    eng::Ref<MusicPlayer> musicPlayer;  // the song's player (voice volume, playback speed)
    eng::Ref<eng::GameObject> bottom1Transform;  // bottom limit line of the highway
    eng::Ref<eng::GameObject> topTransform;      // top limit line
    eng::Ref<eng::GameObject> tTapArea;          // tap area with the perfect line
    eng::Ref<eng::GameObject> tTapArea2;         // second tap area (upward notes, two players)
    eng::Ref<eng::GameObject> gDefaultTapArea;   // the scene's default tap area
    // The scene's own note skin (tap area and notes) for stages without one; null: the
    // built-in "notes/default-note".
    std::shared_ptr<const NoteSkinData> defaultNoteSkin;
    eng::Ref<eng::GameObject> perfectArea;       // InitPerfectArea sets it to tTapArea
    std::string songID = "tutorial";
    // Lane receptors of the tap areas, in lane order: objects with a SpriteRenderer (and an
    // Animator when the skin animates its press) that the lane press animations move.
    std::vector<eng::Ref<eng::GameObject>> listTouchEffect;
    std::vector<eng::Ref<eng::GameObject>> listNoteTargetEffect;
    eng::Ref<eng::GameObject> background;  // stage parent; moved for camera focus
    eng::Ref<HealthBar> healthBar;
    eng::Ref<eng::GameObject> gGameOver;  // game-over panel
    eng::Ref<GameUI> gameUI;
    eng::Ref<MapData> mapData;  // the loaded stage (a component on the stage object)
    eng::Ref<MapDataLoader> mapDataLoader;  // builds the stage, singers and tap areas
    bool isReadyToStart = false;  // no start, end or lose animation list is running
    eng::RoutineHandle animationRoutine;
    std::vector<eng::Ref<eng::GameObject>> playingAnimations;
    std::function<void()> onAnimationsDone;
    bool isDataSwap = false;
    eng::Event<BoxBase*> onTouchBox;           // a player's first hit on a note
    eng::Event<BoxBase*> onMissOrWrongTapBox;  // every miss and wrong tap, with null
    // Each frame of play, once the notes stand where the song time says and before the
    // touches: what watches the notes at the line sees them before a press takes them.
    eng::Event<> onNotesPlaced;
    // The stage is in place (singers, sides, tap areas), before its own HUD pieces take over.
    eng::Event<MapData&> onStageReady;
    bool opNoteSameWithPlayer = false;
    bool canTouchedNote = true;
    bool isNoteDownToUp = false;  // set in the notes-upward scene
    bool isTwoDuelerMode = false;  // set in the two-player scene
    float tapAreaOffsetY = 0.f, tapArea2OffsetY = 0.f, baseSpeed = 0.f;
    std::string selectedMapId;
    eng::Ref<eng::Component> introVideoPlayer;
    float lastPlayerNoteEndTime = -10.f;
    // Per lane: start, length and note of the last player note spawned. The start times begin
    // far in the past so the first note of a lane is never taken for a duplicate.
    static constexpr float kNoLaneNoteYet = -1.0e6f;
    std::array<float, kLaneCount> laneLastStartTimes{kNoLaneNoteYet, kNoLaneNoteYet, kNoLaneNoteYet, kNoLaneNoteYet};
    std::array<float, kLaneCount> laneLastLengths{};
    std::array<eng::Ref<BoxBase>, kLaneCount> laneLastBoxes{};
    bool isTestGroupNote = false;
    float spawnHorizon = 0.f;
    float movingTime = 0.f;  // seconds the container has moved
    eng::Ref<BoxBase> lastBox;
    // (the game scene preloaded for a replay is the base's sceneLoadOperation)

    // ------------------------------------------------------------------ the play's score in the level's totals
    // Starts the next song; a story or event play keeps its running totals through it.
    eng::Routine NextSongCor(SongPtr next, GameMode mode, DifficultMode difficulty, bool isTryWeek);

    // ------------------------------------------------------------------ virtual operations
    // In slot order; mode controllers replace these and nothing else.
    virtual eng::Routine LoadMyPlayer(MapData* stage);  // StageSetup
    virtual void EndAnimationEnd();
    virtual void SetMatchRecorder(std::shared_ptr<MatchRecorder> record);  // ScoreBook
    virtual void updateScore(int value);                       // ScoreBook
    virtual void HandleMissNote(BoxBase* box);
    virtual void HandleTouchSuccessNote(BoxBase* box);  // ScoreBook
    // (the per-frame step is Update, below)
    virtual void LoadCustomHealthBar(MapData* stage);  // StageSetup
    virtual void ReportSongStarted();  // ScoreBook
    virtual void ShowGameResult();
    virtual eng::GameObject* GetBoxsContainer(bool isUpward);
    virtual bool isTriggerEnterBottom1(BoxBase* box);
    virtual void GoToHome();
    virtual void LoadCustomCharacterHealthBar(Character* player, Character* opponent);  // StageSetup
    virtual eng::Transform* GetPerfectArea(bool isUpward);
    virtual bool IsBoxTouchLine(BoxBase* box);
    virtual void PushFinishedGameActivity();  // ScoreBook
    virtual void OnMusicStarted();
    virtual TouchState PlayBoxTouchedEffectText(BoxBase* box);  // ScoreBook
    virtual void ReportSongFailed();                            // ScoreBook
    virtual eng::Routine LoadMapData(SongPtr song);  // StageSetup
    virtual void ResetBoard(bool isClear);
    virtual TextScoreBonusEffect* GetTextScoreBonusEffect();  // ScoreBook
    virtual void LoadCustomTimeBar();  // StageSetup
    virtual bool IsBoxOverLine(BoxBase* box, float margin);
    virtual void PauseGame();
    virtual void ScaleToScreen(float oldCameraSize, float newCameraSize);  // StageSetup
    virtual void ResetGame();
    virtual void SetTapAreaLayers() {}
    // (the removal step is OnDestroy, below)
    virtual void MoveBoxsContainer();
    virtual std::shared_ptr<MatchRecorder> GetMatchRecorder();  // ScoreBook
    virtual void InitPerfectArea();  // StageSetup
    virtual const std::array<eng::Ref<eng::GameObject>, kLaneCount>& GetDefaultBoxPos(bool isUpward);
    virtual eng::Routine LoadOPPlayer(MapData* songStage);  // StageSetup
    virtual eng::Routine LoadTapArea();  // StageSetup
    virtual bool isTriggerEnterTop(BoxBase* box);
    virtual void OnBoxTriggerPrefectLine(BoxBase* box);
    virtual void initGame(SongPtr song, const std::string& text, bool flag);
    virtual void InitTapAreaOffsets();
    virtual void PreGameOver();
    virtual bool isTriggerExitBottom1(BoxBase* box);
    virtual void StartLoadNextLevel();
    virtual void HandleEndTouchSuccessNote(BoxBase* box);
    virtual void Revival(bool isHalfHealth);
    virtual void ResumeGame();
    virtual std::shared_ptr<MatchRecorder> CreateMatchRecorder(const std::string& songId, int week,
                                                               const std::string& weekId,
                                                               DifficultMode difficulty);  // ScoreBook
    virtual eng::Routine LoadPartnerPlayer(MapData* songStage);  // StageSetup
    virtual void StartAfterIntro();
    virtual void FocusCharacter(Character* character);  // CameraDirector
    virtual eng::Routine GoToHomeCor();
    virtual void MissNote(int lane, float healthLoss);  // ScoreBook
    virtual bool isTriggerPerfect(BoxBase* box);
    virtual bool IsOpNoteSameWithPlayer() { return opNoteSameWithPlayer; }
    virtual void ReportSongCompleted();  // ScoreBook

    // ------------------------------------------------------------------ lifecycle
    bool isPlaying() const { return gameState == GameState::PLAYING; }
    bool isPreparing() const { return gameState == GameState::PREPARING; }

    // kind 1: the first start (or a resume before it); 0: after a revival.
    void startGame(int kind) override;
    void PauseTutorial();
    void ResumeTutorial();
    // The app going to the background (true) and coming back (false).
    void OnApplicationPause(bool paused);
    void EndSong();
    void gameOver();
    void LoseAnimationEnd();
    void ContinueAfterRevival(float rewind);
    void OnBtnNextClick();
    void OnBtnClearWeekClick();
    void NextLevel();
    void ReplayLevel();
    void PreviousLevel();
    void NextLevelCorFinish();
    void ReloadScene();
    void replay();
    void SkipAnimation();
    void SkipTime(float seconds) override;
    bool changeGameSpeed(float rate);
    // --- chart events (GameControllerEvents.cpp)
    // A chart event the scene's dispatcher hands over when it comes due.
    void HandleEvent(const VOX::NoteEventItem& item);
    // The lane keys (D F J K, arrows) press the screen points of the tap area's receptors.
    void RegisterLaneKeys();
    // The notes, hit effects and judgement text the song needs, made while it loads: steady
    // play takes them from their pools and allocates nothing.
    void FillPools();
    // The music has been started by the play routine at least once in this play.
    bool IsMusicStarted() const;

    // ------------------------------------------------------------------ highway (NoteHighway)
    NoteHighway& noteHighway() { return *noteHighway_; }
    // The song time the highway stands at: the song clock while the music plays, the frame
    // clock in a lead-in before it (negative before the first start). movingTime is this plus
    // one travel time (timeMoving).
    float HighwayTime() const { return movingTime - timeMoving; }
    // The clock step of the battle frame: movingTime from the song clock, and the spawn horizon.
    void AdvanceHighwayClock(float dt);
    // A note's height in the container for its line time: with the container placed from
    // movingTime, it is (line time - song time) x speed from the perfect line.
    float NoteLocalY(float lineTime, float size, bool isUpward);
    void PlaceNote(BoxBase& box);
    // The note pass of the battle frame: every live note's own checks.
    void UpdateNotes();
    void ChangeSpeed(float speed);
    void resetSpeed();
    void InitDistanceMoving();
    void GenerateNote();
    void GenerateCustomSongNote();
    BoxBase* CreateBox(float startTime, int num, float length, float speed, float size, bool isPlayer, int noteId,
                       int passIndex, bool isShow, const std::string& tag);
    eng::GameObject* GetBoxObject(int num, float size, int noteId, const std::string& tag, bool isPlayer);
    eng::GameObject* GetSpecialBoxObject(int num, float size, int noteId, const std::string& tag, bool isPlayer);
    SceneObjectPool& GetSpecialBoxPool(const std::string& key);
    // The lane of a note id and its anchor's local position.
    int GetLanePosition(int noteId, bool isUpward, glm::vec3& position);
    glm::vec3 ToContainerPosition(glm::vec3 position);
    void countBoxPass(bool isPlayer);
    // World heights the per-note tests ask for many times a frame, computed once a frame: the
    // perfect line of a direction, and a note in the note container.
    float PerfectLineY(bool isUpward);
    float BoxWorldY(const BoxBase* box);
    eng::Routine ReleaseToPoolAfter(SceneObjectPool* pool, eng::Ref<eng::GameObject> object, float seconds);
    // Every note object in use, of the tap, tagged and hold pools in that order.
    template <class F> void ForEachNoteObjectInUse(F&& f) {
        for (auto& o : boxSquarePool.inUseObjects)
            if (o) f(o.get());
        for (auto& [key, pool] : specialBoxPoolHash)
            for (auto& o : pool.inUseObjects)
                if (o) f(o.get());
        for (auto& o : boxSquareLongPool.inUseObjects)
            if (o) f(o.get());
    }

    // ------------------------------------------------------------------ judge (NoteJudge)
    // The virtual ones in slot order; mode controllers may replace those.
    virtual void CheckMissPress(glm::vec2 point, const std::vector<eng::Ref<BoxBase>>& held);
    virtual void StartLoopTouchAnim(int lane, bool isUpward);
    virtual void StopLoopTouchAnime(int lane, bool isUpward);
    virtual void PlayTouchAnim(int lane, bool isUpward);
    virtual void ReleaseTouchedBox(BoxBase* box, int touchIndex);
    virtual bool IsPressLine(float worldY);
    virtual void TouchBox(BoxBase* box, int touchIndex, glm::vec3 worldPoint, glm::vec2 screenSidePoint);
    virtual void HandleTouch();
    // The notes under a point, sorted; the list is a buffer the next call reuses.
    virtual const std::vector<BoxBase*>& getBoxTouched(glm::vec3 point, bool isLongOnly, bool isHold);
    virtual bool IsTouchNearBox(glm::vec3 point, BoxBase* box, bool isLong, bool isHold);
    virtual void TruePressButton(bool isOpponent);
    virtual bool IsBoxPassTouchArea(BoxBase* box);
    // The hit effect at `position`; `effectTemplate` null means the stage's, else the default.
    virtual void addTouchEffect(BoxBase* box, glm::vec3 position, int lane, const ObjectTemplate* effectTemplate);
    virtual void PlayTouchAnimMiss(int lane, bool isUpward);
    virtual TouchState GetTouchRating(BoxBase* box);
    virtual bool IsTouchOnBox(glm::vec3 point, BoxBase* box, bool isLong, bool isHold);
    virtual void HoldLongBox(BoxBase* box, int touchIndex, glm::vec3 point);
    virtual void MissPressButton(int lane, bool isUpward);
    // The battle's hit effect, turned upward or downward as asked (the modes' replacements of
    // addTouchEffect use it).
    void AddTouchEffectFacing(BoxBase* box, glm::vec3 position, int lane, const ObjectTemplate* effectTemplate,
                              bool isUpward);
    bool HasMissPressBox(glm::vec2 point);
    int GetLanePress(float worldX);
    float GetJudgeWindow();
    void CheckAndUpdateTapAreaButtonGroup();
    NoteJudge& noteJudge() { return *noteJudge_; }

    // ------------------------------------------------------------------ score: the ScoreBook part
    ScoreBook& scoreBook() { return *scoreBook_; }
    int score = 0;
    int combo = 0;
    int missCount = 0, perfectCount = 0, goodCount = 0, coolCount = 0, badCount = 0;
    float unDyingUntil = 0.f;  // song time before which no health is lost
    std::shared_ptr<MatchRecorder> matchRecorder;
    // How much of `score` the level's running totals already hold: a taken revival adds the
    // score so far, and the end of the play (or the week-clear panel) only what came after.
    int scoreAddedToLevel = 0;
    bool hasAddedScoreToLevel = false;  // even a 0 opens the song's week in the totals
    int GetScoreTouchedBonus(TouchState state);
    void AddScore(int points);
    void PlayBoxTouchedEffectTextByState(TouchState state);
    float GetAccuracy();
    float GetPerfectPercent();
    int GetTopPercent();
    float GetSpeedRate();
    void DecreaseHP(float amount);
    bool IsUnDying();
    void FillMatchRecorder();
    void PushGameOverActivity();
    void RecordAndPushFinishedGame();
    // Adds the part of `score` not yet in the level's totals; the song's best is the whole score.
    void AddPlayScoreToLevel();
    // The running story total with this play in it, each point counted once.
    int GetRunningScore() const;
    // What the HUD's score line and the result panel show of this play.
    ScoreLine GetScoreLine();
    PlayResult GetPlayResult();

    // ------------------------------------------------------------------ camera: the CameraDirector part
    CameraDirector& cameraDirector() { return *cameraDirector_; }
    float focusTimer = 0.f;     // seconds since the last focus change or hit
    float focusInterval = 0.f;  // seconds before the camera turns; <= 0: never
    eng::Ref<Character> focusedCharacter;
    bool isFocusLocked = false;
    float baseCameraSize = 5.f, baseMapScale = 1.f, mapZoom = 1.f;
    float lastFocusChangeTime = 0.f;
    bool isFocusOnOpponent = true;
    bool isFocusObject = false, isFocusObjectReached = false;
    eng::Ref<eng::GameObject> focusObject;
    float focusObjectTime = -1.f;
    bool isIntroZoomDone = false;
    void LockFocusCharacter();
    void UnlockFocusCharacter();
    void UpdateFocusObject();
    void SetMapZoom(float zoom, float seconds);
    void SetCameraZoom(float zoom, float seconds);
    // Cut-scenes: the camera follows an object, for SetTimeCameraFocusObject seconds (-1: until
    // told otherwise); meanwhile notes and chart events leave the stage's focus alone.
    void FocusObject(eng::GameObject* object);
    void SetTimeCameraFocusObject(float seconds);
    // Zoom factors (z + 1 of the stage and the camera) never go below this: a zero or
    // negative factor would divide by zero or turn the camera size negative.
    static constexpr float kMinZoomFactor = 0.05f;

    // ------------------------------------------------------------------ stage: the StageSetup part
    StageSetup& stageSetup() { return *stageSetup_; }
    // (Un)subscribes the stage's singers to the beat.
    void AddTick(MapData* stage);
    void RemoveTick(MapData* stage);
    // A singer a chart event brought in joins the beat (RemoveTick lets it go again).
    void AddSingerTick(Character& singer);

    // ------------------------------------------------------------------ IMusicHost
    const MapData* GetStage() const override { return mapData.get(); }
    const std::vector<std::string>* GetStageChartTexts() const override;
    float GetNoteSpeed() const override { return boxSpeed > 0.f ? boxSpeed : baseSpeed; }

    // The song in play: the level state's current song.
    SongPtr currentSong;

protected:
    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

    eng::Routine IntroZoomCor();  // CameraDirector
    eng::Routine PlayStartAnimationsCor();
    // The stage's chart-event reactions join the scene's dispatcher.
    void AppendStageChartEvents();

    // Stops the running count-down and start routines: a pause, a revival or a leave ends
    // them, so an old wait can never start the music later.
    void StopStartRoutines();

    // Takes what the stage loader has made so far (stage, tap areas, templates, camera bases).
    void AdoptLoadedStage();  // StageSetup
    MapDataLoader& Loader();  // StageSetup
    eng::Subscription healthDieSub_ = 0;  // the health bar's onDie; StageSetup subscribes it

private:
    // The parts the controller is made of (see the top of this file). They are its own
    // implementation, so they reach its protected members as it does.
    friend class NoteHighway;
    friend class ScoreBook;
    friend class CameraDirector;
    friend class SongFlow;
    friend class BattleExits;
    friend class NoteJudge;
    friend class StageSetup;
    std::unique_ptr<NoteHighway> noteHighway_;
    std::unique_ptr<NoteJudge> noteJudge_;
    std::unique_ptr<ScoreBook> scoreBook_;
    std::unique_ptr<CameraDirector> cameraDirector_;
    std::unique_ptr<SongFlow> songFlow_;
    std::unique_ptr<BattleExits> battleExits_;
    std::unique_ptr<StageSetup> stageSetup_;
    bool scoreLineDirty_ = false;  // the score book moved what the HUD's score line shows
};

}  // namespace bb
