/*
 * Types a line into a label with a tween, or sets it at once when the animation is off, and can
 * hide the object at the end. One tween handle is shared by all lines, so it is killed before a
 * new line, on hiding and on destruction.
 */
#include "game/modes/textgame/TextAnimation.h"

#include <utility>

#include "engine/ui/text/RichText.h"
#include "engine/ui/text/Text.h"
#include "engine/ui/widgets/UITweens.h"

namespace bb {

void TextAnimation::Awake() {
    if (!textUI) textUI = GetComponent<eng::Text>();
}

void TextAnimation::OnDestroy() { typing_.Kill(); }

eng::Text* TextAnimation::Label() {
    if (!textUI) textUI = GetComponent<eng::Text>();
    return textUI.get();
}

void TextAnimation::Hide() {
    typing_.Kill();
    gameObject()->SetActive(false);
}

void TextAnimation::Play(const std::string& text) {
    gameObject()->SetActive(true);
    eng::Text* label = Label();
    if (!label) {
        eng::Log::Warning("TextAnimation :: '" + gameObject()->name() + "' has no label to show \"" + text + "\"");
        return;
    }
    // Needed for text set at once too: a line still being typed would overwrite it and might then
    // hide the object.
    typing_.Kill();
    if (!isPlayAnimation) {
        label->setText(text);
        return;
    }
    label->richText = true;
    // 20 visible characters take 20 * 0.05 = 1 second.
    const float seconds = kSecondsPerCharacter * static_cast<float>(eng::VisibleLength(text, true));
    // OnDestroy kills the tween, so its callback never outlives this component; a bare pointer
    // keeps the callback inside the function's own storage.
    typing_ = eng::DOText(*label, text, seconds, typed_).SetEase(eng::Ease::Linear).OnComplete([this] {
        if (autoHideWhenFinish) gameObject()->SetActive(false);
    });
}

}  // namespace bb
