#pragma once
// A label that types out a line of text, one character at a time, then (optionally) hides
// itself. The battle's lyric events show their lines with it.
#include <string>

#include "engine/core/Core.h"
#include "engine/core/tween/Tween.h"
#include "engine/ui/widgets/UITweens.h"

namespace eng {
class Text;
}

namespace bb {

class TextAnimation : public eng::Component {
public:
    static constexpr float kSecondsPerCharacter = 0.05f;

    eng::Ref<eng::Text> textUI;  // the label; the object's own Text when unset
    bool isPlayAnimation = true;
    bool autoHideWhenFinish = true;

    // Shows the object and the text: at once, or typed out over kSecondsPerCharacter per
    // visible character (markup stays whole and is not counted). A new line replaces one
    // still being typed.
    void Play(const std::string& text);
    // Stops the typing and hides the object.
    void Hide();
    bool IsTyping() const { return typing_.IsActive(); }

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    eng::Text* Label();

    eng::Tween typing_;
    eng::TextTyping typed_;  // kept from line to line: a new line reuses its buffers
};

}  // namespace bb
