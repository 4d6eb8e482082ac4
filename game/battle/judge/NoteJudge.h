#pragma once
// The battle's judge: each frame's touches turned into hits, holds and releases of the notes
// under them, wrong taps, the judge window and ratings, hit effects and the lane press
// animations. It keeps the buffers of the frame's hit search and held notes, so steady play
// allocates nothing; everything else it reads and writes on the battle.
#include <memory>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/scene/Object.h"
#include "game/battle/flow/GameState.h"

namespace eng {
class GameObject;
}  // namespace eng

namespace bb {

class BoxBase;
class GameController;
class ObjectTemplate;
class SceneObjectPool;

class NoteJudge {
public:
    explicit NoteJudge(GameController& battle) : battle_(battle) {}

    // One frame of touches: hits on a press, holds while a finger stays, releases on a lift,
    // and the end of any hold whose finger left it.
    void HandleTouch();

    // The notes under a point, sorted; the list is a buffer the next call reuses.
    const std::vector<BoxBase*>& getBoxTouched(glm::vec3 point, bool isLongOnly, bool isHold);
    bool IsTouchOnBox(glm::vec3 point, BoxBase* box, bool isLong, bool isHold);
    bool IsTouchNearBox(glm::vec3 point, BoxBase* box, bool isLong, bool isHold);
    bool IsPressLine(float worldY);

    void TouchBox(BoxBase* box, int touchIndex, glm::vec3 worldPoint, glm::vec2 screenSidePoint);
    void HoldLongBox(BoxBase* box, int touchIndex, glm::vec3 point);
    void ReleaseTouchedBox(BoxBase* box, int touchIndex);
    void TruePressButton(bool isOpponent);

    void CheckMissPress(glm::vec2 point, const std::vector<eng::Ref<BoxBase>>& held);
    bool HasMissPressBox(glm::vec2 point);
    int GetLanePress(float worldX);
    void MissPressButton(int lane, bool isUpward);

    float GetJudgeWindow();
    TouchState GetTouchRating(BoxBase* box);
    bool IsBoxPassTouchArea(BoxBase* box);

    void addTouchEffect(BoxBase* box, glm::vec3 position, int lane, const ObjectTemplate* effectTemplate);
    // The same, the effect turned upward or downward as asked.
    void addTouchEffect(BoxBase* box, glm::vec3 position, int lane, const ObjectTemplate* effectTemplate,
                        bool isUpward);
    // The hit effects of the battle's own template the chart keeps out at once, made and put
    // away while the song loads.
    void FillTouchEffects();
    // The tweens of every lane's press made and dropped while the song loads, so their storage
    // waits in the tween pool.
    void FillLanePresses();

    void PlayTouchAnim(int lane, bool isUpward);
    void StartLoopTouchAnim(int lane, bool isUpward);
    void StopLoopTouchAnime(int lane, bool isUpward);
    void PlayTouchAnimMiss(int lane, bool isUpward);
    void CheckAndUpdateTapAreaButtonGroup();

private:
    // The effect a hit on `box` shows, and one from its pool (made when the pool has none free).
    std::shared_ptr<ObjectTemplate> TouchEffectTemplate(BoxBase* box, const ObjectTemplate* effectTemplate) const;
    eng::GameObject* TakeTouchEffect(const std::shared_ptr<ObjectTemplate>& effect, SceneObjectPool*& effectPool);
    // The tap area's world height, once a frame.
    float TapAreaY();
    GameController& battle_;
    std::vector<BoxBase*> boxTouchedBuffer_;      // getBoxTouched's list
    std::vector<eng::Ref<BoxBase>> heldBuffer_;  // the held list of this frame, swapped with the battle's
    long long tapAreaFrame_ = -1;
    float tapAreaY_ = 0.f;
};

}  // namespace bb
