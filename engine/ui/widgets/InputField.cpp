/*
 * Edits one line of UTF-8 text at a caret kept as a byte offset. While focused, Update applies
 * typed text, paste, erasing and caret keys in that order, then refreshes the text and the caret
 * bar, and lets Enter end the editing last. Insertions and erasures build a new string and hand it
 * to Edit, which stores it before listeners are told; text set from code goes through Set, which
 * can stay silent. ActivateInputField and EndEditing pair the start and stop of SDL's text input.
 */
#include "engine/ui/widgets/InputField.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>

#include "engine/core/scene/GameObject.h"
#include "engine/core/time/Time.h"
#include "engine/input/Input.h"
#include "engine/ui/text/Font.h"
#include "engine/ui/text/RichText.h"

namespace eng {
namespace {

// In UTF-8 every byte of a character after its first has the bit pattern 10xxxxxx.
bool IsContinuation(char c) { return (static_cast<unsigned char>(c) & 0xC0) == 0x80; }

// Steps back at least one byte, then on to the character's first byte. Behind a two-byte character
// at the start of the text, 2 goes to 1, a continuation byte, and then to 0.
std::size_t PreviousBoundary(const std::string& s, std::size_t at) {
    if (at == 0) return 0;
    --at;
    while (at > 0 && IsContinuation(s[at])) --at;
    return at;
}

std::size_t NextBoundary(const std::string& s, std::size_t at) {
    if (at >= s.size()) return s.size();
    ++at;
    while (at < s.size() && IsContinuation(s[at])) ++at;
    return at;
}

// Counts first bytes, so a combining accent counts as a character of its own.
std::size_t CodePoints(const std::string& s) {
    std::size_t n = 0;
    for (char c : s)
        if (!IsContinuation(c)) ++n;
    return n;
}

// One line: no controls.
std::string Printable(const std::string& text) {
    std::string out;
    for (char c : text) {
        // Where char is signed, bytes from 0x80 up would be negative and fail the test below,
        // losing all text outside ASCII.
        const auto byte = static_cast<unsigned char>(c);
        if (byte < 0x20 || byte == 0x7f) continue;
        out += c;
    }
    return out;
}

constexpr float kBlinkSeconds = 0.5f;

}  // namespace

std::string InputField::Limit(std::string text) const {
    if (characterLimit > 0) text.resize(CodePointPrefixBytes(text, characterLimit));
    return text;
}

// The limit is applied before the comparison, so with a limit of 3 setting "abcd" over "abc"
// changes nothing: the caret stays and no event fires.
void InputField::Set(std::string text, bool notify) {
    text = Limit(std::move(text));
    if (text == text_) return;
    text_ = std::move(text);
    caret_ = text_.size();
    ShowText();
    if (notify) onValueChanged.Invoke(text_);
}

void InputField::Edit(std::string next, std::size_t at) {
    if (next != text_) {
        text_ = std::move(next);
        caret_ = std::min(at, text_.size());
        ShowText();
        onValueChanged.Invoke(text_);
    }
    // A listener may have set another text, which moves the caret to its end and may be shorter.
    // The wanted offset is put back, held to the present length.
    caret_ = std::min(at, text_.size());
}

void InputField::SetCaretPosition(std::size_t bytes) {
    bytes = std::min(bytes, text_.size());
    while (bytes > 0 && bytes < text_.size() && IsContinuation(text_[bytes])) --bytes;
    caret_ = bytes;
}

void InputField::Paste(const std::string& utf8) {
    std::string add = Printable(utf8);
    if (characterLimit > 0) {
        const std::size_t have = CodePoints(text_);
        // The test comes first because the subtraction is unsigned and would wrap when the text is
        // already over the limit. With a limit of 5 and 3 characters present, pasting "abcd" adds
        // "ab".
        const std::size_t room = have >= static_cast<std::size_t>(characterLimit) ? 0 : characterLimit - have;
        add.resize(CodePointPrefixBytes(add, static_cast<int>(room)));
    }
    if (add.empty()) return;
    std::string next = text_;
    next.insert(caret_, add);
    Edit(std::move(next), caret_ + add.size());
}

void InputField::PlaceCaret() {
    Graphic* bar = caret.get();
    if (!bar) return;
    // Shown for the first half of each one-second cycle: at 1.2 seconds the remainder is 0.2, so
    // the bar shows; at 1.7 it is 0.7 and the bar hides.
    const bool show = focused_ && std::fmod(blink_, 2.f * kBlinkSeconds) < kBlinkSeconds;
    if (bar->enabled() != show) bar->setEnabled(show);
    Text* t = textComponent.get();
    if (!show || !t) return;
    // The text is drawn from its rect's left edge: the caret sits after the prefix's width.
    float width = 0.f;
    if (TTF_Font* font = FontLibrary::Get(t->bold, std::max(1, t->fontSize()))) {
        int w = 0;
        int h = 0;
        const std::string prefix = text_.substr(0, caret_);
        // An empty prefix or a failed measurement leaves the width at 0, which puts the caret at
        // the text's left edge.
        if (!prefix.empty() && TTF_SizeUTF8(font, prefix.c_str(), &w, &h) == 0) width = static_cast<float>(w);
    }
    RectTransform* textRect = RectTransform::Of(t->gameObject());
    RectTransform* barRect = RectTransform::Of(bar->gameObject());
    const float left = textRect->offsetMin().x;
    barRect->setAnchoredPosition({left + width, barRect->anchoredPosition().y});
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
    caret_ = text_.size();
    blink_ = 0.f;
    world().GetSystem<EventSystem>().SetSelected(gameObject());
    SDL_StartTextInput();
}

void InputField::DeactivateInputField() { EndEditing(true); }

void InputField::EndEditing(bool notify) {
    // Enter, a deselection and a disable can all lead here; the check lets only the first one stop
    // the text input and raise onEndEdit.
    if (!focused_) return;
    // Cleared before PlaceCaret, which hides the bar only once the field is unfocused, and before
    // the listeners, which may end editing again.
    focused_ = false;
    SDL_StopTextInput();
    PlaceCaret();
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
        // Runs without focus too, so a text component or placeholder assigned later, or changed
        // elsewhere, is brought into line.
        ShowText();
        PlaceCaret();
        return;
    }
    blink_ += static_cast<float>(Time::unscaledDeltaTime());
    if (!Input::inputString().empty()) Paste(Input::inputString());
    // The GUI keys count as well, so Cmd+V pastes on macOS.
    const bool control = Input::GetKey(SDLK_LCTRL) || Input::GetKey(SDLK_RCTRL) || Input::GetKey(SDLK_LGUI) ||
                         Input::GetKey(SDLK_RGUI);
    if (control && Input::GetKeyDown(SDLK_v)) {
        if (char* clip = SDL_GetClipboardText()) {
            Paste(clip);
            // SDL hands over a copy of the clipboard that the caller has to free with SDL_free.
            SDL_free(clip);
        }
    }
    if (Input::GetKeyDown(SDLK_BACKSPACE) && caret_ > 0) {
        const std::size_t from = PreviousBoundary(text_, caret_);
        std::string next = text_;
        next.erase(from, caret_ - from);
        Edit(std::move(next), from);
    }
    if (Input::GetKeyDown(SDLK_DELETE) && caret_ < text_.size()) {
        std::string next = text_;
        next.erase(caret_, NextBoundary(text_, caret_) - caret_);
        Edit(std::move(next), caret_);
    }
    if (Input::GetKeyDown(SDLK_LEFT)) caret_ = PreviousBoundary(text_, caret_);
    if (Input::GetKeyDown(SDLK_RIGHT)) caret_ = NextBoundary(text_, caret_);
    if (Input::GetKeyDown(SDLK_HOME)) caret_ = 0;
    if (Input::GetKeyDown(SDLK_END)) caret_ = text_.size();
    ShowText();
    PlaceCaret();
    // Comes after the edits, so text typed in the same frame is part of what onEndEdit receives.
    if (Input::GetKeyDown(SDLK_RETURN) || Input::GetKeyDown(SDLK_KP_ENTER)) DeactivateInputField();
}

}  // namespace eng
