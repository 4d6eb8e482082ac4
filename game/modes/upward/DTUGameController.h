#pragma once
// The notes-upward mode: the battle played upside down. Every note rises from the bottom to
// the upper tap line (tTapArea2); this controller only mirrors the geometry: the perfect line,
// the hit, pass and trigger tests, the note search's order and the press band. Scoring,
// health, judging windows and the rest are the battle's.
#include <vector>

#include "game/battle/flow/GameController.h"

namespace bb {

class DTUGameController : public GameController {
public:
    DTUGameController() { isNoteDownToUp = true; }

    void ReportSongStarted() override;
    bool isTriggerEnterBottom1(BoxBase* box) override;
    eng::Transform* GetPerfectArea(bool isUpward) override;
    void ReportSongFailed() override;
    bool IsBoxOverLine(BoxBase* box, float margin) override;
    void SetTapAreaLayers() override;
    void InitPerfectArea() override;
    bool isTriggerEnterTop(BoxBase* box) override;
    bool isTriggerExitBottom1(BoxBase* box) override;
    bool isTriggerPerfect(BoxBase* box) override;
    void ReportSongCompleted() override;

    // The press band is the upper half, where the receptors are.
    bool IsPressLine(float worldY) override;
    const std::vector<BoxBase*>& getBoxTouched(glm::vec3 point, bool isLongOnly, bool isHold) override;
    bool IsTouchNearBox(glm::vec3 point, BoxBase* box, bool isLong, bool isHold) override;
    bool IsBoxPassTouchArea(BoxBase* box) override;
    // The battle's effect, always turned downward.
    void addTouchEffect(BoxBase* box, glm::vec3 position, int lane, const ObjectTemplate* effectTemplate) override;
    bool IsTouchOnBox(glm::vec3 point, BoxBase* box, bool isLong, bool isHold) override;

private:
    float LineY();
    std::vector<BoxBase*> touched_;  // getBoxTouched's list, kept so a press allocates nothing
};

}  // namespace bb
