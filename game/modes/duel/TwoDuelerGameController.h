#pragma once
// The two-player duel: one song, two people on one screen split at world y = 0. The lower
// half's notes fall to the tap line near the bottom edge as in the battle; the upper half's
// rise to a mirrored line near the top edge, for the player sitting opposite. Both halves'
// notes are real notes. Each hit and each wrong press is credited to the player of its half in
// the match, whose balance the shared health bar shows; the match decides the winner at the end
// and the duel's result panel shows it. Everything else is the battle's play loop.
//
// A note's upward flag says it belongs to the upper half. The match's first player is always
// the stats of the map's player character, the second the opponent character's; which of them
// sits below follows LevelController::isSelectPlayer1 (true: the player character is Player 1,
// below).
#include <array>
#include <memory>
#include <string>
#include <vector>

#include "game/battle/flow/GameController.h"
#include "game/modes/duel/TwoDuelerMatch.h"

namespace eng {
class SpriteMask;
}

namespace bb {

class TwoDuelerGameResult;
class TwoDuelerTouches;

class TwoDuelerGameController : public GameController {
public:
    TwoDuelerGameController();
    ~TwoDuelerGameController() override;

    // ------------------------------------------------------------------ fields
    std::array<eng::Ref<eng::GameObject>, kLaneCount> defaulBoxPos2{};  // the upper half's lane anchors
    eng::Ref<eng::GameObject> boxsContainer2;    // parent of the upper half's notes; moves up
    eng::Ref<eng::GameObject> bottom2Transform;  // the upper half's far end line
    eng::Ref<eng::SpriteMask> spriteMask;        // covers the upper half
    eng::Ref<TwoDuelerGameResult> twoDuelerGameResult;
    std::shared_ptr<TwoDuelerMatch> match;       // made when the stage has loaded

    // ------------------------------------------------------------------ virtual operations, in slot order
    void CheckMissPress(glm::vec2 point, const std::vector<eng::Ref<BoxBase>>& held) override;
    void EndAnimationEnd() override;
    void StartLoopTouchAnim(int lane, bool isUpward) override;
    void StopLoopTouchAnime(int lane, bool isUpward) override;
    void PlayTouchAnim(int lane, bool isUpward) override;
    void HandleMissNote(BoxBase* box) override;
    void HandleTouchSuccessNote(BoxBase* box) override;
    // A hold credits the hit units its length earned when it ends.
    void HandleEndTouchSuccessNote(BoxBase* box) override;
    void LoadCustomHealthBar(MapData* stage) override;
    void ReportSongStarted() override;
    void ShowGameResult() override;
    eng::GameObject* GetBoxsContainer(bool isUpward) override;
    bool isTriggerEnterBottom1(BoxBase* box) override;
    eng::Transform* GetPerfectArea(bool isUpward) override;
    bool IsPressLine(float worldY) override;
    void TouchBox(BoxBase* box, int touchIndex, glm::vec3 worldPoint, glm::vec2 screenSidePoint) override;
    void HandleTouch() override;
    void ReportSongFailed() override;
    const std::vector<BoxBase*>& getBoxTouched(glm::vec3 point, bool isLongOnly, bool isHold) override;
    eng::Routine LoadMapData(SongPtr song) override;
    void ResetBoard(bool isClear) override;
    void TruePressButton(bool isOpponent) override;
    void LoadCustomTimeBar() override;
    bool IsBoxPassTouchArea(BoxBase* box) override;
    bool IsBoxOverLine(BoxBase* box, float margin) override;
    void ScaleToScreen(float oldCameraSize, float newCameraSize) override;
    void SetTapAreaLayers() override;
    void MoveBoxsContainer() override;
    void PlayTouchAnimMiss(int lane, bool isUpward) override;
    const std::array<eng::Ref<eng::GameObject>, kLaneCount>& GetDefaultBoxPos(bool isUpward) override;
    bool isTriggerEnterTop(BoxBase* box) override;
    void OnBoxTriggerPrefectLine(BoxBase* box) override;
    TouchState GetTouchRating(BoxBase* box) override;
    void InitTapAreaOffsets() override;
    bool isTriggerExitBottom1(BoxBase* box) override;
    bool IsTouchOnBox(glm::vec3 point, BoxBase* box, bool isLong, bool isHold) override;
    bool IsTouchNearBox(glm::vec3 point, BoxBase* box, bool isLong, bool isHold) override;
    void ResumeGame() override;
    std::shared_ptr<MatchRecorder> CreateMatchRecorder(const std::string& songId, int week, const std::string& weekId,
                                                       DifficultMode difficulty) override;
    void StartAfterIntro() override;
    eng::Routine GoToHomeCor() override;
    bool isTriggerPerfect(BoxBase* box) override;
    void MissPressButton(int lane, bool isUpward) override;
    bool IsOpNoteSameWithPlayer() override { return true; }
    void ReportSongCompleted() override;

    // ------------------------------------------------------------------ own operations
    void UpdateHealthBar();
    // An untouched note of that half has already passed its line (a late press belongs to it).
    bool HasPassedUntouchedNote(bool isUpward);
    // Tagged chart notes spawn as plain notes: their events are turned into plain spawns.
    void UpdateEventHandler();
    void OnReplayButtonClicked();
    static std::string GetFirstPlayerNumber();
    static std::string GetSecondPlayerNumber();
    // Whether a note or press of that half is the second player's.
    static bool IsSecondPlayersHalf(bool isUpward);
    // The match of a chart's two sides for this seating: the player character's side first.
    void BuildMatch();

protected:
    void OnDestroy() override;

private:
    // A note's world height: the upper container's matrix is taken once a frame, as the
    // battle's highway does for the lower one.
    float NoteY(const BoxBase* box);
    std::unique_ptr<TwoDuelerTouches> touches_;  // the touches part
    long long upperCacheFrame_ = -1;                 // -1 also after the upper container moved
    glm::mat4 upperToWorld_{1.f};
};

}  // namespace bb
