/*
 * Builds a tween for one property of an interface component from a getter, a setter and an end
 * value. All but the two scale shortcuts go through On, which ties the tween to the component it
 * drives; those two pass to the transform's overloads. Typing is an integer tween from 0 to the
 * visible length of the line, and its state has to be filled by StartTyping before ShowTyped reads
 * it.
 */
#include "engine/ui/widgets/UITweens.h"

#include <memory>
#include <string>

#include "engine/core/scene/GameObject.h"
#include "engine/ui/layout/Canvas.h"
#include "engine/ui/widgets/Image.h"
#include "engine/ui/layout/RectTransform.h"
#include "engine/ui/text/RichText.h"
#include "engine/ui/text/Text.h"

namespace eng {
namespace {

// The accessors run only while the target lives, so they may hold its address.
template <class T, class Target, class Get, class Set>
Tween On(Target& target, Get get, Set set, const T& to, float duration) {
    Target* t = &target;
    // T is taken from `to`, so the getter, the setter and the end value must agree on one type.
    // Both functions are captured by value because the tween calls them after this call has
    // returned.
    return Tweens::To([t, get] { return get(*t); }, [t, set](T v) { set(*t, v); }, to, duration).SetTarget(&target);
}

}  // namespace

Tween DOAnchorPos(RectTransform& rect, glm::vec2 to, float duration) {
    return On(
        rect, [](RectTransform& r) { return r.anchoredPosition(); },
        [](RectTransform& r, glm::vec2 v) { r.setAnchoredPosition(v); }, to, duration);
}

Tween DOAnchorPosX(RectTransform& rect, float to, float duration) {
    // The setter reads y afresh at each step, so a tween on y can run alongside and neither undoes
    // the other.
    return On(
        rect, [](RectTransform& r) { return r.anchoredPosition().x; },
        [](RectTransform& r, float v) { r.setAnchoredPosition({v, r.anchoredPosition().y}); }, to, duration);
}

Tween DOAnchorPosY(RectTransform& rect, float to, float duration) {
    return On(
        rect, [](RectTransform& r) { return r.anchoredPosition().y; },
        [](RectTransform& r, float v) { r.setAnchoredPosition({r.anchoredPosition().x, v}); }, to, duration);
}

Tween DOSizeDelta(RectTransform& rect, glm::vec2 to, float duration) {
    return On(
        rect, [](RectTransform& r) { return r.sizeDelta(); }, [](RectTransform& r, glm::vec2 v) { r.setSizeDelta(v); },
        to, duration);
}

Tween DOScale(RectTransform& rect, glm::vec3 to, float duration) { return DOScale(rect.transform(), to, duration); }

Tween DOScale(RectTransform& rect, float to, float duration) { return DOScale(rect.transform(), to, duration); }

Tween DOColor(Graphic& graphic, const Color& to, float duration) {
    return On(
        graphic, [](Graphic& g) { return g.color(); }, [](Graphic& g, glm::vec4 v) { g.setColor(v); }, glm::vec4(to),
        duration);
}

Tween DOFade(Graphic& graphic, float to, float duration) {
    return On(
        graphic, [](Graphic& g) { return g.color().a; },
        [](Graphic& g, float a) {
            Color c = g.color();
            c.a = a;
            g.setColor(c);
        },
        to, duration);
}

Tween DOFade(CanvasGroup& group, float to, float duration) {
    return On(
        group, [](CanvasGroup& g) { return g.alpha; }, [](CanvasGroup& g, float a) { g.alpha = a; }, to, duration);
}

Tween DOFillAmount(Image& image, float to, float duration) {
    return On(
        image, [](Image& i) { return i.fillAmount(); }, [](Image& i, float v) { i.setFillAmount(v); }, to, duration);
}

namespace {

// The shown part is worked out again only when one more character shows, and without
// markup it is cut straight from the whole into kept storage.
void ShowTyped(Text& t, TextTyping& y, int shown) {
    // An empty line has length 0 and lands here on the first step. The whole text is set uncut, so
    // the end result does not depend on how prefixes are made.
    if (shown >= y.length) {
        t.setText(y.full);
        return;
    }
    // The flag is compared too, because switching richText halfway changes what the same count
    // cuts from the line.
    if (shown != y.partShown || t.richText != y.partRich) {
        y.partShown = shown;
        y.partRich = t.richText;
        if (!t.richText || y.full.find('<') == std::string::npos)
            y.part.assign(y.full, 0, CodePointPrefixBytes(y.full, shown));
        else {
            // Parsing waits until a cut needs the runs and then serves the rest of the line, so
            // typing 40 characters costs one parse and not one for each step.
            if (!y.runsReady) {
                y.runsUsed = ParseRichTextOver(y.full, y.runs);
                y.runsReady = true;
            }
            RichTextPrefixInto({y.runs.data(), y.runsUsed}, shown, y.part);
        }
    }
    t.setText(y.part);
}

void StartTyping(Text& text, TextTyping& typing) {
    typing.part.reserve(typing.full.size());
    // No real count is -1, so the first step rebuilds part and cannot show what an earlier line
    // left in the kept storage.
    typing.partShown = -1;
    typing.partRich = false;
    typing.runsReady = false;
    typing.length = VisibleLength(typing.full, text.richText);
    text.setText("");
}

}  // namespace

Tween DOText(Text& text, std::string to, float duration) {
    // The setter holds a copy of this shared pointer, so the typing state lives as long as the
    // tween's setter and needs no other owner.
    auto typing = std::make_shared<TextTyping>();
    typing->full = std::move(to);
    StartTyping(text, *typing);
    return On(
        text, [](Text&) { return 0; }, [typing](Text& t, int shown) { ShowTyped(t, *typing, shown); },
        typing->length, duration);
}

Tween DOText(Text& text, std::string_view to, float duration, TextTyping& typing) {
    typing.full.assign(to);
    StartTyping(text, typing);
    // One pointer keeps the setter inside the tween's own storage.
    TextTyping* y = &typing;
    return On(
        text, [](Text&) { return 0; }, [y](Text& t, int shown) { ShowTyped(t, *y, shown); }, typing.length,
        duration);
}

}  // namespace eng
