#pragma once
// One note on the four-lane highway: a tap or a hold, the player's or the opponent's, falling
// to the perfect line (or rising, in the notes-upward mode and on one side of the two-player
// mode). The controller takes it from a pool, sets it up (initBox, setScaleBox), parents it to
// the note container (which the controller places from the song clock every frame) and links it
// to its neighbours. In the battle frame's note pass (UpdateOnHighway) the note reports its miss
// once it has passed the touch area, plays itself at the perfect line when it is the opponent's,
// ends a held hold that has passed the line, and goes back to its pool once it has left the
// highway at the bottom. Touches reach it through the controller (touchedBox, longTouchedBox,
// touchEnd).
//
// Object tree (CreateNoteObject builds it from a note template):
//   note (BoxBase)            origin at the head, the near end of the note
//     icon                    head, drawn centred
//     line (lineObj)          scaled (1, +-length): grows away from the perfect line
//       body, lineEnd         body stretched over one unit of its parent; end cap at its far end
//     cloneLine (cloneLineObj)  the same, kept on the perfect line while a hold is held
//       cloneBody, cloneEnd
#include <memory>
#include <optional>
#include <string>

#include <glm/glm.hpp>

#include "engine/core/Core.h"
#include "game/battle/flow/GameState.h"
#include "game/battle/highway/NoteTemplate.h"

namespace eng {
class SpriteRenderer;
}

namespace bb {

class GameController;
class ObjectTemplate;
class SceneObjectPool;

class BoxBase : public eng::Component {
public:
    static constexpr float SIZE_X = 0.79f;    // half width of a note, for hit tests
    static constexpr float EXTRA_X = 0.3f;    // extra half width of the loose hit test
    static constexpr float EXTRA_Y = 0.5f;
    static constexpr float OFFSET_Y_END_LONG_NOTE = 0.f;  // added to the length in the passed-line test
    static constexpr float OFFSET_Y_SHOW_TOUCH = 0.5f;
    static constexpr float SIZE_Y_SHOW_EFFECT = 3.f;  // hold distance between two repeated hit effects
    static constexpr float TOP_Y_OFFSET = 0.f;
    static constexpr float LONG_NOTE_MIN_SIZE = 2.8f;  // a note this long or longer is a hold
    // Draw orders: over the tap area's receptors.
    static constexpr int kBodyOrder = 110;
    static constexpr int kHeadOrder = 111;

    // ------------------------------------------------------------------ set by the template
    // Per lane (0..3 = left, down, up, right).
    LaneSprites iconSpriteList, iconSpriteListOpponent;
    LaneSprites lineSpriteList, lineSpriteListOpponent;
    LaneSprites lineEndSpriteList, lineEndSpriteListOpponent;
    // The skin's tint of the opponent's notes; none: the opponent singer's bar colour.
    std::optional<eng::Color> opponentColor;
    // Head, body and end cap, and the clone body and end cap; all but the head are optional.
    eng::Ref<eng::SpriteRenderer> icon, line, lineEnd, lineClone, lineCloneEnd;
    eng::Ref<eng::GameObject> lineObj, cloneLineObj;
    // This note's hit effect; null means the stage's default.
    std::shared_ptr<ObjectTemplate> touchEffTemplate;
    int priorityCheckTouch = 10;  // among notes under one touch, lower first
    bool isMustTouchExactly = false;  // never hit by the loose search
    bool isBoxTouchFail = false;      // the per-frame step does nothing while set

    // ------------------------------------------------------------------ per note
    int boxID = 0;      // running number of the note in the song
    int num = 0;        // the chart note's "num"
    int lane = 0;       // 0..3
    int animIndex = 0;  // chart note id 0..7 (4..7: a second set of the four lanes), for the singers
    int noteId = -1;
    std::string noteTag;
    float noteStartTime = 0.f;  // seconds of song time
    // Song time at which the head meets the perfect line (the group's first note's, for the
    // notes lined up on it): the highway places the note from it.
    float lineTime = 0.f;
    float speed = 0.f;          // the chart group's "speed"
    float sizeY = 0.f;          // length along the highway, world units
    bool isOpponent = false;
    bool isShowNote = true;
    bool isMustTouch = true;   // judged: missed when not touched
    bool ignoreTouch = false;  // takes no touch and cannot be missed
    bool isNoteDownToUp = false;
    bool isLastBox = false;
    eng::Ref<BoxBase> previousBox, nextBox;
    eng::Ref<BoxBase> relationshipBox;  // partner note: hits and releases pass on to it
    eng::Ref<GameController> gameController;
    SceneObjectPool* pool = nullptr;  // owned by the controller

    // ------------------------------------------------------------------ touch state
    bool isTouched = false;
    bool isTouchEnded = false;
    bool canTouchLong = false;  // a hold whose head has been hit
    TouchState touchState = TouchState::BAD;
    bool isRatingShown = false;
    float touchOffset = 0.f;          // distance below the perfect line at the hit
    float startTouchPositionY = 0.f;  // world height at the hit
    float containerYAtTouch = 0.f;
    float maxHoldDistance = 0.f;  // longest distance followed past the perfect line
    float lastHoldEffectDistance = 0.f;
    bool isTriggerMissed = false;
    bool isTriggerPerfect = false;
    bool isExitedBottom = false;

    // ------------------------------------------------------------------ operations
    // A note object built from a template: the tree above, with the template's sprites.
    static eng::GameObject* CreateNoteObject(eng::GameObject* parent, const NoteTemplate& noteTemplate,
                                             const std::string& name = "Box");

    void setInfo(GameController* owner, SceneObjectPool* homePool);
    // The tempo argument is not used.
    void initBox(int newBoxID, int newNum, int newLane, int newAnimIndex, bool opponent, bool showNote,
                 const std::string& tag, float newSpeed, float tempo, glm::vec3 localPosition, float startTime,
                 int newNoteId);
    void setScaleBox(float size, int newNum);
    void SetScaleBoxForLongNote(float size);
    static bool IsLongNote(int num, float size);
    bool IsLongNote() const { return sizeY >= LONG_NOTE_MIN_SIZE; }

    // The first hit; false when already touched.
    bool touchedBox(float newTouchOffset, float containerY);
    // A held hold followed `distance` past the perfect line.
    void longTouchedBox(float distance);
    // Completes the hit: scores it and, for a hold, ends its hold.
    void touchEnd();
    // Off the highway: back to the pool.
    void endMoving();

    // The weight of a hold in misses and healing: ceil(length / NOTE_SIZE / 2) in 1..MAX_HOLD_LENGTH.
    static int calculateLength(float length);
    int calculateScore() const;
    int TotalTouchedNotes() const;

    float getTopAnchor() const;
    float getTopAnchorLocal() const;
    float GetHeight() const;       // world height of the note's origin
    float GetLocalHeight() const;  // height in the note container

    bool IsMustTouch() const { return isMustTouch && !ignoreTouch; }
    TouchState GetBoxState() const { return touchState; }
    bool IsTouchEnd() const { return isTouchEnded; }
    virtual bool isBonus() const { return false; }

    // The two-player mode's per-frame step.
    void HandleUpdateForTwoDuelerMode();
    void HandleMissNote();
    // Clears the per-note state when the controller empties a pool.
    void reset();

    // The hold's far end has passed the perfect line.
    bool IsHoldPassedLine() const;

    // The note's checks in one battle frame, run by the controller's note pass after the
    // highway has been placed: miss, perfect line, exit at the bottom, a held hold's end.
    void UpdateOnHighway();

protected:
    void FixedUpdate() override;
    // A note on the highway is on its highway's list of live notes, which the note pass walks.
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    // The note left the highway at the bottom: ends it; true when it did.
    bool ExitedBottom(GameController& gc);
    void CheckMissPlayer();
    void ApplyLaneSprites();
    // The colour of an opponent's note: the skin's, else the opponent singer's bar colour.
    eng::Color OpponentTint() const;
    void ShowPart(const eng::Ref<eng::SpriteRenderer>& part, bool shown);
    void LayOutLine(eng::GameObject* lineObject, eng::SpriteRenderer* body, eng::SpriteRenderer* endCap,
                    float length);
    void ShowCloneLine(bool shown);
    float PerfectLineY() const;
    // Calls f on every singer of the note's side (tagged singers, else the side's main one).
    template <class F> void ForEachSinger(F&& f) const;

    void Unlist();
    bool clearOnFixedStep_ = false;
    bool isListed_ = false;  // on the highway's list of live notes
    float partScale_ = 1.f;  // skin pixels to NOTE_SIZE, set with the lane's sprites
};

}  // namespace bb
