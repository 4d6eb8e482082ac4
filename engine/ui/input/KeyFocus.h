#pragma once
// The keyboard on a panel or popup: the arrow keys or Tab (Shift+Tab back) move a marked focus
// over its shown buttons, Enter or Space presses the focused one (the main one until the player
// moves), Escape presses its back button. Only the panel shown last answers; the screens and
// panels under it ask KeysTaken() before reading keys of their own, so one key does one thing.
#include <vector>

#include "engine/core/Core.h"

namespace eng {

class Button;

class KeyFocus : public Component {
public:
    // Makes this a screen's own buttons rather than a panel's: it answers only while no panel
    // is shown, takes no keys from the screen, and leaves Escape to the screen's own way back.
    void UseAsScreenKeys();
    bool screenKeys() const { return screenKeys_; }

    // In the order the focus walks them (wrapping); each gets a hidden rim drawn round it.
    void Add(Button* button);
    // Enter's button until the player moves: the first of these shown. Also walked.
    void AddMain(Button* button);
    // Escape presses the first of these shown. Also walked.
    void AddBack(Button* button);

    // The button Enter presses now; null when none of the panel's buttons is shown.
    Button* focused() const;
    // The rim round `button`, null for a button not on this panel.
    GameObject* focusMark(const Button* button) const;

    // A hidden rim just outside `target`'s rect, as the focus draws round its buttons: for a
    // screen that keeps a focus of its own.
    static GameObject* MakeMark(GameObject* target);

    // Whether this frame's keys belong to a panel: one is shown, or one answered this frame.
    static bool KeysTaken();
    // The shown panel that answers keys now, null for none.
    static KeyFocus* Top();

    ~KeyFocus() override;

protected:
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    struct Entry {
        Ref<Button> button;
        Ref<GameObject> mark;
        bool main = false;
        bool back = false;
    };
    int Insert(Button* button);
    int Current() const;
    int FirstShown(bool main, bool back) const;
    void Move(int step);
    void Press(int index);
    void ShowMark();
    void Leave();

    std::vector<Entry> entries_;
    int chosen_ = -1;   // where the player moved the focus; -1 until then
    int marked_ = -1;   // the entry whose rim shows
    long long shownFrame_ = -1;
    bool screenKeys_ = false;
};

}  // namespace eng
