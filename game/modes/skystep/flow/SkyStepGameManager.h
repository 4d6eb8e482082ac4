#pragma once
// The round of the ball: resets the track, the ball and the theme, starts the ball once the
// music has passed the chart's start, and scores each landing by its distance from the
// platform's centre. The score that counts is the controller's.
#include "engine/core/Core.h"
#include "game/battle/flow/GameState.h"

namespace bb {

class GameTheme;
class LevelGenerator;
class Player;
class Pool;
class SkyStepGameController;

class SkyStepGameManager : public eng::Component {
public:
    static inline eng::Ref<SkyStepGameManager> ins;

    int score = 0;
    int bestScore = 0;
    int star = 0;
    int round = 1;
    int perfectCount = 0;
    bool isRevival = false;
    int revivalTime = 0;
    Player* player = nullptr;
    LevelGenerator* levelGenerator = nullptr;
    GameTheme* gameTheme = nullptr;
    Pool* roundRingPool = nullptr;
    SkyStepGameController* gameController = nullptr;
    eng::Ref<eng::GameObject> mapObject;

    void InitGame();
    void Replay();
    void ResetGame();
    void StartGame();
    eng::Routine StartGameCor();
    // A landing `distance` from the point above the platform's centre: a ring, the grade's
    // points and its judgement.
    void AddScore(float distance);

    // The grade of a landing distance (every threshold inclusive) and its points.
    static TouchState GradeOf(float distance);
    static int PointsOf(TouchState grade);

protected:
    void Awake() override;
    void OnDestroy() override;
};

}  // namespace bb
