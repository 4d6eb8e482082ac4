#pragma once
// A one-line text entry. A click focuses it (and starts the platform's text input, which shows
// the on-screen keyboard on phones); while focused, typed and pasted text (Ctrl+V) goes in at
// the caret, Left/Right/Home/End move the caret by whole characters, Backspace and Delete
// remove the character before/after it, and Enter ends editing. Pressing anywhere else also
// ends editing.
#include <string>

#include "engine/ui/widgets/Selectable.h"
#include "engine/ui/text/Text.h"

namespace eng {

class InputField : public Selectable, public IPointerClickHandler, public ISelectHandler, public IDeselectHandler {
public:
    // Shows the text; its markup is turned off, so typed '<' stays a '<'.
    Ref<Text> textComponent;
    // Shown while the text is empty.
    Ref<Graphic> placeholder;
    // Optional bar shown at the caret while focused (a child of the text's parent).
    Ref<Graphic> caret;

    const std::string& text() const { return text_; }
    void setText(std::string text) { Set(std::move(text), true); }
    void SetTextWithoutNotify(std::string text) { Set(std::move(text), false); }

    // Characters (code points) at most; 0 for no limit.
    int characterLimit = 0;

    bool isFocused() const { return focused_; }
    // Byte offset of the caret, always on a character boundary; a new text puts it at the end.
    std::size_t caretPosition() const { return caret_; }
    void SetCaretPosition(std::size_t bytes);
    // Inserts at the caret as typing would (controls dropped, the limit kept), notifying.
    void Paste(const std::string& utf8);
    void ActivateInputField();
    // Ends editing (with onEndEdit) when focused.
    void DeactivateInputField();

    Event<const std::string&> onValueChanged;
    Event<const std::string&> onEndEdit;

    void OnPointerClick(PointerEventData& e) override;
    void OnSelect() override {}
    void OnDeselect() override;

protected:
    void Start() override;
    void Update() override;
    void OnDisable() override;

private:
    void Set(std::string text, bool notify);
    void EndEditing(bool notify);
    std::string Limit(std::string text) const;
    void ShowText();
    void PlaceCaret();
    void Edit(std::string next, std::size_t at);

    std::string text_;
    std::size_t caret_ = 0;
    float blink_ = 0.f;
    bool focused_ = false;
};

}  // namespace eng
