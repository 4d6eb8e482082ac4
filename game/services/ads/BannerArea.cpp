#include "game/services/ads/BannerArea.h"

#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

namespace bb {

void BannerArea::Awake() {
    ins = eng::Ref<BannerArea>(this);
    // Drawn over its siblings.
    transform().SetAsLastSibling();
}

void BannerArea::Show() { gameObject()->SetActive(true); }

void BannerArea::Hide() { gameObject()->SetActive(false); }

float BannerArea::HeightFor(float ratio) const {
    const eng::Canvas* canvas = GetComponentInParent<eng::Canvas>();
    const float width = canvas ? canvas->rectTransform().rect().width : 0.f;
    return width * ratio + kMargin;
}

void BannerArea::Update() {
    const float ratio = heightDevideWidth;
    if (ratio == appliedRatio) return;
    appliedRatio = ratio;
    Apply(ratio);
}

void BannerArea::Apply(float ratio) {
    const float h = HeightFor(ratio);
    eng::RectTransform* area = eng::RectTransform::Of(gameObject());
    area->setSizeDelta({area->sizeDelta().x, h - area->anchoredPosition().y});
    for (const eng::Ref<eng::RectTransform>& rect : listReposition) {
        eng::RectTransform* panel = rect.get();
        if (!panel) continue;
        panel->setOffsetMin({panel->offsetMin().x, h});
    }
}

}  // namespace bb
