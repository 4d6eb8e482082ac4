/*
 * Edits one line of text from the frame's typed characters while focused. Update builds the new
 * text and hands it to Set, which applies the limit, stores it, refreshes the Text and placeholder
 * and raises onValueChanged. A click starts editing; deselection, Enter, disabling or losing
 * interactability ends it through EndEditing, which also stops the platform's text input.
 */
#include "engine/ui/InputField.h"

#include <SDL.h>

#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/ui/RichText.h"

namespace eng {
namespace {

bool IsContinuation(char c) { return (static_cast<unsigned char>(c) & 0xC0) == 0x80; }

// Drops trailing 10xxxxxx bytes and then the lead byte: for é, stored as C3 A9, first A9 and then
// C3.
void PopCodePoint(std::string& s) {
    while (!s.empty() && IsContinuation(s.back())) s.pop_back();
    if (!s.empty()) s.pop_back();
}

}  // namespace

std::string InputField::Limit(std::string text) const {
    if (characterLimit > 0) text.resize(CodePointPrefixBytes(text, characterLimit));
    return text;
}

void InputField::Set(std::string text, bool notify) {
    text = Limit(std::move(text));
    // Compared after the limit, so typing into a full field raises no event.
    if (text == text_) return;
    text_ = std::move(text);
    ShowText();
    if (notify) onValueChanged.Invoke(text_);
}

void InputField::ShowText() {
    if (Text* t = textComponent.get()) {
        t->richText = false;
        t->setText(text_);
    }
    if (Graphic* p = placeholder.get(); p && p->enabled() != text_.empty()) p->setEnabled(text_.empty());
}

void InputField::ActivateInputField() {
    if (focused_ || !isActiveAndEnabled() || !IsInteractable()) return;
    focused_ = true;
    world().GetSystem<EventSystem>().SetSelected(gameObject());
    SDL_StartTextInput();
}

void InputField::DeactivateInputField() { EndEditing(true); }

void InputField::EndEditing(bool notify) {
    if (!focused_) return;
    // Cleared before the listeners run, so a call back into here returns at once and onEndEdit is
    // not raised twice.
    focused_ = false;
    SDL_StopTextInput();
    if (notify) onEndEdit.Invoke(text_);
}

void InputField::OnPointerClick(PointerEventData&) { ActivateInputField(); }

void InputField::OnDeselect() { DeactivateInputField(); }

void InputField::Start() { ShowText(); }

void InputField::OnDisable() {
    // A world going away tells nobody: the listeners may be gone already.
    EndEditing(!world().isQuitting());
    Selectable::OnDisable();
}

void InputField::Update() {
    Selectable::Update();
    if (focused_ && !IsInteractable()) DeactivateInputField();
    if (!focused_) {
        ShowText();
        return;
    }
    std::string next = text_;
    for (char c : Input::inputString()) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte < 0x20 || byte == 0x7f) continue;  // one line: no controls
        next += c;
    }
    if (Input::GetKeyDown(SDLK_BACKSPACE)) PopCodePoint(next);
    Set(std::move(next), true);
    ShowText();
    if (Input::GetKeyDown(SDLK_RETURN) || Input::GetKeyDown(SDLK_KP_ENTER)) DeactivateInputField();
}

}  // namespace eng
