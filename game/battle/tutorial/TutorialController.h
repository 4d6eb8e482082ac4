#pragma once
// The lessons of the first story song. Added by the battle when it starts that song on the
// ordinary highway, it watches the notes and pauses the song (the tutorial pause: the music
// stands, touches are still taken) to show a hint:
//   - a hand under every tap note of the player that reaches the line untouched (the note waits
//     on the line); the player's hit ends the pause;
//   - the first time a shown opponent note reaches the line: a warning and a dialogue box;
//   - the first time a hold of the player reaches the line: a hand and a dialogue box; a lane
//     held down when the box closes starts the hold;
//   - after the first miss or wrong tap: a warning and a dialogue box.
// A dialogue pause ends when the box closes, or earlier when the player hits a note (the box
// then stays open until closed). Each dialogue comes at most once per song.
//
// The hint objects are built-in templates: "tutorial-hand", "tutorial-warning" and the
// dialogue box "tutorial-opponent-note" (a canvas whose Dialog reads the text id
// "tutorial-opponent-note"; the other two dialogues set their own ids on a copy of it).
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Core.h"
#include "engine/core/base/Event.h"

namespace eng {
class SpriteRenderer;
}  // namespace eng

namespace bb {

class BoxBase;
class Dialog;
class GameController;

class TutorialController : public eng::Component {
public:
    static constexpr const char* kHandTemplate = "tutorial-hand";
    static constexpr const char* kWarningTemplate = "tutorial-warning";
    static constexpr const char* kDialogueTemplate = "tutorial-opponent-note";
    // Dialogue text ids ("maps/" + id); the opponent's note uses the box's own.
    static constexpr const char* kOpponentNoteTextId = "tutorial-opponent-note";
    static constexpr const char* kLongNoteTextId = "tutorial-long-note";
    static constexpr const char* kWrongTapTextId = "tutorial-wrong-tap";
    // The head of the opponent's note being explained is drawn over the hints' backdrop.
    static constexpr int kHighlightedHeadOrder = 200;
    static constexpr int kHintOrder = 300;

    // The hint templates and the tutorial's dialogue texts, made in code, registered with the
    // built-in resources. Once before the first battle; again after the resources are reset.
    static void RegisterBuiltIn();

    void OnTouchBox(BoxBase* note);
    void OnMissOrWrongTap(BoxBase* note);

    bool isOpponentHintShown() const { return isOpponentHintShown_; }
    bool isLongNoteHintShown() const { return isLongNoteHintShown_; }
    bool isWrongTapHintShown() const { return isWrongTapHintShown_; }
    // The hand and warning markers on screen now.
    std::vector<eng::GameObject*> ShownHints() const;

protected:
    void Start() override;
    void OnDestroy() override;

private:
    struct Hint {
        eng::Ref<eng::GameObject> object;
        eng::Ref<BoxBase> note;  // the note it points at; null for the wrong-tap warning
        const char* templateName = "";
        int id = 0;  // what its showing is asked back by; 0 once put away
    };

    void CheckTapNotes(GameController& battle);
    void CheckHoldNotes(GameController& battle);
    // A marker at (x, tap area height); the note it belongs to, if any, gets no second one.
    // Its id, to take that showing away (a marker put away may later show again for another
    // note, under a new id); 0 when the template makes none.
    int ShowHint(const char* templateName, float x, BoxBase* note);
    void RemoveHint(int id);
    void RemoveAllHints();
    // Markers are hidden and kept rather than destroyed, and the lesson's first few are made
    // while the song loads: a hint in play builds nothing.
    eng::GameObject* MakeHint(const char* templateName);
    void MakeSpareHints();
    void PutAway(Hint hint);
    bool HasHintFor(const BoxBase* note) const;
    float TapAreaY() const;
    // A finger (or lane key) held on the hold's lane starts it, as a press would have.
    static void StartHoldUnderHeldFinger(GameController& battle, BoxBase& hold);
    // What closing a dialogue does besides hiding the box: the tutorial resumes, its hint goes,
    // a highlighted note head gets its order back and a hold kept down while reading starts.
    struct DialogueClose {
        int hint = 0;
        eng::Ref<eng::SpriteRenderer> head;
        int headOrder = 0;
        eng::Ref<BoxBase> hold;
    };
    // Opens a dialogue box with `textId` (empty: the box's own); `closed` is done once when it
    // closes, at once when there is no box to show. Kept here rather than handed to the box as
    // an action, so opening one in play makes nothing.
    void OpenDialogue(std::string_view textId, DialogueClose closed);
    void DialogueClosed();
    // The box's texts read and its storage made while the song loads; it is listened to once.
    void PrepareDialogueBox();
    // The dialogue box from its template, hidden; null when the template makes none.
    eng::GameObject* MakeDialogueBox();

    eng::Ref<GameController> battle_;
    // The per-frame check, run by the battle between placing its notes and taking touches.
    void CheckNotes();

    eng::Subscription touchSub_ = 0, missSub_ = 0, placedSub_ = 0;
    std::vector<Hint> hints_;
    std::vector<Hint> spareHints_;   // hidden, each with its template's name
    std::vector<Hint> hintsScratch_;  // RemoveAllHints' list, kept
    int lastHintId_ = 0;
    // Made while the song loads and kept hidden between dialogues, so opening one in play
    // builds nothing; `boxTextId_` is the text it shows when a dialogue names none.
    eng::Ref<eng::GameObject> dialogueBox_;
    std::string boxTextId_;
    std::string dialoguePath_;     // "maps/" + the text id, in kept storage
    DialogueClose dialogueClose_;  // what the open dialogue's closing does
    eng::Subscription closedSub_ = 0;
    // The notes a check walks, copied each frame into the same storage.
    std::vector<eng::Ref<eng::GameObject>> notesScratch_;
    bool isOpponentHintShown_ = false;
    bool isLongNoteHintShown_ = false;
    bool isWrongTapHintShown_ = false;
};

}  // namespace bb
