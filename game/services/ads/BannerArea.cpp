/*
 * Stretches a strip along the bottom of the canvas and gives the listed panels a lower edge at the
 * same height. Setting the static heightDevideWidth is enough to trigger this: Update compares it
 * with the last applied ratio and lays out again on a difference.
 */
#include "game/services/ads/BannerArea.h"

#include "engine/ui/layout/Canvas.h"
#include "engine/ui/widgets/Image.h"
#include "engine/ui/layout/RectTransform.h"

namespace bb {

BannerArea* BannerArea::AddTo(eng::GameObject* canvas, std::vector<eng::Ref<eng::RectTransform>> panels,
                              const eng::Color& backing) {
    eng::GameObject* go = eng::GameObject::Create("BannerArea", canvas);
    eng::RectTransform* rect = eng::RectTransform::Of(go);
    // Anchoring to both bottom corners makes a zero width delta mean full canvas width, and the
    // bottom pivot makes the strip grow upwards.
    rect->SetAnchors({0.f, 0.f}, {1.f, 0.f});
    rect->setPivot({0.5f, 0.f});
    rect->setAnchoredPosition({0.f, 0.f});
    rect->setSizeDelta({0.f, 0.f});
    auto* image = go->AddComponent<eng::Image>();
    image->setColor(backing);
    image->raycastTarget = false;  // the banner takes its own taps; nothing under it is covered
    auto* area = go->AddComponent<BannerArea>();
    area->listReposition = std::move(panels);
    return area;
}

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
    // A canvas 1000 units wide with ratio 0.15 gives 160; ratio 0 leaves just the margin of 10.
    return width * ratio + kMargin;
}

void BannerArea::Update() {
    const float ratio = heightDevideWidth;
    // appliedRatio starts at -1, so the first update lays out even when the ratio is 0.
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
        // A listed panel may have been destroyed since the area was made.
        if (!panel) continue;
        panel->setOffsetMin({panel->offsetMin().x, h});
    }
}

}  // namespace bb
