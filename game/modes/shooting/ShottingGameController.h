#pragma once
// The shooting mode: notes fall as in the battle, but a gun at the bottom of the screen fires
// at whatever note is under its sight while the finger stays down. The finger (or the mouse)
// drags the sight sideways; a lane key puts it on its lane and fires while held. Notes under
// the sight are hit as if touched, holds are held while the sight stays on them. The tap area
// is one pulsing line; scoring, judging and health are the battle's.
#include <vector>

#include "engine/core/Core.h"
#include "game/battle/flow/GameController.h"

namespace eng {
class SpriteRenderer;
}

namespace bb {

class GunController;
struct GunTemplate;

class ShottingGameController : public GameController {
public:
    ShottingGameController();

    // Set on the scene: the parent of the gun in play.
    eng::Ref<eng::GameObject> gunContainerTrans;
    // The tap line's picture, made at load; it pulses.
    eng::Ref<eng::SpriteRenderer> tapAreaSprite;
    float sightMargin = 0.3f;  // how much the wide sight grows with the note speed

    void StartLoopTouchAnim(int lane, bool isUpward) override;
    void StopLoopTouchAnime(int lane, bool isUpward) override;
    void PlayTouchAnim(int lane, bool isUpward) override;
    void ReportSongStarted() override;
    void HandleTouch() override;
    void ReportSongFailed() override;
    eng::Routine LoadMapData(SongPtr song) override;
    eng::Routine LoadTapArea() override;
    void InitTapAreaOffsets() override;
    eng::Routine GoToHomeCor() override;
    void ReportSongCompleted() override;
    // The start animations have ended: the gun they hid shows.
    void StartAfterIntro() override;

    void ShootNotesUnderSight();
    bool IsBoxUnderSight(BoxBase* box);
    bool IsBoxUnderWideSight(BoxBase* box);
    void EndHeldNotes();

    // The sight's world point: the gun's sight, else (no gun) the first touch's x at the tap line.
    glm::vec3 SightPosition() const;
    // The gun in play; null when none is configured.
    GunController* Gun() const;
    // Takes `gun` as the gun in play: its sight on the tap line, its range the camera's.
    void UseGun(GunController& gun);

protected:
    void Start() override;

private:
    void PlaceGun(const GunTemplate& gun);
    void ShowGun(bool show);
    void ShootFrom(glm::vec2 screenPoint);

    eng::Ref<GunController> gun_;
    glm::vec3 fallbackSight_{0.f};  // the sight without a gun
    bool hasFallbackSight_ = false;
    std::vector<BoxBase*> handled_;  // ShootNotesUnderSight's list, kept so a shot allocates nothing
};

}  // namespace bb
