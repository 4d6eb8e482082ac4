#pragma once
// A one-line text entry. A click focuses it (and starts the platform's text input, which shows
// the on-screen keyboard on phones); while focused, typed text is appended, Backspace removes
// the last character and Enter ends editing. Pressing anywhere else also ends editing.
#include <string>

#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"

namespace eng {

class InputField : public Selectable, public IPointerClickHandler, public ISelectHandler, public IDeselectHandler {
public:
    // Shows the text; its markup is turned off, so typed '<' stays a '<'.
    Ref<Text> textComponent;
    // Shown while the text is empty.
    Ref<Graphic> placeholder;

    const std::string& text() const { return text_; }
    void setText(std::string text) { Set(std::move(text), true); }
    void SetTextWithoutNotify(std::string text) { Set(std::move(text), false); }

    // Characters (code points) at most; 0 for no limit.
    int characterLimit = 0;

    bool isFocused() const { return focused_; }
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

    std::string text_;
    bool focused_ = false;
};

}  // namespace eng
