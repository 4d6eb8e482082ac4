#pragma once
// Tween shortcuts for interface objects. Each tween's target is the component it drives (the
// game object for DOScale, as with transforms), so it dies with it and Tweens::Kill(component)
// stops it.
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/tween/Tween.h"
#include "engine/render/image/Color.h"
#include "engine/ui/text/RichText.h"

namespace eng {

class CanvasGroup;
class Graphic;
class Image;
class RectTransform;
class Text;

Tween DOAnchorPos(RectTransform& rect, glm::vec2 to, float duration);
Tween DOAnchorPosX(RectTransform& rect, float to, float duration);
Tween DOAnchorPosY(RectTransform& rect, float to, float duration);
Tween DOSizeDelta(RectTransform& rect, glm::vec2 to, float duration);
// The object's local scale (rects scale about their pivot).
Tween DOScale(RectTransform& rect, glm::vec3 to, float duration);
Tween DOScale(RectTransform& rect, float to, float duration);

Tween DOColor(Graphic& graphic, const Color& to, float duration);
// The colour's alpha only.
Tween DOFade(Graphic& graphic, float to, float duration);
Tween DOFade(CanvasGroup& group, float to, float duration);
Tween DOFillAmount(Image& image, float to, float duration);
// Types `to` out character by character over the duration, from empty; markup stays whole.
Tween DOText(Text& text, std::string to, float duration);

// Storage for typing that a caller keeps from line to line, so a new line reuses its buffers
// instead of making new ones. Kill the tween made with it before it goes or types again.
struct TextTyping {
    std::string full;
    std::string part;
    int length = 0;
    std::vector<TextRun> runs;  // the whole line's runs, parsed once a line when it has markup
    std::size_t runsUsed = 0;   // runs past these are spare, kept with their storage
    bool runsReady = false;
    int partShown = -1;
    bool partRich = false;
};
// As above, typing through `typing`, which must outlive the tween.
Tween DOText(Text& text, std::string_view to, float duration, TextTyping& typing);

}  // namespace eng
